/*
 * Builds the cast pane from a table, two buttons and a text box, and connects them to the base
 * controller, which supplies the cast, the current character and the actions. RefreshData compares
 * a snapshot of the scene and the controls with the last one and refills only on a difference;
 * FillTable discards that snapshot, so a refill from elsewhere makes the next refresh run in full.
 * While mFilling is set, selection changes made by the code are not taken for the user's choice.
 */
#include "app/platform/Navigator/KMNavCastListPanel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "app/platform/Characters/KMCastListTableViewController.h"
#include "navigator/Tables/KVNavigatorPanes.h"
#include "script/Script/KVScript.h"

namespace {

// Commits the arc beat when its view loses the keyboard focus.
class FocusOutFilter : public QObject {
public:
    explicit FocusOutFilter(KVNavCastListController& pane, QObject* parent) : QObject(parent), mPane(pane) {}
    bool eventFilter(QObject* object, QEvent* event) override {
        // The beat is committed to whichever script pane is active at this moment, and the event
        // then goes on to the text box as usual.
        if (event->type() == QEvent::FocusOut) mPane.CommitArcBeat(KVNavigatorPanes::GetActiveScriptPane());
        return QObject::eventFilter(object, event);
    }

private:
    // The pane must outlive the filter; it does, because its destructor deletes the view that
    // holds the text box and the filter.
    KVNavCastListController& mPane;
};

}  // namespace

KMNavCastListController::KMNavCastListController() : mView(new QWidget) {
    mView->setObjectName("castList");
    auto* layout = new QVBoxLayout(mView);
    layout->setContentsMargins(0, 0, 0, 0);
    mTable = new QTableView(mView);
    mTable->setObjectName("castTable");
    mModel = new KMCastListTableViewNoDragController(mTable);
    // The model has to be set before the lines below: section modes need existing columns, and the
    // selection model connected further down is made here.
    mTable->setModel(mModel);
    mTable->horizontalHeader()->setSectionResizeMode(KMCastListTableViewController::kNameColumn,
                                                     QHeaderView::Stretch);
    mTable->horizontalHeader()->setSectionResizeMode(KMCastListTableViewController::kIconColumn,
                                                     QHeaderView::ResizeToContents);
    mTable->verticalHeader()->hide();
    mTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    mTable->setSelectionMode(QAbstractItemView::SingleSelection);
    mTable->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    layout->addWidget(mTable, 1);
    auto* buttons = new QHBoxLayout;
    mAdd = new QPushButton("+", mView);
    mAdd->setToolTip("Add a non-speaking character to the scene");
    mRemove = new QPushButton("\u2212", mView);
    mRemove->setToolTip("Remove the non-speaking character from the scene");
    buttons->addWidget(mAdd);
    buttons->addWidget(mRemove);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addWidget(new QLabel("Arc beat", mView));
    mArcBeat = new QPlainTextEdit(mView);
    mArcBeat->setObjectName("arcBeat");
    mArcBeat->setMaximumHeight(80);
    // The text box is the filter's parent and frees it.
    mArcBeat->installEventFilter(new FocusOutFilter(*this, mArcBeat));
    layout->addWidget(mArcBeat);

    // The view is the context of these connections, so handlers that capture the pane end together
    // with the view.
    QObject::connect(mAdd, &QPushButton::clicked, mView, [this] { AddNonSpeakingCharacter(); });
    QObject::connect(mRemove, &QPushButton::clicked, mView, [this] {
        RemoveSelectedCharacter();
        // The table shows the scene's cast again, the model's choice of row selected.
        const int row = KVNavCastListController::GetSelectedRow();
        // The row was read from the base class beforehand, because this class's own GetSelectedRow
        // answers from the table, whose selection the refill replaces.
        FillTable();
        SelectRow(row);
    });
    QObject::connect(mTable->selectionModel(), &QItemSelectionModel::selectionChanged, mView, [this] {
        // Without this test each refill would choose a character again.
        if (mFilling) return;
        const int row = GetSelectedRow();
        // A cleared selection gives -1 and leaves the current character as it is.
        if (row >= 0) ChooseCharacter(GetNameAtRow(row));
    });
    // The table hands an edited name to this pane's rename; once the editor has gone, the table
    // shows the scene's cast as the rename left it.
    QObject::connect(mTable->itemDelegate(), &QAbstractItemDelegate::closeEditor, mView,
                     [this] { QTimer::singleShot(0, mView, [this] { RefreshData(); }); });
}

// The pointer is null if a parent widget has already destroyed the view, and deleting null does
// nothing.
KMNavCastListController::~KMNavCastListController() {
    delete mView.data();
}

void KMNavCastListController::FillTable() {
    // The table is being changed: the next refresh compares with nothing.
    mShown.reset();
    mFilling = true;
    // Read before the model takes new data, then restored if the row still exists: row 4 of a cast
    // cut to three members is not selected again.
    const int row = GetSelectedRow();
    mModel->SetData(GetCastList(), this);
    if (row >= 0 && row < mModel->rowCount()) mTable->selectRow(row);
    mFilling = false;
}

// With no script or no current scene the cast and the stored beat stay empty, and the scene is -1
// when there is no script.
KMNavCastListController::Shown KMNavCastListController::CurrentlyShown() const {
    Shown shown;
    shown.script = KVNavigatorPanes::GetActiveScript();
    shown.scene = shown.script ? GetSceneIndex() : -1;
    const KVScene scene = shown.script && shown.scene >= 0 ? shown.script->GetScene(shown.scene) : KVScene();
    if (scene.IsValid()) {
        shown.cast = scene.GetCastList();
        if (!GetCurrentName().empty()) shown.arcBeat = scene.GetCharacterSummary(GetCurrentName()).GetText();
    }
    shown.name = GetCurrentName();
    // The text in the box is recorded beside the scene's stored beat, so a change on either side
    // makes the snapshots differ.
    shown.arcBeatView = mArcBeat->toPlainText().toStdString();
    shown.row = GetSelectedRow();
    shown.editingDisabled = IsEditingDisabled();
    return shown;
}

void KMNavCastListController::RefreshData() {
    // Every notification of a key asks for a refresh: the table is rebuilt only when the scene,
    // its cast or what the controls show has changed since the last one.
    if (mShown && *mShown == CurrentlyShown()) return;
    FillTable();
    KVNavCastListController::RefreshData();
    // Taken last, because FillTable has reset the snapshot and the base refresh may have changed
    // the controls through the overrides below.
    mShown = CurrentlyShown();
    ++mRebuilds;
}

int KMNavCastListController::GetSelectedRow() const {
    const QModelIndexList rows = mTable->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

// The base class is told first; the table then follows with its handler muted, and a row outside
// the model clears the selection.
void KMNavCastListController::SelectRow(int row) {
    KVNavCastListController::SelectRow(row);
    mFilling = true;
    if (row < 0 || row >= mModel->rowCount())
        mTable->clearSelection();
    else
        mTable->selectRow(row);
    mFilling = false;
}

// Only plain text is read back; the result carries no attributes from the box.
KVAttributedString KMNavCastListController::GetArcBeat() const {
    KVAttributedString text;
    text.SetText(mArcBeat->toPlainText().toStdString());
    return text;
}

void KMNavCastListController::SetArcBeatText(const KVAttributedString& text) {
    KVNavCastListController::SetArcBeatText(text);
    // Replacing the text also resets the caret and the undo history.
    mArcBeat->setPlainText(QString::fromStdString(text.GetText()));
}

void KMNavCastListController::EditCharacter(const std::string& name) {
    KVNavCastListController::EditCharacter(name);
    // Refilled first, so that a name just added to the cast has a row to be found.
    FillTable();
    const int row = mModel->FindRowWithName(name);
    if (row < 0) return;
    const QModelIndex index = mModel->index(row, KMCastListTableViewController::kNameColumn);
    // Done without mFilling, so a newly selected row also becomes the chosen character through the
    // selection handler.
    mTable->setCurrentIndex(index);
    // Only a non-speaking member's name is the writer's to change.
    if (CanRenameCharacter(name)) mTable->edit(index);
}

void KMNavCastListController::SetRemoveButtonEnabled(bool enabled) {
    KVNavCastListController::SetRemoveButtonEnabled(enabled);
    mRemove->setEnabled(enabled);
}

void KMNavCastListController::SetAddButtonEnabled(bool enabled) {
    KVNavCastListController::SetAddButtonEnabled(enabled);
    mAdd->setEnabled(enabled);
}
