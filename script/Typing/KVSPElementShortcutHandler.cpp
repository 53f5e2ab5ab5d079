#include "script/Typing/KVSPElementShortcutHandler.h"

#include <string>

#include "Common/Events/KVKey.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVTextUpdateScope.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "script/Elements/KVElementList.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPElementChanges.h"
#include "script/Text/KVSPTextParts.h"
#include "script/Typing/KVTextKeyEvent.h"
#include "script/Undo/KVScriptActions.h"

namespace {

namespace Types = KVElementTypes;
using Fixups = KVScript::ElementFixups;
using Restyle = KVScript::Restyle;
using SceneNumbers = KVScript::SceneNumbers;

}  // namespace

namespace {

// The element whose shortcut the key is; null when none.
const KVElement* FindShortcutElement(KVSPTextParts& text, const KVTextKeyEvent& event) {
    if (!text.GetScript()) return nullptr;
    const KVKey& key = event.GetKey();
    if (!event.IsCommandDown() && !key.IsFunctionKey()) return nullptr;
    const std::string name = key.GetName();
    return name.empty() ? nullptr : text.GetElements().FindByShortcut(name);
}

}  // namespace

bool KVSPElementShortcutHandler::Claims(const KVTextKeyEvent& event) const {
    return FindShortcutElement(KVSPTextParts::Of(mText), event) != nullptr;
}

bool KVSPElementShortcutHandler::HandleKey(KVTextKeyEvent& event) {
    const KVElement* found = FindShortcutElement(KVSPTextParts::Of(mText), event);
    if (!found) return false;
    KVScript* script = KVSPTextParts::Of(mText).GetScript();
    // The paragraph splits below may not move the list, but a copy costs nothing and never dangles.
    const KVElement target = *found;
    KVTextUpdateScope drawing(KVSPTextParts::PagedOf(mText), true);
    const KVUndoScope group(KVSPTextParts::PagedOf(mText).GetUndoable(), KVScriptAction::kElementChange);
    if (!event.IsOptionDown() && !mParagraphs.IsCaretParagraphEffectivelyEmpty()) {
        const int caret =
            mParagraphs.IsolateCaretParagraph(KVSPTextParts::PagedOf(mText).GetSelection().start, nullptr);
        KVSPTextParts::PagedOf(mText).SetSelection(KVRangeSpec(caret), KVFolioText::CaretDisplay::kShown);
        if (caret < KVSPTextParts::PagedOf(mText).GetTextLength()) SplitDialogueAroundCaret(caret, target);
    }
    KVSPElementChanges::Of(mText).SetParagraphElement(
        target, KVRangeSpec(KVSPTextParts::PagedOf(mText).GetSelection()), Fixups::kApply, Restyle::kYes,
        SceneNumbers::kClear);
    script->ScriptChanged();
    return true;
}

// The lower half of dialogue split by a paragraph of another kind keeps its speaker.
void KVSPElementShortcutHandler::SplitDialogueAroundCaret(int caret, const KVElement& target) {
    if (caret < 1) return;
    const KVElementTypeID type = target.GetTypeID();
    if (type == Types::kCharacter || type == Types::kParenthetical || type == Types::kDialogue) return;
    if (KVSPTextParts::Of(mText).GetElementTypeAt(KVRangeSpec(caret - 1)) != Types::kDialogue ||
        KVSPTextParts::Of(mText).GetElementTypeAt(KVRangeSpec(caret + 1)) != Types::kDialogue)
        return;
    KVSPTextParts::PagedOf(mText).SetText(KVSPTypingParagraphs::kParagraphBreak,
                                          KVRangeSpec(KVSPTextParts::PagedOf(mText).GetSelection()));
    KVSPTextParts::PagedOf(mText).SetSelection(KVRangeSpec(caret), KVFolioText::CaretDisplay::kShown);
    mParagraphs.InsertCharacterCue(caret);
}
