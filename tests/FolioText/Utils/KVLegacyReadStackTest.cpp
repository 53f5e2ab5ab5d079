/*
 * Checks that the value pushed last decides whether a read counts as legacy, and that an empty
 * stack answers false.
 */
#include "FolioText/Utils/KVLegacyReadStack.h"

#include <gtest/gtest.h>

namespace {

TEST(KVLegacyReadStack, TopOfTheStackDecides) {
    EXPECT_FALSE(KVFolioUtils::IsLegacyRead());
    KVFolioUtils::PushLegacyRead(true);
    KVFolioUtils::PushLegacyRead(false);
    EXPECT_FALSE(KVFolioUtils::IsLegacyRead());
    KVFolioUtils::PopLegacyRead();
    EXPECT_TRUE(KVFolioUtils::IsLegacyRead());
    KVFolioUtils::PopLegacyRead();
    KVFolioUtils::PopLegacyRead();  // an extra pop leaves the stack empty
    EXPECT_FALSE(KVFolioUtils::IsLegacyRead());
}

}  // namespace
