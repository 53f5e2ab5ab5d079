// The saved panel layout of a script window: its record, its validity, and old states read back.
#include <gtest/gtest.h>

#include "Common/Core/KVException.h"
#include "script/Document/KVSplitViewState.h"
#include "tests/support/KVStreamBytes.h"

namespace {

using State = KVSplitViewState;

TEST(SplitViewState, GoldenBytes) {
    struct Case {
        State state;
        const char* bytes;
    };
    const Case cases[] = {
        {State::Default(), "53706C74 00000001 0000 0010 0001 0000 00000000 00000000"},
        // Side by side at 412, the second panel (index cards with script text) has the focus.
        {State(412, State::kSideBySide, State::kScriptPanel, State::kIndexCardPanel, 2, State::kSpeedViewMode,
               State::kScriptCardsMode),
         "53706C74 00000001 019C 0022 0001 0003 00000001 00000004"},
    };
    for (const Case& c : cases) {
        State state = c.state;
        EXPECT_EQ(kvtest::ToHex(kvtest::HexBytes(c.bytes)), kvtest::ToHex(kvtest::FieldsOf(state)));
    }
}

TEST(SplitViewState, RoundTripKeepsEveryStreamedField) {
    State written(300, State::kStacked, State::kOutlinePanel, State::kBeatBoardPanel, 1, State::kOutlineMode,
                  State::kBeatBoardMode);
    State read;
    read.SetLocked(true);
    kvtest::ReadFields(kvtest::FieldsOf(written), read);
    // The lock flag is never streamed: the one the reader held stays.
    EXPECT_TRUE(read.IsLocked());
    read.SetLocked(false);
    EXPECT_EQ(written, read);
}

TEST(SplitViewState, Validity) {
    struct Case {
        std::int16_t position, orientation, firstKind, secondKind, active;
        bool valid;
    };
    const Case cases[] = {
        {0, 0, 1, 0, 1, true},    // one script panel
        {0, 0, 1, 0, 0, true},    // no panel named active
        {-1, 0, 1, 0, 1, false},  // negative position
        {0, 3, 1, 3, 1, false},   // orientation beyond side by side
        {0, 0, 0, 0, 1, false},   // no first panel
        {0, 0, 7, 0, 1, false},   // unknown first kind
        {0, 1, 1, 7, 1, false},   // unknown second kind
        {0, 1, 1, 0, 1, false},   // stacked without a second panel
        {0, 0, 1, 0, 2, false},   // the missing second panel active
        {0, 0, 1, 0, 3, false},   // no third panel
        {0, 0, 1, 3, 1, false},   // a second panel, yet one panel shown
        {250, 1, 1, 3, 2, true},  // stacked
        {250, 2, 6, 5, 1, true},  // side by side
    };
    for (const Case& c : cases) {
        State state(c.position, c.orientation, c.firstKind, c.secondKind, c.active, 0, 0);
        EXPECT_EQ(c.valid, state.IsValid()) << c.position << " " << c.orientation << " " << c.firstKind << " "
                                            << c.secondKind << " " << c.active;
        if (!c.valid) {
            EXPECT_THROW(kvtest::FieldsOf(state), KVAssert);
        }
    }
    EXPECT_FALSE(State().IsValid());
    State empty;
    EXPECT_THROW(kvtest::FieldsOf(empty), KVAssert);
}

// Old documents kept the scene view as kind 4; it reads as the outline in outline mode.
TEST(SplitViewState, OldScenePanelReadsAsTheOutline) {
    struct Case {
        const char* bytes;
        std::int16_t firstKind, secondKind;
        std::int32_t firstMode, secondMode;
    };
    const Case cases[] = {
        {"53706C74 00000001 00C8 0011 0001 0004 00000000 00000003", 1, 5, 0, 5},
        {"53706C74 00000001 00C8 0021 0004 0003 00000002 00000003", 5, 3, 5, 3},
    };
    for (const Case& c : cases) {
        State read;
        kvtest::ReadFields(kvtest::HexBytes(c.bytes), read);
        EXPECT_EQ(c.firstKind, read.GetKind(1));
        EXPECT_EQ(c.secondKind, read.GetKind(2));
        EXPECT_EQ(c.firstMode, read.GetMode(1));
        EXPECT_EQ(c.secondMode, read.GetMode(2));
        EXPECT_EQ(200, read.GetPosition());
    }
}

TEST(SplitViewState, LockedPagesMoveOnlyScriptPanelsOutOfSpeedView) {
    State state(0, State::kStacked, State::kScriptPanel, State::kIndexCardPanel, 1, State::kSpeedViewMode,
                State::kSpeedViewMode);
    state.ShowLockedPages();
    EXPECT_EQ(State::kNormalViewMode, state.GetMode(1));
    EXPECT_EQ(State::kSpeedViewMode, state.GetMode(2));
}

}  // namespace
