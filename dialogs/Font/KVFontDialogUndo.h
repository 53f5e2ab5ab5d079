#pragma once
// KVFontDialogUndo: the undo step of the font dialog, which restores every target it changed.

#include <memory>
#include <string>
#include <vector>

#include "Common/Text/KVGenericRange.h"
#include "FolioText/Display/KVFolioUndo.h"
#include "dialogs/Font/KVFontDialogItem.h"

class KVFolioText;

// The step recorded on a text's undo manager. What it does is the handler installed on it
// (KVFontDialogUndo::Install): the engine's own format records of the selection are undone
// through PerformUndo, every other target by its setter. The step is kept even when no text
// changed (a font of the scene numbers alone). Its redo step is of the same kind.
class KVUndoFontDialogObject : public KVFolioUndo {
public:
    static constexpr int kUndoType = 3;

    explicit KVUndoFontDialogObject(KVFolioText* text);

    std::string GetName() const override;
    void SetAction(Action action) override;
    bool IsEmpty() const override { return !mHasHandler && KVFolioUndo::IsEmpty(); }

protected:
    std::unique_ptr<KVFolioUndo> CreateReverse() const override;

private:
    bool mHasHandler = false;
};

// The fonts an undo step puts back and the selection it restores. Rows are kept in the order
// they were applied and restored from the last to the first, so the selected text, applied
// last, comes back first.
struct KVFontDialogUndoState {
    // The text whose undo manager holds the step: the text drops the step when it goes away, so
    // the step never outlives it.
    KVFolioText* text = nullptr;
    KVGenericRange<int> selection;
    std::vector<KVFontDialogItem> saved;
};

namespace KVFontDialogUndo {
// Installs on the open group of the text's undo manager the handler that restores the state
// and installs the mirror handler on the step that redoes it.
void Install(KVFolioText& text, KVFontDialogUndoState state);
}  // namespace KVFontDialogUndo
