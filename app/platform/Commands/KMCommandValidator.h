#pragma once
// KMCommandValidator: what a responder (a widget, a window, the application) is when it answers
// for the commands of menu and toolbar items.

class KVCommandUIObject;

// A widget that validates derives from QWidget (or QObject) and this interface; the validation
// finds it from the focused widget upwards (KMCommandValidation::CurrentValidator).
class KMCommandValidator {
public:
    virtual ~KMCommandValidator() = default;

    // Sets what the command of the item shows (title, state) through the handle; the item is
    // enabled only when this calls KVCommandUIObject::SetEnabled with true. The command id is
    // KVCommandUIObject::GetTag.
    virtual void UpdateCommand(KVCommandUIObject& command) = 0;
    // Told only when the application vetoed the command, so UpdateCommand was not asked.
    virtual void CommandWasValidated() {}
    // A responder whose answers depend on its selection only through a few inputs it can read
    // cheaply (a text's paragraph, element, styles at the caret, its undo state) keeps them as the
    // toolbars were validated (NoteSelectionInputsValidated) and says whether they are still the
    // same after a selection change; the toolbars' answers then still hold. False: it cannot tell,
    // and every selection change validates the toolbars again.
    virtual void NoteSelectionInputsValidated() {}
    virtual bool AreSelectionInputsAsValidated() { return false; }

protected:
    KMCommandValidator() = default;
    KMCommandValidator(const KMCommandValidator&) = default;
    KMCommandValidator& operator=(const KMCommandValidator&) = default;
};
