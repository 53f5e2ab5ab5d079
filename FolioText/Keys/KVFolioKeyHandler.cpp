#include "FolioText/Keys/KVFolioKeyHandler.h"

#include "Common/Strings/KVString.h"
#include "Common/Text/KVTextInterface.h"
#include "FolioText/Display/KVFolioTextScroller.h"
#include "FolioText/Display/KVTextPane.h"
#include "FolioText/Text/KVFolioText.h"
#include "engine/draw/TECaret.h"
#include "engine/edit/TEInsertText.h"

namespace {

// The engine caret verb that draws the caret.
constexpr std::int64_t kDrawCaret = 3;
// The draw mode the key input asks for (0 while the text's drawing is suspended).
constexpr std::int64_t kKeyDrawMode = 1;

KVFolioText* FolioTextOf(KVTextPane* pane) {
    return pane ? dynamic_cast<KVFolioText*>(pane->GetTextInterface()) : nullptr;
}

}  // namespace

KVFolioKeyHandler::KVFolioKeyHandler(KVTextPane* pane, const KVKeyEvent& event)
    : mText(FolioTextOf(pane)), mEvent(event) {}

bool KVFolioKeyHandler::HandleKey() {
    if (!mText) return false;
    // The navigation keys carry the key map's control characters (0x1E up, 0x1C left, ...).
    const std::u16string units = KVString(mEvent.GetKey().GetCharacters()).ToUTF16();
    if (!units.empty()) {
        const std::int64_t modifiers =
            (mEvent.IsCommandDown() ? kEngineCommand : 0) | (mEvent.IsShiftDown() ? kEngineShift : 0);
        TextEngine::InsertText(mText->GetEngineRef(), units.data(), 1, -1, TextEngine::kInsertTyped,
                               modifiers, mText->GetDrawMode(kKeyDrawMode));
    }
    mText->GetScroller().TrackCaret();
    if (mText->GetSelection().IsEmpty()) TextEngine::DrawCaret(mText->GetEngineRef(), kDrawCaret);
    return true;
}
