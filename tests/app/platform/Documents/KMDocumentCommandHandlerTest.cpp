// The document's commands in a real script window: the Print and Export as PDF items of the File
// menu, their validation and what choosing them runs.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenuBar>
#include <QTest>

#include <string>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "app/Documents/KVDocumentCommandTable.h"
#include "app/platform/Commands/KMCommandValidation.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "app/platform/Windows/KMScriptMenuBar.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "tests/app/support/APDocumentEnvironment.h"

namespace {

using Show = KMKorvelDocument::Show;
using Table = KVDocumentCommandTable;

class KMDocumentCommandHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        mPreviousSink = KVUsageAnalytics::SetSink(
            [this](const KVUsageAnalytics::Event& e) { mEvents.push_back(e.name); });
    }
    void TearDown() override { KVUsageAnalytics::SetSink(mPreviousSink); }

    KMScriptWindowController& OpenActive() {
        KMKorvelDocument* document = KMKorvelDocument::DocumentWithBlankScriptDoc(Show::kShown);
        auto& controller = static_cast<KMScriptWindowController&>(*document->GetFirstWindowController());
        controller.ShowWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(controller.GetWindow()));
        controller.GetTextView()->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        return controller;
    }
    static QAction* ItemOf(const KMScriptWindowController& controller, std::int32_t id) {
        return KMScriptMenuBar::FindItem(controller.GetMenuBar(), id);
    }

    apptest::DocumentEnvironment mEnvironment;
    KMCommandValidation mValidation;
    std::vector<std::string> mEvents;
    KVUsageAnalytics::Sink mPreviousSink;
};

TEST_F(KMDocumentCommandHandlerTest, TheFileMenuPrintsWithControlPAndExportsAsPDF) {
    KMScriptWindowController& controller = OpenActive();
    struct Case {
        std::int32_t id;
        const char* title;
        QKeySequence shortcut;
    };
    for (const Case& c : {Case{Table::kPrint, "Print...", QKeySequence(Qt::CTRL | Qt::Key_P)},
                          Case{Table::kSaveAsPDF, "Export as PDF...", QKeySequence()}}) {
        QAction* item = ItemOf(controller, c.id);
        ASSERT_NE(nullptr, item) << c.id;
        EXPECT_EQ(QString::fromLatin1(c.title), item->text());
        EXPECT_EQ(c.shortcut, item->shortcut()) << c.id;
        EXPECT_FALSE(item->isEnabled()) << "nothing validated yet";
    }
    mValidation.ValidateMenuBar(controller.GetMenuBar());
    EXPECT_TRUE(ItemOf(controller, Table::kPrint)->isEnabled());
    EXPECT_TRUE(ItemOf(controller, Table::kSaveAsPDF)->isEnabled());
}

TEST_F(KMDocumentCommandHandlerTest, ControlPRunsTheDocumentsPrint) {
    KMScriptWindowController& controller = OpenActive();
    mValidation.ValidateMenuBar(controller.GetMenuBar());
    QTest::keyClick(controller.GetWindow(), Qt::Key_P, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(std::vector<std::string>{"Print"}, mEvents);
}

}  // namespace
