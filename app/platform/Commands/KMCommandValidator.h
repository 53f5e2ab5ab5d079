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

protected:
    KMCommandValidator() = default;
    KMCommandValidator(const KMCommandValidator&) = default;
    KMCommandValidator& operator=(const KMCommandValidator&) = default;
};
