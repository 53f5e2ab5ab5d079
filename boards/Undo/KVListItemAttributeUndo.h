#pragma once
// The undo of an edit of a board item's text attribute (a card's title or body).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Common/Core/KVUUID.h"
#include "Common/Undo/KVUndoObject.h"

class KVDisplayBoard;
class KVUndoable;

namespace kv::board::undo {

// What an attribute edit was made on: the split-view panel it was made in (1 the first, 2 the
// second, 0 none known), the board (not kept alive), the item and the attribute's key name.
struct KVListItemAttributeDesc {
    std::uint16_t activePanel = 0;
    std::weak_ptr<KVDisplayBoard> board;
    KVUUID itemID;
    std::string attribute;
};

// Brings the panel of the number to the front of the active script window; installed by the
// application (none: no panel step). It may fail (a panel that is no longer there): the undo
// goes on without it.
using PanelActivator = std::function<void(std::uint16_t panel)>;
void SetPanelActivator(PanelActivator activator);

// Attaches the board's handler to the edit's record on the undoable's undo manager (the text
// the edit was made in): the group of action 0 joins that record.
void prepareUndoForListItemAttribute(KVListItemAttributeDesc description, KVUndoable& undoable);

// The handler of (record undone, record that redoes it): brings the edit's panel to the front
// (skipped for panel 0), gives the redo record the same handler (getRedoPreparer), tells the
// board before and after the record undoes its own change. With the board or the item gone the
// change is still undone, without the board's notifications; nothing is thrown out of it but
// what the record's own undo throws.
KVUndoObject::Action createUndoHandler(KVListItemAttributeDesc description);

using RedoPreparer =
    std::function<void(const KVListItemAttributeDesc&, KVUndoObject& undo, KVUndoObject& redo)>;
// Installs on the redo record the handler of the same description. Made once, on first use.
const RedoPreparer& getRedoPreparer();

}  // namespace kv::board::undo
