/*
 * Checks that editing actions and key events translate into each other: each binding's action is
 * turned into an event and back, and hand-built events cover the modifiers and keys outside the
 * table.
 */
#include "Common/Events/KVEditingKeys.h"

#include <gtest/gtest.h>

#include <set>

#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"

namespace {

using Action = KVEditingKeys::Action;

TEST(KVEditingKeysTest, EveryActionHasOneKeyThatComesBackToIt) {
    std::set<Action> seen;
    for (const KVEditingKeys::Binding& binding : KVEditingKeys::GetBindings()) {
        // insert reports false for a repeated action, so two bindings for one action fail here.
        EXPECT_TRUE(seen.insert(binding.action).second);
        EXPECT_EQ(binding.action, KVEditingKeys::ActionOf(KVEditingKeys::MakeEvent(binding.action, 0)));
    }
    EXPECT_EQ(6u, seen.size());
}

TEST(KVEditingKeysTest, OptionPlaysNoPartAndOtherKeysAreNone) {
    const KVKeyEvent optionWord(true, true, false, 0, KVKey(KVKey::kDelete));
    EXPECT_EQ(Action::kDeleteWordBackward, KVEditingKeys::ActionOf(optionWord));
    // Shift does count, unlike option: with it, delete yields no action.
    const KVKeyEvent shiftDelete(false, false, true, 0, KVKey(KVKey::kDelete));
    EXPECT_EQ(Action::kNone, KVEditingKeys::ActionOf(shiftDelete));
    const KVKeyEvent letter(true, false, false, 0, KVKey(U'x', 0));
    EXPECT_EQ(Action::kNone, KVEditingKeys::ActionOf(letter));
}

}  // namespace
