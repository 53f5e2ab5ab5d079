#pragma once
// KVTagsDynamicTableDelegate: the navigator's tags table, one row per scene with its tags.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Common/Core/KVUUID.h"
#include "Common/Notify/KVNotificationNames.h"
#include "Common/Notify/KVObserver.h"
#include "Common/UI/KVTableColumnSpec.h"
#include "navigator/Scenes/KVSceneDynamicTableDelegate.h"
#include "script/Text/KVSPTextStamp.h"

class KVTagManager;

// The tags table keeps its sort in the script (saving it changes the document).
class KVDynamicTableDelegatePrefsTags : public KVDynamicTableDelegateXMLPrefs {
public:
    KVDynamicTableDelegatePrefsTags();
};

// Besides the scene columns: "Tags" (the scene's tags), "Categories" (their categories), tag
// columns (how often one tag occurs in the scene; the text may name a category after " : ") and
// category columns (which tags of one category occur). A tag column's id is its text and one
// blank, a category column's its name and two blanks, so the kinds never clash with the fixed
// columns. The column layout and sort are the script's. Each row walks its scene's runs once.
// Tags and categories that go away take their columns with them (PruneColumns).
class KVTagsDynamicTableDelegate : public KVSceneDynamicTableDelegate, public KVObserver {
public:
    static constexpr const char* kTagsColumn = "Tags";
    static constexpr const char* kCategoriesColumn = "Categories";
    static constexpr const char* kShowTag = "Show Tag...";
    static constexpr const char* kShowCategory = "Show Category...";
    static constexpr const char* kTagColumnType = "TagColumnType";
    static constexpr const char* kCategoryColumnType = "CategoryColumnType";
    static constexpr const char* kCategorySeparator = " : ";
    static constexpr const char* kNameSeparator = " \u2022 ";
    static constexpr const char* kTagItemWasDeleted = KVNotificationNames::kTagItemWasDeleted;
    static constexpr const char* kTagItemWasEdited = KVNotificationNames::kTagItemWasEdited;
    // What a tag column counts: tags of the name (lower case), of the category when it names one.
    struct ColumnMatch {
        std::string folded;
        KVUUID restriction;
    };

    KVTagsDynamicTableDelegate();
    ~KVTagsDynamicTableDelegate() override;

    // Asks the writer for a tag (false) or a category (true) text; empty when cancelled.
    using Chooser = std::function<std::string(bool category)>;
    static Chooser SetChooser(Chooser chooser);

    static std::string MakeTagColumnId(const std::string& text);
    static std::string MakeCategoryColumnId(const std::string& name);
    static std::string GetColumnText(const std::string& id);
    // -1 when the text holds no " : ".
    static int FindCategorySeparator(const std::string& text);
    static const std::vector<KVTableColumnSpec>& GetDefaultColumnSpecs();

    int GetDefaultColumnWidth(const std::string& name) const override;
    KVTableColumn MakeColumn(const std::string& name) const override;
    // A column of the menu: "Show Tag..." and "Show Category..." ask for a tag or category and add
    // its column (kDoNotAddColumn when cancelled or already shown).
    KVTableColumn MakeMenuColumn(const KVContextMenuItem& item, KVDynamicTable& table,
                                 const std::string& column, bool& moveFlag) override;
    KVTableColumn AddChosenColumn(bool category);
    std::vector<KVTableColumn> LoadColumns(KVScript* script) override;
    void SaveColumns(KVScript* script, const std::vector<KVTableColumn>& columns) override;
    std::vector<KVTableColumn> GetAllColumns() const override;
    std::vector<KVTableColumn> GetMenuColumns() const override;
    std::vector<KVTableColumn> GetDefaultColumns(KVScript* script) override;
    bool IsRowGreater(const KVTableTypes::Row& rowA, const KVTableTypes::Row& rowB,
                      const std::string& sortColumn) const override;
    // Resolves the tag columns again (tags may have been renamed since the last rows).
    void PrepareRows(KVScript* script) override;
    KVTableTypes::Row MakeRow(int index, KVScript* script, KVDynamicTable& table, bool forExport) override;
    // Its rows show the tags of each scene as well, which the kept rows do not follow: every rebuild makes
    // every row.
    bool RefreshRows(KVScript*, KVDynamicTableRows&, KVDynamicTable&) override { return false; }
    // The filter (lower case) within the scene's tag names, and its category names while the
    // table shows "Categories".
    bool MatchesFilter(const std::string& filter, KVScript& script, const KVScene& scene,
                       const KVDynamicTable& table);

    void Notify(const KVNotification& notification) override;
    // The table whose columns pruning removes as well (may be null).
    void SetTable(KVDynamicTable* table) { mTable = table; }
    void PruneColumns(KVScript& script);

    const std::vector<std::string>& GetTagColumnIds() const { return mTagColumns; }
    const std::vector<std::string>& GetCategoryColumnIds() const { return mCategoryColumns; }
    bool HasColumn(const std::string& id) const;

    // The scene's tags, each once, sorted by name then category, joined by the separator.
    static KVAttributedString GetSceneTagsText(KVScript& script, const KVScene& scene,
                                               const std::string& separator);
    // Their categories in sort order.
    static KVAttributedString GetSceneCategoriesText(KVScript& script, const KVScene& scene,
                                                     const std::string& separator);
    // The cell of a tag column: the count in decimal, empty for none.
    static std::string GetCountOfDefInScene(KVScript& script, const KVScene& scene, const std::string& id);
    // The cell of a category column: the names, each once, ignoring case in their order.
    static std::string GetCategoryDefsInScene(KVScript& script, const KVScene& scene, const std::string& id);

private:
    static bool IsTagColumnId(const std::string& id);

    // What each tag column counts, resolved once per rebuild for the manager.
    std::map<std::string, ColumnMatch> mColumnMatches;
    const KVTagManager* mMatchesFor = nullptr;
    // Each scene's range, from one pass over the scene list in order (each ends where the next
    // begins), for the text in the state it was taken in.
    struct TextState {
        const void* text = nullptr;
        KVSPTextStamp stamp;
        bool operator==(const TextState&) const = default;
    };
    static TextState StateOf(KVScript& script);
    std::vector<KVGenericRange<int>> mSceneRanges;
    TextState mRangesState;
    mutable std::vector<std::string> mTagColumns;
    mutable std::vector<std::string> mCategoryColumns;
    KVDynamicTable* mTable = nullptr;
};
