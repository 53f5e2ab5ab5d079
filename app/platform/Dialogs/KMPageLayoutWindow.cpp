/*
 * Edits a document's margins, paper, colours and options on a working sheet, and writes them to
 * the document only on OK. Margin steppers and colour wells change the sheet as they are used,
 * while the paper, line spacing and check boxes are read into it at confirmation. The sheet is
 * created before the tabs, because each tab takes its starting values from it. A file-level
 * pointer remembers the open window, so a second request raises that one instead of building
 * another.
 */
#include "app/platform/Dialogs/KMPageLayoutWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <span>
#include <string>

#include "Common/Core/KVUsageAnalytics.h"
#include "FolioText/Display/KVFolioDocument.h"
#include "FolioText/Display/KVTextDisplay.h"
#include "app/Shell/KVKorvelApp.h"
#include "app/platform/Colors/KMColorPanel.h"
#include "platform/Graphics/KMColor.h"
#include "platform/UI/KMDialogButtons.h"

namespace {

// Set by the constructor when no other window holds it, and cleared by the destructor of that same
// window. It does not own the window.
KMPageLayoutWindow* gOpenWindow = nullptr;

// Must match the order in which the constructor adds the tabs.
constexpr int kMarginsTab = 0;

struct MarginRow {
    KVPageLayoutSheet::Margin margin;
    const char* label;
};

const MarginRow kTextMarginRows[] = {{KVPageLayoutSheet::kTop, "&Top:"},
                                     {KVPageLayoutSheet::kBottom, "Bottom:"}};
const MarginRow kHeaderFooterRows[] = {{KVPageLayoutSheet::kHeader, "Header:"},
                                       {KVPageLayoutSheet::kFooter, "Footer:"}};

// The order follows the cases of ColorOf: index 0 is the page background, 1 the text, 2 the
// invisibles.
const char* const kColorTitles[] = {"Page:", "Text:", "Invisibles:"};
const char* const kLineSpacingTitles[] = {"Very Tight", "Tight", "Normal", "Loose"};

KVColor& ColorOf(KVPageLayoutColors& colors, int index) {
    switch (index) {
        case 0:
            return colors.background;
        case 1:
            return colors.text;
        default:
            return colors.invisibles;
    }
}

}  // namespace

// ---- KMMarginsStepper ----------------------------------------------------------------------

KMMarginsStepper::KMMarginsStepper(KVMarginStepper& value, QWidget* parent)
    : QAbstractSpinBox(parent), mValue(value) {
    setReadOnly(true);
    setWrapping(false);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setAlignment(Qt::AlignRight);
    // The field only shows the value; read-only keeps the arrows and keys working.
    lineEdit()->setReadOnly(true);
    UpdateTextField();
}

// Steps is negative for down and can be more than one, as Page Up and Page Down send 10. The new
// value goes straight into the referenced margin, so no later read of the field is needed.
void KMMarginsStepper::stepBy(int steps) {
    mValue.Step(steps);
    UpdateTextField();
}

void KMMarginsStepper::UpdateTextField() {
    lineEdit()->setText(QString::fromStdString(mValue.GetText()));
}

// The base class answers StepNone for a read-only box, so this override is what lets the arrows
// and keys work here. At kMinimumInches only up is enabled, at kMaximumInches only down, and in
// between both.
QAbstractSpinBox::StepEnabled KMMarginsStepper::stepEnabled() const {
    StepEnabled enabled = StepNone;
    if (mValue.GetInches() < KVMarginStepper::kMaximumInches) enabled |= StepUpEnabled;
    if (mValue.GetInches() > KVMarginStepper::kMinimumInches) enabled |= StepDownEnabled;
    return enabled;
}

// ---- KMPageLayoutWindow --------------------------------------------------------------------

KMPageLayoutWindow::KMPageLayoutWindow(KVFolioDocument& document, QWidget* parent)
    : QDialog(parent), mSheet(std::make_unique<KVPageLayoutSheet>(document)) {
    setWindowTitle(QString::fromUtf8(kTitle));
    setObjectName(QStringLiteral("KMPageLayoutWindow"));
    setWindowModality(Qt::WindowModal);
    mTabs = new QTabWidget(this);
    mTabs->addTab(MakeMarginsTab(), QStringLiteral("&Margins"));
    mTabs->addTab(MakeColorsTab(), QStringLiteral("&Colors"));
    mTabs->addTab(MakeOptionsTab(), QStringLiteral("&Options"));
    KMDialogButtons::PlaceStandardRowBelow(
        *this, *mTabs, [this] { Confirm(); }, [this] { Cancel(); });
    // Connected after all tabs are added, so adding the first one does not run it. Coming back to
    // the margins sets the focus chain again.
    connect(mTabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == kMarginsTab) SetTabOrder();
    });
    SetTabOrder();
    mSteppers[KVPageLayoutSheet::kTop]->setFocus();
    // A window built directly while another is open does not take over the pointer.
    if (!gOpenWindow) gOpenWindow = this;
}

KMPageLayoutWindow::~KMPageLayoutWindow() {
    if (gOpenWindow == this) gOpenWindow = nullptr;
}

KMPageLayoutWindow* KMPageLayoutWindow::GetOpenWindow() {
    return gOpenWindow;
}

// The event is recorded on every request, also when the open window is only raised or the document
// cannot be edited. The new window lives on the stack: exec blocks until it closes, and its
// destructor then clears the pointer for the next request.
void KMPageLayoutWindow::DoPageLayoutSheet(KVFolioDocument& document, QWidget* parent) {
    KVUsageAnalytics::TrackEvent(kUsageEvent, std::string(), std::string());
    if (gOpenWindow) {
        // One sheet at a time: the open one comes forward, and its document stays its own.
        gOpenWindow->raise();
        gOpenWindow->activateWindow();
        return;
    }
    if (!KVPageLayoutSheet::CanEdit(document)) return;
    KMPageLayoutWindow window(document, parent);
    window.exec();
}

// Builds the page without a parent; addTab takes ownership of it.
QWidget* KMPageLayoutWindow::MakeMarginsTab() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto addRows = [&](const char* caption, std::span<const MarginRow> rows) {
        layout->addWidget(new QLabel(QString::fromUtf8(caption), page));
        auto* form = new QFormLayout;
        for (const MarginRow& row : rows) {
            // The stepper keeps a reference into the sheet. As a child widget it is deleted after
            // the mSheet member, so its destructor must not touch the value.
            auto* stepper = new KMMarginsStepper(mSheet->GetMargin(row.margin), page);
            // Indexed by the margin's own value and not by row position, so rows can be reordered
            // without breaking GetStepper or the tab order.
            mSteppers[row.margin] = stepper;
            form->addRow(QString::fromUtf8(row.label), stepper);
        }
        layout->addLayout(form);
    };
    addRows("Text Margins", kTextMarginRows);
    addRows("Header and Footer", kHeaderFooterRows);
    mPaper = new QComboBox(page);
    for (const std::string& name : KVPageLayoutSheet::GetPaperNames())
        mPaper->addItem(QString::fromStdString(name));
    // A paper name that is not in the list gives -1 and leaves the box without a choice; Confirm
    // then writes an empty name.
    mPaper->setCurrentIndex(mPaper->findText(QString::fromStdString(mSheet->paperName)));
    auto* paper = new QFormLayout;
    paper->addRow(QStringLiteral("Pape&r:"), mPaper);
    layout->addLayout(paper);
    layout->addStretch();
    return page;
}

QWidget* KMPageLayoutWindow::MakeColorsTab() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    for (int index = 0; index < 3; ++index) {
        auto* well = new QPushButton(page);
        well->setFixedSize(64, 24);
        // Stored before ShowColor runs, which reaches the button through this array.
        mColorWells[index] = well;
        form->addRow(QString::fromUtf8(kColorTitles[index]), well);
        connect(well, &QPushButton::clicked, this, [this, index] { ChooseColor(index); });
        ShowColor(index);
    }
    return page;
}

QWidget* KMPageLayoutWindow::MakeOptionsTab() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    const KVDocOptionsDataTransfer& options = mSheet->options;
    mLineSpacing = new QComboBox(page);
    // The row is the stored index: lineSpacingIndex 2 shows "Normal", and choosing "Loose" writes
    // back 3. Reordering the titles would change the meaning of saved values.
    for (const char* title : kLineSpacingTitles) mLineSpacing->addItem(QString::fromUtf8(title));
    mLineSpacing->setCurrentIndex(options.lineSpacingIndex);
    form->addRow(QStringLiteral("&Line Spacing:"), mLineSpacing);
    mSmartQuotes = new QCheckBox(QStringLiteral("&Smart Quotes"), page);
    mSmartQuotes->setChecked(options.smartQuotes);
    form->addRow(mSmartQuotes);
    mDialogueBreak = new QCheckBox(QStringLiteral("&Break Dialogue and Action at Sentences"), page);
    mDialogueBreak->setChecked(options.dialogueBreak);
    mDialogueBreak->setEnabled(options.dialogueBreakAvailable);
    form->addRow(mDialogueBreak);
    return page;
}

void KMPageLayoutWindow::ChooseColor(int index) {
    std::unique_ptr<KMColorPanel> panel = KMColorPanel::Make();
    if (!panel) return;
    KVColor& color = ColorOf(mSheet->colors, index);
    // The panel works on a copy, so leaving it without a choice keeps the sheet's colour. A chosen
    // colour reaches the sheet now and the document only on OK.
    KVColor chosen = color;
    if (!panel->Run(color, chosen)) return;
    color = chosen;
    ShowColor(index);
}

void KMPageLayoutWindow::ShowColor(int index) {
    QPixmap swatch(48, 14);
    swatch.fill(KMColor::ToQColor(ColorOf(mSheet->colors, index)));
    mColorWells[index]->setIcon(QIcon(swatch));
    // The icon size is set to the swatch's own 48 by 14, as a style's default icon size could
    // shrink it.
    mColorWells[index]->setIconSize(swatch.size());
}

// Chains top, bottom, header, footer, then paper. The static Qt function is called with its class
// name because this method hides it. It needs widgets of one window, so the margins page must
// already be in the tabs.
void KMPageLayoutWindow::SetTabOrder() {
    QWidget::setTabOrder(mSteppers[KVPageLayoutSheet::kTop], mSteppers[KVPageLayoutSheet::kBottom]);
    QWidget::setTabOrder(mSteppers[KVPageLayoutSheet::kBottom], mSteppers[KVPageLayoutSheet::kHeader]);
    QWidget::setTabOrder(mSteppers[KVPageLayoutSheet::kHeader], mSteppers[KVPageLayoutSheet::kFooter]);
    QWidget::setTabOrder(mSteppers[KVPageLayoutSheet::kFooter], mPaper);
}

void KMPageLayoutWindow::Confirm() {
    KVPageLayoutSheet& sheet = *mSheet;
    // Everything read here must be in the sheet before Apply; margins and colours are there
    // already.
    sheet.paperName = mPaper->currentIndex() < 0 ? std::string() : mPaper->currentText().toStdString();
    sheet.options.lineSpacingIndex = mLineSpacing->currentIndex();
    sheet.options.smartQuotes = mSmartQuotes->isChecked();
    sheet.options.dialogueBreak = mDialogueBreak->isChecked();
    sheet.Apply();
    if (KVKorvelApp* app = KVKorvelApp::GetKorvelApp())
        if (KVTextDisplay* display = app->GetActiveTextDisplay()) display->Refresh();
    sheet.GetDocument().InvalidateWindow();
    accept();
}

// Nothing has to be undone, since the document is not changed before Apply.
void KMPageLayoutWindow::Cancel() {
    reject();
}
