#pragma once
// Test helpers of the input-event and idle machinery: a manual clock and a scripted keyboard
// state installed for the life of a test, with the last-event record put into a known state.

#include <gtest/gtest.h>

#include <memory>

#include "Common/Core/KVClock.h"
#include "Common/Events/KVEvent.h"
#include "Common/Events/KVKeyboardState.h"

namespace kvtest {

// Keyboard state whose answers the test sets.
class ScriptedKeyboardState : public KVKeyboardState {
public:
    std::uint32_t GetModifierFlags() const override { return modifiers; }
    double GetDoubleClickInterval() const override { return doubleClickInterval; }

    std::uint32_t modifiers = 0;
    double doubleClickInterval = 0.5;
};

// Installs a KVManualClock and a ScriptedKeyboardState; the last event is a generic event made
// at the start time.
class ManualClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto clock = std::make_unique<KVManualClock>();
        mClock = clock.get();
        KVClock::SetInstance(std::move(clock));
        auto keyboard = std::make_unique<ScriptedKeyboardState>();
        mKeyboard = keyboard.get();
        KVKeyboardState::SetInstance(std::move(keyboard));
        KVKeyboardState::SetNoKeyHeldDown(true);
        KVEvent start;
    }
    void TearDown() override {
        KVClock::Reset();
        KVKeyboardState::Reset();
        KVKeyboardState::SetNoKeyHeldDown(true);
    }

    KVManualClock& Clock() { return *mClock; }
    ScriptedKeyboardState& Keyboard() { return *mKeyboard; }

private:
    KVManualClock* mClock = nullptr;
    ScriptedKeyboardState* mKeyboard = nullptr;
};

}  // namespace kvtest
