#include "Common/Files/KVDirectoryFactory.h"
#include "Common/Strings/KVString.h"
#include "Common/Strings/KVStringIDs.h"

#include <gtest/gtest.h>

// Regression: a lookup before the platform installed a directory factory threw instead of
// answering the empty text.
TEST(KVStringIDFailSoft, LookupWithoutDirectoryFactoryGivesEmptyText) {
    KVDirectoryFactory::Reset();
    KVDirectoryFactory::SetCreator(nullptr);
    ASSERT_EQ(nullptr, KVDirectoryFactory::TryGetInstance());
    EXPECT_EQ(KVString(""), KVString(KVStrings::Korvel::kUndoWord));
}
