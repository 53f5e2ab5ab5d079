// The header and footer window over its copies: the field buttons, undo inside the window, the
// switches and start page, and OK writing them into the document.
#include "app/platform/Dialogs/KMHeaderSheet.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>
#include <string>

#include "Common/Document/KVNullPlatformDocument.h"
#include "Common/Prefs/KVPreferenceNames.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/UI/KVCommandUIObject.h"
#include "Common/UI/KVCommandUIObjectImp.h"
#include "FolioText/Paged/KVHeaderMgr.h"
#include "FolioText/Paged/KVMultiPageData.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/platform/Commands/KMCommandValidation.h"
#include "app/platform/Dialogs/KMHeaderFooterViewController.h"
#include "app/platform/Views/KMFolioTextEditView.h"
#include "app/platform/Views/KMTextCommandIDs.h"
#include "app/platform/Windows/KMScriptMenuBar.h"
#include "dialogs/HeaderFooter/KVHeaderDialog.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/app/support/APRecordingTextTarget.h"

namespace {

class KMHeaderSheetTest : public ::testing::Test {
protected:
    KVHeaderMgr& Manager() { return mDocument.GetText()->GetMultiPageData().headerMgr; }

    apptest::DocumentEnvironment mEnvironment;
    KVNullPlatformDocument mPlatform;
    KVSPDocument mDocument{&mPlatform};
};

TEST_F(KMHeaderSheetTest, AFieldButtonInsertsItsFieldAndUndoInTheWindowTakesItOut) {
    KMHeaderSheet sheet(*mDocument.GetText(), &mDocument);
    KVFolioText& header = *sheet.GetDialog().GetHeaderText();
    const int length = header.GetTextLength();
    sheet.GetFieldButton(0, 1).click();
    EXPECT_EQ(length + 2, header.GetTextLength());
    sheet.Undo();
    EXPECT_EQ(length, header.GetTextLength());
    sheet.Redo();
    EXPECT_EQ(length + 2, header.GetTextLength());
    // The Footer tab clears the history.
    sheet.GetTabs().setCurrentIndex(1);
    sheet.Undo();
    EXPECT_EQ(length + 2, header.GetTextLength());
}

TEST_F(KMHeaderSheetTest, TheFirstPageBoxesFollowTheirSwitchAndOkStoresTheOptions) {
    KMHeaderSheet sheet(*mDocument.GetText(), &mDocument);
    sheet.GetShowFooterBox().setChecked(false);
    EXPECT_FALSE(sheet.GetFooterFirstPageBox().isEnabled());
    sheet.GetShowFooterBox().setChecked(true);
    EXPECT_TRUE(sheet.GetFooterFirstPageBox().isEnabled());
    sheet.GetStartPageField().setText(QStringLiteral("-2"));
    EXPECT_EQ(QStringLiteral("-2"), sheet.GetStartPageField().text());
    sheet.GetStartPageField().clear();
    sheet.GetStartPageField().insert(QStringLiteral("3a"));
    EXPECT_EQ(QString(), sheet.GetStartPageField().text());
    sheet.GetStartPageField().setText(QStringLiteral("5"));
    EXPECT_FALSE(Manager().footerVisible);
    sheet.Confirm();
    EXPECT_TRUE(Manager().footerVisible);
    EXPECT_EQ(4, Manager().startingPage);
}

// Opened from the title page the window offers Page, Date and File Name only, and no start page;
// from the document window every field and the start page.
TEST_F(KMHeaderSheetTest, TheTitlePagesWindowOffersOnlyItsFieldsAndNoStartPage) {
    for (const auto origin : {KMHeaderSheet::Origin::kDocument, KMHeaderSheet::Origin::kTitlePage}) {
        const bool titlePage = origin == KMHeaderSheet::Origin::kTitlePage;
        KMHeaderSheet sheet(*mDocument.GetText(), &mDocument, nullptr, origin);
        sheet.show();
        for (int tab = 0; tab < 2; ++tab) {
            sheet.GetTabs().setCurrentIndex(tab);
            for (int field = KVHeaderDialog::kFirstField; field <= KVHeaderDialog::kLastField; ++field) {
                const bool offered =
                    !titlePage || field == 1 || field == 2 || field == KVHeaderDialog::kLastField;
                EXPECT_EQ(offered, sheet.GetFieldButton(tab, field - KVHeaderDialog::kFirstField).isVisible())
                    << titlePage << " " << field;
            }
        }
        sheet.GetTabs().setCurrentIndex(2);
        EXPECT_EQ(!titlePage, sheet.GetStartPageField().isVisible()) << titlePage;
        sheet.reject();
    }
}

// The window's menus as the program validates them, with its header text holding the keyboard.
class KMHeaderSheetMenusTest : public KMHeaderSheetTest {
protected:
    KMHeaderSheetMenusTest() { mValidation.MakeWindowsValidation(); }
    void SetUp() override { KVPreferences().GetBool(KVPreferenceNames::kRulerShown, mRulerWasShown); }
    void TearDown() override { KVPreferences().SetBool(KVPreferenceNames::kRulerShown, mRulerWasShown); }

    static void Settle() {
        for (int i = 0; i < 3; ++i) {
            QApplication::sendPostedEvents();
            QApplication::processEvents();
        }
    }
    struct Shown {
        bool enabled;
        std::string title;
        bool checked;
    };
    Shown Item(KMHeaderSheet& sheet, std::int32_t id) {
        mValidation.ValidateMenuBar(sheet.GetMenuBar());
        QAction* action = KMScriptMenuBar::FindItem(sheet.GetMenuBar(), id);
        EXPECT_NE(action, nullptr) << id;
        if (!action) return {};
        return {action->isEnabled(), action->text().toStdString(), action->isChecked()};
    }

    KMCommandValidation mValidation;
    bool mRulerWasShown = false;
};

// The ruler item reads as the windows' ruler but is disabled here, the zoom items are disabled,
// Undo and Redo follow the window's own history and the edit items the text's selection.
TEST_F(KMHeaderSheetMenusTest, TheTextsItemsAnswerAsTheWindowsAndItsTextAllow) {
    KMHeaderSheet sheet(*mDocument.GetText(), &mDocument);
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    sheet.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
    sheet.GetHeaderView().setFocus();
    Settle();
    ASSERT_EQ(QApplication::focusWidget(), &sheet.GetHeaderView());
    for (const bool shown : {true, false}) {
        KVPreferences().SetBool(KVPreferenceNames::kRulerShown, shown);
        const Shown ruler = Item(sheet, KMHeaderFooterViewController::kShowHideRulerCommand);
        EXPECT_FALSE(ruler.enabled);
        EXPECT_FALSE(ruler.checked);
        EXPECT_EQ(shown ? "Hide Ruler" : "Show Ruler", ruler.title);
    }
    // Every zoom command, on the menu or not.
    for (std::int32_t zoom = KMHeaderFooterViewController::kFirstZoomCommand - 1;
         zoom <= KMHeaderFooterViewController::kLastZoomCommand + 1; ++zoom) {
        auto item = std::make_shared<apptest::TextCommandItem>(zoom);
        item->enabled = true;
        KVCommandUIObject command(item);
        sheet.GetTextTab(0).UpdateCommand(command);
        const bool zoomCommand = zoom >= KMHeaderFooterViewController::kFirstZoomCommand &&
                                 zoom <= KMHeaderFooterViewController::kLastZoomCommand;
        // Any other command is the window's, which blocks it.
        EXPECT_FALSE(item->enabled) << zoom;
        EXPECT_EQ(zoomCommand ? apptest::TextCommandItem::kUntouched : KVCommandUIObjectImp::kStateOff,
                  item->state)
            << zoom;
    }
    EXPECT_FALSE(Item(sheet, KMTextCommandIDs::kUndo).enabled);
    EXPECT_FALSE(Item(sheet, KMTextCommandIDs::kCut).enabled);
    EXPECT_TRUE(Item(sheet, KMTextCommandIDs::kSelectAll).enabled);
    sheet.GetFieldButton(0, 1).click();
    Settle();
    EXPECT_TRUE(Item(sheet, KMTextCommandIDs::kUndo).enabled);
    EXPECT_FALSE(Item(sheet, KMTextCommandIDs::kRedo).enabled);
    // Chosen from the menu: Select All, then Undo by the window's history.
    KMScriptMenuBar::FindItem(sheet.GetMenuBar(), KMTextCommandIDs::kSelectAll)->trigger();
    EXPECT_TRUE(Item(sheet, KMTextCommandIDs::kCut).enabled);
    KVFolioText& header = *sheet.GetDialog().GetHeaderText();
    const int length = header.GetTextLength();
    KMScriptMenuBar::FindItem(sheet.GetMenuBar(), KMTextCommandIDs::kUndo)->trigger();
    EXPECT_EQ(length - 2, header.GetTextLength());
    EXPECT_TRUE(Item(sheet, KMTextCommandIDs::kRedo).enabled);
    // The Redo item's key (the platform's), validated as it is pressed.
    const QKeyCombination redo =
        KMScriptMenuBar::FindItem(sheet.GetMenuBar(), KMTextCommandIDs::kRedo)->shortcut()[0];
    QTest::keyClick(&sheet.GetHeaderView(), redo.key(), redo.keyboardModifiers());
    EXPECT_EQ(length, header.GetTextLength());
}

// With the start page field holding the keyboard, the window answers: its history, nothing else.
TEST_F(KMHeaderSheetMenusTest, TheOptionsTabLeavesOnlyTheWindowsHistory) {
    KMHeaderSheet sheet(*mDocument.GetText(), &mDocument);
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    sheet.activateWindow();
    sheet.GetTabs().setCurrentIndex(2);
    Settle();
    ASSERT_EQ(QApplication::focusWidget(), &sheet.GetStartPageField());
    for (const std::int32_t id :
         {KMTextCommandIDs::kUndo, KMTextCommandIDs::kRedo, KMTextCommandIDs::kCut,
          KMTextCommandIDs::kSelectAll, KMHeaderFooterViewController::kShowHideRulerCommand,
          KMHeaderFooterViewController::kFirstZoomCommand})
        EXPECT_FALSE(Item(sheet, id).enabled) << id;
}

}  // namespace
