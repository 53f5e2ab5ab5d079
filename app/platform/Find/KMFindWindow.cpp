/*
 * Lays out the find and go-to tabs and keeps their controls in step with the two logic objects,
 * which own the values. An edit travels through a signal handler into the logic's Values; a find
 * or replace button runs the logic and then shows its values again. While a refresh fills the
 * controls, mRefreshing stops their handlers from writing half-updated state back. As those
 * handlers are held off, each refresh ends by setting the enabled state of its own buttons.
 */
#include "app/platform/Find/KMFindWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "aids/find/KVFindReplaceDialog.h"
#include "aids/find/KVGotoDialog.h"

namespace {

// The go-to kinds whose places are a list to choose from, and the page of the target stack each
// kind shows: 0 the page field, 1 the scene field, 2 the paragraph element and start, 3 the list.
int TargetPageOf(int kind) {
    switch (kind) {
        case KVGotoDialog::kPage:
            return 0;
        case KVGotoDialog::kScene:
            return 1;
        case KVGotoDialog::kParagraph:
            return 2;
        default:
            return 3;
    }
}

QString FromStd(const std::string& text) {
    return QString::fromStdString(text);
}

void SetItems(QComboBox& box, const std::vector<std::string>& items) {
    // Clearing an editable box also wipes its text, so the text is saved and put back. In a fixed
    // box the selection is lost, and the caller has to set the index afterwards.
    const QString current = box.currentText();
    box.clear();
    for (const std::string& item : items) box.addItem(FromStd(item));
    if (box.isEditable()) box.setEditText(current);
}

}  // namespace

KMFindWindow::KMFindWindow(KVFindReplaceDialog& find, KVGotoDialog& go, QWidget* parent)
    : QDialog(parent, Qt::Tool), mFind(find), mGo(go) {
    setObjectName("findWindow");
    setWindowTitle("Find");
    mTabs = new QTabWidget(this);
    mTabs->addTab(MakeFindTab(), "Find");
    mTabs->addTab(MakeGoToTab(), "Go To");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mTabs);
    // Connected only after both tabs are in place: adding the first tab already emits
    // currentChanged, and Refresh touches controls of both tabs, which would still be null.
    connect(mTabs, &QTabWidget::currentChanged, this, [this] { Refresh(); });
}

QWidget* KMFindWindow::MakeFindTab() {
    auto* tab = new QWidget;
    mFindField = new QComboBox;
    mFindField->setObjectName("findField");
    mFindField->setEditable(true);
    // The list of the box comes from the logic's history through SetItems; NoInsert keeps Enter
    // from adding the typed text a second way.
    mFindField->setInsertPolicy(QComboBox::NoInsert);
    mReplaceField = new QComboBox;
    mReplaceField->setObjectName("replaceField");
    mReplaceField->setEditable(true);
    mReplaceField->setInsertPolicy(QComboBox::NoInsert);
    mMatchCase = new QCheckBox("&Match case");
    mWholeWords = new QCheckBox("&Whole words only");
    mBackwards = new QCheckBox("Find &backwards");
    mElements = new QListWidget;
    mElements->setObjectName("elementsList");
    mResult = new QLabel;
    mResult->setObjectName("resultLabel");
    mFindButton = new QPushButton("&Find");
    mFindButton->setObjectName("findButton");
    mReplaceButton = new QPushButton("&Replace");
    mReplaceButton->setObjectName("replaceButton");
    mReplaceAllButton = new QPushButton("Replace &All");
    mReplaceAllButton->setObjectName("replaceAllButton");

    auto* fields = new QFormLayout;
    // The letter after an ampersand is the control's Alt key. F and R already belong to the Find
    // and Replace buttons on this tab, so the fields use N and E.
    fields->addRow("Fi&nd:", mFindField);
    fields->addRow("R&eplace with:", mReplaceField);
    auto* options = new QHBoxLayout;
    options->addWidget(mMatchCase);
    options->addWidget(mWholeWords);
    options->addWidget(mBackwards);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(mResult, 1);
    buttons->addWidget(mReplaceAllButton);
    buttons->addWidget(mReplaceButton);
    buttons->addWidget(mFindButton);
    // The nested layouts give their controls to the tab as parent, so the widgets made above
    // without one are deleted with it.
    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(fields);
    layout->addLayout(options);
    layout->addWidget(new QLabel("Search in:"));
    layout->addWidget(mElements, 1);
    layout->addLayout(buttons);

    // The guard matters because ReadFindValues takes all fields at once: during a refresh, setting
    // the find text would otherwise write the old replacement text back to the logic.
    connect(mFindField, &QComboBox::editTextChanged, this, [this] {
        if (!mRefreshing) ReadFindValues();
    });
    for (QCheckBox* option : {mMatchCase, mWholeWords, mBackwards})
        connect(option, &QCheckBox::toggled, this, [this] {
            if (!mRefreshing) ReadFindValues();
        });
    connect(mReplaceField, &QComboBox::editTextChanged, this, [this] {
        if (!mRefreshing) ReadFindValues();
    });
    connect(mElements, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        // Filling the list emits itemChanged for the items being set up, which must not count as
        // the user's ticks. The element is identified by the name kept in the item's user data.
        if (!mRefreshing)
            mFind.SetElementSearched(item->data(Qt::UserRole).toString().toStdString(),
                                     item->checkState() == Qt::Checked);
    });
    connect(mFindButton, &QPushButton::clicked, this, [this] { RunFind(&KMFindWindow::Find); });
    connect(mReplaceButton, &QPushButton::clicked, this, [this] { RunFind(&KMFindWindow::Replace); });
    connect(mReplaceAllButton, &QPushButton::clicked, this, [this] { RunFind(&KMFindWindow::ReplaceAll); });
    return tab;
}

QWidget* KMFindWindow::MakeGoToTab() {
    auto* tab = new QWidget;
    mKinds = new QComboBox;
    mKinds->setObjectName("goToKind");
    mTargets = new QStackedWidget;
    mPageField = new QLineEdit;
    mPageField->setObjectName("goToPage");
    mSceneField = new QLineEdit;
    mSceneField->setObjectName("goToScene");
    mParElements = new QComboBox;
    mParElements->setObjectName("goToParElement");
    mParStart = new QLineEdit;
    mParStart->setObjectName("goToParStart");
    mTargetList = new QListWidget;
    mTargetList->setObjectName("goToList");
    mTargetList->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* pagePane = new QWidget;
    (new QFormLayout(pagePane))->addRow("Pag&e:", mPageField);
    auto* scenePane = new QWidget;
    (new QFormLayout(scenePane))->addRow("&Scene:", mSceneField);
    auto* paragraphPane = new QWidget;
    auto* paragraphForm = new QFormLayout(paragraphPane);
    paragraphForm->addRow("&Element:", mParElements);
    paragraphForm->addRow("S&tarting with:", mParStart);
    // This order gives the stack indexes 0 to 3 that TargetPageOf returns, so a change here needs
    // the same change there.
    mTargets->addWidget(pagePane);
    mTargets->addWidget(scenePane);
    mTargets->addWidget(paragraphPane);
    mTargets->addWidget(mTargetList);

    mGoButton = new QPushButton("&Go");
    mGoButton->setObjectName("goButton");
    mNextButton = new QPushButton("Ne&xt");
    mNextButton->setObjectName("nextButton");
    mPreviousButton = new QPushButton("&Previous");
    mPreviousButton->setObjectName("previousButton");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(mPreviousButton);
    buttons->addWidget(mNextButton);
    buttons->addWidget(mGoButton);
    auto* layout = new QVBoxLayout(tab);
    auto* kindRow = new QFormLayout;
    kindRow->addRow("G&o to:", mKinds);
    layout->addLayout(kindRow);
    layout->addWidget(mTargets, 1);
    layout->addLayout(buttons);

    connect(mKinds, &QComboBox::currentIndexChanged, this, [this](int index) {
        // An index of -1 means that nothing is chosen, as after clearing the box, and must not be
        // stored as a kind.
        if (mRefreshing || index < 0) return;
        // The row serves directly as the kind, so GetGotoKinds has to list the names in the order
        // of KVGotoDialog's constants.
        mGo.GetValues().goToType = index;
        RefreshGoTo();
    });
    // The page and scene fields need no mRefreshing guard, because no refresh writes to them; what
    // was typed stays there while the kind changes.
    connect(mPageField, &QLineEdit::textChanged, this, [this](const QString& text) {
        mGo.GetValues().goToPage = text.toStdString();
        UpdateGoToButtons();
    });
    connect(mSceneField, &QLineEdit::textChanged, this, [this](const QString& text) {
        mGo.GetValues().goToScene = text.toStdString();
        UpdateGoToButtons();
    });
    connect(mParElements, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!mRefreshing) mGo.GetValues().goToParElement = index;
    });
    connect(mParStart, &QLineEdit::textChanged, this,
            [this](const QString& text) { mGo.GetValues().goToParStart = text.toStdString(); });
    connect(mTargetList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (mRefreshing) return;
        KVGotoDialog::Values& values = mGo.GetValues();
        // These kinds each remember a row of their own although they share one list widget. Row 2
        // chosen among the bookmarks is still there after a look at the revisions.
        if (values.goToType == KVGotoDialog::kBookmark) values.selectedBookmark = row;
        if (values.goToType == KVGotoDialog::kHeaderLabel) values.selectedLabel = row;
        if (values.goToType == KVGotoDialog::kRevision) values.selectedRevision = row;
        UpdateGoToButtons();
    });
    // The first click of the pair has already made the row current, so the selection is stored by
    // the time Go runs.
    connect(mTargetList, &QListWidget::itemDoubleClicked, this, [this] { Go(); });
    connect(mGoButton, &QPushButton::clicked, this, [this] { Go(); });
    connect(mNextButton, &QPushButton::clicked, this, [this] { Step(true); });
    connect(mPreviousButton, &QPushButton::clicked, this, [this] { Step(false); });
    return tab;
}

void KMFindWindow::ShowPage(int tab, int goToKind) {
    // Cleared before Refresh, so that the outcome of an earlier search does not reappear when the
    // window is opened again.
    mFind.GetValues().result.clear();
    if (goToKind >= 0) mGo.GetValues().goToType = goToKind;
    mTabs->setCurrentIndex(tab);
    // Changing the tab refreshes through currentChanged, but only if the tab really changes; this
    // call covers the case where it was already the current one.
    Refresh();
    // Has to be noted before show and activateWindow, after which this window may be the active
    // one. If it is active already, the window remembered earlier is kept.
    if (QWidget* active = QApplication::activeWindow(); active && active != this) mShownFrom = active;
    show();
    raise();
    activateWindow();
    if (tab == kFindTab) {
        mFindField->setFocus();
        // With the whole text selected, typing replaces the previous search.
        mFindField->lineEdit()->selectAll();
    }
}

void KMFindWindow::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    const QWidget* active = QApplication::activeWindow();
    // The focus is handed back only if no other window has taken it. If the user has moved to
    // another document window, that one stays active. A remembered window that was deleted
    // meanwhile reads as null in the QPointer.
    if (mShownFrom && mShownFrom->isVisible() && (!active || active == this)) mShownFrom->activateWindow();
}

int KMFindWindow::GetCurrentTab() const {
    return mTabs->currentIndex();
}

void KMFindWindow::Refresh() {
    RefreshFind();
    RefreshGoTo();
}

void KMFindWindow::ReadFindValues() {
    KVFindReplaceDialog::Values& values = mFind.GetValues();
    values.findText = mFindField->currentText().toStdString();
    values.replaceText = mReplaceField->currentText().toStdString();
    values.matchCase = mMatchCase->isChecked();
    values.wholeWords = mWholeWords->isChecked();
    values.findBackwards = mBackwards->isChecked();
    // Replace and Replace All hang on the find text too, not on the replacement: an empty
    // replacement is accepted and leaves them enabled.
    const bool canFind = !values.findText.empty() && mFind.IsTextPaneActive();
    mFindButton->setEnabled(canFind);
    mReplaceButton->setEnabled(canFind);
    mReplaceAllButton->setEnabled(canFind);
}

void KMFindWindow::RefreshFind() {
    mRefreshing = true;
    // A copy, so that the values shown below all date from one moment, whatever the changes to the
    // controls set off.
    const KVFindReplaceDialog::Values values = mFind.GetValues();
    SetItems(*mFindField, mFind.GetFindHistory());
    SetItems(*mReplaceField, mFind.GetReplaceHistory());
    // SetItems has just put the field's former text back, so the logic's text must be set after
    // it. This is how a text given to SetSearchText reaches the field.
    mFindField->setEditText(FromStd(values.findText));
    mReplaceField->setEditText(FromStd(values.replaceText));
    mMatchCase->setChecked(values.matchCase);
    mWholeWords->setChecked(values.wholeWords);
    mBackwards->setChecked(values.findBackwards);
    mResult->setText(FromStd(values.result));
    mElements->clear();
    for (const KVFindReplaceDialog::ElementRow& row : mFind.GetElements()) {
        // Passing the list as parent appends the item and makes the list its owner; the clear
        // above deletes the items of the last refresh.
        auto* item = new QListWidgetItem(FromStd(row.name), mElements);
        item->setData(Qt::UserRole, FromStd(row.name));
        // Without the selectable flag a row can be ticked but not highlighted.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(row.find ? Qt::Checked : Qt::Unchecked);
    }
    mRefreshing = false;
    // The controls now show the logic's values; reading them back is what sets the enabled state
    // of the buttons. It has to wait until the lists are filled and the guard is down.
    ReadFindValues();
    // The dialog has one default button for both tabs, so only the tab in view may claim it.
    if (mTabs->currentIndex() == kFindTab) mFindButton->setDefault(true);
}

void KMFindWindow::RefreshGoTo() {
    // Comes first, so that the lists and values read below belong to the text that is in front
    // now.
    mGo.RefreshTargets();
    mRefreshing = true;
    const KVGotoDialog::Values& values = mGo.GetValues();
    SetItems(*mKinds, mGo.GetGotoKinds());
    // A kind beyond the end of the list shows as no choice: with 5 kinds offered, a goToType of 6
    // gives -1. The stored kind itself is not altered.
    mKinds->setCurrentIndex(values.goToType < mKinds->count() ? values.goToType : -1);
    mTargets->setCurrentIndex(TargetPageOf(values.goToType));
    SetItems(*mParElements, mGo.GetElements());
    mParElements->setCurrentIndex(values.goToParElement);
    RefreshGoToList();
    mRefreshing = false;
    UpdateGoToButtons();
}

void KMFindWindow::RefreshGoToList() {
    const KVGotoDialog::Values& values = mGo.GetValues();
    // Relies on RefreshGoTo having set mRefreshing. Otherwise clearing the list would report row
    // -1, and the handler would store that over the remembered selection.
    mTargetList->clear();
    int selected = -1;
    switch (values.goToType) {
        case KVGotoDialog::kBookmark:
            for (const KVParDataObject& item : mGo.GetBookmarks())
                mTargetList->addItem(FromStd(item.GetName()));
            selected = values.selectedBookmark;
            break;
        case KVGotoDialog::kHeaderLabel:
            for (const KVParDataObject& item : mGo.GetHeaderLabels())
                mTargetList->addItem(FromStd(item.GetName()));
            selected = values.selectedLabel;
            break;
        case KVGotoDialog::kRevision:
            for (const std::string& name : mGo.GetRevisions()) mTargetList->addItem(FromStd(name));
            selected = values.selectedRevision;
            break;
        case KVGotoDialog::kScriptNote:
            for (const std::string& name : mGo.GetNoteMarkers()) mTargetList->addItem(FromStd(name));
            break;
        default:
            break;
    }
    // The list may have become shorter since the row was remembered: with row 4 stored and 3 rows
    // left, no row is made current. Kinds that set no selection also end at -1.
    mTargetList->setCurrentRow(selected < mTargetList->count() ? selected : -1);
}

void KMFindWindow::UpdateGoToButtons() {
    const bool active = mGo.IsTextPaneActive();
    const bool canGo = active && mGo.CanGo();
    mGoButton->setEnabled(canGo);
    // Stepping needs an active text pane but no filled-in target, so these two stay enabled when
    // Go is not.
    mNextButton->setEnabled(active);
    mPreviousButton->setEnabled(active);
    // Refresh runs this after RefreshFind, so without the return a hidden go-to tab would take
    // Enter away from the Find button.
    if (mTabs->currentIndex() != kGoToTab) return;
    // Enter goes to the target once one is given, and until then steps to the next place.
    mGoButton->setDefault(canGo);
    mNextButton->setDefault(!canGo);
}

void KMFindWindow::RunFind(void (KMFindWindow::*action)()) {
    // The fields are read first so that the action works on what the tab shows. The refresh at the
    // end then brings in the result text and the histories.
    ReadFindValues();
    (this->*action)();
    RefreshFind();
}

void KMFindWindow::Find() {
    // No direction is given here, whereas the Find Next and Find Previous commands in KMFindDialog
    // name theirs.
    mFind.Find();
}

void KMFindWindow::Replace() {
    mFind.Replace();
}

void KMFindWindow::ReplaceAll() {
    mFind.ReplaceAll();
}

void KMFindWindow::Go() {
    // A double click in the list arrives here whatever the state of the Go button, so the test is
    // made again.
    if (!mGo.CanGo()) return;
    mGo.Go();
}

void KMFindWindow::Step(bool next) {
    mGo.Next(next ? KVFinder::Step::kNext : KVFinder::Step::kPrevious);
}
