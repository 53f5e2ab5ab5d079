#pragma once
// KVCharactersDynamicTableDelegate: the characters of the front script as a navigator table.

#include <memory>
#include <string>
#include <vector>

#include "Common/Notify/KVNotificationNames.h"
#include "navigator/Characters/KVCharacterData.h"
#include "navigator/Tables/KVDynamicTableDelegate.h"
#include "navigator/Tables/KVDynamicTableExporter.h"
#include "script/Script/KVNavigatorTableDefaults.h"

class KVCharacterTraits;

// Sort settings kept in the script with its character navigator preferences: the characters
// table and the scenes' cast-list table share them.
class KVDynamicTableDelegatePrefsCharacter : public KVDynamicTableDelegateXMLPrefs {
public:
    KVDynamicTableDelegatePrefsCharacter();
};

// The characters table's export, named "Characters Traits".
class KVCharacterDynamicExporter : public KVDynamicTableExporter {
public:
    std::string GetExportName(const KVDynamicTable&) const override { return "Characters Traits"; }
};

// One row per character with its dialogue and scene counts ("Character", "Dialogues", "Scenes",
// "Speaking Scenes", "Non-Speaking Scenes") and a cell per trait of the script's traits model
// (the trait's name and one blank); trait columns are edited with the trait's values offered.
// The layout is kept in the script under "NavDynCharacters". The header menu adds, hides,
// renames and deletes traits through the dialog layer. Every gathering is handed to the
// characters pane as "Cast Report Data Gathered"; a cell edit goes to the pane as "Table Cell
// Updated" with the row's character. During a collaboration session the table is disabled.
class KVCharactersDynamicTableDelegate : public KVDynamicTableDelegate {
public:
    static constexpr const char* kCharacterColumn = "Character";
    static constexpr const char* kDialoguesColumn = "Dialogues";
    static constexpr const char* kScenesColumn = "Scenes";
    static constexpr const char* kSpeakingScenesColumn = "Speaking Scenes";
    static constexpr const char* kNonSpeakingScenesColumn = "Non-Speaking Scenes";
    static constexpr const char* kTableKey = KVNavigatorTableDefaults::kCharactersTable;
    static constexpr const char* kTraitColumnType = KVNavigatorTableDefaults::kTraitColumnType;
    static constexpr const char* kAddTrait = "Add Trait...";
    static constexpr const char* kHideTrait = "Hide this Trait";
    static constexpr const char* kRenameTrait = "Rename this Trait...";
    static constexpr const char* kDeleteTrait = "Delete this Trait";
    static constexpr const char* kShowHideTraits = "Show/Hide Traits";
    static constexpr int kShowHideTraitsTag = 5;
    static constexpr const char* kSelectedCharacter = "Navigator Selected Character";
    static constexpr const char* kTraitRenamed = KVNotificationNames::kCharacterTraitRenamed;
    static constexpr const char* kTraitDeleted = "Character Trait Deleted";

    KVCharactersDynamicTableDelegate();

    // A column named by a trait: the trait's name followed by one blank.
    static bool IsTraitColumn(const std::string& name) { return !name.empty() && name.back() == ' '; }
    static std::string TraitColumnName(const std::string& trait) { return trait + " "; }
    static std::string TraitOf(const std::string& column);
    static const std::vector<std::string>& GetFixedColumnNames();
    // The text shortened in its middle to at most `limit` characters (not bytes): its first
    // limit/2 - 2, "..." and its last limit/2 - 1.
    static std::string Abbreviate(const std::string& text, int limit);

    std::string GetDefaultSortColumn() const override { return kCharacterColumn; }
    std::string GetKeyColumn() const override { return kCharacterColumn; }
    int GetDefaultColumnWidth(const std::string& name) const override;
    int GetColumnAlignment(const std::string& name) const override;
    int GetColumnKind(const std::string& name) const override;
    KVTableColumn MakeColumn(const std::string& name) const override;
    std::vector<KVTableColumn> LoadColumns(KVScript* script) override;
    void SaveColumns(KVScript* script, const std::vector<KVTableColumn>& columns) override;
    std::vector<std::string> GetValueList(KVScript* script, const std::string& column) override;
    void PrepareRows(KVScript* script) override;
    void RowsRebuilt(KVScript* script, KVDynamicTable& table) override;
    void ApplyRowCellEdit(KVScript* script, const KVTableTypes::Row& row,
                          const KVTableTypes::Cell& cell) override;
    std::vector<KVTableColumn> GetAllColumns() const override;
    std::vector<KVTableColumn> GetMenuColumns() const override { return {}; }
    std::vector<KVTableColumn> GetDefaultColumns(KVScript* script) override;
    bool IsRowGreater(const KVTableTypes::Row& rowA, const KVTableTypes::Row& rowB,
                      const std::string& sortColumn) const override;
    int GetRowCount(KVScript* script, bool forExport) override;
    KVTableTypes::Row MakeRow(int index, KVScript* script, KVDynamicTable& table, bool forExport) override;
    void RowSelected(const KVTableTypes::Row& cells, const KVTableColumn& column) override;
    int GetRowToSelect(const KVDynamicTableRows& rows, const KVNotification& notification,
                       KVScriptPaneInterface* pane, KVDynamicTable& table) override;

    // ---- trait columns ----
    bool BuildHeaderMenu(KVDynamicTable& table, const std::string& column,
                         KVContextMenuItem::ItemList& items) override;
    std::vector<std::string> GetSubmenuItems(int kind, KVDynamicTable& table) override;
    KVTableColumn MakeMenuColumn(const KVContextMenuItem& item, KVDynamicTable& table,
                                 const std::string& column, bool& moveFlag) override;
    // The dialogs of renaming and deleting the trait of a column; true when the trait changed
    // (`newName` is then the trait's new name).
    bool RenameTraitOfColumn(KVDynamicTable& table, const std::string& column, std::string& newName);
    bool DeleteTraitOfColumn(KVDynamicTable& table, const std::string& column);
    // The filters of the trait-name dialogs: they tell the writer why a name is refused.
    static bool AcceptNewTraitName(const KVCharacterTraits& traits, const std::string& text);
    static bool AcceptRenamedTraitName(const KVCharacterTraits& traits, const std::string& oldName,
                                       const std::string& text);

    const std::shared_ptr<KVCharacterDataList>& GetCharacterData() const { return mCharacters; }
    const std::vector<std::string>& GetTraitColumns() const { return mTraitColumns; }
    const KVCharacterGatherer& GetGatherer() const { return mGatherer; }

private:
    bool RowMatchesFilter(const KVTableTypes::Row& row, const std::string& filter) const;

    std::vector<std::string> mTraitColumns;
    std::shared_ptr<KVCharacterDataList> mCharacters = std::make_shared<KVCharacterDataList>();
    std::shared_ptr<KVCharacterDynamicExporter> mExporter = std::make_shared<KVCharacterDynamicExporter>();
    KVCharacterGatherer mGatherer;
    KVScript* mGatheredScript = nullptr;
};
