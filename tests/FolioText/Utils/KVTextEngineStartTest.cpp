/*
 * Checks that starting the text engine runs the added installers and sets up the highlight, and
 * that stopping it takes the engine's memory away. The installer is added before the start, which
 * is what calls it.
 */
#include "FolioText/Utils/KVTextEngineStart.h"

#include "FolioText/Embedded/KVEmbeddedRefCallback.h"
#include "engine/port/TEPort.h"

#include <gtest/gtest.h>

namespace {

// Kept outside the function because an installer is passed as a plain function pointer and cannot
// capture a counter.
int gInstallerRuns = 0;
void CountingInstaller(TextEngine::EngineGlobals* globals) {
    if (globals) ++gInstallerRuns;
}

TEST(KVTextEngineStart, StartRunsInstallersAndSetsTheHighlightOnce) {
    // Emptied first, so that the highlight found later must come from this start.
    TextEngine::ClearHighlightColors();
    gInstallerRuns = 0;
    KVFolioUtils::AddTextEngineInstaller(&CountingInstaller);
    KVFolioUtils::StartTextEngine();
    KVFolioUtils::StartTextEngine();  // a second start does nothing
    EXPECT_TRUE(KVFolioUtils::IsTextEngineStarted());
    EXPECT_EQ(gInstallerRuns, 1);
    EXPECT_TRUE(TextEngine::GetHighlightFill().has_value());
    ASSERT_NE(KVFolioUtils::TextEngineGlobals(), nullptr);
    // Embedded objects read from a stream get the program's callback.
    EXPECT_EQ(KVFolioUtils::TextEngineGlobals()->embedProc, &KVEmbeddedRefCallback);
    KVFolioUtils::StopTextEngine();
    EXPECT_FALSE(KVFolioUtils::IsTextEngineStarted());
    EXPECT_EQ(KVFolioUtils::TextEngineMemory(), nullptr);
}

}  // namespace
