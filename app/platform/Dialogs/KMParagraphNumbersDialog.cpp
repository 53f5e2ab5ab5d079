/*
 * Collects the settings for numbering a script's scenes and hands them to a logic object that does
 * the work on OK. The controls start from that object. The renumber, remove and restart boxes and
 * the element list update it at once, because other controls depend on them, while the remaining
 * fields are read just before confirming. A flag makes sure that the logic is told of a cancel at
 * most once, whichever way the window closes.
 */
#include "app/platform/Dialogs/KMParagraphNumbersDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <exception>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/UI/KVDialogUtils.h"
#include "app/platform/Dialogs/KMFontDialog.h"
#include "app/platform/Dialogs/KMPageLayoutWindow.h"
#include "dialogs/Font/KVFontDialogDataSource.h"
#include "dialogs/Font/KVFontDialogItem.h"
#include "platform/UI/KMDialogButtons.h"
#include "script/Document/KVSPDocument.h"

namespace {

constexpr const char* kCannotNumber = "The scene numbers of this document cannot be edited.";

// Gives the lambdas below a short name that needs no capture of the dialog.
void Track(const char* event) {
    KVParagraphNumbersDialog::Track(event);
}

// Qt makes the first added title current, so a refill drops the earlier choice and selects row 0;
// an empty list leaves -1.
void Fill(QComboBox& popUp, const std::vector<std::string>& titles) {
    popUp.clear();
    for (const std::string& title : titles) popUp.addItem(QString::fromStdString(title));
}

}  // namespace

KMParagraphNumbersDialog::KMParagraphNumbersDialog(KVSPDocument& document, QWidget* parent)
    : QDialog(parent), mDocument(document), mDialog(std::make_unique<KVParagraphNumbersDialog>(document)) {
    setWindowTitle(QString::fromUtf8(kTitle));
    setObjectName(QStringLiteral("KMParagraphNumbersDialog"));
    setWindowModality(Qt::ApplicationModal);
    mTabs = new QTabWidget(this);
    mTabs->addTab(MakeNumbersTab(), QStringLiteral("&Numbers"));
    mTabs->addTab(MakeOptionsTab(), QStringLiteral("&Options"));
    KMDialogButtons::PlaceStandardRowBelow(
        *this, *mTabs, [this] { Confirm(); }, [this] { Cancel(); });
    // Connected after both tabs are added, because adding the first one already changes the
    // current tab and would be tracked as a visit.
    connect(mTabs, &QTabWidget::currentChanged, this,
            [](int index) { Track(index == 0 ? "NumbersTab" : "OptionsTab"); });
    Track("SetFont");
    EnableControls();
}

KMParagraphNumbersDialog::~KMParagraphNumbersDialog() = default;

QWidget* KMParagraphNumbersDialog::MakeNumbersTab() {
    KVParagraphNumbersDialog& dialog = *mDialog;
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    mRenumber = new QCheckBox(QStringLiteral("Number or r&enumber"), page);
    mRenumber->setChecked(dialog.renumber);
    mRemove = new QCheckBox(QStringLiteral("Re&move numbers"), page);
    mRemove->setChecked(dialog.remove);
    layout->addWidget(mRenumber);
    layout->addWidget(mRemove);
    auto* form = new QFormLayout;
    mElements = new QComboBox(page);
    Fill(*mElements, dialog.GetElementNames());
    // A stored index past the end falls back to the first element: 5 with three names shows row 0,
    // and that row is what ReadControls takes.
    mElements->setCurrentIndex(dialog.elementIndex < mElements->count() ? dialog.elementIndex : 0);
    form->addRow(QStringLiteral("Element:"), mElements);
    mStartingNumber = new QLineEdit(QString::fromStdString(dialog.startingNumber), page);
    form->addRow(QStringLiteral("Starting number:"), mStartingNumber);
    layout->addLayout(form);
    mCurrentScene = new QCheckBox(QStringLiteral("From the current scene"), page);
    mKeepExisting = new QCheckBox(QStringLiteral("&Keep existing numbers"), page);
    mKeepExisting->setChecked(dialog.keepExisting);
    mRestart = new QCheckBox(QStringLiteral("Restart numbering at every"), page);
    mRestartElements = new QComboBox(page);
    layout->addWidget(mCurrentScene);
    layout->addWidget(mKeepExisting);
    auto* restart = new QHBoxLayout;
    restart->addWidget(mRestart);
    restart->addWidget(mRestartElements, 1);
    layout->addLayout(restart);
    auto* scheme = new QGroupBox(QStringLiteral("Inserted scenes"), page);
    auto* schemeLayout = new QHBoxLayout(scheme);
    mScheme = new QButtonGroup(this);
    mScheme1A = new QRadioButton(QStringLiteral("&1A, 1B, 1C"), scheme);
    mSchemeA2 = new QRadioButton(QStringLiteral("&A2, B2, C2"), scheme);
    // The scheme tags serve as button ids, so checkedId hands back the tag without a translation.
    mScheme->addButton(mScheme1A, KVParagraphNumbersDialog::kScheme1ATag);
    mScheme->addButton(mSchemeA2, KVParagraphNumbersDialog::kSchemeA2Tag);
    GetSchemeButton(dialog.schemeTag).setChecked(true);
    schemeLayout->addWidget(mScheme1A);
    schemeLayout->addWidget(mSchemeA2);
    layout->addWidget(scheme);
    layout->addStretch();

    // The clicked signal comes from the user only, not from setChecked. Unticking the other box
    // therefore does not run its handler, and the two cannot call each other in turn. The logic is
    // updated before EnableControls, which reads its state and not the boxes.
    connect(mRenumber, &QCheckBox::clicked, this, [this](bool on) {
        Track("NumberRenumber");
        mDialog->SetRenumber(on);
        if (on) mRemove->setChecked(false);
        EnableControls();
    });
    connect(mRemove, &QCheckBox::clicked, this, [this](bool on) {
        Track("RemoveNumbers");
        mDialog->SetRemove(on);
        if (on) mRenumber->setChecked(false);
        EnableControls();
    });
    connect(mRestart, &QCheckBox::clicked, this, [this](bool on) {
        Track("RestartEvery");
        // Set before the rebuild, which looks at this flag to decide between filling and emptying
        // the list.
        mDialog->restart = on;
        RebuildRestartPopUp();
        EnableControls();
    });
    connect(mElements, &QComboBox::activated, this, [this](int index) {
        Track("Element");
        // The activated signal also comes when the same row is picked again. Leaving here keeps
        // the chosen restart element, which a rebuild would put back to the first row.
        if (index == mDialog->elementIndex) return;
        mDialog->elementIndex = index;
        if (mDialog->restart) RebuildRestartPopUp();
    });
    connect(mStartingNumber, &QLineEdit::editingFinished, this, [] { Track("StartingNumber"); });
    connect(mCurrentScene, &QCheckBox::clicked, this, [] { Track("FromCurrentScene"); });
    connect(mKeepExisting, &QCheckBox::clicked, this, [] { Track("KeepExisting"); });
    connect(mRestartElements, &QComboBox::activated, this, [] { Track("RestartElement"); });
    connect(mScheme, &QButtonGroup::idClicked, this,
            [](int tag) { Track(tag == KVParagraphNumbersDialog::kSchemeA2Tag ? "SchemeA2" : "Scheme1A"); });
    return page;
}

QWidget* KMParagraphNumbersDialog::MakeOptionsTab() {
    KVParagraphNumbersDialog& dialog = *mDialog;
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    mLeft = new QCheckBox(QStringLiteral("&Left"), page);
    mLeft->setChecked(dialog.showLeft);
    // The steppers write into the logic's positions directly, so ReadControls takes only the two
    // check boxes of this tab.
    mLeftStepper = new KMMarginsStepper(dialog.leftPosition, page);
    form->addRow(mLeft, mLeftStepper);
    mRight = new QCheckBox(QStringLiteral("&Right"), page);
    mRight->setChecked(dialog.showRight);
    mRightStepper = new KMMarginsStepper(dialog.rightPosition, page);
    form->addRow(mRight, mRightStepper);
    mFontLabel = new QLabel(QString::fromStdString(dialog.DescribeFont()), page);
    auto* font = new QPushButton(QStringLiteral("&Font..."), page);
    form->addRow(mFontLabel, font);
    connect(mLeft, &QCheckBox::clicked, this, [] { Track("DrawOnLeft"); });
    connect(mRight, &QCheckBox::clicked, this, [] { Track("DrawOnRight"); });
    connect(font, &QPushButton::clicked, this, [this] { ShowFontSetting(); });
    return page;
}

// Any tag other than kSchemeA2Tag gives the 1A button, so one button is checked from the start
// even for an unknown stored tag.
QRadioButton& KMParagraphNumbersDialog::GetSchemeButton(int tag) const {
    return tag == KVParagraphNumbersDialog::kSchemeA2Tag ? *mSchemeA2 : *mScheme1A;
}

// While restart is off the list is kept empty, which ReadControls turns into an empty element
// name.
void KMParagraphNumbersDialog::RebuildRestartPopUp() {
    if (mDialog->restart)
        Fill(*mRestartElements, mDialog->GetRestartElementNames());
    else
        mRestartElements->clear();
}

// Takes the states from the logic, so a handler must store its change there before calling this.
void KMParagraphNumbersDialog::EnableControls() {
    const KVParagraphNumbersDialog::Enabled enabled = mDialog->GetEnabled();
    mElements->setEnabled(enabled.elements);
    mRestartElements->setEnabled(enabled.restartElements);
    // The list type is spelled out because the fields are of different widget classes, from which
    // no common type can be deduced.
    for (QWidget* field :
         std::initializer_list<QWidget*>{mStartingNumber, mCurrentScene, mKeepExisting, mRestart})
        field->setEnabled(enabled.numberingFields);
    // Neither box on: the scheme keeps the state it had.
    if (mDialog->renumber || mDialog->remove) {
        // With remove on and renumber off, both scheme buttons are disabled whatever
        // enabled.scheme says.
        mScheme1A->setEnabled(enabled.scheme && mDialog->renumber);
        mSchemeA2->setEnabled(enabled.scheme && mDialog->renumber);
    }
}

// Copies what the handlers have not stored for good. The renumber and remove states are left out,
// since SetRenumber and SetRemove received them at each click.
void KMParagraphNumbersDialog::ReadControls() {
    KVParagraphNumbersDialog& dialog = *mDialog;
    dialog.elementIndex = mElements->currentIndex();
    dialog.startingNumber = mStartingNumber->text().toStdString();
    dialog.fromCurrentScene = mCurrentScene->isChecked();
    dialog.keepExisting = mKeepExisting->isChecked();
    dialog.restart = mRestart->isChecked();
    // The element is passed on by name and not by row; no current row gives an empty name.
    dialog.restartElementName =
        mRestartElements->currentIndex() < 0 ? std::string() : mRestartElements->currentText().toStdString();
    dialog.schemeTag = mScheme->checkedId();
    dialog.showLeft = mLeft->isChecked();
    dialog.showRight = mRight->isChecked();
}

void KMParagraphNumbersDialog::ShowFontSetting() {
    // The data source gets this local's address, so it is declared first and outlives both the
    // source and the font dialog.
    KVFontDesc font(mDialog->GetFont());
    auto source = std::make_shared<KVFontDialogDataSource>(&mDocument, KVFontDialogIDs::kSceneNumbers, &font,
                                                           nullptr, nullptr);
    KMFontDialog fonts(source, this);
    fonts.DoFontDialog();
    Track("SetFont");
    // The description is asked for again after the font dialog closes, so the label follows what
    // the logic now holds.
    mFontLabel->setText(QString::fromStdString(mDialog->DescribeFont()));
}

// The controls are read first because the logic's Confirm works from those values. The window is
// hidden before that work starts, and the document is redrawn after it. The flag is set early so
// that a reject arriving meanwhile cannot cancel a confirmed dialog.
void KMParagraphNumbersDialog::Confirm() {
    ReadControls();
    mFinished = true;
    hide();
    mDialog->Confirm();
    mDocument.InvalidateWindow();
    done(1);
}

void KMParagraphNumbersDialog::Cancel() {
    mFinished = true;
    mDialog->Cancel();
    // Ends with done and not reject; the result is 0, against 1 for OK.
    done(0);
}

void KMParagraphNumbersDialog::reject() {
    // Escape and the window's close button cancel too.
    if (!mFinished) mDialog->Cancel();
    mFinished = true;
    QDialog::reject();
}

void KMParagraphNumbersDialog::Run(KVFolioDocument& document, QWidget* parent) {
    // The cast gives null for a document that is not a script, and the same alert covers a script
    // that cannot be numbered.
    auto* script = dynamic_cast<KVSPDocument*>(&document);
    if (!script || !KVParagraphNumbersDialog::CanRun(*script)) {
        KVDialogUtils::Alert(kCannotNumber);
        return;
    }
    // A failure in the numbering must not leave the menu action: the writer is told instead.
    try {
        // Built inside the try block, so a failure while filling the tabs is reported too. The
        // dialog is destroyed before the alert appears.
        KMParagraphNumbersDialog dialog(*script, parent);
        dialog.exec();
    } catch (const std::exception& failure) {
        KVDialogUtils::Alert(failure.what());
    }
}
