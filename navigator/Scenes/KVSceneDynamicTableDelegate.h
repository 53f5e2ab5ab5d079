#pragma once
// KVSceneDynamicTableDelegate: the scenes of the front script as a navigator table.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Common/Graphics/KVColor.h"
#include "navigator/Tables/KVDynamicTableDelegate.h"

class KVScene;
class KVSPParagraphRun;

// One row per scene with the columns "Order", "Color", "Intro", "Length", "Location", "Page",
// "Scene #", "Time" and "Title"; rows filtered by the navigator's search text over the scene's
// joined fields; "Order", "Page" and "Scene #" sort in script order, "Length" by pages, the others
// ignoring case and then in script order. Clicking a row selects its scene, double-clicking goes
// to it. A rebuild keeps the rows of the one before and remakes only those of the scenes that
// changed (RefreshRows). The base of the tags table's delegate, which gives its own settings
// store. Keeps its layout in the user's preferences under "SceneDynamic".
class KVSceneDynamicTableDelegate : public KVDynamicTableDelegate {
public:
    static constexpr const char* kIntroColumn = "Intro";
    static constexpr const char* kLengthColumn = "Length";
    static constexpr const char* kLocationColumn = "Location";
    static constexpr const char* kPageColumn = "Page";
    static constexpr const char* kSceneNumberColumn = "Scene #";
    static constexpr const char* kTimeColumn = "Time";
    static constexpr const char* kTitleColumn = "Title";
    // Between two fields of the text the filter searches: a character no field holds, so that a
    // match never spans two fields, and valid UTF-8 for the case mapping.
    static constexpr char kFilterSeparator = '\x1F';

    KVSceneDynamicTableDelegate();
    // For a derived table that keeps its settings elsewhere (null: none).
    explicit KVSceneDynamicTableDelegate(std::unique_ptr<KVDynamicTableDelegatePrefs> prefs);

    int GetColumnAlignment(const std::string& name) const override;
    std::vector<KVTableColumn> LoadColumns(KVScript* script) override;
    void SaveColumns(KVScript* script, const std::vector<KVTableColumn>& columns) override;
    std::vector<KVTableColumn> GetAllColumns() const override;
    std::vector<KVTableColumn> GetMenuColumns() const override { return GetAllColumns(); }
    std::vector<KVTableColumn> GetDefaultColumns(KVScript* script) override;
    bool IsRowGreater(const KVTableTypes::Row& rowA, const KVTableTypes::Row& rowB,
                      const std::string& sortColumn) const override;
    // Reads every scene's length and page once, from the scene list's summary of the laid-out text.
    void PrepareRows(KVScript* script) override;
    int GetRowCount(KVScript* script, bool forExport) override;
    KVTableTypes::Row MakeRow(int index, KVScript* script, KVDynamicTable& table, bool forExport) override;
    // Keeps the rows of the last rebuild of the table while the filter is empty and the scenes
    // stand as they were (same script, count and heading settings): remakes the rows of the scenes
    // whose text changed since and of those whose title, number, colour, length or page label
    // reads otherwise now, each moved where it now sorts. False asks for every row to be built.
    bool RefreshRows(KVScript* script, KVDynamicTableRows& rows, KVDynamicTable& table) override;
    // Keeps what the rows of this rebuild were made from.
    void RowsRebuilt(KVScript* script, KVDynamicTable& table) override;
    // How many rebuilds kept the rows of the one before (for tests).
    int GetKeptRebuildCount() const { return mKeptRebuilds; }
    // Forgets the lengths and pages read for the last rebuild first.
    int UpdateRows(const std::string& name, KVDynamicTableRows& rows, const std::string& data,
                   KVScript* script, KVDynamicTable& table) override;
    void RowDoubleClicked(const KVTableTypes::Row& cells, const KVTableColumn& column) override;
    void RowSelected(const KVTableTypes::Row& cells, const KVTableColumn& column) override;
    int GetRowToSelect(const KVDynamicTableRows& rows, const KVNotification& notification,
                       KVScriptPaneInterface* pane, KVDynamicTable& table) override;
    // An empty filter matches every scene; otherwise the lower-cased text of the scene's
    // position, number, heading, title, page label, length and summary must contain it.
    virtual bool RowMatchesFilter(const std::string& filter, KVScript* script, const KVScene& scene);

    // The names of every scene column, in order.
    static const std::vector<std::string>& GetSceneColumnNames();
    // "2 3/8" -> 2.375, "3/8" -> 0.375, "2" -> 2; 0 for a text without digits.
    static float ParseLengthText(const std::string& text);
    // The scene index a pane (may be null) shows: its own scene, else the one at its selection.
    static int GetSceneIndexForPane(KVScriptPaneInterface* pane);

protected:
    // The scene's row (before filtering) with the number of each sort key filled in.
    KVTableTypes::Row MakeSceneRow(int index, KVScript& script, const KVScene& scene) const;
    // Script order of two rows by their "Order" numbers.
    static bool OrderGreater(const KVTableTypes::Row& rowA, const KVTableTypes::Row& rowB);

private:
    // What PrepareRows read, valid while the script, its scene count and its text length are
    // those it read them for: lengths (entry 0 the text before the first scene) and page labels.
    // The scene list's summary serial they were copied at: the next rebuild copies again only the
    // entries that changed since.
    struct Summary {
        const KVScript* script = nullptr;
        int sceneCount = -1;
        int textLength = -1;
        std::vector<std::string> lengths;
        std::vector<std::string> pageLabels;
        std::uint64_t serial = 0;
    };
    const Summary* SummaryFor(const KVScript& script) const;

    // What a scene's row shows besides its position and its heading's split: read from the
    // heading's run and the summary, and compared with what the kept row was made from.
    struct RowSource {
        std::string title;
        std::string number;
        KVColor color;
        std::string length;
        std::string page;
        bool operator==(const RowSource&) const = default;
    };
    RowSource SourceOf(int index, KVScript& script, const KVScene& scene) const;
    // Whether the kept source of the scene at the index still reads as the heading's run (null
    // when it has none) and the summary give it now.
    static bool SourceStands(std::size_t at, const KVSPParagraphRun* run, const Summary& summary,
                             const RowSource& kept);
    static const KVColor& NoColor();
    // The same with the scene's heading run found already (null when it has none).
    RowSource SourceOf(int index, KVScript& script, const KVScene& scene, const KVSPParagraphRun* run) const;
    KVTableTypes::Row MakeSceneRow(int index, KVScript& script, const KVScene& scene, RowSource source) const;
    // What the heading splits were made with: the script's SmartType separators and lists.
    struct HeadingSettings {
        std::string introSeparator;
        std::string timeSeparator;
        std::vector<std::string> times;
        std::vector<std::string> locations;
        bool operator==(const HeadingSettings&) const = default;
    };
    static HeadingSettings HeadingSettingsOf(KVScript& script);
    // The sources of the rows of the table's last rebuild (by scene index), the scene list's
    // change and summary serials and the runs' shown fields serial they were made at, and the
    // heading settings; `complete` when every scene's row was made by this delegate with no filter.
    struct KeptRows {
        const KVDynamicTable* table = nullptr;
        const KVScript* script = nullptr;
        std::uint64_t changeSerial = 0;
        std::uint64_t summarySerial = 0;
        std::uint64_t fieldsSerial = 0;
        HeadingSettings settings;
        std::vector<RowSource> sources;
        int made = 0;
        bool complete = false;
    };
    // Remakes the kept rows of the scenes (by index) from their new sources, each where it now
    // sorts; false when a scene has no row.
    bool RemakeKeptRows(const std::vector<std::pair<int, RowSource>>& changed, KVScript& script,
                        KVDynamicTableRows& rows) const;

    Summary mSummary;
    KeptRows mKept;
    // The rows being built: the table, script and change serial of the rebuild under way.
    KeptRows mBuilding;
    int mKeptRebuilds = 0;
};
