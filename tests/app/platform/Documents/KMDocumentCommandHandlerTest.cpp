// The document's commands in a real script window: the Print and Export as PDF items of the File
// menu, their validation and what choosing them runs.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <string>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Document/KVDocumentSaveAsDialog.h"
#include "Common/Document/KVSaveAsPDFDialog.h"
#include "Common/Print/KVPrintDialog.h"
#include "Common/UI/KVCommandUIObject.h"
#include "Common/UI/KVCommandUIObjectImp.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/Documents/KVDocumentCommandTable.h"
#include "app/SplitView/KVSplitView.h"
#include "app/platform/Commands/KMCommandValidation.h"
#include "app/platform/Commands/KMMenuTags.h"
#include "app/platform/Documents/KMDocumentCommandHandler.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Documents/KMSPDocument.h"
#include "app/platform/Documents/KMSPPrintDialog.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "app/platform/Windows/KMScriptMenuBar.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "platform/UI/KMCommonDialogFactory.h"
#include "platform/UI/KMMenuMnemonics.h"
#include "script/Document/KVSPDocument.h"
#include "tests/app/support/APActiveScriptWindow.h"
#include "tests/app/support/APDocumentEnvironment.h"

namespace {

// A menu item as validation sees it.
class Item : public KVCommandUIObjectImp {
public:
    explicit Item(std::int32_t tag) : tag(tag) {}
    // Changes of title, state and mark are dropped, so a test that uses this item can observe
    // nothing but the enabling.
    void SetTitle(const std::string&) override {}
    std::string GetTitle() const override { return {}; }
    // Stores the bool as 0 or 1, which keeps a deliberate disable (0) apart from an item that no
    // validator touched (-1).
    void SetEnabled(bool value) override { enabled = value; }
    void SetState(int) override {}
    void SetMarked(bool) override {}
    std::int32_t GetTag() const override { return tag; }

    std::int32_t tag;
    int enabled = -1;  // -1: untouched
};

// What validating the tag sets: 1 enabled, 0 disabled, -1 left to the window's other validators.
int Validate(KMNSDocument& document, std::int32_t tag, bool singlePanel = true) {
    // The handle shares the item, so the value that the handler sets through the handle can still
    // be read here afterwards.
    auto item = std::make_shared<Item>(tag);
    KVCommandUIObject handle(item);
    const bool decided = KMDocumentCommandHandler(document).UpdateCommand(handle, {singlePanel});
    // The return value and the item must agree: true goes with a written value, false with an
    // untouched item. Tag 1202 on a text document, for example, has to answer false and leave -1.
    EXPECT_EQ(decided, item->enabled != -1) << tag;
    return item->enabled;
}

// Records the PDF dialogs asked for; each answers that nothing was written.
class RecordingPDFDialogs : public KVSaveAsPDFDialogImpFactory {
public:
    class Dialog : public KVDocumentSaveAsDialog {
    public:
        bool RunModal(bool) override { return false; }
    };
    // The two creators log different words, which is how a test tells the script's route from the
    // text document's. The caller owns the dialog it gets.
    std::unique_ptr<KVDocumentSaveAsDialog> CreateScriptDialog(KVDocument&, const std::string&,
                                                               const std::string&) override {
        made.push_back("script");
        return std::make_unique<Dialog>();
    }
    std::unique_ptr<KVDocumentSaveAsDialog> CreateTextDialog(KVDocument&, const std::string&,
                                                             const std::string&) override {
        made.push_back("text");
        return std::make_unique<Dialog>();
    }
    std::vector<std::string> made;
};

// A print dialog the user cancels; counts how often it was shown.
class CancelledPrintDialog : public KVPrintDialog {
public:
    // The dialog belongs to whoever asked the maker for it, so the count is kept outside in the
    // test; that counter must outlive the dialogs.
    explicit CancelledPrintDialog(int& shown) : mShown(shown) {}
    using KVPrintDialog::DoModal;
    // Overriding this overload would hide the base's other DoModal overloads; the using
    // declaration above keeps them callable.
    bool DoModal(KVPrintSpec&, int) override {
        ++mShown;
        return false;
    }

private:
    int& mShown;
};

// A print dialog shown as a window of its own, which takes the activation from the script window
// and gives it to none as it closes; the user cancels it.
class WindowedPrintDialog : public KVPrintDialog {
public:
    using KVPrintDialog::DoModal;
    // The dialog lives on the stack, so returning destroys its window before the script window has
    // been activated again. The File menu test below needs exactly that moment.
    bool DoModal(KVPrintSpec&, int) override {
        QDialog dialog;
        dialog.show();
        dialog.activateWindow();
        wasActive = QTest::qWaitForWindowActive(&dialog);
        return false;
    }
    // Static because the test never holds the dialog object. It starts false and is set nowhere
    // but in DoModal, so true proves that the dialog ran and did take the activation.
    inline static bool wasActive = false;
};

using Show = KMKorvelDocument::Show;
using Table = KVDocumentCommandTable;

class KMDocumentCommandHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures this, so it must not stay installed beyond the fixture; TearDown puts
        // the previous one back.
        mPreviousSink = KVUsageAnalytics::SetSink(
            [this](const KVUsageAnalytics::Event& e) { mEvents.push_back(e.name); });
    }
    void TearDown() override {
        KVUsageAnalytics::SetSink(mPreviousSink);
        // Done here and not in the test that installs a factory, so that it also happens when an
        // assertion ends the test body early.
        KVSaveAsPDFDialogImpFactory::Reset();
    }

    static KMScriptWindowController& OpenActive() { return apptest::OpenActiveScriptWindow(); }
    static QAction* ItemOf(const KMScriptWindowController& controller, std::int32_t id) {
        return KMScriptMenuBar::FindItem(controller.GetMenuBar(), id);
    }

    // Declared first, so it is built before the other members and destroyed after them.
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
    // The empty key sequence states that Export as PDF has no shortcut, so one added by accident
    // fails the comparison below.
    for (const Case& c : {Case{Table::kPrint, "Print...", QKeySequence(Qt::CTRL | Qt::Key_P)},
                          Case{Table::kSaveAsPDF, "Export as PDF...", QKeySequence()}}) {
        QAction* item = ItemOf(controller, c.id);
        ASSERT_NE(nullptr, item) << c.id;
        EXPECT_EQ(QString::fromLatin1(c.title), KMMenuMnemonics::Plain(item->text()));
        EXPECT_EQ(c.shortcut, item->shortcut()) << c.id;
        EXPECT_FALSE(item->isEnabled()) << "nothing validated yet";
    }
    // The items were just seen disabled, so their being enabled after this call is the work of the
    // validation and not a starting state.
    mValidation.ValidateMenuBar(controller.GetMenuBar());
    EXPECT_TRUE(ItemOf(controller, Table::kPrint)->isEnabled());
    EXPECT_TRUE(ItemOf(controller, Table::kSaveAsPDF)->isEnabled());
}

TEST_F(KMDocumentCommandHandlerTest, ControlPRunsTheDocumentsPrint) {
    int dialogsShown = 0;
    KMCommonDialogFactory::SetPrintDialogMaker([&dialogsShown](KVDocument&, QWidget*) {
        return std::make_unique<CancelledPrintDialog>(dialogsShown);
    });
    // Its destructor runs on each way out of the test. It is declared after dialogsShown and
    // therefore destroyed before it, so the maker that refers to the counter is dealt with while
    // the counter still exists.
    struct RestoreMaker {
        ~RestoreMaker() { KMSPPrintDialog::Install(); }
    } restore;
    KMScriptWindowController& controller = OpenActive();
    // Qt does not fire the shortcut of a disabled action, and the items start out disabled, so the
    // key press below would do nothing without this validation.
    mValidation.ValidateMenuBar(controller.GetMenuBar());
    QTest::keyClick(controller.GetWindow(), Qt::Key_P, Qt::ControlModifier);
    QApplication::processEvents();
    // One event and one dialog: the key ran the command a single time, and the event is reported
    // although the user cancelled.
    EXPECT_EQ(std::vector<std::string>{"Print"}, mEvents);
    EXPECT_EQ(1, dialogsShown);
}

// Before, the File menu opened between the print dialog's end and the script window's activation
// (no window active, so no widget with the focus) showed Export as PDF and the other document items
// disabled: the validation asked the application instead of the window.
TEST_F(KMDocumentCommandHandlerTest, TheFileMenuShowsTheDocumentsItemsEnabledRightAfterPrinting) {
    KMCommonDialogFactory::SetPrintDialogMaker(
        [](KVDocument&, QWidget*) { return std::make_unique<WindowedPrintDialog>(); });
    struct RestoreMaker {
        ~RestoreMaker() { KMSPPrintDialog::Install(); }
    } restore;
    KMScriptWindowController& controller = OpenActive();
    mValidation.ValidateMenuBar(controller.GetMenuBar());
    QTest::keyClick(controller.GetTextView(), Qt::Key_P, Qt::ControlModifier);
    // This and the next assertion are preconditions. If the dialog had never been active, or a
    // widget had the focus again, the checks below would pass without having met the state they
    // are about.
    ASSERT_TRUE(WindowedPrintDialog::wasActive);
    ASSERT_EQ(nullptr, QApplication::focusWidget()) << "a window is active again";
    QMenu& file = *KMScriptMenuBar::FindMenu(controller.GetMenuBar(), KMMenuTag::kFile);
    // The menu has to be watched before the signal is emitted. Emitting aboutToShow by hand stands
    // for opening the menu and needs no popup on the screen.
    mValidation.WatchMenu(file);
    emit file.aboutToShow();
    for (std::int32_t tag : {Table::kSaveAsPDF, Table::kPrint, Table::kScriptExport})
        EXPECT_TRUE(ItemOf(controller, tag)->isEnabled()) << tag;
    // A key's validation in that time answers the same.
    EXPECT_TRUE(mValidation.ValidateItem(*ItemOf(controller, Table::kSaveAsPDF)));
}

TEST_F(KMDocumentCommandHandlerTest, ExportAsPDFRunsTheScriptsPDFDialog) {
    auto owned = std::make_unique<RecordingPDFDialogs>();
    // Taken before the move: ownership passes to the factory slot, but the object stays where it
    // is, so the reference still reads what was recorded.
    RecordingPDFDialogs& dialogs = *owned;
    KVSaveAsPDFDialogImpFactory::SetInstance(std::move(owned));
    KMScriptWindowController& controller = OpenActive();
    mValidation.ValidateMenuBar(controller.GetMenuBar());
    ItemOf(controller, Table::kSaveAsPDF)->trigger();
    // A single "script" also shows that the text dialog was not asked for. The event keeps the
    // name "Save As PDF" although the menu item reads "Export as PDF...".
    EXPECT_EQ(std::vector<std::string>{"script"}, dialogs.made);
    EXPECT_EQ(std::vector<std::string>{"Save As PDF"}, mEvents);
}

TEST_F(KMDocumentCommandHandlerTest, TheTextTableDisablesTheScriptOnlyItems) {
    KMKorvelDocument& text = *KMKorvelDocument::DocumentWithBlankTextDoc(Show::kHidden);
    struct Case {
        std::int32_t tag;
        int enabled;
    };
    // Export is left alone (-1) for a text document, while the script test below expects the
    // document handler to enable it (1).
    for (const Case& c : {Case{Table::kSaveToMyTemplates, 0}, Case{Table::kBeatBoardPDFExport, 0},
                          Case{Table::kSaveAsPDF, 1}, Case{1006, 1}, Case{Table::kPrint, 1}, Case{1301, 1},
                          Case{Table::kPageLayout, 1}, Case{Table::kRevert, 0}, Case{2600, 0}, Case{2702, 0},
                          Case{7502, 0}, Case{1202, -1}, Case{Table::kScriptExport, -1}}) {
        EXPECT_EQ(c.enabled, Validate(text, c.tag)) << c.tag;
    }
}

// The reports of an empty script are disabled, never enabled and inert.
TEST_F(KMDocumentCommandHandlerTest, TheReportsOfAnEmptyScriptAreDisabledUntilItHoldsACharacter) {
    KMKorvelDocument& script = *KMKorvelDocument::DocumentWithBlankScriptDoc(Show::kHidden);
    const std::vector<std::int32_t> reports{2600, 2601, 2602, 2603, 2604, 2605, 2607, 2608, 1415};
    for (std::int32_t tag : reports) EXPECT_EQ(0, Validate(script, tag)) << tag;
    KVSPDocument& core = *static_cast<KMSPDocument*>(script.GetMacDocument())->GetSPDocument();
    // One character, typed straight into the core text without a window, is enough to turn the
    // nine report tags from 0 to 1.
    core.GetFolioText()->TypeText(KVString("I"));
    for (std::int32_t tag : reports) EXPECT_EQ(1, Validate(script, tag)) << tag;
    // 2606 is not one of them; the document leaves it.
    EXPECT_EQ(-1, Validate(script, 2606));
    // Commands this handler runs are enabled; the others left alone.
    for (std::int32_t tag : {Table::kPrint, Table::kSaveAsPDF, Table::kScriptExport,
                             Table::kBeatBoardPDFExport, Table::kSaveToMyTemplates})
        EXPECT_EQ(1, Validate(script, tag)) << tag;
    EXPECT_EQ(0, Validate(script, Table::kRevert)) << "no file";
}

TEST_F(KMDocumentCommandHandlerTest, TheSinglePanelItemFollowsTheSplit) {
    KMScriptWindowController& controller = OpenActive();
    KVSplitView& split = *controller.GetSplitView();
    struct Step {
        int orientation;
        int enabled;
    };
    // Going back to orientation 0 shows that the answer follows the current split and does not
    // stick after the first change.
    for (const Step& step : {Step{0, 1}, Step{1, 0}, Step{0, 1}}) {
        split.SetOrientation(step.orientation);
        // A new item at each step starts at -1, so a step that sets nothing cannot pass on the
        // value of the step before.
        auto item = std::make_shared<Item>(7501);
        KVCommandUIObject handle(item);
        // Asked of the window's controller and not of the document handler, since the split
        // belongs to the window.
        controller.UpdateCommand(handle);
        EXPECT_EQ(step.enabled, item->enabled) << step.orientation;
    }
}

}  // namespace
