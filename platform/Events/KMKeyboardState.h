#pragma once
// The Linux answers to the keyboard and mouse queries of the core: the modifier keys held now
// (Command is Ctrl, Option is Alt, Control is Meta) and the double-click interval of the desktop.

#include <cstdint>

#include "Common/Events/KVKeyboardState.h"

class KMKeyboardState : public KVKeyboardState {
public:
    // The keys held now; no modifiers without a GUI application. The window system is asked (a
    // round trip to the display server) only when an event came from it since it was last asked:
    // the keys held change only with such events (a key, a button, an activation, the pointer
    // moving), so a window whose status text follows the keys eight times a second leaves the
    // server alone while nothing happens; and when the last such event was a typed key that is not
    // itself a modifier, the keys it carried are the answer, so typing asks nothing either.
    std::uint32_t GetModifierFlags() const override;
    // The desktop's double-click interval; the base's half second without a GUI application.
    double GetDoubleClickInterval() const override;

    // Qt's keyboard modifiers as KVKeyboardState modifier flags.
    static std::uint32_t FlagsOfQtModifiers(int qtModifiers);
    // How many times the window system was asked for the keys held (kept in every build: tests
    // read it).
    static std::uint64_t GetWindowSystemQueries();
};
