/*
 * Gives Return one of four meanings, tested in a fixed order: confirm the pending macro, break the
 * line with Shift, ask about a selected omitted scene marker, or open the next element's
 * paragraph. The first three always use the key. Only OpensParagraph may decline it, which leaves
 * Return to the steps after this handler.
 */
#include "script/Typing/KVSPReturnKeyHandler.h"

#include "Common/Events/KVKey.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVUserLiason.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Utils/KVFolioCharacters.h"
#include "script/Scenes/KVOmittedScenePrompt.h"
#include "script/Text/KVSPText.h"
#include "script/Typing/KVSPMacroTyper.h"
#include "script/Typing/KVSmartTypeHooks.h"
#include "script/Typing/KVTextKeyEvent.h"
#include "script/Undo/KVScriptActions.h"

namespace {

namespace Types = KVElementTypes;
using Range = KVGenericRange<int>;

bool IsSpaceUnit(char16_t unit) {
    return KVFolioUtils::IsUnitOfClass(unit, KVFolioUtils::kClassSpace);
}

// Whether Return at the selection has text after it in the paragraph: not for a selection, at the
// paragraph's end, or just before the closing parenthesis of a Parenthetical or a Character
// extension; white space alone does not count.
bool TextFollowsCaret(KVSPText& text, KVElementTypeID type, Range selection, Range paragraph) {
    // Once this passes, the selection is a bare caret.
    if (!selection.IsEmpty() || selection.start == paragraph.end) return false;
    // With "(beat)" at 10 to 16, a caret at 15 sits before the ')' and counts as the paragraph's
    // end, so Return does not split off the parenthesis.
    const bool closesParentheses = (type == Types::kParenthetical || type == Types::kCharacter) &&
                                   selection.start == paragraph.end - 1 &&
                                   text.GetCharacterAt(selection.start) == u')';
    if (closesParentheses) return false;
    for (int offset = selection.start; offset < paragraph.end; ++offset)
        if (!IsSpaceUnit(text.GetCharacterAt(offset))) return true;
    return false;
}

}  // namespace

bool KVSPReturnKeyHandler::HandleKey(KVTextKeyEvent& event) {
    if (event.GetKey().GetKeyCode() != KVKey::kEnter) return false;
    bool handled = true;
    // Tested before Shift, so Shift+Return also confirms a waiting macro.
    if (mMacros.IsPending()) {
        mMacros.ConfirmPending();
    } else if (event.IsShiftDown()) {
        InsertLineBreak();
    } else if (KVOmittedScenePrompt(mText).IsMarkerSelected()) {
        KVOmittedScenePrompt(mText).Ask(KVPositionSpec(mText.GetSelection().start));
    } else {
        handled = OpensParagraph(event);
    }
    if (handled) mText.SetRedrawFlag(true);
    return handled;
}

void KVSPReturnKeyHandler::InsertLineBreak() {
    const KVUndoScope group(mText.GetUndoable(), KVSPText::kLineBreakAction);
    mText.SetText(KVString::FromUTF16(KVSPTypingParagraphs::kSoftLineBreak),
                  KVRangeSpec(mText.GetSelection()));
    KVNotificationCenter::GetInstance().PostNotification(KVFolioText::kTextChanged, mText.GetSubjectSender());
    mText.ScrollToSelection();
}

bool KVSPReturnKeyHandler::OpensParagraph(KVTextKeyEvent& event) {
    const Range selection = mText.GetSelection();
    const Range paragraph = mParagraphs.TextRange(selection.start);
    const bool textFollows = TextFollowsCaret(mText, event.GetElementType(), selection, paragraph);
    // Holds for an empty paragraph (caret 20, range 20 to 20) and for one selected in full;
    // returning true after the beep keeps later steps from acting on the key.
    if (paragraph.start == selection.start && paragraph.end == selection.end) {
        KVUserLiason::GetInstance().Beep();
        return true;
    }
    // Return in the middle of text is passed on with the selection unmoved.
    if (textFollows) return false;
    // Partly selected text is kept, not replaced: with 5 to 8 selected in a paragraph 0 to 12, the
    // caret goes to 12. The move also happens when there is no element and the key is then passed
    // on.
    mText.SetSelection(KVRangeSpec(paragraph.end), KVFolioText::CaretDisplay::kShown);
    if (!event.GetElement()) return false;
    const KVUndoScope group(mText.GetUndoable(), KVScriptAction::kElementChange);
    mParagraphs.InsertNextElementParagraph(event.GetElement());
    // Follows the insertion, so that smart typing starts with the new paragraph already in the
    // text.
    KVSmartTypeHooks::GetInstance().BeginParagraph(mText);
    mText.ScrollToSelection();
    return true;
}
