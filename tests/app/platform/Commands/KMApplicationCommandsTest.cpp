/*
 * Calls the application commands against two sets of handlers: an empty one, where each call must
 * quietly do nothing, and a full one that records its arguments. Both tests put their set in
 * through a SeamSwap over Install, held in a local, before the first call. The recorded values
 * show that arguments arrive unchanged and once.
 */
#include "app/platform/Commands/KMApplicationCommands.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/KVSeamSwap.h"

namespace {

using Handlers = KMApplicationCommands::Handlers;

TEST(KMApplicationCommandsTest, WithoutHandlersEveryCallDoesNothingAndNoConversionRuns) {
    const kvtest::SeamSwap<Handlers> none(&KMApplicationCommands::Install, Handlers{});
    EXPECT_FALSE(KMApplicationCommands::IsFilled());
    KMApplicationCommands::Perform(3);
    KMApplicationCommands::ShowNavigatorTab(2);
    KMApplicationCommands::OpenPath("/nowhere/script.kvx");
    EXPECT_FALSE(KMApplicationCommands::IsCommandLineConversion());
}

TEST(KMApplicationCommandsTest, EachCallReachesItsHandlerWithWhatItWasGiven) {
    std::vector<std::int32_t> performed;
    std::vector<std::int32_t> tabs;
    std::vector<std::string> opened;
    Handlers handlers;
    handlers.perform = [&](std::int32_t id) { performed.push_back(id); };
    // Not called in this test; it is there so that the set has no gap when IsFilled is asked.
    handlers.update = [](KVCommandUIObject&) {};
    handlers.showNavigatorTab = [&](std::int32_t tab) { tabs.push_back(tab); };
    handlers.openPath = [&](const std::string& path) { opened.push_back(path); };
    handlers.isCommandLineConversion = [] { return true; };
    // Declared after the vectors, so it is destroyed before the locals that the handlers refer to.
    const kvtest::SeamSwap<Handlers> standIn(&KMApplicationCommands::Install, std::move(handlers));
    EXPECT_TRUE(KMApplicationCommands::IsFilled());
    KMApplicationCommands::Perform(3);
    KMApplicationCommands::ShowNavigatorTab(2);
    KMApplicationCommands::OpenPath("/tmp/script.kvx");
    EXPECT_EQ((std::vector<std::int32_t>{3}), performed);
    EXPECT_EQ((std::vector<std::int32_t>{2}), tabs);
    EXPECT_EQ((std::vector<std::string>{"/tmp/script.kvx"}), opened);
    EXPECT_TRUE(KMApplicationCommands::IsCommandLineConversion());
}

}  // namespace
