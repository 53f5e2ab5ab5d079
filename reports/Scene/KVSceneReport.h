#pragma once
// KVSceneReport: the scenes of a script with their pages, lengths and casts.

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "Common/Core/KVUUID.h"
#include "reports/Framework/KVReportImp.h"

class KVLaidOutParagraphs;
class KVSceneReportPrefs;
class KVScript;

// One speaker or cast member of a listed scene: the speeches counted there, and whether the name
// is first met in this scene (highlighted).
struct KVSceneReportCastEntry {
    std::string name;
    int count = 0;
    bool highlighted = true;
    bool operator==(const KVSceneReportCastEntry&) const = default;
};

// One listed scene (index 0: the text before the first heading).
struct KVSceneReportEntry {
    std::string heading;
    std::string sceneNumber;
    double pages = -1.0;  // -1: not set
    std::string lengthText;
    std::string startPage;
    std::string endPage;
    std::list<KVSceneReportCastEntry> cast;
    std::vector<KVUUID> tags;  // the tag definitions used in the scene, in category order
    std::string intExt;
    std::string location;
    std::string timeOfDay;
    int index = 0;
    int weight = 0;
};

// The scene report: gathers 10 scenes a step, then writes (10 scenes a step) the title, the column titles,
// one line per scene (number, heading, starting page, length in eighths) with its cast and how often each
// speaks, and the longest scene, the shortest scene and the last page. The scenes are listed in
// script order or sorted by heading, by length or by place and time of day; every sort is stable
// with the script position as the last key.
class KVSceneReport : public KVReportImp {
public:
    static constexpr int kScenesPerStep = 10;

    // The preferences must be a KVSceneReportPrefs.
    KVSceneReport(const std::string& sourceTitle, KVFolioText& source, KVFolioText* report,
                  KVReportPrefs& prefs);
    ~KVSceneReport() override;

    bool DoReportStep(std::int32_t& position) override;
    std::int32_t GetStepCount() override;
    std::string GetReportName() const override;
    std::string GetProgressText() const override;
    std::string GetTitleSuffix() const override;

    // The sort weight of interior/exterior and time of day: EXT 1000, I/E 2000, INT 3000 plus 10
    // for NIGHT, 20 for DAY, 90 otherwise; any other interior/exterior part 10090.
    static int Weight(const std::string& intExt, const std::string& timeOfDay);
    static void SortEntries(std::vector<KVSceneReportEntry>& entries, const std::string& sortText);
    // The length column's sample: the longest length text, with "0" added when the longest scene's
    // whole pages, counted in eighths of the paper height, fall on a multiple of 8; no paper
    // (height under 8 points) adds nothing.
    static std::string LengthSample(const std::string& lengthText, double pages, int paperHeight);
    const std::vector<KVSceneReportEntry>& GetEntries() const { return mEntries; }
    // The tag definitions behind the tagged runs of the range (dual-dialogue columns included),
    // each once, ordered by their category's sort order, then category, then name (folded, then
    // as stored). Definitions or categories the manager no longer holds are left out.
    static std::vector<KVUUID> GetTagDefIdsInRange(KVScript& script, const KVGenericRange<int>& range);

private:
    void GatherPreScene();
    void GatherScene(int index);
    void CountParagraphs(const KVGenericRange<int>& range);
    void WriteSceneTags(const KVSceneReportEntry& entry);
    void CountCharacter(const std::string& cue);
    void FindLongestAndShortest();
    void MeasureColumns();
    void WriteColumnTitles(KVFolioText& text, const KVReportStyle& style);
    void WriteSceneLine(const KVSceneReportEntry& entry, bool summary);
    // The title and the column titles, with the entries sorted for writing; then, after the
    // scene lines, the summary and the page header and footer.
    void WriteHead();
    void WriteTail();
    int GetSceneCount() const;

    KVSceneReportPrefs* mScenePrefs;
    std::unique_ptr<KVLaidOutParagraphs> mParagraphs;
    int mUsablePageHeight = 0;
    std::vector<KVSceneReportEntry> mEntries;
    // The entries in the order they are written, and how many are written.
    std::vector<KVSceneReportEntry> mSorted;
    std::size_t mWritten = 0;
    std::string mLastPage;
    // Every name listed in the cast of a scene gathered so far, upper-cased.
    std::unordered_set<std::string> mNamesListed;
    KVSceneReportEntry mLongest;
    KVSceneReportEntry mShortest;
    bool mHasSceneNumbers = false;
    int mLengthWidth = 0;
    int mHeadingWidth = 0;
    int mNumberWidth = 0;
    int mPageWidth = 0;
    KVReportStyle mSummaryStyle;
    KVReportStyle mSceneStyle;
    KVReportStyle mHighlightedCastStyle;
    KVReportStyle mCastStyle;
    KVReportStyle mHeaderStyle;
    KVReportStyle mFooterStyle;
    KVReportStyle mTagStyle;
};
