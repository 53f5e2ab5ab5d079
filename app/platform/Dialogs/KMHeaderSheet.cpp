/*
 * Builds a tabbed window around a KVHeaderDialog, which holds the working state: both texts, the
 * switches, the start page and the undo history. The switches write into it as they are toggled,
 * while the start page is read only in Confirm, just before Apply; the cancel paths close the
 * window without calling Apply. Each text tab receives this window as its fallback validator, so a
 * command the text does not answer ends in UpdateCommand. TabChanged keeps the dialog's selected
 * tab in step with the visible one.
 */
#include "app/platform/Dialogs/KMHeaderSheet.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValidator>

#include "Common/UI/KVCommandUIObject.h"
#include "Common/UI/KVCommandUIObjectImp.h"
#include "FolioText/Display/KVFolioDocument.h"
#include "FolioText/Display/KVZoomSteps.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/platform/Commands/KMCommandSender.h"
#include "app/platform/Commands/KMCommandValidation.h"
#include "app/platform/Dialogs/KMHeaderFooterViewController.h"
#include "app/platform/Views/KMFolioTextEditView.h"
#include "app/platform/Views/KMTextCommandIDs.h"
#include "app/platform/Windows/KMScriptMenuBar.h"
#include "dialogs/HeaderFooter/KVHeaderDialog.h"

namespace {

// The start page field takes whole numbers only, as they are typed.
class IntegerValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Never answers Intermediate, so the line edit refuses an edit outright when IsIntegerText
    // turns down the text it would produce.
    State validate(QString& input, int&) const override {
        return KVHeaderDialog::IsIntegerText(input.toStdString()) ? Acceptable : Invalid;
    }
};

// These must match the order of the addTab calls in the constructor. The header and footer values
// also index mTextTabs and mFieldButtons, so they have to stay 0 and 1.
constexpr int kHeaderTab = 0;
constexpr int kFooterTab = 1;
constexpr int kOptionsTab = 2;

}  // namespace

// Tied to the field numbering: a type added after the present last one would move kLastField and
// change which button a title page keeps.
bool KMHeaderSheet::IsTitlePageField(int type) {
    return type == 1 || type == 2 || type == KVHeaderDialog::kLastField;
}

// mDialog is created in the initializer list because the tab builders called below already read
// its texts and options.
KMHeaderSheet::KMHeaderSheet(KVMultiPageText& text, KVFolioDocument* document, QWidget* parent, Origin origin)
    : QDialog(parent), mOrigin(origin), mDialog(std::make_unique<KVHeaderDialog>(text, document)) {
    setWindowTitle(QStringLiteral("Header and Footer"));
    setWindowModality(Qt::WindowModal);
    mTabs = new QTabWidget(this);
    mTabs->addTab(MakeTextTab(mHeaderView, kHeaderTab), QStringLiteral("Header"));
    mTabs->addTab(MakeTextTab(mFooterView, kFooterTab), QStringLiteral("Footer"));
    mTabs->addTab(MakeOptionsTab(), QStringLiteral("Options"));
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
    // With auto-default off, neither button becomes the window's default merely by taking the
    // focus.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mTabs);
    layout->addWidget(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    // Connected after the tabs are added, because adding the first page itself emits
    // currentChanged. The explicit TabChanged call at the end of the constructor sets up the first
    // tab instead, once everything it touches exists.
    connect(mTabs, &QTabWidget::currentChanged, this, [this](int index) { TabChanged(index); });
    AddMenus();
    layout->setMenuBar(mMenuBar);
    // The text views keep Escape for themselves; in this window it cancels.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] { reject(); });
    resize(640, 300);
    TabChanged(kHeaderTab);
}

// Left to Qt, the child widgets would be deleted by the QWidget base destructor, which runs after
// the members, mDialog among them, are gone.
KMHeaderSheet::~KMHeaderSheet() {
    // The views go before the dialog that owns their texts' undo history.
    delete mTabs;
    mTabs = nullptr;
}

// The view parameter is a reference to mHeaderView or mFooterView, so the call fills in that
// member as well as returning the page.
QWidget* KMHeaderSheet::MakeTextTab(KMFolioTextEditView*& view, int tab) {
    auto* page = new QWidget;
    const std::shared_ptr<KVFolioText>& text =
        tab == kHeaderTab ? mDialog->GetHeaderText() : mDialog->GetFooterText();
    mTextTabs[tab] = new KMHeaderFooterViewController(text, *this, page);
    view = &mTextTabs[tab]->GetView();
    view->SetFollowsTheme(false);
    view->setMinimumHeight(120);
    auto* fields = new QHBoxLayout;
    for (int type = KVHeaderDialog::kFirstField; type <= KVHeaderDialog::kLastField; ++type) {
        auto* button =
            new QPushButton(QString::fromStdString(KVHeaderDialog::GetFieldButtonTitle(type)), page);
        button->setAutoDefault(false);
        // A click leaves the keyboard focus where it was instead of moving it to the button.
        button->setFocusPolicy(Qt::NoFocus);
        // Hidden buttons are stored too, so a field has the same index for both origins.
        mFieldButtons[tab].push_back(button);
        // A title page has no scenes, labels or revisions: their fields are not offered there.
        if (mOrigin == Origin::kTitlePage && !IsTitlePageField(type)) button->hide();
        fields->addWidget(button);
        // Capturing view by copy takes the pointer it refers to at this moment, so it must be
        // assigned before this loop.
        connect(button, &QPushButton::clicked, this, [this, type, view] {
            mDialog->InsertField(type);
            // The field goes in through the dialog rather than the view, so the view is asked to
            // repaint.
            view->update();
            view->setFocus();
        });
    }
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(mTextTabs[tab], 1);
    layout->addLayout(fields);
    return page;
}

// Validated as the document windows' menus are, by the focused text or else the window.
void KMHeaderSheet::AddMenus() {
    using Item = KMScriptMenuBar::WindowItem;
    constexpr Item kSeparator{0, ""};
    // The text view takes the editing keys itself; the items only show them.
    const Item editItems[] = {
        {KMTextCommandIDs::kUndo, "Undo", QKeySequence::Undo},
        {KMTextCommandIDs::kRedo, "Redo", QKeySequence::Redo},
        kSeparator,
        {KMTextCommandIDs::kCut, "Cut", QKeySequence::Cut, true},
        {KMTextCommandIDs::kCopy, "Copy", QKeySequence::Copy, true},
        {KMTextCommandIDs::kPaste, "Paste", QKeySequence::Paste, true},
        {KMTextCommandIDs::kSelectAll, "Select All", QKeySequence::SelectAll, true},
    };
    // "Show Ruler" is only the starting title; a text tab's validation changes it to "Hide Ruler"
    // while the preference is on.
    const Item viewItems[] = {
        {KMHeaderFooterViewController::kShowHideRulerCommand, "Show Ruler"},
        kSeparator,
        {KVZoomSteps::kZoomInCommand, "Zoom In"},
        {KVZoomSteps::kZoomOutCommand, "Zoom Out"},
    };
    const KMScriptMenuBar::WindowMenu menus[] = {{"&Edit", editItems}, {"&View", viewItems}};
    mMenuBar = new QMenuBar(this);
    KMScriptMenuBar::AddWindowMenus(*mMenuBar, menus, KMCommandValidation::GetWindowsValidation(),
                                    [this](const KMCommandSender& sender) { PerformCommand(sender); });
}

// Also serves the text tabs, which pass on whatever they do not answer themselves.
void KMHeaderSheet::UpdateCommand(KVCommandUIObject& command) {
    const std::int32_t id = command.GetTag();
    if (id == KMTextCommandIDs::kUndo) {
        command.SetTitle("Undo");
        command.SetEnabled(mDialog->CanUndo());
    } else if (id == KMTextCommandIDs::kRedo) {
        command.SetTitle("Redo");
        command.SetEnabled(mDialog->CanRedo());
    } else {
        // The document's commands wait until the window is closed.
        command.SetEnabled(false);
        command.SetState(KVCommandUIObjectImp::kStateOff);
    }
}

// Chooses the target by the visible tab, not by the focus. On the Options tab everything except
// Undo and Redo is ignored.
void KMHeaderSheet::PerformCommand(const KMCommandSender& sender) {
    if (sender.commandID == KMTextCommandIDs::kUndo) {
        Undo();
    } else if (sender.commandID == KMTextCommandIDs::kRedo) {
        Redo();
    } else if (mTabs->currentIndex() == kHeaderTab || mTabs->currentIndex() == kFooterTab) {
        // The result is dropped: for a ruler or zoom id the tab answers false and nothing happens.
        mTextTabs[mTabs->currentIndex()]->PerformCommand(sender.commandID);
    }
}

QWidget* KMHeaderSheet::MakeOptionsTab() {
    auto* page = new QWidget;
    mShowHeader = new QCheckBox(QStringLiteral("Show Header"), page);
    mHeaderFirstPage = new QCheckBox(QStringLiteral("Show Header on First Page"), page);
    mShowFooter = new QCheckBox(QStringLiteral("Show Footer"), page);
    mFooterFirstPage = new QCheckBox(QStringLiteral("Show Footer on First Page"), page);
    mStartPage = new QLineEdit(page);
    mStartPage->setValidator(new IntegerValidator(mStartPage));
    // The stored values are loaded before the signals are connected, so filling the boxes does not
    // write back into the dialog.
    mShowHeader->setChecked(mDialog->showHeader);
    mHeaderFirstPage->setChecked(mDialog->headerOnFirstPage);
    mHeaderFirstPage->setEnabled(mDialog->showHeader);
    mShowFooter->setChecked(mDialog->showFooter);
    mFooterFirstPage->setChecked(mDialog->footerOnFirstPage);
    mFooterFirstPage->setEnabled(mDialog->showFooter);
    // Filled for both origins: on a title page the row is hidden below, yet Confirm still reads
    // this number back.
    mStartPage->setText(QString::number(mDialog->firstPage));
    // Turning the header off only greys the first-page box. Its check mark and stored value stay,
    // and return to use when the header is turned on again.
    connect(mShowHeader, &QCheckBox::toggled, this, [this](bool on) {
        mDialog->showHeader = on;
        mHeaderFirstPage->setEnabled(on);
    });
    connect(mShowFooter, &QCheckBox::toggled, this, [this](bool on) {
        mDialog->showFooter = on;
        mFooterFirstPage->setEnabled(on);
    });
    connect(mHeaderFirstPage, &QCheckBox::toggled, this,
            [this](bool on) { mDialog->headerOnFirstPage = on; });
    connect(mFooterFirstPage, &QCheckBox::toggled, this,
            [this](bool on) { mDialog->footerOnFirstPage = on; });
    auto* form = new QFormLayout(page);
    form->addRow(mShowHeader);
    form->addRow(mHeaderFirstPage);
    form->addRow(mShowFooter);
    form->addRow(mFooterFirstPage);
    form->addRow(QStringLiteral("Start Page:"), mStartPage);
    // The title page is one page: no start page to number from.
    if (mOrigin == Origin::kTitlePage) form->setRowVisible(mStartPage, false);
    return page;
}

// The field index counts from 0 in creation order, that is, the type minus kFirstField. An index
// past the end throws from at(), while tab is not checked and must be 0 or 1.
QPushButton& KMHeaderSheet::GetFieldButton(int tab, int field) const {
    return *mFieldButtons[tab].at(static_cast<std::size_t>(field));
}

// The dialog learns of the tab first, because InsertField is given a field type but no tab. Any
// index other than the header's or footer's counts as Options.
void KMHeaderSheet::TabChanged(int index) {
    using Tab = KVHeaderDialog::Tab;
    mDialog->SelectTab(index == kHeaderTab   ? Tab::kHeader
                       : index == kFooterTab ? Tab::kFooter
                                             : Tab::kOptions);
    if (index == kHeaderTab) mHeaderView->setFocus();
    if (index == kFooterTab) mFooterView->setFocus();
    if (index == kOptionsTab) mStartPage->setFocus();
}

// The step names no tab, so either text may have changed, including the one not in front; both
// views are repainted. With nothing to undo the call does nothing.
void KMHeaderSheet::Undo() {
    if (!mDialog->CanUndo()) return;
    mDialog->Undo();
    mHeaderView->update();
    mFooterView->update();
}

void KMHeaderSheet::Redo() {
    if (!mDialog->CanRedo()) return;
    mDialog->Redo();
    mHeaderView->update();
    mFooterView->update();
}

// The start page is the one option not stored as it changes, so it must be read before Apply.
// toInt answers 0 for any text it cannot convert.
void KMHeaderSheet::Confirm() {
    // An empty field counts as 0, as the page-number offset then is -1.
    mDialog->firstPage = mStartPage->text().toInt();
    mDialog->Apply();
    accept();
}

// The cast gives null both for a missing text and for one that is not multi-page, and then no
// window opens. Otherwise exec blocks until the window closes, so the sheet can live on the stack.
void KMHeaderSheet::DoHeaderDialog(KVFolioDocument& document, QWidget* parent) {
    auto* text = dynamic_cast<KVMultiPageText*>(document.GetFolioText());
    if (!text) return;
    KMHeaderSheet sheet(*text, &document, parent);
    sheet.exec();
}
