#pragma once
// KVLocationCountReport: the places of a screenplay: its scene headings in script order, or grouped
// in three levels by their parts with the number of scenes at each level.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "reports/Framework/KVReportImp.h"

// One scene heading: its three parts in the order the sort asks for (part 1 the intro, 2 the
// location, 3 the time of day; 0 for a sort the report does not know) and its offset.
struct KVLocationEntry {
    struct Key {
        int part = 0;
        std::string text;
    };
    std::array<Key, 3> keys;
    int position = 0;

    // The text of the key holding the part; the third key's text when none does.
    std::string GetPartText(int part) const;
    // By the three texts in order, byte for byte, then by position: equal headings keep script order.
    static bool Less(const KVLocationEntry& a, const KVLocationEntry& b);
};

// Collects up to 100 headings a step and writes the whole body in the step that reaches the end
// of the text. The sort is the preferences' text, one of the six option texts.
class KVLocationCountReport : public KVReportImp {
public:
    static constexpr int kHeadingsPerStep = 100;

    // The preferences must be a KVLocationReportPrefs; the report text may be null (collecting only).
    KVLocationCountReport(const std::string& sourceTitle, KVFolioText& source, KVFolioText* report,
                          KVReportPrefs& prefs);
    ~KVLocationCountReport() override;

    bool DoReportStep(std::int32_t& position) override;
    std::int32_t GetStepCount() override;
    std::string GetReportName() const override;
    std::string GetProgressText() const override;
    std::string GetTitleSuffix() const override;

    // The six sort texts, in the order the sheet lists them.
    static std::vector<std::string> GetSortItems();
    // 1 to 6; 0 for a text that is none of them.
    static int OptionOf(const std::string& sortText);
    // Sorts the entries for the grouped output of the option (stable; options 3 and 4 then order
    // the level-1 groups by their size, most or fewest first, the earlier group on a tie).
    static void SortEntries(std::vector<KVLocationEntry>& entries, int option);
    const std::vector<KVLocationEntry>& GetEntries() const { return mEntries; }

private:
    void CollectHeadings(std::int32_t& position);
    void WriteInScriptOrder();
    void WriteGrouped();
    // The heading line's front (intro, separator, location) and back (separator, time of day).
    std::pair<std::string, std::string> HeadingLine(const KVLocationEntry& entry) const;
    std::string PageText(const KVLocationEntry& entry) const;

    std::vector<KVLocationEntry> mEntries;
    int mOption = 0;
    bool mStarted = false;
};
