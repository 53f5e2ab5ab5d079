/*
 * Checks the port's start and stop, its port records and bitmap contexts, colour conversion, the
 * caret's blinking and the parsing of system versions. The PortStartTest cases run on an engine
 * the fixture has already started, so they read the globals directly, and a case that stops the
 * port must start it again before the fixture's own stop. Highlight colours, the clock and the
 * line cache are shared by the whole process, so tests that change the first two put them back.
 * The failure test builds its own globals, because there the start itself must fail.
 */
#include "engine/port/TEPort.h"

#include "Common/Core/KVClock.h"
#include "engine/core/TEFailure.h"
#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/memory/TEMemory.h"
#include "engine/port/detail/TELineCache.h"
#include "engine/port/detail/TEMeasure.h"
#include "engine/port/detail/TEPortFonts.h"
#include "engine/port/detail/TEPortGraphics.h"
#include "tests/engine/support/TEEngineFixture.h"
#include "tests/engine/support/TEMemoryTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace TextEngine {
namespace {

using Testing::EngineFixture;

// ---- Start values --------------------------------------------------------------------------

class PortStartTest : public EngineFixture {};

TEST_F(PortStartTest, SetsSizesAndSpecialCharacters) {
    const EngineGlobals* g = Globals();
    EXPECT_EQ(g->portValue1, 48000);
    EXPECT_EQ(g->largestBlock, 10240);
    EXPECT_EQ(g->minimumLineWidth, 16);
    EXPECT_EQ(g->defaultTabSpacing, 24);
    // The loops run to the engine's own counts, so these tables must have an entry for each
    // setting and each special string; one added to the engine needs one here too, or the loop
    // reads past the end.
    const std::int16_t settings[] = {13, 10, 9, 31, 8, 12, 14, 28, 29, 30, 31, 127, 27, 0};
    for (int i = 0; i < kSettingCount; ++i) EXPECT_EQ(g->engineSettings[i], settings[i]) << "setting " << i;
    const char16_t strings[] = {0x2D, 0x2E, 0x88,   0x9B,   0x2022, 0x92,   0xAD, 0xAD, 0x11,
                                0x27, 0x22, 0x2018, 0x2019, 0x201C, 0x201D, 0xC9, 0xC9};
    for (int i = 0; i < kSpecialStringCount; ++i) {
        EXPECT_EQ(g->specialStrings[i].length, 1) << "string " << i;
        EXPECT_EQ(g->specialStrings[i].units[0], strings[i]) << "string " << i;
    }
    EXPECT_EQ(g->bulletString.length, 1);
    EXPECT_EQ(g->bulletString.units[0], 0x2022);
}

TEST_F(PortStartTest, SetsDefaultsAndMakesTheDefaultPort) {
    const EngineGlobals* g = Globals();
    EXPECT_EQ(g->defaultFont.fontFlags, 4);
    EXPECT_EQ(g->defaultFont.platformValues[0], 3);
    EXPECT_EQ(g->defaultPageColor, (Color{0xFFFF, 0xFFFF, 0xFFFF, 0}));
    EXPECT_EQ(g->defaultBackColor, g->defaultPageColor);
    EXPECT_EQ(g->portFlag, 1);
    EXPECT_EQ(g->systemVersion, SystemVersion());
    ASSERT_NE(PortContext(&g->defaultPort), nullptr);
    EXPECT_EQ(PortContext(&g->defaultPort)->bitmap->size(), QSize(10, 10));
    ASSERT_NE(g->offscreenContext, nullptr);
    EXPECT_NE(g->offscreenContext, g->defaultPort.context);
    EXPECT_NE(g->emptyShape, nullptr);
    // The default style and hooks hold plain function addresses, so comparing them proves which
    // procedures the port installed.
    EXPECT_EQ(g->defaultStyle.procs.measure, &MeasureRun);
    EXPECT_EQ(g->defaultStyle.procs.installFont, &InstallStyleFont);
    EXPECT_EQ(g->defaultHooks.initFontProc, &PrepareFontRecord);
    EXPECT_TRUE(TheLineCache().IsSweeping());
}

TEST_F(PortStartTest, StopReleasesWhatStartMade) {
    // Stop must clear the pointers as well as release what they point to; the start below then
    // fills them again.
    PortStop(Globals());
    EXPECT_FALSE(TheLineCache().IsSweeping());
    EXPECT_EQ(Globals()->defaultPort.context, nullptr);
    EXPECT_EQ(Globals()->offscreenContext, nullptr);
    EXPECT_EQ(Globals()->emptyShape, nullptr);
    PortStart(Globals());  // the fixture stops the engine again
    EXPECT_TRUE(TheLineCache().IsSweeping());
}

// ---- Port records --------------------------------------------------------------------------

TEST_F(PortStartTest, NewPortRecordSetsUpTheRecord) {
    // The context stays owned here: the record keeps two plain pointers to it, and disposing of
    // the record must leave it alone, or it would be freed twice.
    std::unique_ptr<PortGraphics> context(NewBitmapContext({0, 0, 30, 40}));
    ASSERT_NE(context, nullptr);
    // A colour other than the usual white shows that the record copies the current default, and
    // the flag set below shows that old flags are cleared.
    Globals()->defaultPageColor = Color{1, 2, 3, 0};
    PortRecord record;
    record.flags = 0x20;
    NewPortRecord(Globals(), context.get(), &record);
    EXPECT_EQ(PortContext(&record), context.get());
    EXPECT_EQ(record.contextCopy, context.get());
    EXPECT_EQ(record.pageColor, (Color{1, 2, 3, 0}));
    EXPECT_EQ(record.value, -1);
    EXPECT_EQ(record.resolutionH, 72);
    EXPECT_EQ(record.resolutionV, 72);
    EXPECT_EQ(record.flags, 0);
    // The height of the context's bitmap: bottom 30 less top 0.
    EXPECT_EQ(record.verticalSize, 30);
    EXPECT_NE(record.updateList, nullptr);
    EXPECT_NE(record.secondList, nullptr);
    ASSERT_NE(record.bracketStack, nullptr);
    EXPECT_EQ(GetRecordSize(record.bracketStack), 16);
    EXPECT_EQ(GetRecordCount(record.bracketStack), 0);
    // Just the low byte of the purge state is compared; the bits above it are left open.
    EXPECT_EQ(GetPurgeState(record.bracketStack) & 0xFF, 255);
    DisposePortRecord(&record);
    EXPECT_EQ(record.bracketStack, nullptr);
    EXPECT_EQ(record.updateList, nullptr);
    EXPECT_EQ(record.currentFont, nullptr);
}

TEST(PortRecordTest, PortContextOfNoRecordIsNone) {
    EXPECT_EQ(PortContext(nullptr), nullptr);
}

TEST(PortRecordTest, ResolutionZeroTakesTheDocumentsLayoutResolution) {
    Document doc;
    doc.layoutResolution = 144;
    PortRecord record;
    // Zero stands for a resolution not set, which the document's layout resolution then fills in
    // for each direction.
    record.resolutionH = 0;
    record.resolutionV = 0;
    DefaultPortResolution(&doc, &record);
    EXPECT_EQ(record.resolutionH, 144);
    EXPECT_EQ(record.resolutionV, 144);
}

struct BitmapCase {
    // GoogleTest finds this function by its name and arguments and uses it to print a failing
    // case, which it would otherwise show as raw bytes.
    friend void PrintTo(const BitmapCase& c, std::ostream* os) {
        *os << "rect " << c.rect.top << "," << c.rect.left << "," << c.rect.bottom << "," << c.rect.right;
    }
    Rect rect;
    // When false, no context is expected, and the width and height below are not looked at.
    bool made;
    int width;
    int height;
};

class BitmapContextTest : public ::testing::TestWithParam<BitmapCase> {};

TEST_P(BitmapContextTest, MakesBitmapsOfPositiveSizesOnly) {
    const BitmapCase& c = GetParam();
    std::unique_ptr<PortGraphics> context(NewBitmapContext(c.rect));
    ASSERT_EQ(context != nullptr, c.made);
    // A refused size has passed once the null context is confirmed; the checks below would
    // dereference it.
    if (!context) return;
    EXPECT_EQ(context->bitmap->width(), c.width);
    EXPECT_EQ(context->bitmap->height(), c.height);
    EXPECT_EQ(context->bitmap->format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(context->bitmap->pixel(0, 0), 0u);
    EXPECT_EQ(context->height, c.height);
}

// Width is right less left and height is bottom less top: {5, 10, 25, 60} gives 50 by 20. The
// refused cases are a zero height, a height of -10 and a width of 100000, so being positive is not
// enough: there is an upper limit too.
INSTANTIATE_TEST_SUITE_P(Sizes, BitmapContextTest,
                         ::testing::Values(BitmapCase{{0, 0, 10, 10}, true, 10, 10},
                                           BitmapCase{{5, 10, 25, 60}, true, 50, 20},
                                           BitmapCase{{0, 0, 0, 10}, false, 0, 0},
                                           BitmapCase{{10, 0, 0, 10}, false, 0, 0},
                                           BitmapCase{{0, 0, 10, 100000}, false, 0, 0}));

// ---- Colours -------------------------------------------------------------------------------

TEST(PortColorTest, ConvertsComponentsAndBackByTruncation) {
    const PortColor color = CGColorFromColor({0xFFFF, 0x8000, 0, 0});
    EXPECT_DOUBLE_EQ(color.red, 1.0);
    // 0x8000 is 32768, and 32768 / 65535 is about 0.500008. The tolerance is tight enough to
    // reject a division by 65536, which would give exactly 0.5.
    EXPECT_NEAR(color.green, 0.50001, 0.000005);
    EXPECT_DOUBLE_EQ(color.blue, 0.0);
    EXPECT_DOUBLE_EQ(color.alpha, 1.0);
    EXPECT_EQ(ColorFromCGColor(color), (Color{0xFFFF, 0x8000, 0, 0}));
}

TEST(PortColorTest, InverseTakesOneMinusEachComponent) {
    const PortColor color = InverseCGColorFromColor({0xFFFF, 0, 0, 0});
    // The last component is alpha, which stays 1 and is not inverted with the others.
    EXPECT_EQ(color, (PortColor{0, 1, 1, 1}));
}

TEST(PortColorTest, OutOfRangeComponentsAreClamped) {
    // 2.0 and -1.0 are held to the ends of the range, and 0.5 * 65535 = 32767.5 is cut to 0x7FFF,
    // not rounded up.
    EXPECT_EQ(ColorFromCGColor({2.0, -1.0, 0.5, 1}), (Color{0xFFFF, 0, 0x7FFF, 0}));
}

TEST(PortColorTest, HighlightColoursAreNoneUntilSet) {
    // The highlight settings outlive a test, so they are cleared first to give a known start and
    // again at the end for the tests that follow.
    ClearHighlightColors();
    EXPECT_FALSE(GetHighlightFill().has_value());
    EXPECT_FALSE(GetHighlightStroke().has_value());
    EXPECT_EQ(GetHighlightLineWidth(), 0);
    SetHighlightColors({0.1, 0.2, 0.3, 1}, {0.4, 0.5, 0.6, 1}, 2.5);
    EXPECT_EQ(GetHighlightFill(), (PortColor{0.1, 0.2, 0.3, 1}));
    EXPECT_EQ(GetHighlightStroke(), (PortColor{0.4, 0.5, 0.6, 1}));
    EXPECT_EQ(GetHighlightLineWidth(), 2.5);
    SetHighlightFill({1, 1, 1, 1});
    EXPECT_EQ(GetHighlightFill(), (PortColor{1, 1, 1, 1}));
    ClearHighlightColors();
}

// ---- Clock and system ----------------------------------------------------------------------

class CaretBlinkTest : public ::testing::Test {
protected:
    // Puts a hand-driven clock in place of the shared one. The singleton takes ownership, so
    // mClock is a borrowed pointer, good until TearDown resets the instance.
    void SetUp() override {
        auto clock = std::make_unique<KVManualClock>(1'000'000'000);
        mClock = clock.get();
        KVAbstractSingleton<KVClock>::SetInstance(std::move(clock));
    }
    void TearDown() override { KVAbstractSingleton<KVClock>::Reset(); }

    KVManualClock* mClock = nullptr;
};

TEST_F(CaretBlinkTest, DueAfterThirtyFourTicks) {
    Document doc;
    doc.caretTime = TickCount();
    // The phase belongs to no document and may start at either value, so the test compares with
    // the value read here.
    const int phase = CaretBlinkPhase();
    // A tick is a sixtieth of a second. Multiplying before dividing matters, as 33 / 60 in whole
    // numbers would be 0.
    mClock->Advance(33 * KVClock::kTicksPerSecond / 60);
    EXPECT_FALSE(CaretBlinkDue(&doc));
    EXPECT_EQ(CaretBlinkPhase(), phase);
    mClock->Advance(KVClock::kTicksPerSecond / 60);
    // The call that finds the blink due also flips the phase and sets the caret time to now, which
    // is why asking again at the same moment gives false.
    EXPECT_TRUE(CaretBlinkDue(&doc));
    EXPECT_EQ(CaretBlinkPhase(), phase ^ 1);
    EXPECT_EQ(doc.caretTime, TickCount());
    EXPECT_FALSE(CaretBlinkDue(&doc));
}

struct VersionCase {
    friend void PrintTo(const VersionCase& c, std::ostream* os) {
        // A null release is a real case here and must be caught first, since streaming a null
        // character pointer is undefined.
        if (c.release == nullptr)
            *os << "no release";
        else if (*c.release == '\0')
            *os << "empty release";
        else
            *os << "release " << c.release;
    }
    const char* release;
    std::int64_t version;
};

class SystemVersionTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(SystemVersionTest, ParsesMajorAndMinor) {
    EXPECT_EQ(ParseSystemVersion(GetParam().release), GetParam().version);
}

// The major number goes in the high 16 bits and the minor in the low 16, so 5.15 becomes 0x5000F.
// Text after the minor is ignored, a missing minor counts as 0, and a release without a leading
// number gives 0.
INSTANTIATE_TEST_SUITE_P(Releases, SystemVersionTest,
                         ::testing::Values(VersionCase{"6.1.0-18-amd64", 0x60001},
                                           VersionCase{"5.15", 0x5000F}, VersionCase{"6", 0x60000},
                                           VersionCase{"", 0}, VersionCase{"linux", 0},
                                           VersionCase{nullptr, 0}));

// Regression: a version read as a decimal number put 10.10 below 10.9.
TEST(SystemVersionOrderTest, MinorTenComesAfterMinorNine) {
    // The packed values are 0xA000A and 0xA0009, so ordinary comparison gives the right order.
    EXPECT_GT(ParseSystemVersion("10.10"), ParseSystemVersion("10.9"));
}

TEST(SystemVersionOrderTest, TheRunningSystemHasAVersionAndGoesLeftToRight) {
    EXPECT_GT(SystemVersion(), 0);
    EXPECT_EQ(SystemDirection(), 1);
}

}  // namespace
}  // namespace TextEngine

namespace TextEngine {
namespace {

// Start with an allocator that refuses everything: the port is stopped again and -108 raised.
TEST(PortStartFailureTest, AFailedStartStopsThePortAndRaisesOutOfMemory) {
    auto memory = std::make_unique<MemoryGlobals>();
    auto globals = std::make_unique<EngineGlobals>();
    // The memory manager is set up before the allocator starts refusing, so the failure happens
    // inside PortStart.
    InitMemoryManager(memory.get(), 0);
    globals->memory = memory.get();
    Status status = 0;
    Testing::TestAllocator allocator;
    // Without a count the refusals go on until Heal, which comes before the memory manager is shut
    // down.
    allocator.FailFrom(0);
    try {
        PortStart(globals.get());
    } catch (const KVEngineException& e) {
        status = e.GetStatus();
    }
    EXPECT_EQ(status, kOutOfMemory);
    EXPECT_EQ(globals->defaultPort.context, nullptr);
    EXPECT_EQ(globals->offscreenContext, nullptr);
    EXPECT_FALSE(TheLineCache().IsSweeping());
    allocator.Heal();
    ShutdownMemoryManager(memory.get());
}

// ---- Start-up seams with the engine globals ---------------------------------------------------

TEST_F(PortStartTest, StartSetsTheEnginePageColourToThePortDefault) {
    PortStop(Globals());
    // A colour that differs from the default makes sure that the restart sets it, not that it was
    // right already.
    Globals()->pageColor = Color{1, 2, 3, 0};
    PortStart(Globals());  // the fixture stops the engine again
    EXPECT_EQ(Globals()->pageColor, Globals()->defaultPageColor);
    EXPECT_EQ(Globals()->pageColor, kWhite);
}

TEST_F(PortStartTest, ReinstallingDefaultHooksKeepsThePortStyleProcedures) {
    // This must be a copy: a reference would show the procedures as they are after the reinstall,
    // and the comparisons below would hold whatever had changed.
    const StyleProcs before = Globals()->defaultStyle.procs;
    InstallDefaultHooks(Globals());
    const StyleProcs& after = Globals()->defaultStyle.procs;
    EXPECT_EQ(after.installFont, &InstallStyleFont);
    EXPECT_EQ(after.installFont, before.installFont);
    EXPECT_EQ(after.measure, before.measure);
    EXPECT_EQ(after.charInfo, before.charInfo);
    EXPECT_EQ(Globals()->defaultHooks.initFontProc, &PrepareFontRecord);
}

}  // namespace
}  // namespace TextEngine
