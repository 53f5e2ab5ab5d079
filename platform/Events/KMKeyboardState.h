#pragma once
// The Linux answers to the keyboard and mouse queries of the core: the modifier keys held now
// (Command is Ctrl, Option is Alt, Control is Meta) and the double-click interval of the desktop.

#include "Common/Events/KVKeyboardState.h"

class KMKeyboardState : public KVKeyboardState {
public:
    // Asks the window system for the keys held now; no modifiers without a GUI application.
    std::uint32_t GetModifierFlags() const override;
    // The desktop's double-click interval; the base's half second without a GUI application.
    double GetDoubleClickInterval() const override;

    // Qt's keyboard modifiers as KVKeyboardState modifier flags.
    static std::uint32_t FlagsOfQtModifiers(int qtModifiers);
};
