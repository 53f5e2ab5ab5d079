#include "script/Typing/KVSPElementShortcutHandler.h"

#include <string>

#include "Common/Events/KVKey.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVTextUpdateScope.h"
#include "Common/Undo/KVUndoScope.h"
#include "script/Elements/KVElementList.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Typing/KVTextKeyEvent.h"

namespace {

namespace Types = KVElementTypes;
using Fixups = KVScript::ElementFixups;
using Restyle = KVScript::Restyle;
using SceneNumbers = KVScript::SceneNumbers;

}  // namespace

namespace {

// The element whose shortcut the key is; null when none.
const KVElement* FindShortcutElement(KVSPText& text, const KVTextKeyEvent& event) {
    if (!text.GetScript()) return nullptr;
    const KVKey& key = event.GetKey();
    if (!event.IsCommandDown() && !key.IsFunctionKey()) return nullptr;
    const std::string name = key.GetName();
    return name.empty() ? nullptr : text.GetElements().FindByShortcut(name);
}

}  // namespace

bool KVSPElementShortcutHandler::Claims(const KVTextKeyEvent& event) const {
    return FindShortcutElement(mText, event) != nullptr;
}

bool KVSPElementShortcutHandler::HandleKey(KVTextKeyEvent& event) {
    const KVElement* found = FindShortcutElement(mText, event);
    if (!found) return false;
    KVScript* script = mText.GetScript();
    // The paragraph splits below may not move the list, but a copy costs nothing and never dangles.
    const KVElement target = *found;
    KVTextUpdateScope drawing(mText, true);
    const KVUndoScope group(mText.GetUndoable(), KVSPText::kElementTypingAction);
    if (!event.IsOptionDown() && !mParagraphs.IsCaretParagraphEffectivelyEmpty()) {
        const int caret = mParagraphs.IsolateCaretParagraph(mText.GetSelection().start, nullptr);
        mText.SetSelection(KVRangeSpec(caret), KVFolioText::CaretDisplay::kShown);
        if (caret < mText.GetTextLength()) SplitDialogueAroundCaret(caret, target);
    }
    mText.SetParagraphElement(target, KVRangeSpec(mText.GetSelection()), Fixups::kApply, Restyle::kYes,
                              SceneNumbers::kClear);
    script->ScriptChanged();
    return true;
}

// The lower half of dialogue split by a paragraph of another kind keeps its speaker.
void KVSPElementShortcutHandler::SplitDialogueAroundCaret(int caret, const KVElement& target) {
    if (caret < 1) return;
    const KVElementTypeID type = target.GetTypeID();
    if (type == Types::kCharacter || type == Types::kParenthetical || type == Types::kDialogue) return;
    if (mText.GetElementTypeAt(KVRangeSpec(caret - 1)) != Types::kDialogue ||
        mText.GetElementTypeAt(KVRangeSpec(caret + 1)) != Types::kDialogue)
        return;
    mText.SetText(KVSPTypingParagraphs::kParagraphBreak, KVRangeSpec(mText.GetSelection()));
    mText.SetSelection(KVRangeSpec(caret), KVFolioText::CaretDisplay::kShown);
    mParagraphs.InsertCharacterCue(caret);
}
