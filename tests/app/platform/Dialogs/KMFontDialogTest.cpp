// The font dialog's window over its rows: which rows can be chosen, the controls a row turns off,
// the size box's limits, the style buttons' three states, and OK applying what was edited.
#include "app/platform/Dialogs/KMFontDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

#include "Common/Document/KVNullPlatformDocument.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVDialogUtils.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/platform/Colors/KMColorPicker.h"
#include "app/platform/Dialogs/KMDialogs.h"
#include "app/platform/Views/KMFolioTextEditView.h"
#include "app/platform/Views/KMScriptPaneDialogs.h"
#include "dialogs/Font/KVFontDialogDataSource.h"
#include "dialogs/MoreContinued/KVMoreContinuedDialog.h"
#include "platform/Graphics/KMColor.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElementList.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Pages/KVMoreContinued.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/app/support/APDocumentEnvironment.h"

namespace {

namespace IDs = KVFontDialogIDs;
using Control = KVFontDialogControlID;

class KMFontDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        mPrevious = KVDialogUtils::SetPresenter([this](const KVAlertRequest& request) {
            mAlerts.push_back(request.message);
            return 0;
        });
        mSource = std::make_shared<KVFontDialogDataSource>(&mDocument, IDs::kSelectedText, nullptr, nullptr,
                                                           nullptr);
        mDialog = std::make_unique<KMFontDialog>(mSource);
    }
    void TearDown() override {
        mDialog.reset();
        KVDialogUtils::SetPresenter(mPrevious);
    }

    int RowOf(std::uint64_t id) { return mSource->IndexForIdentifier(id); }
    int ActionRow() {
        const auto& elements = mDocument.GetScript()->GetElements().GetElements();
        for (std::size_t i = 0; i < elements.size(); ++i)
            if (elements[i].GetDisplayName() == "Action") return RowOf(IDs::kFirstElement + i);
        return -1;
    }

    apptest::DocumentEnvironment mEnvironment;
    KVNullPlatformDocument mPlatform;
    KVSPDocument mDocument{&mPlatform};
    std::shared_ptr<KVFontDialogDataSource> mSource;
    std::unique_ptr<KMFontDialog> mDialog;
    KVDialogUtils::Presenter mPrevious;
    std::vector<std::string> mAlerts;
};

TEST_F(KMFontDialogTest, HeadersAndGreyedRowsCannotBeChosen) {
    // Without a focused text, "Selected Text" is greyed: the first editable row is chosen.
    KVFontDialogItem* first = mDialog->GetSelectedItem();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ("Scene Numbers", first->GetName());
    for (const std::uint64_t id : {IDs::kHeader, IDs::kIndexCard, IDs::kSelectedText}) {
        mDialog->SelectRow(RowOf(id));
        EXPECT_EQ(first, mDialog->GetSelectedItem()) << id;
    }
    mDialog->SelectRow(ActionRow());
    EXPECT_EQ("Action", mDialog->GetSelectedItem()->GetName());
}

TEST_F(KMFontDialogTest, TheSceneNumbersRowTurnsOffColourStrikeoutAndCapitalisation) {
    mDialog->SelectRow(RowOf(IDs::kSceneNumbers));
    for (int id = 0; id <= static_cast<int>(Control::kCapitalizationPopup); ++id) {
        const auto control = static_cast<Control>(id);
        const bool off = control == Control::kTextColorLabel || control == Control::kTextColorWell ||
                         control == Control::kStrikeoutButton || control == Control::kCapitalizationPopup;
        EXPECT_EQ(!off, mDialog->GetControl(control).isEnabled()) << id;
    }
    mDialog->SelectRow(ActionRow());
    for (int id = 0; id <= static_cast<int>(Control::kCapitalizationPopup); ++id)
        EXPECT_TRUE(mDialog->GetControl(static_cast<Control>(id)).isEnabled()) << id;
}

TEST_F(KMFontDialogTest, ASizeOutOfRangeSnapsBackAndOkRefusesIt) {
    mDialog->SelectRow(ActionRow());
    const int size = mDialog->GetSelectedItem()->ReadFontDesc().GetSize();
    mDialog->GetSizeBox().setEditText(QStringLiteral("500"));
    EXPECT_EQ(QString::number(size), mDialog->GetSizeBox().currentText());
    // Typed into the box without its signal (a paste the box did not announce): OK refuses it.
    {
        const QSignalBlocker block(&mDialog->GetSizeBox());
        mDialog->GetSizeBox().setEditText(QStringLiteral("500"));
    }
    mDialog->Confirm();
    EXPECT_EQ(std::vector<std::string>{"Enter a font size between 1 and 200"}, mAlerts);
    EXPECT_NE(QDialog::Accepted, mDialog->result());
    // 0 leaves the size out of the description.
    mDialog->GetSizeBox().setEditText(QStringLiteral("0"));
    EXPECT_FALSE(mDialog->GetSelectedItem()->GetEditedDesc().IsSizeValid());
}

TEST_F(KMFontDialogTest, TheEditedSizeReachesTheElementOnlyWhenApplied) {
    mDialog->SelectRow(ActionRow());
    KVFontDialogItem& action = *mDialog->GetSelectedItem();
    const int before = action.ReadFontDesc().GetSize();
    mDialog->GetSizeBox().setEditText(QString::number(before + 5));
    mDialog->GetStyleButton(0).click();
    EXPECT_EQ(before, action.ReadFontDesc().GetSize());
    EXPECT_EQ(before + 5, action.GetEditedDesc().GetSize());
    EXPECT_TRUE(action.GetEditedDesc().HasStyle(KVFontSpec::kBold));
    mDialog->Confirm();
    EXPECT_EQ(QDialog::Accepted, mDialog->result());
    mSource->Apply();
    EXPECT_EQ(before + 5, action.ReadFontDesc().GetSize());
    EXPECT_TRUE(action.ReadFontDesc().HasStyle(KVFontSpec::kBold));
}

TEST_F(KMFontDialogTest, AMixedButtonClickedTurnsOnNotBackToMixed) {
    mDialog->SelectRow(ActionRow());
    QCheckBox& bold = mDialog->GetStyleButton(0);
    bold.setCheckState(Qt::PartiallyChecked);
    bold.click();
    EXPECT_EQ(Qt::Checked, bold.checkState());
    EXPECT_TRUE(mDialog->GetSelectedItem()->GetEditedDesc().GetValidStyles() & KVFontSpec::kBold);
}

}  // namespace

namespace {

// The mores and continueds window's Font... runs the font dialog over the markers' row alone:
// only "Mores and Continueds" can be chosen, and a confirmed font is the copy's, not yet the
// script's.
TEST_F(KMFontDialogTest, TheMoresWindowsFontButtonEditsTheCopysMarkerFontThroughTheMarkersRow) {
    KVMoreContinuedDialog mores(*mDocument.GetScript());
    KMMoreContinuedWindow window(mores);
    std::vector<std::string> editable;
    KMMoreContinuedWindow::SetFontChooser([&editable](KVScript& script, KVFontDesc& font, QWidget*) {
        KVFontDialogDataSource source(script.GetOwner(), KVFontDialogIDs::kMoresAndContinueds, &font, nullptr,
                                      nullptr);
        for (int i = 0; i < source.GetItemCount(); ++i)
            if (source.GetItem(i).GetType() == KVFontDialogItemType::kEditable)
                editable.push_back(source.GetItem(i).GetName());
        KVFontDialogItem& row =
            source.GetItem(source.IndexForIdentifier(KVFontDialogIDs::kMoresAndContinueds));
        KVFontDesc edited = row.GetFontDesc();
        edited.SetSize(20);
        row.SetFontDesc(edited);
        source.Apply();
        return true;
    });
    const int before = mDocument.GetScript()->GetMoreContinued().GetFontSpec().GetSize();
    window.GetFontButton().click();
    EXPECT_EQ(std::vector<std::string>{"Mores and Continueds"}, editable);
    EXPECT_EQ(20, mores.GetSettings().GetFontSpec().GetSize());
    EXPECT_EQ(before, mDocument.GetScript()->GetMoreContinued().GetFontSpec().GetSize());
    EXPECT_TRUE(window.GetFontLabel().text().contains(QStringLiteral("20")));
    KMDialogs::Install();
}

// The colour wells open the process's one colour panel over the running dialog, where it takes
// the pointer; the colour confirmed there fills the well and the sample, and OK hides the panel
// and leaves it a window of its own again.
TEST_F(KMFontDialogTest, AWellOpensTheColourPanelOverTheDialogAndItsColourFillsTheWellAndTheSample) {
    mDialog->SelectRow(ActionRow());
    bool ran = false;
    QTimer::singleShot(0, mDialog.get(), [this, &ran] {
        ran = true;
        auto& well = static_cast<QPushButton&>(mDialog->GetControl(Control::kTextColorWell));
        well.click();
        QColorDialog* panel = KMColorPicker::GetPanel();
        ASSERT_NE(nullptr, panel);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_FALSE(panel->isModal());
        // Over the dialog, so the dialog's modal run does not block it.
        EXPECT_EQ(mDialog.get(), panel->parentWidget());
        panel->setCurrentColor(QColor(0xC0, 0x20, 0x10));
        panel->accept();
        const KVColor chosen = KMColor::FromQColor(QColor(0xC0, 0x20, 0x10));
        EXPECT_EQ(chosen, mDialog->GetSampleText().GetFontDesc(KVRangeSpec(0)).GetTextColor());
        well.click();
        mDialog->Confirm();
    });
    ASSERT_TRUE(mDialog->DoFontDialog());
    ASSERT_TRUE(ran);
    QColorDialog* panel = KMColorPicker::GetPanel();
    ASSERT_NE(nullptr, panel);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(nullptr, panel->parentWidget());
    EXPECT_EQ(nullptr, KMColorPicker::GetTargetOwner());
}

// The sample as the writer sees it: the text engine's drawing of the row's format, bolder when
// bold, taller at a larger size, in the text colour chosen; never with a caret or the keyboard.
struct Ink {
    int dark = 0;  // pixels of any dark ink
    int red = 0;   // pixels of a clearly red ink
    int top = -1;
    int bottom = -1;
};

Ink InkOf(const QImage& picture) {
    Ink ink;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            const bool dark = c.lightness() < 160;
            if (dark) ++ink.dark;
            if (c.red() > 150 && c.green() < 110 && c.blue() < 110) ++ink.red;
            if (dark || (c.red() > 150 && c.green() < 110)) {
                if (ink.top < 0) ink.top = y;
                ink.bottom = y;
            }
        }
    }
    return ink;
}

TEST_F(KMFontDialogTest, TheSampleIsTheTextEnginesDrawingOfTheRowsFormat) {
    mDialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mDialog.get()));
    mDialog->SelectRow(ActionRow());
    mDialog->GetSizeBox().setEditText(QStringLiteral("12"));
    const auto picture = [this] {
        QApplication::processEvents();
        return mDialog->GetSample().grab().toImage();
    };
    const Ink plain = InkOf(picture());
    ASSERT_GT(plain.dark, 0) << "the sample shows its text";
    EXPECT_EQ(0, plain.red);
    mDialog->GetStyleButton(0).click();
    ASSERT_EQ(Qt::Checked, mDialog->GetStyleButton(0).checkState());
    const Ink bold = InkOf(picture());
    EXPECT_GT(bold.dark, plain.dark + plain.dark / 10);
    mDialog->GetStyleButton(0).click();
    ASSERT_EQ(Qt::Unchecked, mDialog->GetStyleButton(0).checkState());
    EXPECT_EQ(plain.dark, InkOf(picture()).dark) << "the same format draws the same sample";
    mDialog->GetSizeBox().setEditText(QStringLiteral("24"));
    const Ink large = InkOf(picture());
    EXPECT_GT(large.bottom - large.top, (plain.bottom - plain.top) * 3 / 2);
    mDialog->SetTextColor(KVColor(0xE000, 0x1000, 0x1000));
    const Ink red = InkOf(picture());
    EXPECT_GT(red.red, plain.dark / 2);
    // Shown only.
    EXPECT_TRUE(mDialog->GetSampleText().IsReadOnly());
    EXPECT_EQ(Qt::NoFocus, mDialog->GetSample().focusPolicy());
    EXPECT_EQ(mDialog->GetSampleText().GetTextLength(),
              static_cast<int>(std::string("The quick brown fox jumps over the lazy dog.").size()));
}

}  // namespace
