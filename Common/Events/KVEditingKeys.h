#pragma once
// KVEditingKeys: the one table of the deletion keys and their modifiers, which the text views
// translate keys into, the texts carry out and the macro shortcuts leave alone.

#include <cstdint>
#include <span>

class KVKeyEvent;

// Delete (Backspace) and FwdDelete (Delete) alone delete a character; with the word modifier
// (Command, which is Ctrl on Linux) a word; with the line modifier (Command and Shift, Ctrl+Shift
// on Linux) to the start or the end of the laid-out line. Option plays no part.
class KVEditingKeys {
public:
    enum class Action {
        kNone,
        kDeleteBackward,
        kDeleteForward,
        kDeleteWordBackward,
        kDeleteWordForward,
        kDeleteToLineStart,
        kDeleteToLineEnd,
    };

    struct Binding {
        Action action;
        std::int32_t keyCode;  // a KVKey code
        bool command;
        bool shift;
    };

    // Every binding, one per action.
    static std::span<const Binding> GetBindings();
    // The action of a key event; kNone for any other key or modifier set.
    static Action ActionOf(const KVKeyEvent& event);
    // The binding of an action (kNone: a binding with key code 0).
    static Binding BindingOf(Action action);
    // A key event of the action's key and modifiers, stamped with `timeStamp` (KVClock ticks).
    static KVKeyEvent MakeEvent(Action action, std::uint64_t timeStamp);
};
