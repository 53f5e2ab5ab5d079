/*
 * Checks that an exception built from a status returns it, as the number -108, with a fixed
 * message.
 */
#include "engine/TEFailure.h"

#include <gtest/gtest.h>

namespace TextEngine {
namespace {

TEST(EngineExceptionTest, CarriesStatusAsCode) {
    const KVEngineException error(kOutOfMemory);
    EXPECT_EQ(error.GetStatus(), kOutOfMemory);
    EXPECT_EQ(error.GetErrorCode(), -108);
    EXPECT_EQ(error.GetMessage(), "Text engine failure");
}

} // namespace
} // namespace TextEngine
