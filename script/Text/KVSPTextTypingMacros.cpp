// The screenplay text's macros: shortcut keys, the macro waiting for confirmation, and typing a
// macro with its elements and case.

#include "script/Text/KVSPText.h"

#include <string>

#include "Common/Events/KVKey.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/Text/KVTextUpdateScope.h"
#include "Common/UI/KVUserLiason.h"
#include "Common/Undo/KVUndoScope.h"
#include "script/Elements/KVElementList.h"
#include "script/Text/KVTextKeyEvent.h"

namespace {

using Range = KVGenericRange<int>;
using Fixups = KVScript::ElementFixups;
using Restyle = KVScript::Restyle;
using SceneNumbers = KVScript::SceneNumbers;

constexpr std::int32_t kAllCaps = 0x8000;
constexpr const char* kParagraphBreak = "\r";

bool IsLowerCaseUnit(char16_t unit) {
    return KVString::ToUpperChar(unit) != unit;
}

bool HasUpperCaseUnit(const std::u16string& units) {
    for (char16_t unit : units)
        if (KVString::ToLowerChar(unit) != unit) return true;
    return false;
}

// The index of the first lower-case unit; npos when there is none.
std::size_t FirstLowerCase(const std::u16string& units) {
    for (std::size_t index = 0; index < units.size(); ++index)
        if (IsLowerCaseUnit(units[index])) return index;
    return std::u16string::npos;
}

std::u16string UpperCased(const std::u16string& units) {
    KVString text = KVString::FromUTF16(units);
    text.ToUpper();
    return text.ToUTF16();
}

const KVElement* FindNamed(const KVElementList& list, const std::string& name) {
    return name.empty() ? nullptr : list.FindByName(name);
}

}  // namespace

// ---- Macro shortcut keys -----------------------------------------------------------------

bool KVSPText::HandleMacroKey(KVTextKeyEvent& event) {
    const KVKey key = event.GetKey();
    if (!key.IsFunctionKey() && !event.IsCommandDown() && !event.IsOptionDown()) return false;
    const std::string name = key.GetName();
    for (const KVMacroObject& macro : GetMacros()) {
        if (!macro.MatchesShortcut(event.IsShiftDown(), event.IsCommandDown(), event.IsOptionDown(), name))
            continue;
        // Applying may retype paragraphs, which renames nothing, but the list is not ours to hold.
        const KVMacroObject applied = macro;
        ApplyMacro(applied, KVString());
        return true;
    }
    return false;
}

// ---- The macro waiting for confirmation --------------------------------------------------

void KVSPText::SetPendingMacro(const KVMacroObject& macro, KVGenericRange<int> triggerRange) {
    mPendingMacro = macro;
    mPendingMacroRange = triggerRange;
}

void KVSPText::ClearPendingMacro() {
    mPendingMacro.reset();
    mPendingMacroRange = {0, 0};
}

// The caret rectangle's lower left corner, brought to the screen for the prompt window.
void KVSPText::ShowPendingMacroPrompt() {
    if (!mPendingMacro) return;
    const KVGenericRect<int> caret = GetCaretRect(KVRangeSpec(GetSelection().start));
    const KVGenericPoint<int> corner{caret.x, caret.y + caret.height};
    KVUserLiason::GetInstance().ShowPendingMacroPrompt(KVString(mPendingMacro->GetText()),
                                                       ViewToScreen(corner));
}

// The trigger range was recorded some keys ago: it is deleted only while it still lies in the text.
void KVSPText::ConfirmPendingMacro() {
    const KVMacroObject macro = *mPendingMacro;
    const Range trigger = mPendingMacroRange;
    ClearPendingMacro();
    KVUserLiason::GetInstance().HidePendingMacroPrompt();
    if (trigger.start >= 0 && trigger.start <= trigger.end && trigger.end <= GetTextLength()) {
        DeleteText(KVRangeSpec(trigger));
        SetSelection(KVRangeSpec(trigger.start), CaretDisplay::kShown);
    }
    ApplyMacro(macro, KVString());
}

// ---- Applying a macro --------------------------------------------------------------------

void KVSPText::ApplyMacro(const KVMacroObject& macro, const KVString& triggerText) {
    if (macro.GetText().empty() || !mScript) return;
    KVTextUpdateScope drawing(*this, true);
    const KVUndoScope group(GetUndoable(), kMacroAction);
    const KVElementList& list = GetElements();
    const KVElement* element = FindNamed(list, macro.GetElement());
    const KVElement* following = FindNamed(list, macro.GetTransition());
    const KVElement* current = list.FindByStyleSheetID(GetStyleSheetID(KVRangeSpec(GetSelection().start)));
    // Copies: the list is the script's, and the edits below must not be able to pull it away.
    const std::optional<KVElement> target = element ? std::optional<KVElement>(*element) : std::nullopt;
    const std::optional<KVElement> then = following ? std::optional<KVElement>(*following) : std::nullopt;

    const bool elementApplied = element && element != current;
    if (elementApplied) {
        const Range paragraph = GetParagraphTextRange(GetSelection().start);
        if (!paragraph.IsEmpty()) {
            SetSelection(KVRangeSpec(paragraph.end), CaretDisplay::kShown);
            SetText(kParagraphBreak, KVRangeSpec(GetSelection()));
        }
        SetParagraphElement(*target, KVRangeSpec(GetSelection()), Fixups::kApply, Restyle::kYes,
                            SceneNumbers::kClear);
    }
    TypeMacroText(PrepareMacroText(macro, triggerText, elementApplied));
    if (then) {
        SetSelection(KVRangeSpec(GetParagraphTextRange(GetSelection().start).end), CaretDisplay::kShown);
        SetText(kParagraphBreak, KVRangeSpec(GetSelection()));
        SetParagraphElement(*then, KVRangeSpec(GetSelection()), Fixups::kApply, Restyle::kYes,
                            SceneNumbers::kClear);
    }
}

// With smart replacement the expansion follows the trigger's case (a capitalised trigger gives a
// capitalised lower-case expansion, a trigger in capitals an expansion in capitals) and the
// all-caps style of the paragraph, and a space already typed is not doubled.
KVString KVSPText::PrepareMacroText(const KVMacroObject& macro, const KVString& triggerText,
                                    bool elementApplied) {
    std::u16string text = KVString(macro.GetText()).ToUTF16();
    if (!macro.HasAliasOption(KVMacroObject::kSmartReplace)) return KVString::FromUTF16(text);
    const int start = GetSelection().start;
    if (!elementApplied && text.front() == u' ' && start > 0 && GetCharacterAt(start - 1) == u' ')
        text.erase(0, 1);
    const bool lowerCase = !HasUpperCaseUnit(text);
    const std::u16string trigger = triggerText.ToUTF16();
    const std::size_t firstLower = FirstLowerCase(trigger);
    if (firstLower == 1 && lowerCase && !text.empty()) {
        text = UpperCased(text.substr(0, 1)) + text.substr(1);
    } else if (!trigger.empty() && firstLower == std::u16string::npos) {
        text = UpperCased(text);
    }
    if ((GetFontDesc(KVRangeSpec(start)).GetStyle() & kAllCaps) != 0) text = UpperCased(text);
    return KVString::FromUTF16(text);
}

// In an all-caps style text that the style would show otherwise goes in without the style, which
// is put back on the caret after it.
void KVSPText::TypeMacroText(const KVString& text) {
    const Range selection = GetSelection();
    const bool allCaps = (GetFontDesc(KVRangeSpec(selection.start)).GetStyle() & kAllCaps) != 0;
    const std::u16string units = text.ToUTF16();
    if (!allCaps || UpperCased(units) == units) {
        TypeText(text);
        return;
    }
    SetFontDesc(KVFontDesc::MakeRemoveStyles(kAllCaps), KVRangeSpec(selection), UndoRecording::kRecord);
    TypeText(text);
    SetFontDesc(KVFontDesc::MakeAllStyles(kAllCaps), KVRangeSpec(GetSelection()), UndoRecording::kRecord);
}
