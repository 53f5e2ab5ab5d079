// The copies of a script handed to a guest: from the host's written text through the packet,
// the frame, the connection, the relay and the guest's reading to its parsed XML, at most three
// of them are alive at any time, and none is kept once the guest has read it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>

#include "tests/collab/support/CLAllocationTally.h"
#include "tests/collab/support/CLHandOver.h"
#include "tests/collab/support/CLMainQueue.h"
#include "tests/collab/support/CLRelay.h"
#include "tests/collab/support/CLScriptWriting.h"

namespace {

using namespace collabtest;

// Before, five or six blocks of the script's size were alive at once: on the host the written
// text, the frame, a copy of the frame in the published arguments and the packed message; on the
// guest the received message, its unpacked copy, the frame copied out of it, the packet read
// from that and the packet's copy in the queue. And the connection kept the last message it
// received for good.
TEST(KVCollabPayloadCopiesTest, AScriptHandedToAGuestIsCopiedAtMostThreeTimesAtOnceAndNotKept) {
    if (!CLAllocationTally::Available()) GTEST_SKIP() << "a sanitizer's allocator counts nothing here";
    CLMainQueue queue;
    CLRelay relay;
    // About 1.5 MB: far above any other block the session allocates.
    std::string script = CLScriptText(20'000);
    const std::size_t bytes = script.size();
    // A copy holds every byte of the script (the reader's own working blocks are smaller). The
    // tally runs from before the admission, whose hand-over is the first.
    CLAllocationTally tally(bytes);
    CLHandOver handOver(queue, relay.Port(), std::move(script));
    ASSERT_EQ(handOver.Failure(), "");
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        if (round > 0) {
            ASSERT_TRUE(handOver.HandOver());
        }
        // What the sending side and the connections free after the guest has read it.
        queue.PumpUntil([&] { return tally.Alive() == 0; }, 2);
        EXPECT_EQ(tally.Alive(), 0);
    }
    EXPECT_GE(tally.MostAtOnce(), 2);
    EXPECT_LE(tally.MostAtOnce(), 3);
    EXPECT_LE(tally.PeakBytes(), static_cast<std::int64_t>(3 * bytes + (1 << 16)));
    std::printf(
        "[ figures ] a script of %zu bytes handed over three times: %d copies alive at once, %lld bytes "
        "at most\n",
        bytes, tally.MostAtOnce(), static_cast<long long>(tally.PeakBytes()));
}

}  // namespace
