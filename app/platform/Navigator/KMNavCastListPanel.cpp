#include "app/platform/Navigator/KMNavCastListPanel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "app/platform/Navigator/KMDynamicTable.h"
#include "navigator/Tables/KVNavigatorPanes.h"

namespace {

constexpr int kSpeakingImage = 9;
constexpr int kNonSpeakingImage = 10;

// Commits the arc beat when its view loses the keyboard focus.
class FocusOutFilter : public QObject {
public:
    explicit FocusOutFilter(KVNavCastListController& pane, QObject* parent) : QObject(parent), mPane(pane) {}
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) mPane.CommitArcBeat(KVNavigatorPanes::GetActiveScriptPane());
        return QObject::eventFilter(object, event);
    }

private:
    KVNavCastListController& mPane;
};

}  // namespace

KMNavCastListController::KMNavCastListController() : mView(new QWidget) {
    mView->setObjectName("castList");
    auto* layout = new QVBoxLayout(mView);
    layout->setContentsMargins(0, 0, 0, 0);
    mTable = new QTableWidget(0, 1, mView);
    mTable->setHorizontalHeaderLabels({"Cast"});
    mTable->horizontalHeader()->setStretchLastSection(true);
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
    mArcBeat->installEventFilter(new FocusOutFilter(*this, mArcBeat));
    layout->addWidget(mArcBeat);

    QObject::connect(mAdd, &QPushButton::clicked, mView, [this] { AddNonSpeakingCharacter(); });
    QObject::connect(mRemove, &QPushButton::clicked, mView, [this] {
        RemoveSelectedCharacter();
        // The table shows the scene's cast again, the model's choice of row selected.
        const int row = KVNavCastListController::GetSelectedRow();
        FillTable();
        SelectRow(row);
    });
    QObject::connect(mTable, &QTableWidget::itemSelectionChanged, mView, [this] {
        if (mFilling) return;
        const int row = GetSelectedRow();
        if (row >= 0) SelectCharacter(GetNameAtRow(row));
    });
    QObject::connect(mTable, &QTableWidget::itemChanged, mView, [this](QTableWidgetItem* item) {
        if (!mFilling && item) NameEdited(item->row());
    });
}

KMNavCastListController::~KMNavCastListController() {
    delete mView.data();
}

void KMNavCastListController::FillTable() {
    mFilling = true;
    const KVCastMemberList cast = GetCastList();
    mTable->setRowCount(static_cast<int>(cast.GetCount()));
    int row = 0;
    for (const KVCastMember& member : cast.GetMembers()) {
        auto* item = new QTableWidgetItem(QString::fromStdString(member.name));
        item->setIcon(QPixmap::fromImage(
            KMDynamicTable::GetListImage(member.speaking ? kSpeakingImage : kNonSpeakingImage)));
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (!member.speaking) flags |= Qt::ItemIsEditable;
        item->setFlags(flags);
        mTable->setItem(row++, 0, item);
    }
    mFilling = false;
}

void KMNavCastListController::RefreshData() {
    FillTable();
    KVNavCastListController::RefreshData();
}

void KMNavCastListController::NameEdited(int row) {
    const std::string oldName = GetNameAtRow(row);
    const QTableWidgetItem* item = mTable->item(row, 0);
    if (!item || oldName.empty()) return;
    const std::string newName = item->text().toStdString();
    if (newName == oldName) return;
    // The rename may refresh the table: it runs once the item's edit has ended.
    QTimer::singleShot(0, mView, [this, oldName, newName] {
        RenameCharacter(oldName, newName);
        RefreshData();
    });
}

int KMNavCastListController::GetSelectedRow() const {
    const QList<QTableWidgetItem*> items = mTable->selectedItems();
    return items.isEmpty() ? -1 : items.front()->row();
}

void KMNavCastListController::SelectRow(int row) {
    KVNavCastListController::SelectRow(row);
    mFilling = true;
    if (row < 0 || row >= mTable->rowCount())
        mTable->clearSelection();
    else
        mTable->selectRow(row);
    mFilling = false;
}

KVAttributedString KMNavCastListController::GetArcBeat() const {
    KVAttributedString text;
    text.SetText(mArcBeat->toPlainText().toStdString());
    return text;
}

void KMNavCastListController::SetArcBeatText(const KVAttributedString& text) {
    KVNavCastListController::SetArcBeatText(text);
    mArcBeat->setPlainText(QString::fromStdString(text.GetText()));
}

void KMNavCastListController::EditCharacter(const std::string& name) {
    KVNavCastListController::EditCharacter(name);
    FillTable();
    for (int row = 0; row < mTable->rowCount(); ++row) {
        QTableWidgetItem* item = mTable->item(row, 0);
        if (item && item->text().toStdString() == name) {
            mTable->setCurrentItem(item);
            if (item->flags() & Qt::ItemIsEditable) mTable->editItem(item);
            return;
        }
    }
}

void KMNavCastListController::SetRemoveButtonEnabled(bool enabled) {
    KVNavCastListController::SetRemoveButtonEnabled(enabled);
    mRemove->setEnabled(enabled);
}

void KMNavCastListController::SetAddButtonEnabled(bool enabled) {
    KVNavCastListController::SetAddButtonEnabled(enabled);
    mAdd->setEnabled(enabled);
}
