// The header and footer window over its copies: the field buttons, undo inside the window, the
// switches and start page, and OK writing them into the document.
#include "app/platform/Dialogs/KMHeaderSheet.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "Common/Document/KVNullPlatformDocument.h"
#include "FolioText/Paged/KVHeaderMgr.h"
#include "FolioText/Paged/KVMultiPageData.h"
#include "FolioText/Text/KVFolioText.h"
#include "dialogs/HeaderFooter/KVHeaderDialog.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "tests/app/support/APDocumentEnvironment.h"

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

}  // namespace
