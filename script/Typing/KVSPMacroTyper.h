#pragma once
// KVSPMacroTyper: types the macros of a screenplay text.

#include <memory>
#include <optional>

#include "Common/Text/KVGenericRange.h"
#include "script/Macros/KVMacroObject.h"
#include "script/Typing/KVSPKeyHandler.h"
#include "script/Typing/KVSPTypingParagraphs.h"

class KVString;
class KVSPText;
class KVTypedCharacterHandler;

// The macros of one text as typing meets them: their shortcut keys (a function key, or a key
// with Command or Option), the macro that waits for Return to confirm it, the macro handler of
// the writing aids that is offered every typed character, and typing a macro with its elements
// and case. Owns the pending macro (by value, with the range of its trigger text) and shares the
// macro handler.
class KVSPMacroTyper final : public KVSPKeyHandler {
public:
    // The text (not owned) outlives its typer. Asks the installed KVScriptPartsFactory for the
    // text's macro handler; none without a factory.
    explicit KVSPMacroTyper(KVSPText& text);
    KVSPMacroTyper(const KVSPMacroTyper&) = delete;
    KVSPMacroTyper& operator=(const KVSPMacroTyper&) = delete;
    ~KVSPMacroTyper() override;

    // The first of the text's macros whose shortcut is the key is applied with an empty trigger.
    bool HandleKey(KVTextKeyEvent& event) override;
    // Whether the key is a macro's shortcut that HandleKey would apply.
    bool Claims(const KVTextKeyEvent& event) const;

    // Types the macro at the selection as one undo step (an empty macro text does nothing): the
    // caret paragraph takes the macro's element (a new paragraph when it has text), the text's
    // case follows the trigger and the paragraph's all-caps style when the macro replaces
    // smartly, and a paragraph of the macro's following element is opened after it.
    void Apply(const KVMacroObject& macro, const KVString& triggerText);

    // The macro waiting for Return, with the range of its trigger text (UTF-16 offsets).
    void SetPending(const KVMacroObject& macro, KVGenericRange<int> triggerRange);
    void ClearPending();
    bool IsPending() const { return mPending.has_value(); }
    // Asks the user liaison to show the pending macro's text below the caret.
    void ShowPendingPrompt();
    // Return's part: the trigger text goes while it still lies in the text, and the pending macro
    // is applied in its place.
    void ConfirmPending();

    // The macro handler is offered the typed character (its first UTF-16 unit, 0xFFFF for none);
    // true when it used it.
    bool HandleTypedCharacter(char16_t character);
    // Null: none.
    void SetHandler(std::shared_ptr<KVTypedCharacterHandler> handler);

private:
    // The macro whose shortcut the key is; null when none.
    const KVMacroObject* FindShortcutMacro(const KVTextKeyEvent& event) const;
    KVString PrepareText(const KVMacroObject& macro, const KVString& triggerText, bool elementApplied);
    void TypeText(const KVString& text);

    KVSPText& mText;
    KVSPTypingParagraphs mParagraphs;
    std::optional<KVMacroObject> mPending;
    KVGenericRange<int> mPendingRange{0, 0};
    // The macro trigger state of the writing aids (above the model), fed every typed character.
    std::shared_ptr<KVTypedCharacterHandler> mHandler;
};
