/*
 * Checks that the installed factory decides which kind of autorelease pool is made and that a pool
 * drains when destroyed. The recording pools write their number to a shared vector from the
 * destructor, so its contents give the drain order.
 */
#include "Common/Core/KVAutoreleasePoolFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A pool that records when it is drained, standing in for a toolkit's pool.
class RecordingPool : public KVAutoreleasePool {
public:
    RecordingPool(std::vector<int>& drained, int id) : mDrained(drained), mId(id) {}
    ~RecordingPool() override { mDrained.push_back(mId); }

private:
    std::vector<int>& mDrained;
    int mId;
};

class RecordingFactory : public KVAutoreleasePoolFactory {
public:
    explicit RecordingFactory(std::vector<int>& drained) : mDrained(drained) {}
    std::unique_ptr<KVAutoreleasePool> CreateAutoreleasePool() override {
        // Numbers follow creation from 1, so the outer pool is 1 and the inner one 2.
        return std::make_unique<RecordingPool>(mDrained, ++mMade);
    }

private:
    std::vector<int>& mDrained;
    int mMade = 0;
};

TEST(KVAutoreleasePool, DefaultFactoryMakesPlainPools) {
    KVAutoreleasePoolFactory::Reset();
    std::unique_ptr<KVAutoreleasePool> pool = KVAutoreleasePoolFactory::GetInstance().CreateAutoreleasePool();
    ASSERT_NE(nullptr, pool);
    // Dereferencing makes typeid report the dynamic type, so a derived pool would fail here.
    EXPECT_EQ(typeid(KVAutoreleasePool), typeid(*pool));
}

TEST(KVAutoreleasePool, InstalledFactoryDecidesTheKindAndNestedPoolsDrainInnermostFirst) {
    std::vector<int> drained;
    KVAutoreleasePoolFactory::SetInstance(std::make_unique<RecordingFactory>(drained));
    {
        auto outer = KVAutoreleasePoolFactory::GetInstance().CreateAutoreleasePool();
        {
            auto inner = KVAutoreleasePoolFactory::GetInstance().CreateAutoreleasePool();
            EXPECT_TRUE(drained.empty());
        }
        EXPECT_EQ(std::vector<int>{2}, drained);
    }
    EXPECT_EQ((std::vector<int>{2, 1}), drained);
    // The factory refers to the local vector and must be removed before that goes out of scope.
    KVAutoreleasePoolFactory::Reset();
}

}  // namespace
