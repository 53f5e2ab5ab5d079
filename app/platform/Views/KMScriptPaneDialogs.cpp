/*
 * Builds the bookmarks window and the mores and continueds window, and ties each to a dialog
 * object that holds the edited data. The bookmarks window passes each rename and deletion to its
 * dialog at once, whereas the other window reads its controls in accept, apart from the font,
 * which ChooseFont stores as soon as it is confirmed. In both, accept calls Apply before the
 * window closes. DoModal runs a window for a dialog, and Install registers the factories that make
 * those dialogs.
 */
#include "app/platform/Views/KMScriptPaneDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include <utility>

#include "Common/Core/KVSeams.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Fonts/KVFontSpec.h"

// ---- Bookmarks -------------------------------------------------------------------------------

KMEditBookmarksWindow::KMEditBookmarksWindow(KVEditBookmarksDialog& dialog, QWidget* parent)
    : QDialog(parent), mDialog(dialog) {
    setWindowTitle(QString::fromLatin1(kTitle));
    auto* layout = new QVBoxLayout(this);
    mTitleField = new QLineEdit(this);
    layout->addWidget(mTitleField);
    auto* middle = new QHBoxLayout;
    mTable = new QListWidget(this);
    middle->addWidget(mTable, 1);
    auto* side = new QVBoxLayout;
    mGoto = new QPushButton(QStringLiteral("Go To"), this);
    mDelete = new QPushButton(QStringLiteral("Delete"), this);
    side->addWidget(mGoto);
    side->addWidget(mDelete);
    side->addStretch(1);
    middle->addLayout(side);
    layout->addLayout(middle);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    mOK = buttons->button(QDialogButtonBox::Ok);
    mCancel = buttons->button(QDialogButtonBox::Cancel);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(mGoto, &QPushButton::clicked, this, &KMEditBookmarksWindow::GotoBookmark);
    connect(mDelete, &QPushButton::clicked, this, &KMEditBookmarksWindow::DeleteBookmark);
    connect(mTable, &QListWidget::itemDoubleClicked, this, [this] { GotoBookmark(); });
    connect(mTable, &QListWidget::currentRowChanged, this, [this] { SelectionChanged(); });
    // textEdited fires for the user's typing only. With textChanged, filling the field in
    // SelectionChanged would count as a rename.
    connect(mTitleField, &QLineEdit::textEdited, this, &KMEditBookmarksWindow::TitleChanged);

    // Comes after the fields and buttons exist, because Reload sets their state. With bookmarks
    // the first row is selected; with none, -1 leaves no row selected and disables the buttons and
    // the field.
    Reload(mDialog.GetCount() > 0 ? 0 : -1);
    // SelectionChanged does not touch the table's own enabled state, so it is set here.
    if (mDialog.GetCount() == 0) mTable->setEnabled(false);
}

void KMEditBookmarksWindow::Reload(int selected) {
    // Clearing and filling the list can emit currentRowChanged for rows that are about to change.
    // The flag makes SelectionChanged ignore those signals until the list is complete.
    mReloading = true;
    mTable->clear();
    for (int index = 0; index < mDialog.GetCount(); ++index)
        mTable->addItem(QString::fromStdString(mDialog.GetBookmarkName(index)));
    // An index past the end becomes -1, which means no current row.
    mTable->setCurrentRow(selected < mDialog.GetCount() ? selected : -1);
    mReloading = false;
    // The signals were ignored during the refill, so the buttons and the field are brought up to
    // date once here.
    SelectionChanged();
}

void KMEditBookmarksWindow::SelectionChanged() {
    if (mReloading) return;
    const int row = mTable->currentRow();
    const bool selected = row >= 0;
    mGoto->setEnabled(selected);
    mDelete->setEnabled(selected);
    mTitleField->setEnabled(selected);
    mTitleField->setText(selected ? QString::fromStdString(mDialog.GetBookmarkName(row)) : QString());
}

void KMEditBookmarksWindow::TitleChanged(const QString& title) {
    const int row = mTable->currentRow();
    if (row < 0) return;
    mDialog.RenameBookmark(row, title.toStdString());
    // Only the row's text is changed. A Reload would set the field again through SelectionChanged
    // and disturb the cursor while the user is typing.
    if (QListWidgetItem* item = mTable->item(row)) item->setText(title);
}

void KMEditBookmarksWindow::GotoBookmark() {
    mDialog.GotoBookmark(mTable->currentRow());
}

void KMEditBookmarksWindow::DeleteBookmark() {
    const int row = mTable->currentRow();
    if (row < 0) return;
    mDialog.DeleteBookmark(row);
    // The selection stays at the same index, which now holds the following bookmark, or moves to
    // the new last row. Of three rows, deleting row 1 selects row 1 again and deleting row 2
    // selects row 1; deleting the only row gives -1, no selection.
    Reload(row < mDialog.GetCount() ? row : mDialog.GetCount() - 1);
}

void KMEditBookmarksWindow::accept() {
    // Cancel goes through reject, which is not overridden, so it closes the window without Apply.
    mDialog.Apply();
    QDialog::accept();
}

// ---- Mores and continueds --------------------------------------------------------------------

namespace {

// A seam the program's start-up fills (KVSeams).
constexpr char kMoreContinuedFontChooserSeam[] = "app.KMMoreContinuedWindow.FontChooser";
using FontChooserSlot = KVSeamSlot<KMMoreContinuedWindow::FontChooser, kMoreContinuedFontChooserSeam>;

// Indexed by break number: 0 and 1 belong to dialogue, 2 and 3 to scenes. The texts repeat because
// the group box around them tells the pairs apart.
const char* const kBreakTitles[] = {"At the bottom of the page:", "At the top of the next page:",
                                    "At the bottom of the page:", "At the top of the next page:"};

}  // namespace

KMMoreContinuedWindow::KMMoreContinuedWindow(KVMoreContinuedDialog& dialog, QWidget* parent)
    : QDialog(parent), mDialog(dialog) {
    setWindowTitle(QString::fromLatin1(kTitle));
    const KVMoreContinued& settings = mDialog.GetSettings();
    auto* layout = new QVBoxLayout(this);
    QGroupBox* groups[2] = {new QGroupBox(QStringLiteral("Dialogue Breaks"), this),
                            new QGroupBox(QStringLiteral("Scene Breaks"), this)};
    QFormLayout* forms[2] = {new QFormLayout(groups[0]), new QFormLayout(groups[1])};
    for (int which = 0; which < 4; ++which) {
        // Integer division picks the group: breaks 0 and 1 go to the dialogue form, 2 and 3 to the
        // scene form.
        QFormLayout& form = *forms[which / 2];
        mBreakChecks[which] = new QCheckBox(QString::fromLatin1(kBreakTitles[which]), this);
        mBreakChecks[which]->setChecked(settings.GetBreakSwitch(which));
        mMarkerFields[which] = new QLineEdit(QString::fromStdString(settings.GetMarkerText(which)), this);
        form.addRow(mBreakChecks[which], mMarkerFields[which]);
    }
    mAutomatic = new QCheckBox(QStringLiteral("Automatic character continueds"), this);
    mAutomatic->setChecked(settings.GetAutomaticCharacterContinueds());
    forms[0]->addRow(mAutomatic);
    mNumbered = new QCheckBox(QStringLiteral("Number the scene continueds"), this);
    mNumbered->setChecked(settings.GetContinuedNumber());
    forms[1]->addRow(mNumbered);
    layout->addWidget(groups[0]);
    layout->addWidget(groups[1]);
    mFontLabel = new QLabel(FontDescription(settings.GetFontSpec()), this);
    mFontButton = new QPushButton(QStringLiteral("Font..."), this);
    // Push buttons in a dialog are auto-default, so without this Return could press the font
    // button instead of OK.
    mFontButton->setAutoDefault(false);
    // Tested once, when the window is built; a chooser installed later enables the button only in
    // windows opened after that.
    mFontButton->setEnabled(static_cast<bool>(FontChooserSlot::Get()));
    connect(mFontButton, &QPushButton::clicked, this, [this] { ChooseFont(); });
    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(mFontLabel, 1);
    fontRow->addWidget(mFontButton);
    auto* font = new QFormLayout;
    font->addRow(QStringLiteral("Font:"), fontRow);
    layout->addLayout(font);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void KMMoreContinuedWindow::SetFontChooser(FontChooser chooser) {
    FontChooserSlot::Get() = std::move(chooser);
}

void KMMoreContinuedWindow::ChooseFont() {
    // The slot is shared by all windows of this class, and an empty function in it means that no
    // font dialog is available.
    const FontChooser& chooser = FontChooserSlot::Get();
    if (!chooser) return;
    KVFontSpec& spec = mDialog.GetSettings().GetFontSpec();
    // The chooser edits this separate description, so a cancelled choice leaves the settings' font
    // as it was.
    KVFontDesc desc(spec);
    if (chooser(mDialog.GetScript(), desc, this)) {
        // spec refers to the font inside the dialog's settings, so accept has no font to read back
        // from the controls.
        spec.SetName(desc.GetName());
        spec.SetSize(desc.GetSize());
        spec.SetStyle(desc.GetStyle());
        spec.SetTextColor(desc.GetTextColor());
        spec.SetBackgroundColor(desc.GetBackgroundColor());
    }
    mFontLabel->setText(FontDescription(spec));
}

QString KMMoreContinuedWindow::FontDescription(const KVFontSpec& font) {
    // Name and size come first, then the set style bits in a fixed order: size 12 with bold and
    // underline set ends in "12, Bold, Underline".
    QStringList parts{QString::fromStdString(font.GetName()), QString::number(font.GetSize())};
    if (font.GetStyle() & KVFontSpec::kBold) parts << QStringLiteral("Bold");
    if (font.GetStyle() & KVFontSpec::kItalic) parts << QStringLiteral("Italic");
    if (font.GetStyle() & KVFontSpec::kUnderline) parts << QStringLiteral("Underline");
    return parts.join(QStringLiteral(", "));
}

void KMMoreContinuedWindow::accept() {
    KVMoreContinued& settings = mDialog.GetSettings();
    // The controls are copied into the settings before Apply, which would otherwise work with the
    // values from before the user's changes.
    for (int which = 0; which < 4; ++which) {
        settings.SetBreakSwitch(which, mBreakChecks[which]->isChecked());
        settings.SetMarkerText(which, mMarkerFields[which]->text().toStdString());
    }
    settings.SetAutomaticCharacterContinueds(mAutomatic->isChecked());
    settings.SetContinuedNumber(mNumbered->isChecked());
    mDialog.Apply();
    QDialog::accept();
}

// ---- Dialogs and factories -------------------------------------------------------------------

void KMEditBookmarksDialog::DoModal() {
    // The window lives on the stack and exec returns only once it has closed, so this dialog
    // outlives the window that refers to it. Without an active window the parent is null.
    KMEditBookmarksWindow window(*this, QApplication::activeWindow());
    window.exec();
}

void KMMoreContinuedDialog::DoModal() {
    KMMoreContinuedWindow window(*this, QApplication::activeWindow());
    window.exec();
}

std::unique_ptr<KVEditBookmarksDialog> KMEditBookmarksDialogFactory::CreateDialog(KVTextDisplay* display) {
    return std::make_unique<KMEditBookmarksDialog>(display);
}

std::unique_ptr<KVMoreContinuedDialog> KMMoreContinuedDialogFactory::CreateDialog(KVScript& script) {
    return std::make_unique<KMMoreContinuedDialog>(script);
}

void KMScriptPaneDialogs::Install() {
    // Creators are registered, not factories: each call of one makes a new factory that the caller
    // owns.
    KVEditBookmarksDialogFactory::SetCreator([] { return std::make_unique<KMEditBookmarksDialogFactory>(); });
    KVMoreContinuedDialogFactory::SetCreator([] { return std::make_unique<KMMoreContinuedDialogFactory>(); });
}
