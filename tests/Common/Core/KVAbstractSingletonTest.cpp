/*
 * Exercises a per-type singleton that is made on first use and can be reset, replaced or given
 * another creator. Counter builds itself through Create, while NoDefault has none and depends on
 * SetCreator. Instances and counts are static, so the tests compare counts with values read
 * beforehand.
 */
#include "Common/Core/KVAbstractSingleton.h"

#include <gtest/gtest.h>

namespace {

struct Counter : KVAbstractSingleton<Counter> {
    static inline int made = 0;
    static inline int deleted = 0;
    int value = 0;
    Counter() { ++made; }
    ~Counter() override { ++deleted; }
    static std::unique_ptr<Counter> Create() { return std::make_unique<Counter>(); }
};

struct NoDefault : KVAbstractSingleton<NoDefault> {
    virtual int Answer() const { return 1; }
};
struct FakeNoDefault : NoDefault {
    int Answer() const override { return 42; }
};

}  // namespace

TEST(KVAbstractSingleton, MakesOnFirstUseAndAgainAfterReset) {
    Counter::Reset();
    const int before = Counter::made;
    Counter& first = Counter::GetInstance();
    first.value = 5;
    EXPECT_EQ(&first, &Counter::GetInstance());
    EXPECT_EQ(before + 1, Counter::made);

    Counter::Reset();
    EXPECT_EQ(nullptr, Counter::PeekInstance());
    // A value of 0 instead of 5 proves a new object; its address could not, since memory may be
    // reused.
    EXPECT_EQ(0, Counter::GetInstance().value);
    EXPECT_EQ(before + 2, Counter::made);
}

TEST(KVAbstractSingleton, ReplacedInstanceIsServedAndTheOldOneDeleted) {
    // Makes sure an instance exists, or SetInstance would have nothing to delete.
    Counter::GetInstance();
    const int deletedBefore = Counter::deleted;
    auto fake = std::make_unique<Counter>();
    fake->value = 9;
    Counter::SetInstance(std::move(fake));
    EXPECT_EQ(deletedBefore + 1, Counter::deleted);
    EXPECT_EQ(9, Counter::GetInstance().value);
}

TEST(KVAbstractSingleton, WithoutCreatorThereIsNoInstance) {
    NoDefault::Reset();
    NoDefault::SetCreator(nullptr);
    EXPECT_EQ(nullptr, NoDefault::TryGetInstance());
    EXPECT_THROW(NoDefault::GetInstance(), KVException);

    NoDefault::SetCreator([] { return std::make_unique<FakeNoDefault>(); });
    EXPECT_EQ(42, NoDefault::GetInstance().Answer());
    // Undoes the static set-up, so no fake outlasts this test.
    NoDefault::SetCreator(nullptr);
    NoDefault::Reset();
}
