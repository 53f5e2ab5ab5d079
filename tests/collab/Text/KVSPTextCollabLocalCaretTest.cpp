// Where a writer's caret stands after another participant's command: text put in right at it goes
// after it, text put in before it moves it along.
#include "collab/Text/KVSPTextCollabCommandDelegate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Text/KVRangeSpec.h"
#include "script/Text/KVSPText.h"
#include "tests/collab/support/CLSharedScripts.h"

namespace {

using Range = KVGenericRange<int>;

const std::vector<std::string> kScript = {"INT. KITCHEN - DAY", "Ann pours coffee.", "ANN", "Morning.",
                                          "EXT. GARDEN - LATER"};
// The end of "Morning.", where the waiting writer's caret stands.
const int kAtMorningsEnd = 18 + 1 + 17 + 1 + 3 + 1 + 8;

struct CaretCase {
    const char* name;
    int waiting;            // the participant whose caret stands at the end of "Morning." (0 the host)
    int typing;             // the participant that types there meanwhile
    int typedAt;            // where the other participant types
    const char* paragraph;  // "Morning." once the waiting writer has typed " Yes." at its caret
};

class KVSPTextCollabLocalCaretTest : public collabtest::CLSharedScriptsFixture,
                                     public ::testing::WithParamInterface<CaretCase> {};

// Two writers at one place: the one whose caret the other's text reached types on at the end of
// their own words (before, every copy's caret at the place was pushed past the other's text, so
// three writers each at the end of their own line all typed at the end of the last one's, their
// keys interleaved).
TEST_P(KVSPTextCollabLocalCaretTest, TheWaitingWritersNextKeyGoesOnWithTheirOwnLine) {
    const CaretCase& test = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartSession(2, kScript));
    KVSPText& waiting = *mParticipants[static_cast<std::size_t>(test.waiting)].text;
    KVSPText& typing = *mParticipants[static_cast<std::size_t>(test.typing)].text;
    waiting.SetSelection(KVRangeSpec(kAtMorningsEnd), false);
    ASSERT_TRUE(Settle()) << DescribeDifferences();
    typing.SetSelection(KVRangeSpec(test.typedAt), false);
    typing.TypeText(KVString(" Tea?"));
    ASSERT_TRUE(Settle()) << DescribeDifferences();
    const int moved = test.typedAt < kAtMorningsEnd ? 5 : 0;
    EXPECT_EQ(waiting.GetSelection(), Range(kAtMorningsEnd + moved, kAtMorningsEnd + moved));
    waiting.TypeText(KVString(" Yes."));
    ASSERT_TRUE(Settle()) << DescribeDifferences();
    for (const collabtest::CLParticipant& participant : mParticipants)
        EXPECT_NE(TextOf(participant).find(std::string("\r") + test.paragraph + "\r"), std::string::npos)
            << TextOf(participant);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KVSPTextCollabLocalCaretTest,
    ::testing::Values(
        CaretCase{"HostsCaretGuestTypesAtIt", 0, 1, kAtMorningsEnd, "Morning. Yes. Tea?"},
        CaretCase{"GuestsCaretHostTypesAtIt", 1, 0, kAtMorningsEnd, "Morning. Yes. Tea?"},
        CaretCase{"GuestsCaretOtherGuestTypesAtIt", 1, 2, kAtMorningsEnd, "Morning. Yes. Tea?"},
        CaretCase{"HostsCaretGuestTypesBeforeIt", 0, 1, kAtMorningsEnd - 1, "Morning Tea?. Yes."},
        CaretCase{"GuestsCaretOtherGuestTypesBeforeIt", 1, 2, kAtMorningsEnd - 1, "Morning Tea?. Yes."}),
    [](const ::testing::TestParamInfo<CaretCase>& info) { return std::string(info.param.name); });

}  // namespace
