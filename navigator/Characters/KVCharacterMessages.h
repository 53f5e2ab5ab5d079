#pragma once
// The messages between the characters table and the characters pane.

#include <memory>
#include <string>
#include <utility>

#include "Common/Notify/KVMessage.h"
#include "Common/Notify/KVNotificationNames.h"
#include "navigator/Characters/KVCharacterData.h"
#include "navigator/Tables/KVTableTypes.h"

// "Cast Report Data Gathered": the characters table's counts, shared with the table (the pane
// reads them while they last).
class KVCastReportDataGathered : public KVMessage {
public:
    static constexpr const char* kName = "Cast Report Data Gathered";
    explicit KVCastReportDataGathered(std::weak_ptr<const KVCharacterDataList> data)
        : mData(std::move(data)) {}
    std::string GetName() const override { return kName; }
    std::shared_ptr<const KVCharacterDataList> GetCharacters() const { return mData.lock(); }

private:
    std::weak_ptr<const KVCharacterDataList> mData;
};

// "Table Cell Updated": one edited cell, with the key of the row it belongs to (for the
// characters table the character's name), so that the edit reaches that row's character and no
// other.
class KVTableCellUpdateMessage : public KVMessage {
public:
    static constexpr const char* kName = "Table Cell Updated";
    KVTableCellUpdateMessage(KVTableTypes::Cell cell, std::string rowKey)
        : mCell(std::move(cell)), mRowKey(std::move(rowKey)) {}
    std::string GetName() const override { return kName; }
    const KVTableTypes::Cell& GetCell() const { return mCell; }
    const std::string& GetRowKey() const { return mRowKey; }

private:
    KVTableTypes::Cell mCell;
    std::string mRowKey;
};

// "Character Trait Renamed": the trait's name before and after, so that a pane showing the trait
// goes on showing it under its new name.
class KVTraitRenamedMessage : public KVMessage {
public:
    static constexpr const char* kName = KVNotificationNames::kCharacterTraitRenamed;
    KVTraitRenamedMessage(std::string oldName, std::string newName)
        : mOldName(std::move(oldName)), mNewName(std::move(newName)) {}
    std::string GetName() const override { return kName; }
    const std::string& GetOldName() const { return mOldName; }
    const std::string& GetNewName() const { return mNewName; }

private:
    std::string mOldName;
    std::string mNewName;
};
