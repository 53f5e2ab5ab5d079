// The saved form of a window's state: its record bytes, round trips through a window, and the
// process-wide window numbers.
#include "Common/UI/KVWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/UI/KVNullWindow.h"
#include "Common/UI/KVWindowState.h"
#include "tests/support/KVTestSupport.h"

namespace {

using kvtest::HexBytes;
using kvtest::ToHex;

// A window that keeps its state in members and logs the changes made to it.
class FakeWindow : public KVWindow {
public:
    KVGenericRect<int> GetFrame() const override { return frame; }
    // The log keeps the order of the calls, so a test can tell a record that was applied from one
    // that left the window alone, even where the values would have been the same.
    void SetFrame(const KVGenericRect<int>& f) override {
        frame = f;
        log.push_back("frame");
    }
    void Show() override { visible = true; }
    void Hide() override { visible = false; }
    bool IsVisible() const override { return visible; }
    std::string GetTitle() const override { return "Fake"; }
    void SetTitle(const std::string&) override {}
    KVWindowState GetState() const override { return KVWindowState(displayState, frame, visible); }
    std::int32_t GetDisplayState() const override { return displayState; }
    void SetDisplayState(std::int32_t state) override {
        // A value other than minimized or normal leaves the display state as it was, yet the call
        // is still logged, so an unwanted one shows up in a test.
        if (state == KVWindowState::kMinimized || state == KVWindowState::kNormal) displayState = state;
        log.push_back("display " + std::to_string(state));
    }

    KVGenericRect<int> frame;
    std::int32_t displayState = KVWindowState::kNormal;
    bool visible = false;
    std::vector<std::string> log;
};

// What the object writes as one record.
std::string Written(KVWindowState& state) {
    KVMemObject block;
    KVOStream out(block);
    out.WriteObject(state);
    return ToHex(block.GetData(), block.GetLength());
}

// What the window writes itself (its state record).
std::string Written(KVWindow& window) {
    KVMemObject block;
    KVOStream out(block);
    window.Write(out);
    return ToHex(block.GetData(), block.GetLength());
}

KVMemObject BlockOf(const kvtest::Bytes& bytes) {
    KVMemObject block;
    block.Write(bytes.data(), static_cast<int>(bytes.size()));
    // The block is rewound so that a stream made on the returned object reads from the first byte.
    block.SetPosition(0);
    return block;
}

}  // namespace

TEST(KVWindowState, RecordOfANormalVisibleWindow) {
    // The record holds edges and not a size: 100 + 600 gives right 700 (02 bc), 50 + 400 gives
    // bottom 450 (01 c2). The length counts what follows it: five values of 4 bytes and 2 bytes
    // for visibility make 22 (16 in hex).
    KVWindowState state(KVWindowState::kNormal, {100, 50, 600, 400}, true);
    // Length 22; left 100, top 50, right 700, bottom 450; display state 0; visible 00 01.
    EXPECT_EQ(ToHex(HexBytes("00 00 00 16  00 00 00 64 00 00 00 32 00 00 02 bc 00 00 01 c2"
                             "  00 00 00 00  00 01")),
              Written(state));
}

TEST(KVWindowState, RoundTripsThroughARecord) {
    const KVWindowState cases[] = {
        KVWindowState(KVWindowState::kMinimized, {-20, 5, 300, 200}, false),
        KVWindowState(KVWindowState::kNormal, {0, 0, 1, 1}, true),
        KVWindowState(),
    };
    for (const KVWindowState& original : cases) {
        // The cases are const and Written takes a state it may change, so a copy is written and
        // the original stays the value to compare with.
        KVWindowState copy = original;
        KVMemObject block;
        {
            KVOStream out(block);
            out.WriteObject(copy);
        }
        block.SetPosition(0);
        // The target starts visible, with a frame of nines and display state 1. A field that
        // reading skipped would keep a value the first case, minimized and hidden, does not have.
        KVWindowState read(1, {9, 9, 9, 9}, true);
        KVIStream in(block);
        in.ReadObject(read);
        EXPECT_EQ(original, read) << Written(copy);
    }
}

TEST(KVWindowState, OnlyDisplayStateThreeMeansNothingStored) {
    EXPECT_FALSE(KVWindowState().HasState());
    // An empty frame and a hidden window still count as stored, because the answer rests on the
    // display state alone.
    EXPECT_TRUE(KVWindowState(KVWindowState::kNormal, {}, false).HasState());
    EXPECT_TRUE(KVWindowState(KVWindowState::kMinimized, {}, false).HasState());
}

TEST(KVWindow, WritesItsStateAsARecord) {
    FakeWindow window;
    window.frame = {100, 50, 600, 400};
    window.visible = true;
    EXPECT_EQ(
        ToHex(HexBytes("00 00 00 16 00 00 00 64 00 00 00 32 00 00 02 bc 00 00 01 c2 00 00 00 00 00 01")),
        Written(window));
}

TEST(KVWindow, AMinimizedWindowIsMinimizedAgainAfterReading) {
    FakeWindow saved;
    saved.frame = {10, 20, 300, 200};
    saved.displayState = KVWindowState::kMinimized;
    // Written returns hex text and HexBytes turns it back into bytes, so the record read here is
    // the one the window wrote.
    KVMemObject block = BlockOf(HexBytes(Written(saved)));

    FakeWindow restored;
    KVIStream in(block);
    restored.Read(in);
    EXPECT_EQ((KVGenericRect<int>{10, 20, 300, 200}), restored.frame);
    EXPECT_EQ(KVWindowState::kMinimized, restored.displayState);
    // The order matters here: the frame is set first and the window is minimized after it. The 2
    // is the value of kMinimized.
    EXPECT_EQ((std::vector<std::string>{"frame", "display 2"}), restored.log);
}

TEST(KVWindow, AWindowSavedNormalIsRestoredAndVisibilityIsNotApplied) {
    FakeWindow saved;
    saved.frame = {1, 2, 3, 4};
    saved.visible = true;
    KVMemObject block = BlockOf(HexBytes(Written(saved)));

    FakeWindow restored;
    // The window starts minimized, so the check below holds only if Read sets the display state
    // for a normal record too.
    restored.displayState = KVWindowState::kMinimized;
    KVIStream in(block);
    restored.Read(in);
    EXPECT_EQ(KVWindowState::kNormal, restored.displayState);
    // The record says visible, but Read does not show the window; that is left to the caller.
    EXPECT_FALSE(restored.visible);
}

TEST(KVWindow, EmptyShortOrMissingRecordsLeaveTheWindowUntouched) {
    // The third record has length 16 (10 in hex), just the four edges, and ends before the display
    // state. Its frame must not be applied on its own.
    const char* const records[] = {
        "",                                                             // no record at all
        "00 00 00 00",                                                  // an empty record
        "00 00 00 10 00 00 00 64 00 00 00 32 00 00 02 bc 00 00 01 c2",  // the frame only
        "ff ff ff ff",                                                  // the "no record" length
    };
    for (const char* record : records) {
        KVMemObject block = BlockOf(HexBytes(record));
        FakeWindow window;
        KVIStream in(block);
        window.Read(in);
        EXPECT_TRUE(window.log.empty()) << record;
        EXPECT_EQ(KVGenericRect<int>(), window.frame) << record;
    }
}

TEST(KVWindow, ADamagedRecordLengthIsAnErrorAndChangesNothing) {
    // The length claims 4096 bytes (10 00 in hex) and only 4 follow. The short records above have
    // lengths that match their data, so they are passed over quietly, while this one throws.
    KVMemObject block = BlockOf(HexBytes("00 00 10 00 00 00 00 64"));
    FakeWindow window;
    KVIStream in(block);
    EXPECT_ANY_THROW(window.Read(in));
    EXPECT_TRUE(window.log.empty());
}

TEST(KVWindow, WindowsMadeOneAfterTheOtherHaveConsecutiveNumbers) {
    KVNullWindow first;
    KVNullWindow second;
    // The numbers are compared with each other and not with fixed values, since other tests in the
    // process may have made windows before.
    EXPECT_EQ(first.GetWindowNumber() + 1, second.GetWindowNumber());
}

TEST(KVWindow, TheFirstWindowOfTheProcessHasNumberOne) {
    // The thread-safe death-test style runs the statement in a freshly started process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code carries the answer out of the child process: 0 only when its first window got
    // number 1.
    EXPECT_EXIT(
        {
            KVNullWindow window;
            std::exit(window.GetWindowNumber() == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(KVNullWindow, AnswersNothingAndIgnoresChanges) {
    KVNullWindow window;
    window.SetFrame({1, 2, 3, 4});
    window.Show();
    window.SetDisplayState(KVWindowState::kMinimized);
    EXPECT_EQ(KVGenericRect<int>(), window.GetFrame());
    EXPECT_EQ(KVGenericRect<int>(), window.GetOtherFrame());
    EXPECT_FALSE(window.IsVisible());
    EXPECT_EQ("", window.GetTitle());
    // Display state and state stay those of a default KVWindowState, whose HasState is false, even
    // after the call that asked for minimized.
    EXPECT_EQ(KVWindowState::kNothingStored, window.GetDisplayState());
    EXPECT_EQ(KVWindowState(), window.GetState());
    EXPECT_EQ(KVWindowState(), window.MakeEmptyState());
}
