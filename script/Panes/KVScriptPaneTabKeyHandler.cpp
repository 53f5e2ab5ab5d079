/*
 * Carries out Tab by offering it to SmartType, checking where the caret stands, and then changing
 * the paragraph's element or opening a new paragraph. HandleKey answers true on each path, so Tab
 * is always used up here, and the base class gets a null fallback. The undo group opens only once
 * a change is about to be tried.
 */
#include "script/Panes/KVScriptPaneTabKeyHandler.h"

#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/Text/KVTextUpdateScope.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Display/KVTextPane.h"
#include "script/Elements/KVElementList.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Typing/KVSmartTypeHooks.h"
#include "script/Typing/KVTextKeyEvent.h"
#include "script/Undo/KVScriptActions.h"

namespace {

using Fixups = KVScript::ElementFixups;
using Restyle = KVScript::Restyle;
using SceneNumbers = KVScript::SceneNumbers;

// The end of the text of the paragraph at the offset (before its carriage return).
int ParagraphTextEnd(KVSPText& text, int offset) {
    return text.GetRange(KVParagraphRangeSpec(KVParagraphRangeSpec::kParagraphText, KVRangeSpec(offset))).end;
}

}  // namespace

bool KVScriptPaneTabKeyHandler::HandleKey() {
    KVTextKeyEvent event(mEvent, mText.GetElementAt(KVRangeSpec(mText.GetSelection().start)), mText);
    // SmartType sees the key even with Command held; after that a Command+Tab ends here without
    // touching the text.
    if (KVSmartTypeHooks::GetInstance().HandleKey(event) || mEvent.IsCommandDown()) return true;
    if (!mText.IsParagraphEffectivelyEmpty() && !IsCaretAtParagraphEnd()) return true;
    const KVUndoScope group(mText.GetUndoable(), KVScriptAction::kElementChange);
    ApplyTabElement();
    return true;
}

bool KVScriptPaneTabKeyHandler::IsCaretAtParagraphEnd() {
    const int a = mText.GetSelection().start;
    const int b = ParagraphTextEnd(mText, a);
    if (a == b) return true;
    // For "(sighs)" starting at 40 the text ends at 47 and the bracket is at 46: a caret at 46
    // gives b == a + 1 and counts as the end.
    return mText.GetElementTypeAt(KVRangeSpec(a)) == KVElementTypes::kParenthetical && b == a + 1 &&
           mText.GetCharacterAt(a) == u')';
}

void KVScriptPaneTabKeyHandler::ApplyTabElement() {
    const KVElement* current = mText.GetElementAt(KVRangeSpec(mText.GetSelection().start));
    const bool empty = mText.IsParagraphEffectivelyEmpty();
    // Worked out before anything is typed, because the return below moves the caret out of the
    // paragraph whose element decides what follows.
    const KVElementTypeID next =
        current ? current->GetTabTypeID(mEvent.IsShiftDown() ? KVTabShift::kDown : KVTabShift::kUp,
                                        empty ? KVParagraphFill::kEmpty : KVParagraphFill::kHasText)
                : KVElementTypes::kInvalid;
    if (!empty) {
        // Goes to the real end of the text, past a closing ")" the caret may stand before, so the
        // bracket stays with the old paragraph instead of moving to the new one.
        const int end = ParagraphTextEnd(mText, mText.GetSelection().start);
        if (mPane) {
            mPane->SetSelection(KVRangeSpec(end), false);
        } else {
            mText.SetSelection(KVRangeSpec(end), KVFolioText::CaretDisplay::kShown);
        }
        mText.TypeText(KVString("\r"));
        mStartedParagraph = true;
        if (mPane) mPane->ScrollCaretIntoView();
    }
    if (!mText.GetScript()) return;
    const KVElement* found = mText.GetElements().FindByType(next);
    if (!found) return;
    // A copy: the element change may rebuild the list.
    const KVElement target = *found;
    {
        const KVTextUpdateScope drawing(mText, true);
        // Read again here, since typing the return has moved the selection into the new paragraph.
        const KVRangeSpec selection(mText.GetSelection());
        // The flag separates a paragraph opened just now from an existing empty one that only
        // changes its element.
        if (mStartedParagraph) {
            mText.ApplyElement(target, selection, Fixups::kApply, Restyle::kYes, SceneNumbers::kClear);
        } else {
            mText.SetParagraphElement(target, selection, Fixups::kApply, Restyle::kYes, SceneNumbers::kClear);
        }
    }
    // Reached after the update scope has closed, so the list is shown once the element change is
    // complete, and only if the paragraph is still empty.
    if (mText.IsSmartTypeEnabled(KVElementTypes::kCharacter) && mText.IsParagraphEffectivelyEmpty())
        KVSmartTypeHooks::GetInstance().ShowListForCurrentElement(mText);
}
