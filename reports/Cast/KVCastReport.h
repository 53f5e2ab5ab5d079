#pragma once
// KVCastReport: every character of a script with its speeches and scene counts.

#include <cstdint>
#include <string>
#include <vector>

#include "reports/Framework/KVReportImp.h"
#include "script/Characters/KVCastCounter.h"

class KVCastReportPrefs;
class KVFolioText;

// One character: its name (upper case, as first met), the speeches counted, and the offsets of the
// scene headings under which it speaks and under which it speaks or is listed in the scene's cast
// (text before the first heading belongs to the scene at offset 0).
using KVCastReportMember = KVCastCounter::Count;

// The cast report: gathers 100 paragraphs a step (every cue counts a speech for its speaker, both
// columns of a dual dialogue included; each scene's stored non-speaking cast counts an appearance)
// and writes, in the step that reaches the end, the title, two column-title lines and one row per
// character with the columns the preferences ask for, aligned on right tab stops; pages after the
// first repeat the column titles under the page header. The counting is the characters table's
// own (KVCastCounter), so the table's numbers are the report's. Without a report text it only
// gathers.
class KVCastReport : public KVReportImp {
public:
    static constexpr int kParagraphsPerStep = 100;

    // The preferences must be a KVCastReportPrefs; the report text may be null (gathering only).
    KVCastReport(const std::string& sourceTitle, KVFolioText& source, KVFolioText* report,
                 KVReportPrefs& prefs);
    ~KVCastReport() override;

    bool DoReportStep(std::int32_t& position) override;
    std::int32_t GetStepCount() override;
    std::string GetReportName() const override;
    std::string GetProgressText() const override;
    std::string GetTitleSuffix() const override;

    // Gathers up to 100 paragraphs from the position (a text offset), advancing it.
    void GatherParagraphs(std::int32_t& position);
    const std::vector<KVCastReportMember>& GetMembers() const { return mCounter.GetCounts(); }
    // The members in the order the sort text asks for (stable: equal members keep the order in
    // which they first appear).
    static void SortMembers(std::vector<KVCastReportMember>& members, const std::string& sortText);

private:
    void MeasureColumns();
    void WriteColumnTitles(KVFolioText& text);
    void WriteReport();

    // The four count columns in row order (dialogues, speaking, non-speaking, total).
    struct Column {
        bool shown = false;
        std::string title1;
        std::string title2;
        int width = 0;
    };
    enum ColumnIndex { kDialogues, kSpeaking, kNonSpeaking, kTotal, kColumnCount };

    KVCastReportPrefs* mCastPrefs;
    KVCastCounter mCounter;
    KVReportStyle mTitle1Style;
    KVReportStyle mTitle2Style;
    KVReportStyle mRowStyle;
    KVReportStyle mHeaderStyle;
    KVReportStyle mFooterStyle;
    Column mColumns[kColumnCount];
    std::string mNameTitle;
    int mNameWidth = 0;
};
