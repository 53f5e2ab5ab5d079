#pragma once
// What core code asks the platform about the user's input devices (the modifier keys held now,
// the double-click interval), and the process-wide no-key-held-down flag of the text views.
// The base implementation answers "no modifiers" and half a second; the platform layer
// installs its own, and tests install fakes through SetInstance.

#include <cstdint>
#include <memory>

#include "Common/Core/KVAbstractSingleton.h"

class KVKeyboardState : public KVAbstractSingleton<KVKeyboardState> {
public:
    // Modifier flags answered by GetModifierFlags.
    enum Modifier : std::uint32_t {
        kShift = 1u << 0,
        kOption = 1u << 1,   // Alt on Linux
        kCommand = 1u << 2,  // Ctrl on Linux
        kControl = 1u << 3,  // Meta on Linux
    };

    ~KVKeyboardState() override = default;

    // The modifier keys held at this moment (a combination of Modifier flags).
    virtual std::uint32_t GetModifierFlags() const { return 0; }
    // The system's double-click interval in seconds.
    virtual double GetDoubleClickInterval() const { return 0.5; }

    // The no-key-held-down flag: true at start-up; the text views clear it on key-down and set it
    // on key-up and after performing a key-binding command. Periodic actions that are not urgent
    // do not run while it is false.
    static bool IsNoKeyHeldDown();
    static void SetNoKeyHeldDown(bool noKeyHeldDown);

    static std::unique_ptr<KVKeyboardState> Create();
};
