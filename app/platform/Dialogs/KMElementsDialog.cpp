/*
 * Puts a modal Qt window on the element editing of KVElementsDialog. A control's signal becomes a
 * call on the logic, and the logic answers through the overrides in Logic, which fill the
 * controls. Many of these controls also signal when the program changes them, so the overrides
 * block signals while they write and a refresh is not taken for an edit. The controls must
 * therefore exist before the logic is initialised. Edits gather in the logic's working list, and
 * Confirm is the step that passes it to the document. Applying a template is followed by a fresh
 * Initialize, which refills the window.
 */
#include "app/platform/Dialogs/KMElementsDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QXmlStreamReader>

#include <algorithm>
#include <filesystem>
#include <utility>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Files/KVDirectoryFactory.h"
#include "Common/Files/KVDirectorySpec.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/UI/KVUserLiason.h"
#include "app/platform/Dialogs/KMFontDialog.h"
#include "dialogs/Elements/KVElementsDialog.h"
#include "dialogs/Elements/KVElementsFontDialogDataSource.h"
#include "script/Document/KVSPDocument.h"
#include "script/Script/KVScript.h"
#include "xml/Document/KVXMLDocument.h"

namespace {

// The first and last rows of the template pop-up. ChooseTemplate goes by position and not by these
// titles, so they can be reworded freely, but their places in the list are fixed.
constexpr const char* kTemplateTitle = "Apply a Template...";
constexpr const char* kOtherTitle = "Other...";
// The order is part of the contract with the logic: a row's index is what SetAlignment receives
// and ShowAlignment passes in, so "Center" is 1.
constexpr const char* kAlignments[] = {"Left", "Center", "Right", "Justify"};
// Indexed in the same way for SetSpacing and ShowSpacing: "Double" is 2.
constexpr const char* kSpacings[] = {"Single", "1.5 Lines", "Double"};

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// A title that is not in the pop-up gives -1 from findText, which leaves the pop-up with nothing
// selected. If two elements share a name, the first one is shown.
void SelectTitle(QComboBox& popup, const std::string& title) {
    popup.setCurrentIndex(popup.findText(Q(title)));
}

}  // namespace

// The logic's platform operations, each one message to the window's controls.
class KMElementsDialog::Logic : public KVElementsDialog {
public:
    // Runs while the window is still being constructed, before BuildWindow has made a single
    // control, so it may only keep the reference.
    Logic(KMElementsDialog& window, const KVElementList& elements)
        : KVElementsDialog(elements), mWindow(window) {}

protected:
    void Beep() override { KVAbstractSingleton<KVUserLiason>::GetInstance().Beep(); }
    // Rebuilds the list while keeping the selected row number. Without the blocker, clearing and
    // reselecting would emit currentRowChanged and call back into the logic in the middle of its
    // own update.
    void PopulateElementsList() override {
        const QSignalBlocker block(mWindow.mList);
        const int row = mWindow.mList->currentRow();
        mWindow.mList->clear();
        for (const KVElement& element : GetWorkingList().GetElements())
            mWindow.mList->addItem(Q(element.GetName()));
        // Clamps the old row to the shorter list: with the last of five rows selected (row 4) and
        // one element gone, min(4, 3) selects row 3. An empty list gives -1, which is no
        // selection.
        mWindow.mList->setCurrentRow(std::min(row, mWindow.mList->count() - 1));
    }
    void EnableElementName(bool on) override { mWindow.mName->setEnabled(on); }
    void FocusElementName() override { mWindow.mName->setFocus(); }
    void EnableDeleteButton(bool on) override { mWindow.mDelete->setEnabled(on); }
    void ShowElementName(const std::string& name) override {
        const QSignalBlocker block(mWindow.mName);
        mWindow.mName->setText(Q(name));
    }
    std::string GetElementName() override { return mWindow.mName->text().toStdString(); }
    // Blocked because the row change would otherwise come back as OnSelectionChanged, as if the
    // user had clicked.
    void SelectElement(int index) override {
        const QSignalBlocker block(mWindow.mList);
        mWindow.mList->setCurrentRow(index);
    }
    // Qt reports -1 when no row is current; the logic gets 0 instead, so it never sees a negative
    // index.
    int GetSelectedElement() override { return std::max(0, mWindow.mList->currentRow()); }
    void LoadPaginatePopup() override { Load(*mWindow.mPaginate); }
    void LoadElementPopup() override { Load(*mWindow.mNext); }
    void EnablePaginateAsPopup(bool on) override { mWindow.mPaginate->setEnabled(on); }
    void ShowPaginateAs(const std::string& name) override { Show(*mWindow.mPaginate, name); }
    // Also records the shortcut in mLastShortcut, which OnShortcutEdited compares with the field's
    // text to tell the new key from the old one.
    void ShowShortcut(const std::string& shortcut) override {
        const QSignalBlocker block(mWindow.mShortcut);
        mWindow.mShortcut->setText(Q(shortcut));
        mWindow.mLastShortcut = shortcut;
    }
    void ShowNextElement(const std::string& name) override { Show(*mWindow.mNext, name); }
    // setChecked emits toggled for a programmatic change too, which would write the value straight
    // back through SetStartNewPage.
    void ShowStartNewPage(bool on) override {
        const QSignalBlocker block(mWindow.mNewPage);
        mWindow.mNewPage->setChecked(on);
    }
    void ShowFontDescription(const std::string& text) override { mWindow.mFontDescription->setText(Q(text)); }
    void ShowLeftIndent(const std::string& text) override { mWindow.mLeftText->setText(Q(text)); }
    void ShowLeftIndentStepper(double inches) override { Step(*mWindow.mLeftStepper, inches); }
    void ShowRightIndent(const std::string& text) override { mWindow.mRightText->setText(Q(text)); }
    void ShowRightIndentStepper(double inches) override { Step(*mWindow.mRightStepper, inches); }
    // Keeps the shown number as text in mLastSpaceBefore, the value OnSpaceBeforeEdited goes back
    // to after a bad entry. The blocker stops setEditText from being handled as typing.
    void ShowSpaceBefore(int value) override {
        const QSignalBlocker block(mWindow.mSpaceBefore);
        mWindow.mSpaceBefore->setEditText(QString::number(value));
        mWindow.mLastSpaceBefore = std::to_string(value);
    }
    void ShowAlignment(int position) override { Pick(*mWindow.mAlignment, position); }
    void ShowSpacing(int position) override { Pick(*mWindow.mSpacing, position); }
    // Runs the font dialog over this window, with a data source built on the caller's desc and the
    // working list. The result is true only when that dialog was accepted, in which case the
    // source's Apply has already run.
    bool ChooseFontDesc(int index, KVFontDesc& desc) override {
        auto source = std::make_shared<KVElementsFontDialogDataSource>(&mWindow.mDocument, index, desc,
                                                                       GetWorkingList());
        KMFontDialog dialog(source, &mWindow);
        return dialog.DoFontDialog();
    }

private:
    // Refills a pop-up with the names in the working list, in list order. Clearing loses the old
    // choice, so the matching Show call has to come afterwards.
    void Load(QComboBox& popup) {
        const QSignalBlocker block(&popup);
        popup.clear();
        for (const KVElement& element : GetWorkingList().GetElements()) popup.addItem(Q(element.GetName()));
    }
    static void Show(QComboBox& popup, const std::string& title) {
        const QSignalBlocker block(&popup);
        SelectTitle(popup, title);
    }
    static void Pick(QComboBox& popup, int position) {
        const QSignalBlocker block(&popup);
        popup.setCurrentIndex(position);
    }
    // Shows an indent with the full range restored first. OnLeftStepped and OnRightStepped narrow
    // the range after a refused step, and setValue clamps to it: with the maximum left at 5.0, an
    // element indented by 6.0 would be shown as 5.0.
    static void Step(QDoubleSpinBox& stepper, double inches) {
        const QSignalBlocker block(&stepper);
        stepper.setMinimum(0.0);
        stepper.setMaximum(kIndentMaximum);
        stepper.setValue(inches);
    }

    KMElementsDialog& mWindow;
};

// The order matters: Logic needs the document's script, so GetScript must not be null here;
// Initialize writes into the controls, so BuildWindow comes before it.
KMElementsDialog::KMElementsDialog(KVSPDocument& document, QWidget* parent)
    : QDialog(parent),
      mDocument(document),
      mLogic(std::make_unique<Logic>(*this, document.GetScript()->GetElements())) {
    setWindowTitle(QStringLiteral("Elements"));
    setModal(true);
    BuildWindow();
    mLogic->Initialize();
    FillTemplatePopup();
}

// Defined here, where Logic is a complete type, because unique_ptr needs that to delete it; the
// header only declares the class.
KMElementsDialog::~KMElementsDialog() = default;

KVElementsDialog& KMElementsDialog::GetLogic() const {
    return *mLogic;
}

// Creates the controls, lays them out and connects them last. Since the connections come after the
// pop-ups, ranges and tabs are filled, none of that filling reaches the logic.
void KMElementsDialog::BuildWindow() {
    mList = new QListWidget(this);
    mList->setMinimumWidth(170);
    mName = new QLineEdit(this);
    mNew = new QPushButton(QStringLiteral("New"), this);
    mDelete = new QPushButton(QStringLiteral("Delete"), this);
    mTemplates = new QComboBox(this);
    // Push buttons in a dialog are auto-default unless told otherwise, and one with the focus
    // would take the Return key from OK.
    for (QPushButton* button : {mNew, mDelete}) button->setAutoDefault(false);

    mNewPage = new QCheckBox(QStringLiteral("Start New Page"), this);
    mPaginate = new QComboBox(this);
    mShortcut = new QLineEdit(this);
    mShortcut->setMaximumWidth(50);
    mNext = new QComboBox(this);
    auto* behaviour = new QFormLayout;
    behaviour->addRow(mNewPage);
    behaviour->addRow(QStringLiteral("Paginate As:"), mPaginate);
    behaviour->addRow(QStringLiteral("Shortcut Key:"), mShortcut);
    behaviour->addRow(QStringLiteral("Return Key:"), mNext);

    // Made without a parent; addTab below gives it one, and the tab widget then owns it and its
    // controls.
    auto* paragraph = new QWidget;
    mLeftText = new QLabel(paragraph);
    mRightText = new QLabel(paragraph);
    mLeftStepper = new QDoubleSpinBox(paragraph);
    mRightStepper = new QDoubleSpinBox(paragraph);
    for (QDoubleSpinBox* stepper : {mLeftStepper, mRightStepper}) {
        // Three decimals are needed to hold the step exactly: at Qt's default of two, 0.125 would
        // be rounded.
        stepper->setDecimals(3);
        stepper->setSingleStep(kIndentStep);
        stepper->setRange(0.0, kIndentMaximum);
        // With tracking off, typing reports a value once the entry is finished and not at each
        // digit, so a half-typed number is not tested against the logic and stepped back.
        stepper->setKeyboardTracking(false);
    }
    mAlignment = new QComboBox(paragraph);
    for (const char* title : kAlignments) mAlignment->addItem(QString::fromUtf8(title));
    mSpacing = new QComboBox(paragraph);
    for (const char* title : kSpacings) mSpacing->addItem(QString::fromUtf8(title));
    mSpaceBefore = new QComboBox(paragraph);
    // The three listed values are only suggestions; other numbers can be typed, and
    // OnSpaceBeforeEdited checks them.
    mSpaceBefore->setEditable(true);
    for (const int value : {0, 1, 2}) mSpaceBefore->addItem(QString::number(value));
    auto* indents = new QGridLayout;
    indents->addWidget(new QLabel(QStringLiteral("Left:"), paragraph), 0, 0);
    indents->addWidget(mLeftText, 0, 1);
    indents->addWidget(mLeftStepper, 0, 2);
    indents->addWidget(new QLabel(QStringLiteral("Right:"), paragraph), 1, 0);
    indents->addWidget(mRightText, 1, 1);
    indents->addWidget(mRightStepper, 1, 2);
    auto* paragraphForm = new QFormLayout(paragraph);
    paragraphForm->addRow(QStringLiteral("Indents:"), indents);
    paragraphForm->addRow(QStringLiteral("Alignment:"), mAlignment);
    paragraphForm->addRow(QStringLiteral("Spacing:"), mSpacing);
    paragraphForm->addRow(QStringLiteral("Space Before:"), mSpaceBefore);

    auto* fontTab = new QWidget;
    mFontDescription = new QLabel(fontTab);
    mSetFont = new QPushButton(QStringLiteral("Set Font..."), fontTab);
    mApplyToAll = new QPushButton(QStringLiteral("Apply Font/Size to All"), fontTab);
    for (QPushButton* button : {mSetFont, mApplyToAll}) button->setAutoDefault(false);
    auto* fontForm = new QVBoxLayout(fontTab);
    fontForm->addWidget(mFontDescription);
    auto* fontButtons = new QHBoxLayout;
    fontButtons->addWidget(mSetFont);
    fontButtons->addWidget(mApplyToAll);
    fontButtons->addStretch();
    fontForm->addLayout(fontButtons);
    fontForm->addStretch();

    mTabs = new QTabWidget(this);
    mTabs->addTab(paragraph, QStringLiteral("Paragraph"));
    mTabs->addTab(fontTab, QStringLiteral("Font"));

    auto* buttons = new QDialogButtonBox(this);
    mCancel = buttons->addButton(QDialogButtonBox::Cancel);
    mOk = buttons->addButton(QDialogButtonBox::Ok);
    mOk->setDefault(true);

    auto* left = new QVBoxLayout;
    left->addWidget(mList, 1);
    left->addWidget(mName);
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(mNew);
    listButtons->addWidget(mDelete);
    left->addLayout(listButtons);
    left->addWidget(mTemplates);
    auto* right = new QVBoxLayout;
    right->addLayout(behaviour);
    right->addWidget(mTabs, 1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(buttons);

    // Row -1 means that no row is current, so there is no element to show.
    connect(mList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) mLogic->OnSelectionChanged();
    });
    // textEdited fires for the user's typing only, not for setText.
    connect(mName, &QLineEdit::textEdited, this, [this] { mLogic->RenameElement(); });
    connect(mNew, &QPushButton::clicked, this, [this] {
        mLogic->NewElement();
        mList->scrollToBottom();
    });
    connect(mDelete, &QPushButton::clicked, this, [this] { mLogic->DeleteElement(); });
    connect(mNewPage, &QCheckBox::toggled, this, [this](bool on) { mLogic->SetStartNewPage(on); });
    // The element pop-ups use activated, which reports a user's choice and stays silent on
    // setCurrentIndex. The name is passed and not the position.
    connect(mPaginate, &QComboBox::activated, this,
            [this] { mLogic->SetPaginateAs(mPaginate->currentText().toStdString()); });
    connect(mNext, &QComboBox::activated, this,
            [this] { mLogic->SetNextElement(mNext->currentText().toStdString()); });
    connect(mShortcut, &QLineEdit::textEdited, this, [this] { OnShortcutEdited(); });
    connect(mSpaceBefore, &QComboBox::editTextChanged, this, [this] { OnSpaceBeforeEdited(); });
    connect(mLeftStepper, &QDoubleSpinBox::valueChanged, this,
            [this](double value) { OnLeftStepped(value); });
    connect(mRightStepper, &QDoubleSpinBox::valueChanged, this,
            [this](double value) { OnRightStepped(value); });
    connect(mAlignment, &QComboBox::activated, this,
            [this](int position) { mLogic->SetAlignment(position); });
    connect(mSpacing, &QComboBox::activated, this, [this](int position) { mLogic->SetSpacing(position); });
    connect(mSetFont, &QPushButton::clicked, this, [this] { mLogic->ChooseFont(); });
    // The selected row stays the same here, so no row signal will come; OnSelectionChanged is
    // called directly in its place.
    connect(mApplyToAll, &QPushButton::clicked, this, [this] {
        mLogic->ApplyFontToAll();
        mLogic->OnSelectionChanged();
    });
    // Connected after both tabs were added, because adding the first tab makes it current and
    // would be counted as a visit.
    connect(mTabs, &QTabWidget::currentChanged, this, [this](int index) {
        KVUsageAnalytics::TrackEvent(index == 0 ? "Paragraph Tab" : "Font Tab", std::string(), std::string());
    });
    connect(mTemplates, &QComboBox::activated, this, [this](int position) { ChooseTemplate(position); });
    connect(mOk, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(mCancel, &QPushButton::clicked, this, [this] { reject(); });
}

// The document-type test of a native file: its root element is "Korvel" and names the type
// "Script". Only the root's start tag is read (a template is not opened to list it); a file that
// is not a native document, cannot be read or is not well formed up to its root is no script.
bool KMElementsDialog::IsScriptTemplate(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return false;
    QXmlStreamReader reader(&file);
    while (!reader.atEnd()) {
        // Skips what may precede the root, such as the XML declaration and comments. The first
        // start element decides the answer, and a parse error makes atEnd true, which ends the
        // loop.
        if (reader.readNext() != QXmlStreamReader::StartElement) continue;
        return reader.name() == QLatin1String(KVXMLDocument::kRootName) &&
               reader.attributes().value(QLatin1String(KVXMLDocument::kDocumentTypeAttribute)) ==
                   QLatin1String(KVXMLDocument::kScriptType);
    }
    return false;
}

// Collects the script templates of the templates folder. If the folder is missing the list stays
// empty, and the pop-up holds just its title and "Other...".
void KMElementsDialog::FillTemplatePopup() {
    std::vector<std::string> files;
    std::error_code error;
    const std::filesystem::path folder(KVDirectoryFactory::GetTemplatesDirectorySpec().GetPath());
    if (std::filesystem::is_directory(folder, error)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            // The extension is compared exactly, so a file ending in ".KVXT" is not listed. This
            // cheap test comes first, so that other files are never opened.
            if (!entry.is_regular_file(error) || entry.path().extension() != ".kvxt") continue;
            if (IsScriptTemplate(entry.path().string())) files.push_back(entry.path().string());
        }
    }
    // Directory iteration has no defined order; sorting the paths keeps the pop-up the same each
    // time.
    std::sort(files.begin(), files.end());
    SetTemplateFiles(std::move(files));
}

// Replaces the file list and the pop-up's rows together, because ChooseTemplate relies on row n
// standing for mTemplateFiles[n - 1]. A row shows the file name without folder or extension.
void KMElementsDialog::SetTemplateFiles(std::vector<std::string> files) {
    mTemplateFiles = std::move(files);
    const QSignalBlocker block(mTemplates);
    mTemplates->clear();
    mTemplates->addItem(QString::fromUtf8(kTemplateTitle));
    for (const std::string& file : mTemplateFiles)
        mTemplates->addItem(Q(std::filesystem::path(file).stem().string()));
    mTemplates->addItem(QString::fromUtf8(kOtherTitle));
    mTemplates->setCurrentIndex(0);
}

// With three files, positions 1 to 3 map to indexes 0 to 2 and position 4 is "Other...".
void KMElementsDialog::ChooseTemplate(int position) {
    const int count = static_cast<int>(mTemplateFiles.size());
    if (position == count + 1) {
        ApplyOther();
    } else if (position >= 1 && position <= count) {
        // A position outside the list (the pop-up's own title) does nothing.
        mLogic->ApplyTemplate(KVFileSpec(mTemplateFiles[static_cast<std::size_t>(position - 1)]));
        mLogic->Initialize();
    }
    // Going back to the title row makes the pop-up work as a menu: it shows no lasting choice, and
    // the same template can be picked again.
    const QSignalBlocker block(mTemplates);
    mTemplates->setCurrentIndex(0);
}

void KMElementsDialog::ApplyOther() {
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open : Korvel"), QString(),
                                                      QStringLiteral("Korvel documents (*.kvx *.kvxt)"));
    // An empty path means the file dialog was cancelled, so the working list stays as it is.
    if (path.isEmpty()) return;
    mLogic->ApplyTemplate(KVFileSpec(path.toStdString()));
    mLogic->Initialize();
}

// The key just typed replaces the shortcut wherever the caret stood; a shortcut in use is refused
// with a beep, and the field shows the stored one again, selected.
void KMElementsDialog::OnShortcutEdited() {
    // With "a" stored and the caret on either side of it, typing b gives "ab" or "ba"; both yield
    // "b", the first character not in mLastShortcut. If each character is already there, as in
    // "aa", the first one is kept.
    const std::string typed = mShortcut->text().toStdString();
    std::string chosen = typed;
    if (typed.size() >= 2) {
        chosen = typed.substr(0, 1);
        for (const char c : typed)
            if (mLastShortcut.find(c) == std::string::npos) {
                chosen = std::string(1, c);
                break;
            }
    }
    if (!chosen.empty()) mLastShortcut = chosen;
    mLogic->SetShortcut(chosen);
    // Read back from the working list and not taken from the typed key, so the field shows what
    // the logic really holds.
    const std::string stored = mLogic->GetWorkingList()
                                   .GetElements()[static_cast<std::size_t>(std::max(0, mList->currentRow()))]
                                   .GetShortcut();
    const QSignalBlocker block(mShortcut);
    mShortcut->setText(Q(stored));
    mShortcut->selectAll();
}

// Accepts digits up to 30, so "30" passes and "31" does not. An empty field is allowed, to let the
// user clear it before typing, and counts as 0.
void KMElementsDialog::OnSpaceBeforeEdited() {
    const std::string text = mSpaceBefore->currentText().toStdString();
    const bool digits = std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (digits && (text.empty() || std::stoi(text) <= 30)) {
        mLastSpaceBefore = text;
    } else {
        // After "12" becomes "12x", the error is reported and the field returns to "12", so the
        // call below sends 12 again.
        mLogic->ReportSpaceBeforeError();
        const QSignalBlocker block(mSpaceBefore);
        mSpaceBefore->setEditText(Q(mLastSpaceBefore));
    }
    mLogic->SetSpaceBefore(mSpaceBefore->currentText().toInt());
}

// A true result from SetLeftIndent means the value was not taken. If 5.125 is refused, the stepper
// returns to 5.0 and its maximum becomes 5.0, so the up arrow stops there. The next accepted value
// opens the range to kIndentMaximum again.
void KMElementsDialog::OnLeftStepped(double value) {
    const QSignalBlocker block(mLeftStepper);
    if (mLogic->SetLeftIndent(value)) {
        const double back = value - kIndentStep;
        mLeftStepper->setValue(back);
        mLeftStepper->setMaximum(back);
    } else {
        mLeftStepper->setMaximum(kIndentMaximum);
    }
}

// The mirror of OnLeftStepped: a refused value goes up by one step and that becomes the minimum.
// If 3.0 is refused, the stepper shows 3.125 and goes no lower until another value is accepted.
void KMElementsDialog::OnRightStepped(double value) {
    const QSignalBlocker block(mRightStepper);
    if (mLogic->SetRightIndent(value)) {
        const double back = value + kIndentStep;
        mRightStepper->setValue(back);
        mRightStepper->setMinimum(back);
    } else {
        mRightStepper->setMinimum(0.0);
    }
}

// The working list must reach the document before accept ends the modal loop; Cancel calls reject
// and skips this step.
void KMElementsDialog::Confirm() {
    mLogic->ApplyTo(mDocument);
    accept();
}

// Does nothing for a document that is not a screenplay or has no script, since the constructor
// dereferences the script.
void KMElementsDialog::DoElementsDialog(KVFolioDocument& folio, QWidget* parent) {
    auto* script = dynamic_cast<KVSPDocument*>(&folio);
    if (!script) return;
    KVSPDocument& document = *script;
    if (!document.GetScript()) return;
    KMElementsDialog dialog(document, parent);
    dialog.exec();
}
