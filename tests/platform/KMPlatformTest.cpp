/*
 * Calls the installer twice and passes if both calls return normally.
 */
#include "platform/KMPlatform.h"

#include <gtest/gtest.h>

TEST(KMPlatform, InstallCanRunTwice) {
    KMPlatform::Install();
    KMPlatform::Install();
    SUCCEED();
}
