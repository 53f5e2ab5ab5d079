#pragma once
// KVCastListDynamicTableDelegate: the Scenes tab's table, its scenes with character columns.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/Notify/KVNotificationNames.h"
#include "navigator/Scenes/KVSceneDynamicTableDelegate.h"
#include "navigator/Tables/KVDynamicTableExporter.h"

// The Scenes tab table's export, named "Scenes".
class KVCastListDynamicExporter : public KVDynamicTableExporter {
public:
    std::string GetExportName(const KVDynamicTable&) const override { return "Scenes"; }
};

// The scenes table of the Scenes tab: the scene columns, and the character columns (whether the
// character speaks in each scene: image 9 speaking, 10 not) and arc columns ("<NAME>'S ARC": the
// first line of the character's arc beat) the writer adds from the header menu. Its columns are
// kept in the script's character navigator preferences, which also hold the sort it shares with
// the characters table. The filter also searches the scenes' cast names and arc beats.
class KVCastListDynamicTableDelegate : public KVSceneDynamicTableDelegate {
public:
    static constexpr const char* kShowCharacter = "Show Character...";
    static constexpr const char* kShowCharacterArc = "Show Character Arc...";
    static constexpr const char* kArcSuffix = "'S ARC";
    static constexpr const char* kCharacterColumnType = "CharacterColumnType";
    static constexpr const char* kCharacterArcColumnType = "CharacterArcColumnType";
    static constexpr int kSpeakingImage = 9;
    static constexpr int kNonSpeakingImage = 10;
    static constexpr const char* kSelectCharacterArc = KVNotificationNames::kSelectCharacterArc;

    // Asked for a character of the script with the picker's title; answers the chosen name, empty
    // when the writer cancelled. The platform installs its picker; tests install their own.
    using CharacterPicker = std::function<std::string(const std::string& title, KVScript* script)>;
    static CharacterPicker SetCharacterPicker(CharacterPicker picker);

    KVCastListDynamicTableDelegate();

    int GetColumnAlignment(const std::string& name) const override;
    int GetColumnKind(const std::string& name) const override;
    KVTableColumn MakeColumn(const std::string& name) const override;
    void WillRemoveColumn(const std::string& name) override;
    std::vector<KVTableColumn> LoadColumns(KVScript* script) override;
    void SaveColumns(KVScript* script, const std::vector<KVTableColumn>& columns) override;
    std::vector<KVTableColumn> GetAllColumns() const override;
    std::vector<KVTableColumn> GetMenuColumns() const override;
    std::vector<KVTableColumn> GetDefaultColumns(KVScript* script) override;
    // The stale cast lists are rebuilt together first, so that no row asks for its scene's alone.
    void PrepareRows(KVScript* script) override;
    KVTableTypes::Row MakeRow(int index, KVScript* script, KVDynamicTable& table, bool forExport) override;
    // The rows of the scene table kept while no character or arc column is shown; a row that
    // shows its scene's cast, which the kept rows do not follow, makes every rebuild make every row.
    bool RefreshRows(KVScript* script, KVDynamicTableRows& rows, KVDynamicTable& table) override;
    void RowSelected(const KVTableTypes::Row& cells, const KVTableColumn& column) override;
    bool RowMatchesFilter(const std::string& filter, KVScript* script, const KVScene& scene) override;

    // A character's columns follow a rename of the character.
    void RenameCharacter(const std::string& oldName, const std::string& newName, KVScript* script,
                         KVDynamicTable& table);

    const std::vector<std::string>& GetCharacterColumns() const { return mCharacterColumns; }
    const std::vector<std::string>& GetArcColumns() const { return mArcColumns; }

private:
    bool IsCharacterColumn(const std::string& name) const;
    bool IsArcColumn(const std::string& name) const;

    std::shared_ptr<KVCastListDynamicExporter> mExporter = std::make_shared<KVCastListDynamicExporter>();
    // Both grow when a menu entry adds a column (MakeColumn is asked for it).
    mutable std::vector<std::string> mCharacterColumns;
    mutable std::vector<std::string> mArcColumns;
};
