#include "script/Typing/KVSPMacroTyper.h"

#include <string>
#include <string_view>
#include <utility>

#include "Common/Events/KVEditingKeys.h"
#include "Common/Events/KVKey.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVTextUpdateScope.h"
#include "Common/UI/KVUserLiason.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "script/Elements/KVElementList.h"
#include "script/Script/KVScript.h"
#include "script/Script/KVScriptPartsFactory.h"
#include "script/Text/KVSPElementChanges.h"
#include "script/Text/KVSPTextParts.h"
#include "script/Typing/KVTextKeyEvent.h"
#include "script/Typing/KVTypedCharacterHandler.h"
#include "script/Undo/KVScriptActions.h"

namespace {

using Range = KVGenericRange<int>;
using Fixups = KVScript::ElementFixups;
using Restyle = KVScript::Restyle;
using SceneNumbers = KVScript::SceneNumbers;
using CaretDisplay = KVFolioText::CaretDisplay;

constexpr std::int32_t kAllCaps = 0x8000;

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

const KVElement* FindNamed(const KVElementList& list, const std::string& name) {
    return name.empty() ? nullptr : list.FindByName(name);
}

std::shared_ptr<KVTypedCharacterHandler> MakeHandler(KVSPText& text) {
    KVScriptPartsFactory* factory = KVScriptPartsFactory::GetInstalled();
    return factory ? factory->CreateMacroHandler(text) : nullptr;
}

// The name a macro shortcut gives the key: with Option held and Command not, a shifted digit
// symbol of a US keyboard stands for its digit, so that Option+Shift+1 is the shortcut
// Option+Shift+1 whatever the layout typed.
std::string ShortcutName(const std::string& name, bool command, bool option) {
    static constexpr std::string_view kShiftedDigits = ")!@#$%^&*(";
    if (!option || command || name.size() != 1) return name;
    const std::size_t digit = kShiftedDigits.find(name[0]);
    return digit == std::string_view::npos ? name : std::string(1, static_cast<char>('0' + digit));
}

}  // namespace

KVSPMacroTyper::KVSPMacroTyper(KVSPText& text)
    : mText(text), mParagraphs(text), mHandler(MakeHandler(text)) {}

KVSPMacroTyper::~KVSPMacroTyper() = default;

// ---- Macro shortcut keys -----------------------------------------------------------------

const KVMacroObject* KVSPMacroTyper::FindShortcutMacro(const KVTextKeyEvent& event) const {
    const KVKey& key = event.GetKey();
    if (!key.IsFunctionKey() && !event.IsCommandDown() && !event.IsOptionDown()) return nullptr;
    // The editing keys are the text's, whatever shortcut a macro names.
    if (KVEditingKeys::ActionOf(event) != KVEditingKeys::Action::kNone) return nullptr;
    const std::string name = ShortcutName(key.GetName(), event.IsCommandDown(), event.IsOptionDown());
    for (const KVMacroObject& macro : KVSPTextParts::Of(mText).GetMacros())
        if (macro.MatchesShortcut(event.IsShiftDown(), event.IsCommandDown(), event.IsOptionDown(), name))
            return &macro;
    return nullptr;
}

bool KVSPMacroTyper::Claims(const KVTextKeyEvent& event) const {
    return FindShortcutMacro(event) != nullptr;
}

bool KVSPMacroTyper::HandleKey(KVTextKeyEvent& event) {
    const KVMacroObject* macro = FindShortcutMacro(event);
    if (!macro) return false;
    // Applying may retype paragraphs, which renames nothing, but the list is not ours to hold.
    const KVMacroObject applied = *macro;
    Apply(applied, KVString());
    return true;
}

// ---- The macro waiting for confirmation --------------------------------------------------

void KVSPMacroTyper::SetPending(const KVMacroObject& macro, KVGenericRange<int> triggerRange) {
    mPending = macro;
    mPendingRange = triggerRange;
}

void KVSPMacroTyper::ClearPending() {
    mPending.reset();
    mPendingRange = {0, 0};
}

// The caret rectangle's lower left corner, brought to the screen for the prompt window.
void KVSPMacroTyper::ShowPendingPrompt() {
    if (!mPending) return;
    const KVGenericRect<int> caret = KVSPTextParts::PagedOf(mText).GetCaretRect(
        KVRangeSpec(KVSPTextParts::PagedOf(mText).GetSelection().start));
    const KVGenericPoint<int> corner{caret.x, caret.y + caret.height};
    KVUserLiason::GetInstance().ShowPendingMacroPrompt(KVString(mPending->GetText()),
                                                       KVSPTextParts::PagedOf(mText).ViewToScreen(corner));
}

// The trigger range was recorded some keys ago: it is deleted only while it still lies in the text.
void KVSPMacroTyper::ConfirmPending() {
    const KVMacroObject macro = *mPending;
    const Range trigger = mPendingRange;
    ClearPending();
    KVUserLiason::GetInstance().HidePendingMacroPrompt();
    if (trigger.start >= 0 && trigger.start <= trigger.end &&
        trigger.end <= KVSPTextParts::PagedOf(mText).GetTextLength()) {
        KVSPTextParts::PagedOf(mText).DeleteText(KVRangeSpec(trigger));
        KVSPTextParts::PagedOf(mText).SetSelection(KVRangeSpec(trigger.start), CaretDisplay::kShown);
    }
    Apply(macro, KVString());
}

// ---- The macro handler -------------------------------------------------------------------

bool KVSPMacroTyper::HandleTypedCharacter(char16_t character) {
    return mHandler && mHandler->HandleTypedCharacter(mText, character);
}

void KVSPMacroTyper::SetHandler(std::shared_ptr<KVTypedCharacterHandler> handler) {
    mHandler = std::move(handler);
}

// ---- Applying a macro --------------------------------------------------------------------

void KVSPMacroTyper::Apply(const KVMacroObject& macro, const KVString& triggerText) {
    if (macro.GetText().empty() || !KVSPTextParts::Of(mText).GetScript()) return;
    KVTextUpdateScope drawing(KVSPTextParts::PagedOf(mText), true);
    const KVUndoScope group(KVSPTextParts::PagedOf(mText).GetUndoable(), KVScriptAction::kMacro);
    const KVElementList& list = KVSPTextParts::Of(mText).GetElements();
    const KVElement* element = FindNamed(list, macro.GetElement());
    const KVElement* following = FindNamed(list, macro.GetTransition());
    const KVElement* current = list.FindByStyleSheetID(KVSPTextParts::PagedOf(mText).GetStyleSheetID(
        KVRangeSpec(KVSPTextParts::PagedOf(mText).GetSelection().start)));
    // Copies: the list is the script's, and the edits below must not be able to pull it away.
    const std::optional<KVElement> target = element ? std::optional<KVElement>(*element) : std::nullopt;
    const std::optional<KVElement> then = following ? std::optional<KVElement>(*following) : std::nullopt;

    const bool elementApplied = element && element != current;
    if (elementApplied) {
        const Range paragraph = mParagraphs.TextRange(KVSPTextParts::PagedOf(mText).GetSelection().start);
        if (!paragraph.IsEmpty()) {
            KVSPTextParts::PagedOf(mText).SetSelection(KVRangeSpec(paragraph.end), CaretDisplay::kShown);
            KVSPTextParts::PagedOf(mText).SetText(KVSPTypingParagraphs::kParagraphBreak,
                                                  KVRangeSpec(KVSPTextParts::PagedOf(mText).GetSelection()));
        }
        KVSPElementChanges::Of(mText).SetParagraphElement(
            *target, KVRangeSpec(KVSPTextParts::PagedOf(mText).GetSelection()), Fixups::kApply, Restyle::kYes,
            SceneNumbers::kClear);
    }
    TypeText(PrepareText(macro, triggerText, elementApplied));
    if (then) {
        KVSPTextParts::PagedOf(mText).SetSelection(
            KVRangeSpec(mParagraphs.TextRange(KVSPTextParts::PagedOf(mText).GetSelection().start).end),
            CaretDisplay::kShown);
        KVSPTextParts::PagedOf(mText).SetText(KVSPTypingParagraphs::kParagraphBreak,
                                              KVRangeSpec(KVSPTextParts::PagedOf(mText).GetSelection()));
        KVSPElementChanges::Of(mText).SetParagraphElement(
            *then, KVRangeSpec(KVSPTextParts::PagedOf(mText).GetSelection()), Fixups::kApply, Restyle::kYes,
            SceneNumbers::kClear);
    }
}

// With smart replacement the expansion follows the trigger's case (a capitalised trigger gives a
// capitalised lower-case expansion, a trigger in capitals an expansion in capitals) and the
// all-caps style of the paragraph, and a space already typed is not doubled.
KVString KVSPMacroTyper::PrepareText(const KVMacroObject& macro, const KVString& triggerText,
                                     bool elementApplied) {
    std::u16string text = KVString(macro.GetText()).ToUTF16();
    if (!macro.HasAliasOption(KVMacroObject::kSmartReplace)) return KVString::FromUTF16(text);
    const int start = KVSPTextParts::PagedOf(mText).GetSelection().start;
    if (!elementApplied && text.front() == u' ' && start > 0 &&
        KVSPTextParts::PagedOf(mText).GetCharacterAt(start - 1) == u' ')
        text.erase(0, 1);
    const bool lowerCase = !HasUpperCaseUnit(text);
    const std::u16string trigger = triggerText.ToUTF16();
    const std::size_t firstLower = FirstLowerCase(trigger);
    if (firstLower == 1 && lowerCase && !text.empty()) {
        text = KVSPTypingParagraphs::UpperCased(text.substr(0, 1)) + text.substr(1);
    } else if (!trigger.empty() && firstLower == std::u16string::npos) {
        text = KVSPTypingParagraphs::UpperCased(text);
    }
    if ((KVSPTextParts::PagedOf(mText).GetFontDesc(KVRangeSpec(start)).GetStyle() & kAllCaps) != 0)
        text = KVSPTypingParagraphs::UpperCased(text);
    return KVString::FromUTF16(text);
}

// In an all-caps style text that the style would show otherwise goes in without the style, which
// is put back on the caret after it.
void KVSPMacroTyper::TypeText(const KVString& text) {
    const Range selection = KVSPTextParts::PagedOf(mText).GetSelection();
    const bool allCaps =
        (KVSPTextParts::PagedOf(mText).GetFontDesc(KVRangeSpec(selection.start)).GetStyle() & kAllCaps) != 0;
    const std::u16string units = text.ToUTF16();
    if (!allCaps || KVSPTypingParagraphs::UpperCased(units) == units) {
        KVSPTextParts::PagedOf(mText).TypeText(text);
        return;
    }
    KVSPTextParts::PagedOf(mText).SetFontDesc(KVFontDesc::MakeRemoveStyles(kAllCaps), KVRangeSpec(selection),
                                              KVFolioText::UndoRecording::kRecord);
    KVSPTextParts::PagedOf(mText).TypeText(text);
    KVSPTextParts::PagedOf(mText).SetFontDesc(KVFontDesc::MakeAllStyles(kAllCaps),
                                              KVRangeSpec(KVSPTextParts::PagedOf(mText).GetSelection()),
                                              KVFolioText::UndoRecording::kRecord);
}
