// The embedded-text window: the frame it opens with, the text and frame it writes back, and a
// close that comes back from the platform window while the holder is closing it.
#include "script/Notes/KVScriptNoteWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Embedded/KVEmbeddedOmittedScene.h"
#include "FolioText/Text/KVFolioText.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using Rect = KVGenericRect<int>;

// What the platform window was asked; its Close closes again through the holder, as the platform
// window's close event does.
struct WindowRecord {
    int closes = 0;
    int deletes = 0;
    Rect frame{0, 0, 0, 0};
};

class RecordingWindow : public KVScriptNoteWindow {
public:
    RecordingWindow(WindowRecord& record, KVScriptNoteWindowHolder* holder)
        : mRecord(record), mHolder(holder) {}
    ~RecordingWindow() override { ++mRecord.deletes; }
    bool Close() override {
        ++mRecord.closes;
        if (mHolder) mHolder->Close();
        return false;
    }
    Rect GetFrame() const override { return mRecord.frame; }
    void SetFrame(const Rect& frame) override { mRecord.frame = frame; }

private:
    WindowRecord& mRecord;
    KVScriptNoteWindowHolder* mHolder;
};

class KVScriptNoteWindowTest : public ScriptTesting::SCScriptFixture {
protected:
    std::shared_ptr<KVEmbeddedOmittedScene> OmittedScene(const char* text) {
        auto scene = std::make_shared<KVEmbeddedOmittedScene>();
        scene->GetText()->InsertTextAt(KVString(text), KVRangeSpec(0));
        return scene;
    }
    static std::string TextOf(KVFolioText& text) {
        return text.GetText(KVRangeSpec(0, text.GetTextLength()), false, false).ToStdString();
    }
    int mStores = 0;
    KVScriptNoteWindow::StoreFunction Store() {
        return [this](KVEmbeddedTextRef&) { ++mStores; };
    }
};

TEST_F(KVScriptNoteWindowTest, ItOpensBesideTheAnchorUntilAFrameIsStoredThatLiesOverNoPalette) {
    WindowRecord record;
    RecordingWindow window(record, nullptr);
    const auto scene = OmittedScene("INT. CELLAR - NIGHT");
    window.Open(scene, {100, 50, 10, 10}, Store());
    EXPECT_EQ((Rect{120, 50, 300, 200}), record.frame);
    EXPECT_EQ("INT. CELLAR - NIGHT", TextOf(*window.GetText()));
    // The writer moves and resizes the window, then the edits are committed.
    record.frame = {400, 300, 500, 250};
    window.CommitEdits();
    EXPECT_EQ(1, mStores);
    EXPECT_EQ((Rect{400, 300, 500, 250}), scene->GetBounds());

    WindowRecord again;
    RecordingWindow reopened(again, nullptr);
    reopened.Open(scene, {100, 50, 10, 10}, Store());
    EXPECT_EQ((Rect{400, 300, 500, 250}), again.frame);
    // A stored frame over a visible palette gives way to the default one.
    WindowRecord covered;
    RecordingWindow overPalette(covered, nullptr);
    overPalette.SetPalettes({{450, 320, 100, 100}});
    overPalette.Open(scene, {100, 50, 10, 10}, Store());
    EXPECT_EQ((Rect{120, 50, 300, 200}), covered.frame);
    // Without an object nothing is written.
    WindowRecord empty;
    RecordingWindow nothing(empty, nullptr);
    nothing.CommitEdits();
    EXPECT_EQ(1, mStores);
}

TEST_F(KVScriptNoteWindowTest, EditedTextGoesBackIntoTheObjectWhenCommitted) {
    WindowRecord record;
    RecordingWindow window(record, nullptr);
    const auto scene = OmittedScene("She waits.");
    window.Open(scene, {0, 0, 10, 10}, Store());
    window.GetText()->InsertTextAt(KVString("Still "), KVRangeSpec(0));
    EXPECT_EQ("She waits.", TextOf(*scene->GetText()));
    window.CommitEdits();
    EXPECT_EQ("Still She waits.", TextOf(*scene->GetText()));
}

// Before, the platform window's close event reached the closing manager again while the window
// was still held, which committed twice and deleted the window twice.
TEST_F(KVScriptNoteWindowTest, AClosedWindowCommitsOnceAndIsDeletedOnceAlsoWhenClosedAgainOnTheWay) {
    // The records outlive the holder, which closes the window it still holds as it goes.
    WindowRecord record;
    WindowRecord first;
    WindowRecord second;
    {
        KVScriptNoteWindowHolder holder;
        auto window = std::make_unique<RecordingWindow>(record, &holder);
        window->Open(OmittedScene("Text."), {0, 0, 10, 10}, Store());
        holder.Hold(std::move(window));
        holder.Close();
        EXPECT_EQ(1, mStores);
        EXPECT_EQ(1, record.closes);
        EXPECT_EQ(1, record.deletes);
        EXPECT_EQ(nullptr, holder.GetWindow());
        holder.Close();
        EXPECT_EQ(1, mStores);
        EXPECT_EQ(1, record.deletes);

        // Holding a second window commits and closes the first.
        auto one = std::make_unique<RecordingWindow>(first, &holder);
        one->Open(OmittedScene("One."), {0, 0, 10, 10}, Store());
        holder.Hold(std::move(one));
        holder.Hold(std::make_unique<RecordingWindow>(second, &holder));
        EXPECT_EQ(2, mStores);
        EXPECT_EQ(1, first.deletes);
        EXPECT_EQ(0, second.deletes);
    }
    EXPECT_EQ(1, second.closes);
    EXPECT_EQ(1, second.deletes);
}

}  // namespace
