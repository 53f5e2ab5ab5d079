/*
 * Runs a modal font dialog over a KVFontDialogDataSource, whose items are the rows of the table on
 * the left. Selecting an editable row loads its font into the controls; each change is then read
 * back as a whole, stored in that row's item and drawn in the sample. A flag holds this write-back
 * off while a row is being loaded, so half-filled controls are never stored. The items hold the
 * pending edits, and the source applies them only after the dialog is accepted. The same dialog
 * serves callers with their own source and, through a registered runner, the front document.
 */
#include "app/platform/Dialogs/KMFontDialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <utility>

#include "Common/Fonts/KVAppFonts.h"
#include "Common/Strings/KVString.h"
#include "Common/Strings/KVStringIDs.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/UI/KVDialogUtils.h"
#include "FolioText/Display/KVFolioDocument.h"
#include "FolioText/Display/KVTextDisplay.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/Windows/KVDisplayMgr.h"
#include "app/platform/Colors/KMColorPicker.h"
#include "app/platform/Menus/KMFontMenu.h"
#include "app/platform/Views/KMFolioTextEditView.h"
#include "app/platform/Views/KMQtFolioTextEdit.h"
#include "dialogs/Font/KVFontDialogDataSource.h"
#include "platform/Graphics/KMColor.h"
#include "platform/UI/KMCommonDialogFactory.h"

namespace {

using Controls = KVFontDialogControls;
using ControlID = KVFontDialogControlID;
namespace IDs = KVFontDialogIDs;

// In the order of mButtons; GetControl relies on the same order when it maps Bold to index 0 and
// Strikeout to index 3.
constexpr const char* kButtonTitles[] = {"Bold", "Italic", "Underline", "Strikeout"};
constexpr int kSizes[] = {8, 9, 10, 11, 12, 13, 14, 16, 18, 20, 24, 28, 36, 48, 72};

// Mixed leaves the switch and becomes Qt's partially checked state; FromCheckState is the exact
// inverse.
Qt::CheckState ToCheckState(Controls::ButtonState state) {
    switch (state) {
        case Controls::ButtonState::kOn:
            return Qt::Checked;
        case Controls::ButtonState::kOff:
            return Qt::Unchecked;
        case Controls::ButtonState::kMixed:
            break;
    }
    return Qt::PartiallyChecked;
}

Controls::ButtonState FromCheckState(Qt::CheckState state) {
    switch (state) {
        case Qt::Checked:
            return Controls::ButtonState::kOn;
        case Qt::Unchecked:
            return Controls::ButtonState::kOff;
        case Qt::PartiallyChecked:
            break;
    }
    return Controls::ButtonState::kMixed;
}

// The colour is written as #rrggbb, so pure red becomes "#ff0000" and any transparency is not
// shown.
void PaintWell(QPushButton& well, const KVColor& color) {
    well.setStyleSheet(
        QStringLiteral("background-color: %1; border: 1px solid gray;").arg(KMColor::ToQColor(color).name()));
}

}  // namespace

// The controls and the table must exist before a row can be shown. The source's own identifier
// names the row to open with.
KMFontDialog::KMFontDialog(std::shared_ptr<KVFontDialogDataSource> source, QWidget* parent)
    : QDialog(parent), mSource(std::move(source)) {
    setWindowTitle(QStringLiteral("Font"));
    setModal(true);
    BuildWindow();
    FillTable();
    const int first = mSource->IndexForIdentifier(mSource->GetIdentifier());
    if (first < mSource->GetItemCount()) SelectRow(first);
    // SelectRow refuses headers and inactive rows, so the wanted row may not have been taken. The
    // loop then tries the rows from the top and stops at the first editable one; if there is none,
    // no item is selected and edits go nowhere.
    if (!GetSelectedItem()) {
        for (int i = 0; i < mSource->GetItemCount() && !GetSelectedItem(); ++i) SelectRow(i);
    }
}

KMFontDialog::~KMFontDialog() {
    // The colour panel belongs to the process and its callback holds this dialog's pointer, so the
    // target is dropped before the dialog goes. The panel is hidden only if it is parented here.
    // This also covers a dialog destroyed without passing through done.
    KMColorPicker::DropTarget(this);
    if (QWidget* panel = KMColorPicker::GetPanel(); panel && panel->parentWidget() == this)
        KMColorPicker::HidePanel();
}

// The screenplay family can be chosen even where it is not installed: it is then put at the top.
// If it is installed, it keeps its normal place.
std::vector<std::string> KMFontDialog::ListedFamilies() {
    std::vector<std::string> families = KMFontMenu::InstalledFamilies();
    if (std::find(families.begin(), families.end(), KVAppFonts::kScreenplayFamily) == families.end())
        families.insert(families.begin(), KVAppFonts::kScreenplayFamily);
    return families;
}

// Creates, lays out and connects the controls. The pop-ups are filled before their signals are
// connected, so no write-back is attempted before a row exists.
void KMFontDialog::BuildWindow() {
    mTable = new QListWidget(this);
    mTable->setSelectionMode(QAbstractItemView::SingleSelection);
    mTable->setMinimumWidth(200);

    mFontLabel = new QLabel(QStringLiteral("Font:"), this);
    mFontPopup = new QComboBox(this);
    for (const std::string& family : ListedFamilies()) mFontPopup->addItem(QString::fromStdString(family));
    mSizeLabel = new QLabel(QStringLiteral("Size:"), this);
    mSizeBox = new QComboBox(this);
    mSizeBox->setEditable(true);
    for (const int size : kSizes) mSizeBox->addItem(QString::number(size));
    // Lets the whole size list open without scrolling; Qt shows ten rows by default and there are
    // fifteen sizes.
    mSizeBox->setMaxVisibleItems(static_cast<int>(std::size(kSizes)));
    // Only keeps the entry numeric. Whether a size is acceptable is decided later, in Confirm.
    mSizeBox->lineEdit()->setValidator(new QIntValidator(-999, 9999, mSizeBox));
    mColorLabel = new QLabel(QStringLiteral("Text Color:"), this);
    mColorWell = new QPushButton(this);
    mColorWell->setFixedSize(44, 22);
    mHighlightLabel = new QLabel(QStringLiteral("Highlight:"), this);
    mHighlightWell = new QPushButton(this);
    mHighlightWell->setFixedSize(44, 22);
    auto* styleLabel = new QLabel(QStringLiteral("Style:"), this);
    auto* buttonsRow = new QHBoxLayout;
    for (std::size_t i = 0; i < mButtons.size(); ++i) {
        mButtons[i] = new QCheckBox(QString::fromUtf8(kButtonTitles[i]), this);
        // The third state is needed to show a style that only part of the text has.
        mButtons[i]->setTristate(true);
        buttonsRow->addWidget(mButtons[i]);
    }
    auto* capsLabel = new QLabel(QStringLiteral("Capitalization:"), this);
    mCapsPopup = new QComboBox(this);
    for (const char* title : Controls::kCapitalizationTitles) mCapsPopup->addItem(QString::fromUtf8(title));

    // The sample is a text of its own, shown only: no undo, no caret, no keyboard.
    mSampleText = std::make_shared<KVFolioText>();
    // Set once here; afterwards UpdateSample changes only the font of this text.
    mSampleText->SetText(KVString(KVStrings::Core::kFontSample.GetString()), KVRangeSpec(0));
    mSampleText->SetReadOnly(true);
    mSampleText->SetHideCaret(true);
    mSample = new KMFolioTextEditView(this, mSampleText);
    mSample->setObjectName(QStringLiteral("FontSample"));
    mSample->SetFollowsTheme(false);
    mSample->SetEnableFocusRing(false);
    mSample->SetPostsFocusNotifications(false);
    mSample->setFocusPolicy(Qt::NoFocus);
    mSample->setMinimumSize(420, 70);

    auto* grid = new QGridLayout;
    grid->addWidget(mFontLabel, 0, 0);
    grid->addWidget(mFontPopup, 0, 1, 1, 3);
    grid->addWidget(mSizeLabel, 1, 0);
    grid->addWidget(mSizeBox, 1, 1);
    grid->addWidget(mColorLabel, 2, 0);
    grid->addWidget(mColorWell, 2, 1);
    grid->addWidget(mHighlightLabel, 2, 2);
    grid->addWidget(mHighlightWell, 2, 3);
    grid->addWidget(styleLabel, 3, 0);
    grid->addLayout(buttonsRow, 3, 1, 1, 3);
    grid->addWidget(capsLabel, 4, 0);
    grid->addWidget(mCapsPopup, 4, 1, 1, 3);
    auto* right = new QVBoxLayout;
    right->addLayout(grid);
    right->addWidget(mSample, 1);

    auto* buttons = new QDialogButtonBox(this);
    mCancel = buttons->addButton(QDialogButtonBox::Cancel);
    mOk = buttons->addButton(QDialogButtonBox::Ok);
    mOk->setDefault(true);

    auto* columns = new QHBoxLayout;
    columns->addWidget(mTable);
    columns->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(buttons);

    connect(mTable, &QListWidget::currentRowChanged, this, [this](int row) {
        // The row already shown is skipped, because loading it again would do nothing but refill
        // the controls.
        if (row < 0 || row == mShownRow) return;
        SelectRow(row);
    });
    // These signals also fire when ShowItem sets the controls; UpdateFromControls ignores them
    // while mShowing is set.
    connect(mFontPopup, &QComboBox::currentIndexChanged, this, [this] { UpdateFromControls(); });
    connect(mSizeBox, &QComboBox::currentTextChanged, this, [this] { UpdateFromControls(); });
    connect(mCapsPopup, &QComboBox::currentIndexChanged, this, [this] { UpdateFromControls(); });
    for (QCheckBox* button : mButtons) {
        // A click on a mixed button turns it on, not back to mixed.
        connect(button, &QCheckBox::clicked, this, [this, button] {
            // Qt steps a tristate box from off to mixed to on, so a click on an off box lands on
            // mixed and is moved on to checked here. Mixed can thus be shown but not chosen. The
            // clicked signal does not fire for setCheckState, so this does not repeat.
            if (button->checkState() == Qt::PartiallyChecked) button->setCheckState(Qt::Checked);
            UpdateFromControls();
        });
    }
    connect(mColorWell, &QPushButton::clicked, this, [this] { ChooseColor(false); });
    connect(mHighlightWell, &QPushButton::clicked, this, [this] { ChooseColor(true); });
    connect(mOk, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(mCancel, &QPushButton::clicked, this, [this] { reject(); });
}

// Adds one list row for each source item, in the same order. SelectRow and GetSelectedItem depend
// on this, as they use the list row directly as the item index.
void KMFontDialog::FillTable() {
    const QFont base = font();
    for (int i = 0; i < mSource->GetItemCount(); ++i) {
        const KVFontDialogItem& row = mSource->GetItem(i);
        auto* item = new QListWidgetItem(QString::fromStdString(row.GetName()), mTable);
        QFont rowFont = base;
        switch (row.GetType()) {
            case KVFontDialogItemType::kInactive:
                item->setFlags(Qt::NoItemFlags);
                break;
            case KVFontDialogItemType::kHeader:
                item->setFlags(Qt::NoItemFlags);
                rowFont.setBold(true);
                item->setBackground(palette().color(QPalette::AlternateBase));
                // A row without flags counts as disabled and would be drawn greyed; the explicit
                // text colour keeps headers readable and distinct from inactive rows.
                item->setForeground(palette().color(QPalette::Text));
                break;
            case KVFontDialogItemType::kEditable:
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                break;
        }
        item->setFont(rowFont);
    }
}

// Returns a pointer into the source, so edits made through it change the source's item. Null means
// that no editable row has been shown yet.
KVFontDialogItem* KMFontDialog::GetSelectedItem() const {
    if (mShownRow < 0 || mShownRow >= mSource->GetItemCount()) return nullptr;
    return &mSource->GetItem(mShownRow);
}

void KMFontDialog::SelectRow(int index) {
    if (index < 0 || index >= mSource->GetItemCount()) return;
    KVFontDialogItem& row = mSource->GetItem(index);
    if (row.GetType() != KVFontDialogItemType::kEditable) {
        // Headers and greyed rows keep the previous row shown.
        const QSignalBlocker block(mTable);
        // Moves the highlight back to the row whose values the controls still show. With no row
        // shown yet, -1 clears it.
        mTable->setCurrentRow(mShownRow);
        return;
    }
    // Set before ShowItem, which ends by writing the controls to the item at mShownRow; with the
    // old index, the new row's font would be stored in the old row.
    mShownRow = index;
    {
        const QSignalBlocker block(mTable);
        mTable->setCurrentRow(index);
    }
    ShowItem(row);
}

void KMFontDialog::ShowItem(KVFontDialogItem& item) {
    // Each setter below may fire a signal, and the colour setters call UpdateFromControls
    // themselves. Without this flag, the first of them would store a mix of the new row's values
    // and the previous row's.
    mShowing = true;
    const KVFontDesc desc = item.GetFontDesc();
    const Controls controls = Controls::Show(desc);
    const QString family = QString::fromStdString(controls.fontName);
    int familyIndex = mFontPopup->findText(family);
    // A font that the document uses but the pop-up does not list is added, so showing the row does
    // not change its font.
    if (familyIndex < 0 && !family.isEmpty()) {
        mFontPopup->addItem(family);
        familyIndex = mFontPopup->count() - 1;
    }
    // An undetermined family shows as no selection and an undetermined size as an empty box, and
    // ReadControls reads them back accordingly.
    mFontPopup->setCurrentIndex(desc.IsFontValid() ? familyIndex : -1);
    mSizeBox->setEditText(desc.IsSizeValid() ? QString::number(controls.size) : QString());
    SetTextColor(controls.textColor);
    SetHighlightColor(controls.backgroundColor);
    for (std::size_t i = 0; i < mButtons.size(); ++i)
        mButtons[i]->setCheckState(ToCheckState(controls.buttons[i]));
    // "Mixed" is shown as an item of its own while the capitalisation is not uniform.
    const int mixedIndex = mCapsPopup->findText(QString::fromUtf8(Controls::kMixedTitle));
    // "Mixed" is appended at the end so the other rows keep their positions, which equal the
    // Capitalization values they are cast to. It is removed again for a uniform row, so the user
    // cannot choose it there.
    if (controls.capitalization == Controls::Capitalization::kMixed) {
        if (mixedIndex < 0) mCapsPopup->addItem(QString::fromUtf8(Controls::kMixedTitle));
        mCapsPopup->setCurrentIndex(mCapsPopup->count() - 1);
    } else {
        if (mixedIndex >= 0) mCapsPopup->removeItem(mixedIndex);
        mCapsPopup->setCurrentIndex(static_cast<int>(controls.capitalization));
    }
    // Walks the control IDs from 0 and treats kCapitalizationPopup as the last one; an ID added
    // after it would not be enabled or disabled here.
    for (int id = 0; id <= static_cast<int>(ControlID::kCapitalizationPopup); ++id) {
        const auto control = static_cast<ControlID>(id);
        GetControl(control).setEnabled(item.IsControlEnabled(control));
    }
    mShowing = false;
    // One write-back with all controls filled, which also draws the sample for the new row.
    UpdateFromControls();
}

QWidget& KMFontDialog::GetControl(KVFontDialogControlID control) const {
    switch (control) {
        case ControlID::kFontLabel:
            return *mFontLabel;
        case ControlID::kFontPopup:
            return *mFontPopup;
        case ControlID::kSizeLabel:
            return *mSizeLabel;
        case ControlID::kSizeCombo:
            return *mSizeBox;
        case ControlID::kTextColorLabel:
            return *mColorLabel;
        case ControlID::kTextColorWell:
            return *mColorWell;
        case ControlID::kHighlightLabel:
            return *mHighlightLabel;
        case ControlID::kHighlightColorWell:
            return *mHighlightWell;
        case ControlID::kBoldButton:
            return *mButtons[0];
        case ControlID::kItalicButton:
            return *mButtons[1];
        case ControlID::kUnderlineButton:
            return *mButtons[2];
        case ControlID::kStrikeoutButton:
            return *mButtons[3];
        case ControlID::kCapitalizationPopup:
            break;
    }
    return *mCapsPopup;
}

// Takes a snapshot of the controls. With no family selected, the name keeps its default, and an
// empty size box reads as 0.
KVFontDialogControls KMFontDialog::ReadControls() const {
    Controls controls;
    if (mFontPopup->currentIndex() >= 0) controls.fontName = mFontPopup->currentText().toStdString();
    controls.size = mSizeBox->currentText().trimmed().toInt();
    controls.textColor = mTextColor;
    controls.backgroundColor = mHighlightColor;
    for (std::size_t i = 0; i < mButtons.size(); ++i)
        controls.buttons[i] = FromCheckState(mButtons[i]->checkState());
    const QString caps = mCapsPopup->currentText();
    // "Mixed" is recognised by its title, since its row number is not a Capitalization value. No
    // selection, index -1, is read as the first entry.
    controls.capitalization =
        caps == QString::fromUtf8(Controls::kMixedTitle)
            ? Controls::Capitalization::kMixed
            : static_cast<Controls::Capitalization>(std::max(0, mCapsPopup->currentIndex()));
    return controls;
}

// Builds the description from the controls together with the item's edited description and the
// size it was read with. MakeDesc may hand back a corrected size in snapped.
void KMFontDialog::UpdateFromControls() {
    if (mShowing) return;
    KVFontDialogItem* item = GetSelectedItem();
    if (!item) return;
    std::optional<int> snapped;
    const KVFontDesc desc =
        ReadControls().MakeDesc(item->GetEditedDesc(), item->ReadFontDesc().GetSize(), &snapped);
    if (snapped) {
        // Writing the corrected size would emit currentTextChanged and enter this method again
        // before the item has been stored.
        const QSignalBlocker block(mSizeBox);
        mSizeBox->setEditText(QString::number(*snapped));
    }
    item->SetFontDesc(desc);
    UpdateSample(desc);
}

void KMFontDialog::UpdateSample(const KVFontDesc& desc) {
    // Every field of the sample is given, so it shows this row alone: what the row leaves open
    // takes the default, and a style bit outside the valid mask is mixed, shown off.
    KVFontDesc shown;
    shown.SetName(desc.IsFontValid() ? desc.GetName() : shown.GetName());
    // An unknown size, or one of zero or below, as while the box is empty, leaves the sample at
    // the default size.
    shown.SetSize(desc.IsSizeValid() && desc.GetSize() > 0 ? desc.GetSize() : shown.GetSize());
    // Keeps only the style bits that are known: style bits 0b11 with valid bits 0b01 give 0b01.
    // The next line then marks all bits as valid, so those left out are switched off and not left
    // as they were for the previous row.
    shown.SetStyle(desc.GetStyle() & desc.GetValidStyles());
    shown.SetValidStyles(KVFontDesc::kAllStylesMask);
    shown.SetTextColor(desc.IsTextColorValid() ? desc.GetTextColor() : KVColor::Black);
    shown.SetBackgroundColor(desc.IsBackgroundColorValid() ? desc.GetBackgroundColor() : KVColor::White);
    KMQtFolioTextEdit& edit = mSample->GetEdit();
    edit.AttachPaintSurface();
    mSampleText->SetSelection(KVRangeSpec(0), KVFolioText::CaretDisplay::kHidden);
    mSampleText->SuspendDrawing();
    // The default range is meant for the whole text, and no undo is recorded, since this is
    // display and not editing. Drawing is suspended around the change so that it is repainted
    // once.
    mSampleText->SetFontDesc(shown, KVDocumentRangeSpec(), KVFolioText::UndoRecording::kNone);
    mSampleText->ResumeDrawing(KVFolioText::RedrawMode::kYes);
    mSampleText->SetHideCaret(true);
    edit.Refresh();
    mSample->update();
}

// Stores the colour before the write-back, because ReadControls takes it from mTextColor and not
// from the well. SetHighlightColor works in the same way.
void KMFontDialog::SetTextColor(const KVColor& color) {
    mTextColor = color;
    PaintWell(*mColorWell, color);
    UpdateFromControls();
}

void KMFontDialog::SetHighlightColor(const KVColor& color) {
    mHighlightColor = color;
    PaintWell(*mHighlightWell, color);
    UpdateFromControls();
}

// The wells show the process's colour panel over this dialog; the colour the writer confirms
// there goes into the well it was opened for.
void KMFontDialog::ChooseColor(bool highlight) {
    // The flag is captured by value, so the colour goes to the well that was clicked. Using the
    // setters repaints the well and updates the item and the sample as well.
    KMColorPicker picker(this, [this, highlight](const KVColor& chosen) {
        if (highlight)
            SetHighlightColor(chosen);
        else
            SetTextColor(chosen);
    });
    const KVColor current = highlight ? mHighlightColor : mTextColor;
    picker.ShowPanel(&current);
}

// Both accept and reject end here, so the colour panel is closed and its callback released
// whichever way the dialog is left.
void KMFontDialog::done(int result) {
    KMColorPicker::HidePanel();
    KMColorPicker::DropTarget(this);
    QDialog::done(result);
}

// A size that is not accepted raises an alert and leaves the dialog open with the entries intact.
// An empty box is tested as 0.
void KMFontDialog::Confirm() {
    if (!Controls::IsSizeAccepted(mSizeBox->currentText().trimmed().toInt())) {
        KVDialogUtils::Alert(Controls::kSizeAlert, std::string());
        return;
    }
    accept();
}

// Apply runs after the dialog has closed, and only on acceptance; on Cancel the edits stay in the
// source's items and the caller gets false.
bool KMFontDialog::DoFontDialog() {
    if (exec() != QDialog::Accepted) return false;
    mSource->Apply();
    return true;
}

// Needs a current document or a focused text; with neither there is nothing to edit and it returns
// false without opening a window.
bool KMFontDialog::RunForFrontDocument() {
    KVDisplayMgr* displays = KVDisplayMgr::TryGetInstance();
    if (!displays) return false;
    KVFolioDocument* document = displays->GetCurrentDocument();
    KVTextDisplay* focused = displays->GetFocusedTextDisplay();
    if (!document && !focused) return false;
    KVTextDisplay* documentDisplay = displays->GetTextDisplayOfDocument(document);
    // A text other than the document's own (a card, a note) has only its selection to edit.
    auto* focusedText = focused ? dynamic_cast<KVFolioText*>(focused->GetTextInterface()) : nullptr;
    // The full choice, kSelectedText, is used when no other text has the focus, when there is no
    // document, or when the focused text is the document's own. A note focused over an open
    // document gets kSelectionOnly.
    const bool ownText = !focusedText || !document || focusedText == document->GetFolioText();
    auto source = std::make_shared<KVFontDialogDataSource>(
        document, ownText ? IDs::kSelectedText : IDs::kSelectionOnly, nullptr, focused, documentDisplay);
    KMFontDialog dialog(source);
    return dialog.DoFontDialog();
}

// Registers the runner with the common dialog factory, so code that asks the factory for a font
// dialog needs no knowledge of this class. It must run before the first such request.
void KMFontDialog::Install() {
    KMCommonDialogFactory::SetFontDialogRunner(&KMFontDialog::RunForFrontDocument);
}
