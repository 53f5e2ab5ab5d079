/*
 * Joins the boards to the layers below them through three entry points. Install fills the item
 * registry, so that board items can be made by class name, and hooks a writer and a reader to the
 * boards' element of the native file; both work on the document's script and decline when it has
 * no boards. CreateDisplayBoard makes a board and attaches it to its script. Later requests from
 * the script go through one shared operations object, which forwards them to the board it is
 * given.
 */
#include "boards/Parts/KVBoardParts.h"

#include <memory>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVNotificationSuppressor.h"
#include "boards/Beat/KVBeatDisplayBoard.h"
#include "boards/Document/KVXMLDisplayBoardsNode.h"
#include "boards/Items/KVBeatItem.h"
#include "boards/Items/KVStoryMapItems.h"
#include "boards/Items/KVStructurePointItem.h"
#include "boards/StoryMap/KVStoryMapDisplayBoard.h"
#include "boards/Undo/KVBeatUndoObject.h"
#include "script/Document/KVSPDocument.h"
#include "script/Lists/KVItem.h"
#include "script/Lists/KVItemRegistry.h"
#include "script/Lists/KVListItem.h"
#include "script/Script/KVDisplayBoardOperations.h"
#include "script/Script/KVScript.h"
#include "xml/Document/KVXMLScriptElementHooks.h"

namespace {

// Item needs a static kKind, which yields the registry name, and a default constructor for the
// maker. A name already defined keeps its first maker, so a repeated call is harmless here.
template <class Item>
void Define(KVItemRegistry& registry) {
    const std::string name = KVItemRegistry::GetClassName(Item::kKind);
    if (registry.IsDefined(name)) return;
    registry.DefineItem(name, [] { return std::make_shared<Item>(); });
}

// The script's boards, when it has any: a script made without the boards keeps the element as read.
KVScript* ScriptWithBoards(KVSPDocument& screenplay) {
    KVScript* script = screenplay.GetScript();
    return script && !script->GetDisplayBoards().empty() ? script : nullptr;
}

bool WriteBoards(KVXML& document, KVSPDocument& screenplay) {
    KVScript* script = ScriptWithBoards(screenplay);
    if (script) KVXMLDisplayBoardsNode::WriteScript(document, *script);
    // The pointer converts to bool: true exactly when the boards were written.
    return script;
}

// No board change is announced while the file is read.
bool ReadBoards(KVXML& document, KVSPDocument& screenplay) {
    KVScript* script = ScriptWithBoards(screenplay);
    if (!script) return false;
    // Named so that it lives until the function returns; an unnamed temporary would end before the
    // read below.
    const KVNotificationSuppressor quiet(KVNotificationCenter::GetInstance());
    KVXMLDisplayBoardsNode::ReadScript(document, *script);
    return true;
}

void DefineItemKinds() {
    KVItemRegistry& registry = KVItemRegistry::GetInstance();
    Define<KVBeatItem>(registry);
    Define<KVStructurePointItem>(registry);
    Define<KVStoryMapBeatItem>(registry);
    Define<KVStoryMapSceneItem>(registry);
    Define<KVStoryMapStructurePointItem>(registry);
    Define<KVSceneOutlineItem>(registry);
    Define<KVStoryMapScriptLocationItem>(registry);
}

class BoardOperations : public KVDisplayBoardOperations {
public:
    KVGenericPoint<int> GetScrollOrigin(const KVDisplayBoard& board) override {
        return board.GetSavedScrollPosition();
    }
    void SetScrollOrigin(KVDisplayBoard& board, const KVGenericPoint<int>& origin) override {
        board.SetSavedScrollPosition(origin);
    }
    KVUndoObject::Action MakeUndoAction(KVDisplayBoard* board) override {
        // Without a board the action is empty.
        return board ? board->PrepareUndo() : KVUndoObject::Action();
    }
    void SetEditable(KVDisplayBoard& board, bool editable) override { board.SetEditable(editable); }
    // The script took the item off the board's list: only the board's own record of it goes.
    void RemoveItemView(KVDisplayBoard& board, const KVUUID& itemID) override {
        // The qualified name runs the base class's removal even where the concrete board overrides
        // it.
        board.KVDisplayBoard::RemoveItem(itemID);
    }
    void SetItemRect(KVDisplayBoard& board, KVItem& displayItem, const KVGenericRect<int>&) override {
        // The rectangle passed in is ignored: this only reports an update, and only for an item
        // that sits on this board and has a list item.
        if (displayItem.GetBoard() != &board || !displayItem.GetListItem()) return;
        board.DidUpdateItem(board.GetListItem(displayItem.GetListItem()->GetID()));
    }
    std::unique_ptr<KVUndoObject> CreateUndoObject(int actionID, KVScript& script) override {
        return KVBeatUndoObject::Make(actionID, script);
    }
};

}  // namespace

namespace KVBoardParts {

void Install() {
    DefineItemKinds();
    KVXMLScriptElementHooks::Install(KVXMLDisplayBoardsNode::kElementName, {&WriteBoards, &ReadBoards});
}

KVDisplayBoardEntry CreateDisplayBoard(KVScript& script, int registryType) {
    std::shared_ptr<KVDisplayBoard> board;
    if (registryType == KVScript::kStoryMapBoardType)
        board = std::make_shared<KVStoryMapDisplayBoard>();
    else if (registryType == KVScript::kBeatBoardType)
        board = std::make_shared<KVBeatDisplayBoard>();
    if (!board) return {};
    // The script comes before the id is read: a story map looks up its board id in the script
    // while being attached, and also builds itself there.
    board->SetScript(&script);
    return {board->GetBoardID(), board};
}

KVDisplayBoardOperations& GetBoardOperations() {
    // Made on the first call and shared by all scripts; it has no fields, so nothing carries over
    // between them.
    static BoardOperations operations;
    return operations;
}

}  // namespace KVBoardParts
