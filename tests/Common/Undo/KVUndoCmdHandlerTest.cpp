// Validation of the Undo and Redo items by the undo command handler.
#include "Common/Undo/KVUndoCmdHandler.h"

#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <string>

#include "Common/App/KVApp.h"
#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Strings/KVStringResourceMgr.h"
#include "Common/UI/KVCommandID.h"
#include "Common/UI/KVCommandUIObject.h"
#include "Common/UI/KVCommandUIObjectImp.h"
#include "Common/Undo/KVUndoMgr.h"
#include "Common/Undo/KVUndoable.h"
#include "tests/support/KVStubApp.h"
#include "tests/support/KVUndoStrings.h"

namespace {

// A menu item that starts enabled and titled "untouched", so a test can tell a handler that wrote
// to it from one that left it alone.
class FakeItem : public KVCommandUIObjectImp {
public:
    explicit FakeItem(std::int32_t tag) : tag(tag) {}
    void SetTitle(const std::string& t) override { title = t; }
    std::string GetTitle() const override { return title; }
    void SetEnabled(bool e) override { enabled = e; }
    void SetState(int) override {}
    void SetMarked(bool) override {}
    std::int32_t GetTag() const override { return tag; }
    std::string title = "untouched";
    bool enabled = true;
    std::int32_t tag;
};

// Has no manager until a test gives it one, so it can stand both for an active undoable with its
// own history and for one without.
class Undoable : public KVUndoable {
public:
    KVUndoMgr* GetUndoMgr() override { return manager.get(); }
    std::unique_ptr<KVUndoMgr> manager;
};

// Answers the handler's two questions from plain pointers that the fixture sets. It owns neither
// object, and null means there is none.
class Handler : public KVUndoCmdHandler {
public:
    KVUndoMgr* GetUndoMgr() override { return manager; }
    KVUndoable* GetActiveUndoable() override { return active; }
    KVUndoMgr* manager = nullptr;
    KVUndoable* active = nullptr;
};

class StaticTitlesApp : public kvtest::StubApp {
public:
    bool UsesStaticMenuTitles() override { return true; }
};

// Each value names one change that Apply makes to the state SetUp has built.
enum class Situation {
    kCanBoth,
    kEmpty,
    kHandlerDisabled,
    kNoManager,
    kActiveHasOwnManager,
    kActiveWithoutManager
};

// One row of the table: the situation to set up, the command to validate and what the menu item
// must then show.
struct HandlerCase {
    const char* label;
    Situation situation;
    KVCommandID command;
    bool enabled;
    const char* title;
};

void PrintTo(const HandlerCase& c, std::ostream* os) {
    *os << c.label;
}

class KVUndoCmdHandlerTest : public ::testing::TestWithParam<HandlerCase> {
protected:
    void SetUp() override {
        strings.LoadStringText(kvtest::UndoStringText());
        // The override is process-wide and points at a member of the fixture, so TearDown must put
        // the former one back before the fixture goes.
        previousStrings = KVStringResourceMgr::SetOverride(&strings);
        // Undo on the manager records a usage event; this sink drops it.
        previousSink = KVUsageAnalytics::SetSink([](const KVUsageAnalytics::Event&) {});
        manager.AddUndo(std::make_unique<KVUndoObject>("Typing", [](KVUndoObject&, KVUndoObject& reverse) {
            reverse.SetAction([](KVUndoObject&, KVUndoObject&) {});
        }));
        manager.AddUndo(std::make_unique<KVUndoObject>("Paste", [](KVUndoObject&, KVUndoObject&) {}));
        // Undoing "Paste" moves it to the redo stack and leaves "Typing" on the undo stack. The
        // two items can then be told apart by title: "Undo Typing" and "Redo Paste".
        manager.Undo();
        handler.manager = &manager;
    }
    void TearDown() override {
        KVStringResourceMgr::SetOverride(previousStrings);
        KVUsageAnalytics::SetSink(std::move(previousSink));
        // The app a test sets is a local of its body, so the pointer to it is cleared here for the
        // tests that follow.
        KVApp::SetApp(nullptr);
    }
    void Apply(Situation situation) {
        switch (situation) {
            case Situation::kCanBoth:
                break;
            case Situation::kEmpty:
                // Both stacks go, so this one situation serves the Undo and the Redo case.
                manager.ClearAll();
                break;
            case Situation::kHandlerDisabled:
                handler.Disable();
                break;
            case Situation::kNoManager:
                handler.manager = nullptr;
                break;
            case Situation::kActiveHasOwnManager:
                // The new manager is empty while the handler's own still holds "Typing". A
                // disabled item therefore proves that the active undoable's manager was asked
                // first.
                active.manager = std::make_unique<KVUndoMgr>();
                handler.active = &active;
                break;
            case Situation::kActiveWithoutManager:
                // The active undoable answers null, and the handler falls back to its own manager;
                // the case expects "Undo Typing".
                handler.active = &active;
                break;
        }
    }

    KVStringResourceMgr strings{KVStringResourceMgr::EmptyTag{}};
    KVStringResourceMgr* previousStrings = nullptr;
    KVUsageAnalytics::Sink previousSink;
    // Declared before the handler, which points at it, so the handler is destroyed first.
    KVUndoMgr manager;
    Undoable active;
    Handler handler;
};

TEST_P(KVUndoCmdHandlerTest, SetsEnabledStateAndTitle) {
    Apply(GetParam().situation);
    auto item = std::make_shared<FakeItem>(GetParam().command);
    KVCommandUIObject object(item);
    // True means the command belongs to this handler, not that it can run: the disabled cases and
    // the one without a manager expect it as well.
    EXPECT_TRUE(handler.UpdateCommandUI(object));
    EXPECT_EQ(GetParam().enabled, item->enabled);
    EXPECT_EQ(GetParam().title, item->title);
}

// Command 11 is the Undo item and 28 the Redo item. The disabled cases expect a title of their
// own, not the bare word or an empty text.
INSTANTIATE_TEST_SUITE_P(
    Cases, KVUndoCmdHandlerTest,
    ::testing::Values(HandlerCase{"Undo", Situation::kCanBoth, 11, true, "Undo Typing"},
                      HandlerCase{"Redo", Situation::kCanBoth, 28, true, "Redo Paste"},
                      HandlerCase{"UndoEmpty", Situation::kEmpty, 11, false, "Can't Undo"},
                      HandlerCase{"RedoEmpty", Situation::kEmpty, 28, false, "Can't Redo"},
                      HandlerCase{"Disabled", Situation::kHandlerDisabled, 11, false, "Can't Undo"},
                      HandlerCase{"NoManager", Situation::kNoManager, 28, false, "Can't Redo"},
                      HandlerCase{"ActiveOwn", Situation::kActiveHasOwnManager, 11, false, "Can't Undo"},
                      HandlerCase{"ActiveNone", Situation::kActiveWithoutManager, 11, true, "Undo Typing"}),
    [](const ::testing::TestParamInfo<HandlerCase>& info) { return std::string(info.param.label); });

TEST_F(KVUndoCmdHandlerTest, OtherCommandsAreNotHandled) {
    auto item = std::make_shared<FakeItem>(KVCommandIDs::kSave);
    KVCommandUIObject object(item);
    // A command of another kind gets false, and neither its title nor its enabled state may be
    // touched.
    EXPECT_FALSE(handler.UpdateCommandUI(object));
    EXPECT_EQ("untouched", item->title);
    EXPECT_TRUE(item->enabled);
}

TEST_F(KVUndoCmdHandlerTest, StaticMenuTitlesChangeOnlyTheEnabledState) {
    StaticTitlesApp app;
    KVApp::SetApp(&app);
    // With "Typing" still on the stack the item would stay enabled, as it began, and the test
    // could not see that the state is still set.
    manager.ClearAll();
    auto item = std::make_shared<FakeItem>(KVCommandIDs::kUndo);
    KVCommandUIObject object(item);
    EXPECT_TRUE(handler.UpdateCommandUI(object));
    EXPECT_FALSE(item->enabled);
    EXPECT_EQ("untouched", item->title);
}

TEST_F(KVUndoCmdHandlerTest, DoUndoAndDoRedoRunTheManager) {
    // "Typing" waits on the undo stack and "Paste" on the redo stack. The redo brings "Paste"
    // back, making two undo steps, and the undo returns it, making one redo step.
    handler.DoRedo();
    EXPECT_EQ(2u, manager.GetUndoCount());
    handler.DoUndo();
    EXPECT_EQ(1u, manager.GetRedoCount());
}

}  // namespace
