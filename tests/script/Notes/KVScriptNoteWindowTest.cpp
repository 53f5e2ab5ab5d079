// The embedded-text window: the frame it opens with, the text and frame it writes back, and a
// close that comes back from the platform window while the holder is closing it.
#include "script/Notes/KVScriptNoteWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Common/Strings/KVString.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Embedded/KVEmbeddedOmittedScene.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/Common/Document/KVDocumentTestSupport.h"
#include "tests/Common/fakes/KVFakeGraphics.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/script/support/SCTextWindows.h"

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

// The manager's window over a screenplay whose first scene is omitted.
class KVScriptNoteMgrTextWindowTest : public ScriptTesting::SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        mScript = MakeScriptWithSceneList();
        ScriptTesting::FillParagraphs(*mScript, {{"INT. HOUSE - DAY", KVElementTypes::kSceneHeading},
                                                 {"Rain.", KVElementTypes::kAction},
                                                 {"EXT. ROAD", KVElementTypes::kSceneHeading},
                                                 {"Cars pass.", KVElementTypes::kAction}});
        mScript->ScriptChanged();
        mText = mScript->GetText();
        ASSERT_EQ(KVScene::EditResult::kDone, KVScene(0, mText).Omit());
        mScript->ScriptChanged();
        mDocument->Attach(&mPlatform);
        mDocument->SetModified(false);
    }
    void TearDown() override {
        mScript.reset();
        mDocument->Attach(nullptr);
        SCScriptFixture::TearDown();
    }
    // The omitted scene's text as the marker in the screenplay now holds it.
    std::string MarkerText() {
        KVEmbeddedOmittedScene marker(mText->GetEmbeddedRefAt(0).GetEngineObject());
        return ScriptTesting::TextOf(*marker.GetText());
    }
    Rect MarkerFrame() {
        return KVEmbeddedOmittedScene(mText->GetEmbeddedRefAt(0).GetEngineObject()).GetBounds();
    }

    const kvtest::ScopedGraphicsFactory mGraphics;  // the anchor's place is measured
    kvtest::FakePlatformDocument mPlatform;
    std::unique_ptr<KVScript> mScript;
    KVSPText* mText = nullptr;
};

TEST_F(KVScriptNoteMgrTextWindowTest, EditsAndFrameGoIntoTheMarkerOnceWhenTheWindowCloses) {
    ScriptTesting::SCTextWindows windows;
    KVScriptNoteMgr& notes = mText->GetScriptNoteMgr();
    notes.OpenTextWindowAt(0);
    ASSERT_NE(nullptr, notes.GetTextWindow());
    EXPECT_EQ(1, windows.presented);
    EXPECT_EQ(KVScriptNoteWindow::kDefaultWidth, windows.frame.width);
    KVFolioText& shown = *notes.GetTextWindow()->GetText();
    EXPECT_EQ("INT. HOUSE - DAY\rRain.", ScriptTesting::TextOf(shown));
    shown.InsertTextAt(KVString("Heavy "), KVRangeSpec(17));
    windows.frame = {300, 200, 420, 260};
    EXPECT_EQ("INT. HOUSE - DAY\rRain.", MarkerText());
    EXPECT_FALSE(mDocument->IsModified());

    notes.CloseTextWindow();
    EXPECT_EQ(nullptr, notes.GetTextWindow());
    EXPECT_EQ(1, windows.closed);
    EXPECT_EQ(1, windows.deleted);
    EXPECT_EQ("INT. HOUSE - DAY\rHeavy Rain.", MarkerText());
    EXPECT_EQ((Rect{300, 200, 420, 260}), MarkerFrame());
    EXPECT_TRUE(mDocument->IsModified());

    // Reopened, the window takes the stored frame; closed unchanged, the document stays clean.
    mDocument->SetModified(false);
    notes.OpenTextWindowAt(0);
    EXPECT_EQ((Rect{300, 200, 420, 260}), windows.frame);
    EXPECT_EQ("INT. HOUSE - DAY\rHeavy Rain.", ScriptTesting::TextOf(*notes.GetTextWindow()->GetText()));
    notes.CloseTextWindow();
    EXPECT_FALSE(mDocument->IsModified());
    EXPECT_EQ(2, windows.deleted);
}

// Before, the window showed the scene at the page's indents, a column one letter wide.
TEST_F(KVScriptNoteMgrTextWindowTest, TheWindowShowsPlainIndentsAndTheSceneKeepsItsOwn) {
    ScriptTesting::SCTextWindows windows;
    const auto leftIndents = [](KVFolioText& text) {
        return std::vector<int>{text.GetParagraphDesc(KVRangeSpec(0)).GetLeftIndent(),
                                text.GetParagraphDesc(KVRangeSpec(text.GetTextLength())).GetLeftIndent()};
    };
    const std::vector<int> stored =
        leftIndents(*KVEmbeddedOmittedScene(mText->GetEmbeddedRefAt(0).GetEngineObject()).GetText());
    const int plain = KVFolioText().GetParagraphDesc(KVRangeSpec(0)).GetLeftIndent();
    ASSERT_NE(plain, stored[0]);
    KVScriptNoteMgr& notes = mText->GetScriptNoteMgr();
    notes.OpenTextWindowAt(0);
    KVFolioText& shown = *notes.GetTextWindow()->GetText();
    EXPECT_EQ((std::vector<int>{plain, plain}), leftIndents(shown));
    // A paragraph the writer adds at the end is stored with the last paragraph's indents.
    shown.InsertTextAt(KVString("\rThunder."), KVRangeSpec(shown.GetTextLength()));
    notes.CloseTextWindow();
    KVEmbeddedOmittedScene marker(mText->GetEmbeddedRefAt(0).GetEngineObject());
    EXPECT_EQ("INT. HOUSE - DAY\rRain.\rThunder.", ScriptTesting::TextOf(*marker.GetText()));
    EXPECT_EQ((std::vector<int>{stored[0], stored[1]}), leftIndents(*marker.GetText()));
    EXPECT_EQ(stored[1], marker.GetText()->GetParagraphDesc(KVRangeSpec(18)).GetLeftIndent());
}

TEST_F(KVScriptNoteMgrTextWindowTest, OpeningAgainCommitsTheFirstWindowAndNothingOpensWithoutAMarker) {
    ScriptTesting::SCTextWindows windows;
    KVScriptNoteMgr& notes = mText->GetScriptNoteMgr();
    notes.OpenTextWindowAt(0);
    notes.GetTextWindow()->GetText()->InsertTextAt(KVString("X"), KVRangeSpec(0));
    notes.OpenTextWindowAt(0);
    EXPECT_EQ(2, windows.made);
    EXPECT_EQ(1, windows.deleted);
    EXPECT_EQ("XINT. HOUSE - DAY\rRain.", MarkerText());
    EXPECT_EQ("XINT. HOUSE - DAY\rRain.", ScriptTesting::TextOf(*notes.GetTextWindow()->GetText()));
    // An offset without a marker closes the open window and opens none.
    notes.OpenTextWindowAt(4);
    EXPECT_EQ(nullptr, notes.GetTextWindow());
    EXPECT_EQ(2, windows.made);
}

TEST_F(KVScriptNoteMgrTextWindowTest, AWindowWhoseSceneWasRestoredCommitsNothing) {
    ScriptTesting::SCTextWindows windows;
    KVScriptNoteMgr& notes = mText->GetScriptNoteMgr();
    notes.OpenTextWindowAt(0);
    notes.GetTextWindow()->GetText()->InsertTextAt(KVString("Lost "), KVRangeSpec(0));
    mScript->ScriptChanged();
    KVScene(0, mText).Unomit();
    const std::string restored = ScriptTesting::ContentOf(*mText);
    mDocument->SetModified(false);
    notes.CloseTextWindow();
    EXPECT_EQ(restored, ScriptTesting::ContentOf(*mText));
    EXPECT_FALSE(mDocument->IsModified());
    EXPECT_EQ(1, windows.deleted);
}

// Before, the window outlived the screenplay's manager with its edits never written.
TEST_F(KVScriptNoteMgrTextWindowTest, TheManagerGoingClosesItsWindowAndWithoutAFactoryNoneOpens) {
    {
        ScriptTesting::SCTextWindows windows;
        mText->GetScriptNoteMgr().OpenTextWindowAt(0);
        mScript.reset();
        EXPECT_EQ(1, windows.closed);
        EXPECT_EQ(1, windows.deleted);
    }
    mScript = MakeScriptWithSceneList();
    mText = mScript->GetText();
    ScriptTesting::FillParagraphs(*mScript, {{"INT. A", KVElementTypes::kSceneHeading}});
    mScript->ScriptChanged();
    ASSERT_EQ(KVScene::EditResult::kDone, KVScene(0, mText).Omit());
    mText->GetScriptNoteMgr().OpenTextWindowAt(0);
    EXPECT_EQ(nullptr, mText->GetScriptNoteMgr().GetTextWindow());
}

}  // namespace
