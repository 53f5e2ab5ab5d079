#include "Common/KVDirectoryFactory.h"
#include "Common/KVString.h"
#include "Common/KVStringIDs.h"

#include <gtest/gtest.h>

// Regression: a lookup before the platform installed a directory factory threw instead of
// answering the empty text.
TEST(KVStringIDFailSoft, LookupWithoutDirectoryFactoryGivesEmptyText) {
    KVDirectoryFactory::Reset();
    KVDirectoryFactory::SetCreator(nullptr);
    ASSERT_EQ(nullptr, KVDirectoryFactory::TryGetInstance());
    EXPECT_EQ(KVString(""), KVString(KVStrings::Korvel::kUndoWord));
}
