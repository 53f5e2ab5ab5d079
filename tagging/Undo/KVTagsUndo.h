#pragma once
// KVTagsUndo: the undo record of tag changes, kept among the atoms of a screenplay text's edit.

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "Common/Undo/KVUndoObject.h"
#include "tagging/Manager/KVTagChanges.h"
#include "tagging/Model/KVTagCategory.h"
#include "tagging/Model/KVTagDefinition.h"

class KVSPText;
class KVTagManager;

// Copies the data of every elementary change the tag manager of its text announces (KVTagChanges.h).
// Undoing replays their reversals from the last to the first through the manager, which records
// the opposite changes into the returned object, so that the same class redoes. Afterwards the
// front window's tag display and the tags pane are refreshed (KVTagsUndo::SetRefresh).
class KVTagsUndo : public KVUndoObject {
public:
    // The text whose script's manager the changes belong to (not owned).
    explicit KVTagsUndo(KVSPText& text);

    std::unique_ptr<KVUndoObject> Undo() override;
    void RecordChange(int actionID, const void* data) override;
    bool IsEmpty() const override { return mChanges.empty(); }
    bool RefersTo(const KVUndoable* undoable) const override;

    using Data = std::variant<KVTagCategory, KVTagDefinition, KVTagNumberEntry, KVTagNumberList, KVTagLink,
                              KVTaggedRun>;
    struct Change {
        int actionID;
        Data data;
    };
    const std::vector<Change>& GetChanges() const { return mChanges; }

    // What runs after every undo and redo of tag changes (empty: nothing); answers the previous.
    using Refresh = std::function<void(KVSPText& text)>;
    static Refresh SetRefresh(Refresh refresh);

    // Makes the record's maker the screenplay text's undo records use (KVKorvelFolioUndo).
    static void InstallMaker();

private:
    void Reverse(KVTagManager& manager, const Change& change);

    KVSPText* mText;
    std::vector<Change> mChanges;
};
