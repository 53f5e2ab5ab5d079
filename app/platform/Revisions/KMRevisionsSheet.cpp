/*
 * Runs the revisions dialog on a working copy, the KVRevisionsDialog in mDialog, and hands that
 * copy to the script only in AcceptChanges. BuildControls makes and wires the widgets, then
 * Initialize fills them. From then on a change of row in the list goes through UpdateEditor, from
 * the set to the controls, and an edit goes back through ChangeRevision, from the controls to the
 * set. Both use mFilling, which keeps the first from setting off the second. The row picked in the
 * list and the active set are separate: Previous and Next move only the active one.
 */
#include "app/platform/Revisions/KMRevisionsSheet.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

#include "dialogs/Revisions/KVRevisionsDialog.h"
#include "platform/Graphics/KMColor.h"
#include "platform/UI/KMDialogButtons.h"
#include "script/Document/KVSPDocument.h"
#include "script/Revisions/KVRevisionObject.h"

namespace {

constexpr double kPointsPerInch = 72.0;
// Inches shown to a thousandth ("%1.3f"); a value typed as 7.75 must not come out as 557.99.
constexpr double kRoundingSlack = 1e-7;
constexpr int kSwatchSize = 14;

QCheckBox* CheckBox(const char* title, const char* name, QWidget* parent) {
    auto* check = new QCheckBox(QString::fromUtf8(title), parent);
    check->setObjectName(QString::fromUtf8(name));
    return check;
}

QIcon Swatch(const KVColor& color) {
    QPixmap pixmap(kSwatchSize, kSwatchSize);
    pixmap.fill(KMColor::ToQColor(color));
    return QIcon(pixmap);
}

}  // namespace

// GetText() is dereferenced at once, so the document must already have its text. BuildControls has
// to come before Initialize, which writes through widget pointers that are null until then.
KMRevisionsSheet::KMRevisionsSheet(KVSPDocument& document, QWidget* parent)
    : QDialog(parent),
      mDocument(document),
      mDialog(std::make_unique<KVRevisionsDialog>(*document.GetText())) {
    setObjectName(QStringLiteral("RevisionsDialog"));
    setWindowTitle(QStringLiteral("Revisions"));
    BuildControls();
    Initialize();
}

// Defaulted here because the header only declares KVRevisionsDialog, and the unique_ptr needs the
// full type to delete it.
KMRevisionsSheet::~KMRevisionsSheet() = default;

KMRevisionsSheet* KMRevisionsSheet::Open(KVSPDocument& document, QWidget* parent) {
    auto* sheet = new KMRevisionsSheet(document, parent);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    // Without a parent there is no window to block, so the dialog blocks the whole application
    // instead.
    sheet->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    sheet->show();
    return sheet;
}

// The field's range of 0 to 14 inches gives 0 to 1008 points, and one step of 0.125 is exactly 9.
// A typed 1.3 is 93.6 points and comes out as 93.
int KMRevisionsSheet::PointsFromInches(double inches) {
    return static_cast<int>(std::floor(inches * kPointsPerInch + kRoundingSlack));
}

double KMRevisionsSheet::InchesFromPoints(int points) {
    return points / kPointsPerInch;
}

// Ors together the bits of the ticked boxes: Bold and Strike give 0x1 | 0x800 = 0x801, no box
// gives 0. The mask starts from 0, so bits outside kStyleBits are never in it.
int KMRevisionsSheet::StyleMaskFromChecks(const bool (&checked)[kStyleCheckCount]) {
    int mask = 0;
    for (int check = 0; check < kStyleCheckCount; ++check)
        if (checked[check]) mask |= kStyleBits[check];
    return mask;
}

bool KMRevisionsSheet::IsStyleChecked(int mask, StyleCheck check) {
    return (mask & kStyleBits[check]) != 0;
}

void KMRevisionsSheet::BuildControls() {
    auto* layout = new QVBoxLayout(this);

    // The active set and the display of revisions.
    auto* activeRow = new QHBoxLayout;
    mActiveSet = new QLineEdit(this);
    mActiveSet->setObjectName(QStringLiteral("revisionSetField"));
    mActiveSet->setReadOnly(true);
    mPrevious = KMDialogButtons::MakeActionButton("Pre&vious", "previousSetButton", *this);
    mNext = KMDialogButtons::MakeActionButton("Ne&xt", "nextSetButton", *this);
    activeRow->addWidget(new QLabel(QStringLiteral("Active revision set:"), this));
    activeRow->addWidget(mActiveSet, 1);
    activeRow->addWidget(mPrevious);
    activeRow->addWidget(mNext);
    layout->addLayout(activeRow);

    mRevisionMode = CheckBox("Revision &Mode", "revisionModeCheck", this);
    mShowPageColor = CheckBox("Show &Page Color", "showPageColorCheck", this);
    layout->addWidget(mRevisionMode);
    layout->addWidget(mShowPageColor);

    auto* shownBox = new QGroupBox(QStringLiteral("Revisions shown"), this);
    auto* shownLayout = new QVBoxLayout(shownBox);
    mShown = new QButtonGroup(this);
    const char* shownTitles[] = {"Active Revision Set", "Last Revision", "All Revisions"};
    for (int row = 0; row < 3; ++row) {
        auto* radio = new QRadioButton(QString::fromUtf8(shownTitles[row]), shownBox);
        // The button id is the row, which must match kShownActive, kShownLast and kShownAll:
        // SetShownChoice looks buttons up by these values and AcceptChanges stores checkedId() as
        // the choice.
        mShown->addButton(radio, row);
        shownLayout->addWidget(radio);
    }
    mAllText = CheckBox("Show All Revision Text", "allRevisionTextCheck", shownBox);
    mAllMarks = CheckBox("Show All Revision Marks", "allRevisionMarkCheck", shownBox);
    shownLayout->addWidget(mAllText);
    shownLayout->addWidget(mAllMarks);
    layout->addWidget(shownBox);

    auto* markRow = new QFormLayout;
    mMarkLocation = new QDoubleSpinBox(this);
    mMarkLocation->setObjectName(QStringLiteral("rMarkLocationField"));
    // Three decimals are needed for the 0.125 step; Qt's default of two could not hold it.
    mMarkLocation->setDecimals(3);
    mMarkLocation->setRange(kMarkLocationMinimum, kMarkLocationMaximum);
    mMarkLocation->setSingleStep(kMarkLocationStep);
    mMarkLocation->setSuffix(QStringLiteral(" in"));
    markRow->addRow(QStringLiteral("Mark location:"), mMarkLocation);
    layout->addLayout(markRow);

    // The sets and the editor of the selected one.
    auto* setsRow = new QHBoxLayout;
    auto* listColumn = new QVBoxLayout;
    mSets = new QListWidget(this);
    mSets->setObjectName(QStringLiteral("revisionNumberTable"));
    listColumn->addWidget(mSets, 1);
    auto* listButtons = new QHBoxLayout;
    mNew = KMDialogButtons::MakeActionButton("&New", "newButton", *this);
    mDelete = KMDialogButtons::MakeActionButton("&Delete", "deleteButton", *this);
    listButtons->addWidget(mNew);
    listButtons->addWidget(mDelete);
    listColumn->addLayout(listButtons);
    setsRow->addLayout(listColumn, 1);

    auto* editor = new QFormLayout;
    mName = new QLineEdit(this);
    mName->setObjectName(QStringLiteral("editRevSetField"));
    mMark = new QLineEdit(this);
    mMark->setObjectName(QStringLiteral("revisionMarkField"));
    editor->addRow(QStringLiteral("Nam&e:"), mName);
    editor->addRow(QStringLiteral("M&ark:"), mMark);
    auto* pageStyleRow = new QHBoxLayout;
    mPageStyle = new QButtonGroup(this);
    auto* full = new QRadioButton(QStringLiteral("Full revision"), this);
    auto* partial = new QRadioButton(QStringLiteral("Revised pages"), this);
    // Id 0 means a full revision and 1 revised pages; UpdateEditor and ChangeRevision both count
    // on these numbers.
    mPageStyle->addButton(full, 0);
    mPageStyle->addButton(partial, 1);
    pageStyleRow->addWidget(full);
    pageStyleRow->addWidget(partial);
    editor->addRow(QStringLiteral("Pages:"), pageStyleRow);
    auto* styleRow = new QHBoxLayout;
    const char* styleTitles[kStyleCheckCount] = {"Bold", "Underline", "Word Underline", "Dotted Underline",
                                                 "Strike"};
    const char* styleNames[kStyleCheckCount] = {"boldCheck", "underlineCheck", "wordCheck", "dottedCheck",
                                                "strikeCheck"};
    for (int check = 0; check < kStyleCheckCount; ++check) {
        mStyleChecks[check] = CheckBox(styleTitles[check], styleNames[check], this);
        styleRow->addWidget(mStyleChecks[check]);
    }
    editor->addRow(QStringLiteral("Revised text:"), styleRow);
    mPageColor = new QComboBox(this);
    mPageColor->setObjectName(QStringLiteral("revisionPageColorPopUpButton"));
    // Items are added in page colour order, so the combo box index can be passed straight to
    // GetPageColorForIndex and set from GetPageColorIndex. Entry 0 has a title but no swatch.
    for (int index = 0; index < KVRevisionsDialog::kPageColorCount; ++index) {
        const QString title = QString::fromStdString(KVRevisionsDialog::GetPageColorName(index));
        if (index == 0)
            mPageColor->addItem(title);
        else
            mPageColor->addItem(Swatch(KVRevisionsDialog::GetPageColorForIndex(index)), title);
    }
    editor->addRow(QStringLiteral("Page color:"), mPageColor);
    mColorButton = KMDialogButtons::MakeActionButton("", "colorPicker", *this);
    editor->addRow(QStringLiteral("Color:"), mColorButton);
    setsRow->addLayout(editor, 2);
    layout->addLayout(setsRow);

    auto* buttons = new QDialogButtonBox(this);
    mOK = buttons->addButton(QDialogButtonBox::Ok);
    mCancel = buttons->addButton(QDialogButtonBox::Cancel);
    layout->addWidget(buttons);

    connect(mNext, &QPushButton::clicked, this, [this] {
        if (mDialog->GotoNextRevision()) UpdateActiveRevision();
    });
    connect(mPrevious, &QPushButton::clicked, this, [this] {
        if (mDialog->GotoPreviousRevision()) UpdateActiveRevision();
    });
    connect(mShown, &QButtonGroup::idClicked, this, [this](int row) { SetShownChoice(row); });
    connect(mSets, &QListWidget::currentRowChanged, this, [this](int) { UpdateEditor(); });
    connect(mName, &QLineEdit::textEdited, this, [this](const QString&) { ChangeRevision(); });
    connect(mMark, &QLineEdit::textEdited, this, [this](const QString&) { ChangeRevision(); });
    connect(mPageStyle, &QButtonGroup::idClicked, this, [this](int) { ChangeRevision(); });
    // toggled and currentIndexChanged also fire when code sets the control, unlike textEdited and
    // idClicked, which answer only to the user. These two are why ChangeRevision has to check
    // mFilling.
    for (QCheckBox* check : mStyleChecks)
        connect(check, &QCheckBox::toggled, this, [this] { ChangeRevision(); });
    connect(mPageColor, &QComboBox::currentIndexChanged, this, [this](int) { ChangeRevision(); });
    connect(mColorButton, &QPushButton::clicked, this, [this] {
        auto* picker = new QColorDialog(KMColor::ToQColor(mColor), this);
        picker->setAttribute(Qt::WA_DeleteOnClose);
        connect(picker, &QColorDialog::colorSelected, this,
                [this](const QColor& color) { ChooseRevisionColor(KMColor::FromQColor(color)); });
        // open() returns at once, so the colour arrives later through colorSelected, which is sent
        // only when the user confirms. ChooseRevisionColor then looks up the selected row afresh.
        picker->open();
    });
    connect(mNew, &QPushButton::clicked, this, [this] { AddRevision(); });
    connect(mDelete, &QPushButton::clicked, this, [this] { DeleteSelectedRevision(); });
    connect(mOK, &QPushButton::clicked, this, [this] {
        // The controls are read before accept() closes the dialog, since a dialog made by Open is
        // deleted once closed.
        AcceptChanges();
        accept();
    });
    connect(mCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void KMRevisionsSheet::Initialize() {
    SetShownChoice(mDialog->GetRevisionsShown());
    // Must follow SetShownChoice, which has just ticked both boxes for "All Revisions"; the stored
    // settings now replace that default. For the other choices the boxes stay off.
    if (mDialog->GetRevisionsShown() == kShownAll) {
        mAllText->setChecked(mDialog->GetShowAllSets());
        mAllMarks->setChecked(mDialog->GetShowAllMarks());
    }
    mMarkLocation->setValue(InchesFromPoints(mDialog->GetMarkLocation()));
    mRevisionMode->setChecked(mDialog->GetRevisionMode());
    mShowPageColor->setChecked(mDialog->GetShowPageColor());
    RegenerateList();
    UpdateActiveRevision();
    // Called directly because adding items to the list selects none of them; with no row selected
    // this blanks and disables the editor.
    UpdateEditor();
}

// With all revisions shown the two show-all boxes are offered (and start on when chosen); with
// the active set or the last revision they are off and disabled.
void KMRevisionsSheet::SetShownChoice(int shown) {
    // Any unknown value falls back to the active set, so a stored 7 is treated as 0.
    if (shown != kShownLast && shown != kShownAll) shown = kShownActive;
    // setChecked does not send idClicked, so this does not call the method again.
    if (QAbstractButton* radio = mShown->button(shown)) radio->setChecked(true);
    const bool all = shown == kShownAll;
    mAllText->setChecked(all);
    mAllMarks->setChecked(all);
    mAllText->setEnabled(all);
    mAllMarks->setEnabled(all);
}

// Row n must stand for revision n, because the selected row is used as the index for GetRevisionAt
// and DeleteRevision. Clearing the list loses the selection, so callers that want a row selected
// set it afterwards.
void KMRevisionsSheet::RegenerateList() {
    const bool filling = mFilling;
    mFilling = true;
    mSets->clear();
    for (const KVRevisionObject& set : mDialog->GetRevisions())
        mSets->addItem(QString::fromStdString(set.GetName()));
    mFilling = filling;
    mSets->setFocus();
}

void KMRevisionsSheet::UpdateActiveRevision() {
    mActiveSet->setText(QString::fromStdString(mDialog->GetActiveRevisionName()));
    const int active = mDialog->GetActiveIndex();
    // Indexes start at 0: with three sets and the last one active, 2 + 1 < 3 is false and Next is
    // disabled.
    mNext->setEnabled(active + 1 < mDialog->GetRevisionCount());
    mPrevious->setEnabled(active > 0);
}

// Gives -1 when no usable row is selected. The upper check matters after DeleteRevision, when the
// list still has one row more than the working copy until it is rebuilt.
int KMRevisionsSheet::SelectedRow() const {
    const int row = mSets->currentRow();
    return row >= 0 && row < mDialog->GetRevisionCount() ? row : -1;
}

void KMRevisionsSheet::UpdateEditor() {
    // Without this flag, going from an underlined set (0x4) to a bold one (0x1) would spoil the
    // second: ticking Bold would call ChangeRevision while Underline is still ticked, write 0x5
    // into the set, and the next pass of the loop would read that back and leave Underline on.
    mFilling = true;
    const KVRevisionObject* set = SelectedRow() >= 0 ? mDialog->GetRevisionAt(SelectedRow()) : nullptr;
    mName->setText(set ? QString::fromStdString(set->GetName()) : QString());
    mMark->setText(set ? QString::fromStdString(set->GetMark()) : QString());
    // With no set selected the choice rests on "Revised pages", though disabled.
    mPageStyle->button(set && set->GetFullRevision() ? 0 : 1)->setChecked(true);
    for (int check = 0; check < kStyleCheckCount; ++check)
        mStyleChecks[check]->setChecked(set &&
                                        IsStyleChecked(set->GetStyle(), static_cast<StyleCheck>(check)));
    mPageColor->setCurrentIndex(set ? KVRevisionsDialog::GetPageColorIndex(set->GetPageColor()) : 0);
    mColor = set ? set->GetColor() : KVColor::Black;
    ShowColor();
    const bool editable = set != nullptr;
    for (QWidget* control : std::initializer_list<QWidget*>{mName, mMark, mPageColor, mColorButton})
        control->setEnabled(editable);
    for (QAbstractButton* button : mPageStyle->buttons()) button->setEnabled(editable);
    for (QCheckBox* check : mStyleChecks) check->setEnabled(editable);
    mDelete->setEnabled(editable);
    mFilling = false;
}

void KMRevisionsSheet::ShowColor() {
    mColorButton->setIcon(Swatch(mColor));
}

void KMRevisionsSheet::ChooseRevisionColor(const KVColor& color) {
    if (SelectedRow() < 0) return;
    // mColor has to be set before ChangeRevision, which takes the set's colour from it and not
    // from the button.
    mColor = color;
    ShowColor();
    ChangeRevision();
}

// Writes every editor field into the selected set, whichever control changed, so all of them must
// already show that set's values.
void KMRevisionsSheet::ChangeRevision() {
    if (mFilling) return;
    const int row = SelectedRow();
    KVRevisionObject* set = row >= 0 ? mDialog->GetRevisionAt(row) : nullptr;
    if (!set) return;
    set->SetFullRevision(mPageStyle->checkedId() == 0);
    set->SetMark(mMark->text().toStdString());
    set->SetName(mName->text().toStdString());
    bool checked[kStyleCheckCount];
    for (int check = 0; check < kStyleCheckCount; ++check) checked[check] = mStyleChecks[check]->isChecked();
    set->SetStyle(StyleMaskFromChecks(checked));
    set->SetPageColor(KVRevisionsDialog::GetPageColorForIndex(mPageColor->currentIndex()));
    set->SetColor(mColor);
    // Only this row's text is changed. RegenerateList would drop the selection and move the focus
    // to the list, away from the name being typed.
    if (QListWidgetItem* item = mSets->item(row)) item->setText(mName->text());
    // The edited set may be the active one, whose name is shown at the top.
    UpdateActiveRevision();
}

void KMRevisionsSheet::AddRevision() {
    // -1 means that no set was added, so the list and selection stay as they are.
    if (mDialog->AddRevision() == -1) return;
    RegenerateList();
    // The new set is taken to be the last one. Selecting its row fills the editor through
    // currentRowChanged.
    mSets->setCurrentRow(mDialog->GetRevisionCount() - 1);
    mSets->scrollToBottom();
    // The count has grown, which can enable Next: with set 0 active, 0 + 1 < 1 was false and 0 + 1
    // < 2 is true.
    UpdateActiveRevision();
}

void KMRevisionsSheet::DeleteSelectedRevision() {
    const int row = SelectedRow();
    if (row < 0) return;
    // Any outcome other than kDeleted leaves the list, the selection and the editor untouched.
    if (mDialog->DeleteRevision(row) != KVRevisionsDialog::DeleteOutcome::kDeleted) return;
    RegenerateList();
    if (mDialog->GetRevisionCount() > 0) mSets->setCurrentRow(mDialog->GetRevisionCount() - 1);
    UpdateActiveRevision();
    // Also covers the case where no sets are left: no row gets selected, and the editor and Delete
    // are disabled.
    UpdateEditor();
}

// The set edits are in the working copy already, so only the controls outside the editor are
// gathered here. They must be stored before mDialog->AcceptChanges() passes the copy on. The
// document is marked modified even if nothing was changed.
void KMRevisionsSheet::AcceptChanges() {
    mDialog->SetMarkLocation(PointsFromInches(mMarkLocation->value()));
    mDialog->SetRevisionMode(mRevisionMode->isChecked());
    mDialog->SetShowPageColor(mShowPageColor->isChecked());
    mDialog->SetShowAllSets(mAllText->isChecked());
    mDialog->SetShowAllMarks(mAllMarks->isChecked());
    // checkedId() is -1 when no radio button is checked, which is stored as the active set.
    mDialog->SetRevisionsShown(mShown->checkedId() < 0 ? kShownActive : mShown->checkedId());
    mDialog->AcceptChanges();
    mDocument.SetModified(true);
    mDocument.InvalidateWindow();
}
