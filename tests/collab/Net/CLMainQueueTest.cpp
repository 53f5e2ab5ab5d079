// The tests' main queue as the session's threads meet it when a test ends.
#include <gtest/gtest.h>

#include "Common/App/KVMainQueue.h"
#include "Common/Core/KVException.h"
#include "tests/collab/support/CLMainQueue.h"

namespace {

// Before, the queue's dispatcher was deleted with it: a thread that had looked it up just before
// (a client's last status, a detached wait posting its answer) used it after it was deleted.
TEST(CLMainQueueTest, WhatIsPostedAfterTheQueueEndedIsDroppedAndAWaitForItFails) {
    KVMainQueueDispatcher* lookedUp = nullptr;
    bool ran = false;
    {
        const collabtest::CLMainQueue queue;
        lookedUp = &KVMainQueueDispatcher::GetInstance();
        lookedUp->Submit([&] { ran = true; });
    }
    // What was queued ran as the queue ended; what comes later does not.
    EXPECT_TRUE(ran);
    ran = false;
    lookedUp->Submit([&] { ran = true; });
    EXPECT_THROW(lookedUp->SubmitAndWait([&] { ran = true; }), KVException);
    EXPECT_FALSE(ran);
}

}  // namespace
