#include "script/Typing/KVSPDeleteKeyHandler.h"

#include "Common/Events/KVKey.h"
#include "Common/Strings/KVStringIDs.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVDialogUtils.h"
#include "Common/UI/KVUserLiason.h"
#include "Common/Undo/KVUndoScope.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "script/Typing/KVTextKeyEvent.h"

namespace {

using Range = KVGenericRange<int>;

// Undo group of the restyle after a Delete key.
constexpr int kRestyleAction = 0;

}  // namespace

bool KVSPDeleteKeyHandler::HandleKey(KVTextKeyEvent& event) {
    const std::int32_t code = event.GetKey().GetKeyCode();
    if (code != KVKey::kDelete && code != KVKey::kFwdDelete) return false;
    if (IsUnlikeParagraphMerge(event)) {
        KVUserLiason::GetInstance().Beep();
        return true;
    }
    if (RefuseLockedPageDelete(event)) return true;
    if (event.GetElement()) mElementAtKey = *event.GetElement();
    return code == KVKey::kDelete && HandleParentheticalDelete(event);
}

// The element recorded at the Delete key is compared by value: the key may have merged its
// paragraph into one of another element. The restyle extends the key's undo step, so that one
// undo gives back the paragraphs the key joined.
void KVSPDeleteKeyHandler::RestyleAfterKey() {
    if (!mElementAtKey) return;
    const KVElement* current = mText.GetElementAt(KVRangeSpec(mText.GetSelection().start));
    const bool differs = current && !(*current == *mElementAtKey);
    mElementAtKey.reset();
    if (!differs) return;
    const KVStyleSheetID style = current->GetParagraphSpec().GetStyleSheetID();
    const KVUndoScope group(mText.GetUndoable(), kRestyleAction, true);
    mText.SetStyleSheetID(style, KVRangeSpec(mText.GetParagraphRange(mText.GetSelection().start)));
}

bool KVSPDeleteKeyHandler::RefuseLockedPageDelete(const KVTextKeyEvent& event) {
    if (mText.GetTextData().GetLockedPageMgr().CheckDeleteKey(event.GetKey()) != KVLockedPageMgr::kRefuseKey)
        return false;
    KVDialogUtils::Alert(KVStrings::Korvel::kLockedPageDeleteRefusal.GetString());
    return true;
}

// Deleting the break between paragraphs of different styles would leave one paragraph of two
// elements; an empty paragraph on either side may go, unless it holds alternates.
bool KVSPDeleteKeyHandler::IsUnlikeParagraphMerge(const KVTextKeyEvent& event) {
    const Range selection = mText.GetSelection();
    if (!selection.IsEmpty()) return false;
    const int caret = selection.start;
    const Range paragraph = mParagraphs.TextRange(caret);
    if (paragraph.IsEmpty() && !mParagraphs.HoldsAlternates(caret)) return false;
    const KVStyleSheetID style = mText.GetStyleSheetID(KVRangeSpec(caret));
    if (event.GetKey().GetKeyCode() == KVKey::kDelete) {
        if (caret != paragraph.start || caret == 0) return false;
        if (mParagraphs.TextRange(caret - 1).IsEmpty()) return false;
        return style.DiffersInParagraphStyle(mText.GetStyleSheetID(KVRangeSpec(caret - 1)));
    }
    if (caret != paragraph.end || caret >= mText.GetTextLength()) return false;
    if (mParagraphs.TextRange(caret + 1).IsEmpty()) return false;
    return style.DiffersInParagraphStyle(mText.GetStyleSheetID(KVRangeSpec(caret + 1)));
}

// Shift-Command-Delete empties the caret paragraph; Delete inside an otherwise empty "()" takes
// the parentheses and the break before them, so the parenthetical disappears into the paragraph
// before it.
bool KVSPDeleteKeyHandler::HandleParentheticalDelete(KVTextKeyEvent& event) {
    const Range selection = mText.GetSelection();
    const Range paragraph = mParagraphs.TextRange(selection.start);
    Range doomed = paragraph;
    if (!event.IsShiftDown() || !event.IsCommandDown()) {
        const bool emptyParentheses = event.GetElementType() == KVElementTypes::kParenthetical &&
                                      paragraph.GetLength() == 2 &&
                                      mText.GetCharacterAt(paragraph.start) == u'(' &&
                                      mText.GetCharacterAt(paragraph.start + 1) == u')' &&
                                      selection.IsEmpty() && selection.start == paragraph.start + 1;
        if (!emptyParentheses) return false;
        doomed.start = paragraph.start > 0 ? paragraph.start - 1 : 0;
    }
    const KVUndoScope group(mText.GetUndoable(), KVSPText::kDeleteKeyAction);
    mText.DeleteText(KVRangeSpec(doomed));
    return true;
}
