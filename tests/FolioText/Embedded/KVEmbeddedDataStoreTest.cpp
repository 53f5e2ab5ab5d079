/*
 * Exercises a store that keeps shared data by id and counts how often each owner retains it. Data
 * is added first and retained afterwards, and the entry goes when its last retain is released. The
 * tests share one store instance and watch it through lookups and the two counts, per id and per
 * owner.
 */
#include "FolioText/Embedded/KVEmbeddedDataStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace {

class Data : public KVLinkedDataBase {};

// Each test uses fresh identities, so the process-wide store needs no reset.
class KVEmbeddedDataStoreTest : public ::testing::Test {
protected:
    KVEmbeddedDataStore& mStore = KVEmbeddedDataStore::GetInstance();
    const KVUUID mOwner = KVUUID::Generate();
    const KVUUID mOther = KVUUID::Generate();
    const KVUUID mId = KVUUID::Generate();
};

}  // namespace

TEST_F(KVEmbeddedDataStoreTest, AddingAnExistingIdKeepsTheFirstData) {
    const auto first = std::make_shared<Data>();
    EXPECT_EQ(mStore.AddData(mId, first), first);
    // The null result tells the caller that the id was taken. The lookup below shows that the
    // second object did not replace the first.
    EXPECT_EQ(mStore.AddData(mId, std::make_shared<Data>()), nullptr);
    EXPECT_EQ(mStore.Find(mId), first);
    EXPECT_EQ(mStore.Find(KVUUID::Generate()), nullptr);
}

TEST_F(KVEmbeddedDataStoreTest, EntryLivesWhileAnyRetainIsLeft) {
    mStore.AddData(mId, std::make_shared<Data>());
    mStore.Retain(mOwner, mId);
    mStore.Retain(mOwner, mId);
    mStore.Retain(mOther, mId);
    // The use count sums over the owners, 2 + 1 = 3, while the retain count is for one owner.
    EXPECT_EQ(mStore.GetUseCount(mId), 3);
    EXPECT_EQ(mStore.GetRetainCount(mOwner, mId), 2);

    mStore.Release(mOwner, mId);
    EXPECT_NE(mStore.Find(mId), nullptr);
    // One retain of this owner is left here, and ReleaseAll drops it without touching the other
    // owner's.
    mStore.ReleaseAll(mOwner);
    EXPECT_EQ(mStore.GetUseCount(mId), 1);
    mStore.Release(mOther, mId);
    EXPECT_EQ(mStore.Find(mId), nullptr);
}

TEST_F(KVEmbeddedDataStoreTest, UnknownRetainsAndReleasesDoNothing) {
    mStore.Retain(mOwner, mId);  // not in the store
    // A retain made before the data exists is not kept for later: after the add and one more
    // retain the use count is 1, not 2.
    EXPECT_EQ(mStore.GetRetainCount(mOwner, mId), 0);
    mStore.AddData(mId, std::make_shared<Data>());
    mStore.Retain(mOwner, mId);
    mStore.Release(mOther, mId);  // never retained by this owner
    mStore.Release(mOwner, KVUUID::Generate());
    mStore.ReleaseAll(mOther);
    EXPECT_EQ(mStore.GetUseCount(mId), 1);
    mStore.Release(mOwner, mId);
    mStore.Release(mOwner, mId);  // once too often
    EXPECT_EQ(mStore.Find(mId), nullptr);
}

TEST_F(KVEmbeddedDataStoreTest, DataAddedFromWorkerThreadsIsAllThere) {
    constexpr int kPerThread = 200;
    std::vector<KVUUID> ids(2 * kPerThread);
    for (KVUUID& id : ids) id = KVUUID::Generate();
    // The threads write to separate halves of the ids, 0 to 199 and 200 to 399, and the vector is
    // filled before they start. What they contend for is the store and the single owner's retains.
    const auto add = [&](int from) {
        for (int i = from; i < from + kPerThread; ++i) {
            mStore.AddData(ids[i], std::make_shared<Data>());
            mStore.Retain(mOwner, ids[i]);
        }
    };
    std::thread first(add, 0);
    std::thread second(add, kPerThread);
    // Both threads must have ended before the counts are read, or entries could still be on their
    // way in.
    first.join();
    second.join();
    for (const KVUUID& id : ids) EXPECT_EQ(mStore.GetUseCount(id), 1);
    mStore.ReleaseAll(mOwner);
    for (const KVUUID& id : ids) EXPECT_EQ(mStore.Find(id), nullptr);
}
