// The split view's commands over a split view that records what it is asked: the command-id
// table, validation, the panel-type undo step, the divider's position and the script window part.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/UI/KVCommand.h"
#include "Common/UI/KVCommandUIObject.h"
#include "Common/UI/KVCommandUIObjectImp.h"
#include "app/SplitView/KVChangePanelTypeCommand.h"
#include "app/SplitView/KVSplitViewCommand.h"
#include "app/SplitView/KVSplitViewCommandFactory.h"
#include "app/SplitView/KVSwapPanelsCommand.h"
#include "script/Document/KVSPDocument.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/app/support/APSplitViewDoubles.h"
#include "tests/app/support/APStandInShell.h"

namespace {

using apptest::FakeSplitView;
using apptest::FakeSPWindow;
using apptest::FakeView;
using State = KVSplitViewState;

// Exercises the split view's commands through its factory, RunCommand and UpdateCommand, and the
// window's saving, restoring and refreshing of its layout. The doubles log panel, orientation and
// swap requests, so a test compares what was asked as well as the layout that results. The
// fixture's window owns the split view, while the document with its undo steps belongs to the
// shell and outlives both. This item stands in for a menu or toolbar entry: it gives its tag as
// the command id and keeps the enabled and marked values it receives.
class Item : public KVCommandUIObjectImp {
public:
    explicit Item(int tag) : tag(tag) {}
    void SetTitle(const std::string&) override {}
    std::string GetTitle() const override { return {}; }
    void SetEnabled(bool value) override { enabled = value; }
    void SetState(int) override {}
    void SetMarked(bool value) override { marked = value; }
    std::int32_t GetTag() const override { return tag; }
    int tag;
    bool enabled = false;
    bool marked = false;
};

// A window over the stand-in's new screenplay with a recording split view whose first panel
// shows a kind no command names.
class SplitCommandsTest : public ::testing::Test {
protected:
    SplitCommandsTest() {
        auto split = std::make_unique<FakeSplitView>();
        split->first = std::make_unique<FakeView>(2, 9);
        // Taken before the move, since the window owns the split view from the next line on. The
        // pointer dangles once a test resets mWindow, so Split() must not be called after that.
        mSplit = split.get();
        mWindow = std::make_unique<FakeSPWindow>(&mShell.GetDocument(), std::move(split));
    }
    FakeSplitView& Split() { return *mSplit; }
    KVSPDocument& Document() { return mShell.GetDocument(); }
    // Writes the layout straight into the double, so no command runs and no orientation call is
    // logged. Calling it again replaces the second panel with a fresh one.
    void MakeSplit() {
        Split().second = std::make_unique<FakeView>(3, 3);
        Split().orientation = State::kSideBySide;
    }
    // The item is shared with the command object so that its flags can still be read afterwards.
    // UpdateCommand has to return true for a disabled command too: it tells that the id is known,
    // not that it can run.
    std::pair<bool, bool> Validate(int id) {
        auto imp = std::make_shared<Item>(id);
        KVCommandUIObject item(imp);
        EXPECT_TRUE(Split().UpdateCommand(item)) << id;
        return {imp->enabled, imp->marked};
    }

    // Declared before mWindow and so destroyed after it, because the window is given a pointer to
    // the shell's document.
    apptest::StandInShell mShell;
    FakeSplitView* mSplit;
    std::unique_ptr<FakeSPWindow> mWindow;
};

TEST(SplitViewPosition, ResolvesRequests) {
    struct Case {
        std::int16_t requested;
        int extent;
        std::int16_t resolved;
    };
    // A negative request counts back from the far end (900 - 100 = 800), zero means the middle,
    // and a positive one is taken as it is. Nothing is clamped: -100 in an extent of 0 stays -100.
    const Case cases[] = {
        {-100, 900, 800},
        {0, 900, 450},
        {250, 900, 250},
        {0, 0, 0},
        {-100, 0, -100},
        // The extent is taken as 16 bits: 70000 is 4464.
        {0, 70000, 2232},
        {-64, 70000, 4400},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.resolved, KVSplitView::ResolvePosition(c.requested, c.extent))
            << c.requested << " " << c.extent;
}

TEST_F(SplitCommandsTest, EachPanelTypeIdShowsItsKindAndModeInTheActivePanel) {
    struct Case {
        int id, kind, mode;
    };
    // Some ids share a kind and differ only in the mode, as 7102, 50308 and 50309 do, so both
    // numbers are compared.
    const Case cases[] = {{7102, 1, 0}, {50308, 1, 1}, {50309, 1, 2}, {7103, 3, 3},
                          {1703, 3, 4}, {1705, 5, 5},  {7101, 6, 6}};
    for (const Case& c : cases) {
        for (bool secondActive : {false, true}) {
            MakeSplit();
            // Both panels go back to a kind and mode that no row uses. Otherwise a panel might
            // already show what the id asks for, and Execute would return false.
            Split().first = std::make_unique<FakeView>(2, 9);
            Split().second = std::make_unique<FakeView>(2, 9);
            Split().second->active = secondActive;
            Split().panelCalls.clear();
            const KVCommand command = Split().GetCommandFactory().Create(c.id, Split());
            ASSERT_NE(nullptr, dynamic_cast<KVChangePanelTypeCommand*>(command.GetImp())) << c.id;
            EXPECT_TRUE(command.Execute()) << c.id;
            // Panels are numbered from 1 in the log: id 1703 with the second panel active gives
            // {2, 3, 4}.
            const int panel = secondActive ? 2 : 1;
            EXPECT_EQ((std::vector<FakeSplitView::PanelCall>{{panel, c.kind, c.mode}}), Split().panelCalls)
                << c.id;
            // Shown now: the same command does nothing.
            EXPECT_FALSE(command.Execute()) << c.id;
            EXPECT_EQ(1u, Split().panelCalls.size()) << c.id;
        }
    }
}

TEST_F(SplitCommandsTest, OrientationIdsSplitReorientAndUnsplit) {
    struct Case {
        int id, from, to;
    };
    // Orientation 0 is unsplit. The row from 2 to 1 must turn the split in a single call, without
    // unsplitting first; the rows that start at their target must make no call and return false.
    const Case cases[] = {{50305, 0, 2}, {50304, 0, 1}, {50304, 2, 1},
                          {50306, 1, 0}, {50306, 0, 0}, {50305, 2, 2}};
    for (const Case& c : cases) {
        Split().orientation = c.from;
        Split().orientationCalls.clear();
        const KVCommand command = Split().GetCommandFactory().Create(c.id, Split());
        ASSERT_NE(nullptr, dynamic_cast<KVSplitViewCommand*>(command.GetImp())) << c.id;
        EXPECT_EQ(c.from != c.to, command.Execute()) << c.id;
        EXPECT_EQ(c.to, Split().orientation) << c.id;
        EXPECT_EQ(c.from != c.to ? 1u : 0u, Split().orientationCalls.size()) << c.id;
    }
}

TEST_F(SplitCommandsTest, SwapRunsOnlyWhileSplitAndOtherIdsMakeNoCommand) {
    // The same command object is run before and after the split, so it has to look at the layout
    // when it executes, not when it is made.
    const KVCommand swap = Split().GetCommandFactory().Create(50307, Split());
    ASSERT_NE(nullptr, dynamic_cast<KVSwapPanelsCommand*>(swap.GetImp()));
    EXPECT_FALSE(swap.Execute());
    MakeSplit();
    EXPECT_TRUE(swap.Execute());
    EXPECT_EQ(1, Split().swaps);
    // 50303 and 50310 lie just outside the ids 50304 to 50309 that do make commands, and 7100 just
    // below 7101.
    for (int id : {0, 7100, 1402, 50303, 50310})
        EXPECT_TRUE(Split().GetCommandFactory().Create(id, Split()).IsEmpty()) << id;
    EXPECT_FALSE(Split().RunCommand(7100));
}

TEST_F(SplitCommandsTest, ValidationFollowsTheLayoutAndTheLock) {
    // This is the kind and mode of id 50309, so that id is marked while 7102, with the same kind
    // but mode 0, is not.
    Split().first = std::make_unique<FakeView>(1, 2);
    struct Case {
        int id;
        bool split, locked, enabled, marked;
    };
    // The lock takes away enabled but leaves the mark, so a locked menu still shows the current
    // layout. Swap is never marked and needs a split as well as no lock.
    const Case cases[] = {
        {50309, false, false, true, true},  {7102, false, false, true, false},
        {50309, false, true, false, true},  {50306, false, false, true, true},
        {50305, false, false, true, false}, {50305, true, false, true, true},
        {50305, true, true, false, true},   {50307, false, false, false, false},
        {50307, true, false, true, false},  {50307, true, true, false, false},
    };
    for (const Case& c : cases) {
        if (c.split) MakeSplit();
        // The rows share one split view, so an unsplit row has to undo the split of the row before
        // it.
        if (!c.split) {
            Split().second.reset();
            Split().orientation = 0;
        }
        Split().SetCommandsLocked(c.locked);
        EXPECT_EQ(std::make_pair(c.enabled, c.marked), Validate(c.id))
            << c.id << " " << c.split << " " << c.locked;
    }
}

TEST_F(SplitCommandsTest, APanelTypeChangeIsOneUndoStepOfTheScript) {
    Split().first = std::make_unique<FakeView>(1, 0);
    // Counts are compared with this one, so steps the document may already hold do not matter.
    const std::size_t before = Document().GetUndoCount();
    ASSERT_TRUE(Split().RunCommand(7103));
    ASSERT_EQ(before + 1, Document().GetUndoCount());
    Document().Undo();
    EXPECT_EQ(1, Split().first->kind);
    EXPECT_EQ(0, Split().first->mode);
    Document().Redo();
    EXPECT_EQ(3, Split().first->kind);
    EXPECT_EQ(3, Split().first->mode);
    // From script text to script text is no step of its own.
    Split().first = std::make_unique<FakeView>(1, 0);
    const std::size_t steps = Document().GetUndoCount();
    // The kind stays 1 and only the mode goes from 0 to 1: the command runs, yet the count stays
    // the same.
    ASSERT_TRUE(Split().RunCommand(50308));
    EXPECT_EQ(steps, Document().GetUndoCount());
}

// The step outlives the window's split view: undoing it then changes nothing.
TEST_F(SplitCommandsTest, UndoingAfterTheSplitViewWentDoesNothing) {
    Split().first = std::make_unique<FakeView>(1, 0);
    ASSERT_TRUE(Split().RunCommand(7101));
    // Destroys the split view too. The step is still held by the document, so it must notice that
    // its target is gone.
    mWindow.reset();
    EXPECT_NO_THROW(Document().Undo());
}

TEST_F(SplitCommandsTest, SplittingForgetsTheScriptsUndoSteps) {
    Split().first = std::make_unique<FakeView>(1, 0);
    ASSERT_TRUE(Split().RunCommand(7103));
    // Makes sure there is a step to lose; without it the check after the split would prove
    // nothing.
    ASSERT_TRUE(Document().CanUndo());
    ASSERT_TRUE(Split().RunCommand(50304));
    EXPECT_FALSE(Document().CanUndo());
    EXPECT_FALSE(Document().CanRedo());
}

// Counts "Split View Changed" while it lives.
class ChangeCounter : public KVObserver {
public:
    // The center is given a bare pointer to this object, so the destructor has to remove it before
    // the object goes.
    ChangeCounter() { KVNotificationCenter::GetInstance().AddObserver(this, KVSplitView::kSplitViewChanged); }
    ~ChangeCounter() override { KVNotificationCenter::GetInstance().RemoveObserver(this); }
    void Notify(const KVNotification& n) override { senders.push_back(n.GetSender()); }
    std::vector<const void*> senders;
};

TEST_F(SplitCommandsTest, ChangesAreAnnouncedWithTheSplitViewAsSender) {
    Split().first = std::make_unique<FakeView>(1, 0);
    ChangeCounter counter;
    // Four changes are expected from five commands: panel type, split, swap and unsplit. The split
    // has to come before 50307, which does nothing in an unsplit view.
    for (int id : {7103, 7103, 50305, 50307, 50306}) Split().RunCommand(id);
    // The repeated panel-type command changed nothing.
    EXPECT_EQ(std::vector<const void*>(4, Split().GetSubjectSender()), counter.senders);
}

TEST_F(SplitCommandsTest, TheWindowRefreshesItsPanelsForItsOwnScriptAndSplitView) {
    MakeSplit();
    mWindow->RegisterNotifications();
    // Serves as a foreign sender, for the script's notification as well as the split view's;
    // neither may refresh this window's panels.
    FakeSplitView other;
    struct Case {
        const char* name;
        const void* sender;
        int refreshes;
    };
    // The display mode row has no sender and still refreshes, so that notification is not tied to
    // one script or split view.
    const Case cases[] = {
        {KVScript::kScriptChanged, Document().GetScript()->GetSubjectSender(), 1},
        {KVScript::kScriptChanged, &other, 0},
        {KVSplitView::kSplitViewChanged, Split().GetSubjectSender(), 1},
        {KVSplitView::kSplitViewChanged, other.GetSubjectSender(), 0},
        {KVSPWindow::kChangeDisplayMode, nullptr, 1},
    };
    for (const Case& c : cases) {
        Split().first->refreshes = Split().second->refreshes = 0;
        KVNotificationCenter::GetInstance().PostNotification(c.name, c.sender);
        EXPECT_EQ(c.refreshes, Split().first->refreshes) << c.name;
        EXPECT_EQ(c.refreshes, Split().second->refreshes) << c.name;
    }
    // After this the window must no longer be registered, or the post would reach a destroyed
    // object. The script lives on in the shell's document.
    mWindow.reset();
    EXPECT_NO_THROW(KVNotificationCenter::GetInstance().PostNotification(
        KVScript::kScriptChanged, Document().GetScript()->GetSubjectSender()));
}

// The window answered the empty state of its panels, which could not be saved.
TEST_F(SplitCommandsTest, AWindowWithoutAFirstPanelAnswersTheDefaultState) {
    Split().first.reset();
    // The split view itself still gives an invalid state here; the window is what replaces it with
    // the default.
    EXPECT_FALSE(Split().GetState().IsValid());
    EXPECT_EQ(State::Default(), mWindow->GetSplitViewState());
    Split().first = std::make_unique<FakeView>(3, 4);
    EXPECT_EQ(State::OfLayout(0, 0, 3, 0, 1, 4, 0), mWindow->GetSplitViewState());
}

TEST_F(SplitCommandsTest, AnInvalidStateGetsTheDefaultLayoutAndAValidOneIsLaidOut) {
    Split().first.reset();
    // Only the lock is set, which does not make the state valid. The layout falls back to script
    // text in the first panel, but the lock is still taken over.
    State locked;
    locked.SetLocked(true);
    EXPECT_TRUE(mWindow->RestoreSplitViewState(locked));
    EXPECT_EQ((std::vector<FakeSplitView::PanelCall>{{1, 1, 0}}), Split().panelCalls);
    EXPECT_TRUE(Split().GetCommandFactory().IsLocked());

    Split().panelCalls.clear();
    const State saved(320, State::kStacked, State::kScriptPanel, State::kOutlinePanel, 2,
                      State::kNormalViewMode, State::kOutlineMode);
    // The saved state carries no lock, so restoring it also releases the one set above.
    EXPECT_TRUE(mWindow->RestoreSplitViewState(saved));
    EXPECT_EQ((std::vector<FakeSplitView::PanelCall>{{1, 1, 2}, {2, 5, 5}}), Split().panelCalls);
    EXPECT_FALSE(Split().GetCommandFactory().IsLocked());
    EXPECT_EQ(320, Split().position);
}

TEST_F(SplitCommandsTest, TheDefaultLayoutFollowsTheTextsViewMode) {
    struct Case {
        // A plain function pointer, so the lambdas in the table cannot capture anything; they get
        // the text as their argument.
        void (*prepare)(KVSPText&);
        std::int32_t mode;
    };
    const Case cases[] = {
        {[](KVSPText& text) { text.SetPageView(); }, State::kPageViewMode},
        {[](KVSPText& text) { text.SetNormalView(); }, State::kNormalViewMode},
        {[](KVSPText& text) { text.SetSpeedView(); }, State::kSpeedViewMode},
        {[](KVSPText& text) {
             // The row before left the text in speed view, so page view is set again first. With
             // pagination then turned off, the default layout must choose speed view mode, not
             // page view.
             text.SetPageView();
             text.SetPaginated(false);
         },
         State::kSpeedViewMode},
    };
    for (const Case& c : cases) {
        c.prepare(*Document().GetText());
        // Without a first panel each row starts empty, so the logged call comes from
        // SetDefaultLayout alone.
        Split().first.reset();
        Split().panelCalls.clear();
        EXPECT_TRUE(mWindow->SetDefaultLayout());
        EXPECT_EQ((std::vector<FakeSplitView::PanelCall>{{1, 1, c.mode}}), Split().panelCalls);
    }
}

}  // namespace
