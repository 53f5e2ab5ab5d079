/*
 * Undoes and redoes the font dialog's changes with one kind of handler that rebuilds itself.
 * Install hands the saved rows to a handler on the text's open undo group. When that runs, Restore
 * collects the fonts it is about to replace in a mirror state and gives the reverse step a handler
 * holding it, so each run prepares the next.
 */
#include "dialogs/Font/KVFontDialogUndo.h"

#include <string>
#include <utility>

#include "Common/Strings/KVStringIDs.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Text/KVFolioText.h"

KVUndoFontDialogObject::KVUndoFontDialogObject(KVFolioText* text) : KVFolioUndo(kUndoType, text) {}

std::string KVUndoFontDialogObject::GetName() const {
    std::string name = KVStrings::Core::kUndoFontName.GetString();
    return name.empty() ? "Font" : name;
}

void KVUndoFontDialogObject::SetAction(Action action) {
    // Tested before the move, since a moved-from function no longer tells whether there was one.
    mHasHandler = static_cast<bool>(action);
    KVFolioUndo::SetAction(std::move(action));
}

std::unique_ptr<KVFolioUndo> KVUndoFontDialogObject::CreateReverse() const {
    return std::make_unique<KVUndoFontDialogObject>(GetText());
}

namespace {

// Declared ahead because Restore and MakeHandler refer to each other.
KVUndoObject::Action MakeHandler(KVFontDialogUndoState state);

// Restores the saved fonts into the step's own direction and hands the fonts it replaced to the
// step that reverses it.
void Restore(const KVFontDialogUndoState& state, KVUndoObject& self, KVUndoObject& reverse) {
    KVFolioText& text = *state.text;
    // The selection comes back before any row is read, because the selection row's getter reads
    // whatever is selected at that moment.
    text.SetSelection(KVRangeSpec(state.selection), KVFolioText::CaretDisplay::kShown);
    KVFontDialogUndoState mirror;
    mirror.text = state.text;
    mirror.saved.reserve(state.saved.size());
    // Walking backwards while inserting at the front keeps the saved order: rows A, B, selection
    // are visited as selection, B, A, and the mirror again holds A, B, selection.
    for (auto row = state.saved.rbegin(); row != state.saved.rend(); ++row) {
        KVFontDialogItem current = *row;
        current.SetFontDesc(row->ReadFontDesc());
        mirror.saved.insert(mirror.saved.begin(), std::move(current));
        // The selection's own formats are the engine's records: undone as recorded, mixed
        // formats and all.
        const std::uint64_t id = row->GetIdentifier();
        if (id == KVFontDialogIDs::kSelectedText || id == KVFontDialogIDs::kSelectionOnly)
            self.PerformUndo(reverse);
        else
            row->ApplyFontDesc();
    }
    mirror.selection = text.GetRange(KVSelectionRangeSpec());
    reverse.SetAction(MakeHandler(std::move(mirror)));
    text.Redraw();
}

KVUndoObject::Action MakeHandler(KVFontDialogUndoState state) {
    return [state = std::move(state)](KVUndoObject& self, KVUndoObject& reverse) {
        if (state.text) Restore(state, self, reverse);
    };
}

}  // namespace

void KVFontDialogUndo::Install(KVFolioText& text, KVFontDialogUndoState state) {
    state.text = &text;
    text.GetUndoable()->SetUndoAction(MakeHandler(std::move(state)));
}
