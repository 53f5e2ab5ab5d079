/*
 * Passes what the user does in a table view on to the table set with SetTable: clicks, header
 * actions, moved and resized sections, selection changes. Each handler tests the table pointer
 * first, so signals arriving while no table is set do nothing. Value-list cells are edited through
 * the delegate, which builds a combo box, notes whether Return was pressed and hands the text to
 * the table, not to the model, once control is back in the event loop.
 */
#include "app/platform/Navigator/KMDynamicTableView.h"

#include <QComboBox>
#include <QCompleter>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <utility>

#include "app/platform/Navigator/KMDynamicTable.h"
#include "app/platform/Navigator/KMDynamicTableModel.h"

KMDynamicTableView::KMDynamicTableView(QWidget* parent) : QTableView(parent) {
    setAlternatingRowColors(true);
    setShowGrid(true);
    setGridStyle(Qt::SolidLine);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Only the platform's edit key starts an edit from the view itself; a double click stays free
    // for the table's DoubleClickCell.
    setEditTriggers(QAbstractItemView::EditKeyPressed);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // All rows share one height, taken from the font when the view is built: a 16-pixel font gives
    // 22.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    QHeaderView* header = horizontalHeader();
    header->setSectionsMovable(true);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setHighlightSections(false);
    // Every width is the writer's, kept in the preferences: no column stretches.
    header->setStretchLastSection(false);
    // Without this policy the header would not emit the signal that ConnectHeader turns into the
    // header menu.
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    // A view does not own its delegate; this one is freed because its constructor makes the view
    // its parent.
    setItemDelegate(new KMDynamicTableCellDelegate(*this));
    ConnectHeader();

    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        // The index carries the model's column, which stays the same when sections are moved, so
        // the table translates it first.
        if (mTable && index.isValid()) mTable->ClickCell(index.row(), mTable->DisplayColumn(index.column()));
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (mTable && index.isValid())
            mTable->DoubleClickCell(index.row(), mTable->DisplayColumn(index.column()));
    });
}

// The handlers pass on logical indexes, which are the model's columns whatever order the header
// shows.
void KMDynamicTableView::ConnectHeader() {
    QHeaderView* header = horizontalHeader();
    connect(header, &QHeaderView::sectionClicked, this, [this](int logical) {
        if (mTable) mTable->HeaderClicked(logical);
    });
    connect(header, &QHeaderView::sectionResized, this, [this](int logical, int, int width) {
        if (mTable) mTable->SectionResized(logical, width);
    });
    connect(header, &QHeaderView::sectionMoved, this, [this](int, int, int) {
        if (mTable) mTable->SectionMoved();
    });
    connect(header, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        if (!mTable) return;
        // Right of the last section this gives -1, so ColumnAt has to accept that value.
        const int logical = horizontalHeader()->logicalIndexAt(point);
        mTable->ShowHeaderMenu({point.x(), point.y()}, mTable->ColumnAt(logical).name);
    });
}

void KMDynamicTableView::SetTable(KMDynamicTable* table) {
    mTable = table;
    // A view has a selection model only once its model is set, so the model must come before the
    // table or selection changes go unreported. Passing null just clears the pointer.
    if (!table || !selectionModel()) return;
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (mTable) mTable->SelectionChanged();
    });
}

// Does nothing for a cell outside the model or one whose flags do not allow editing.
void KMDynamicTableView::EditCell(int row, int logicalColumn) {
    if (!model() || row < 0 || row >= model()->rowCount() || logicalColumn < 0 ||
        logicalColumn >= model()->columnCount())
        return;
    const QModelIndex index = model()->index(row, logicalColumn);
    if (!(model()->flags(index) & Qt::ItemIsEditable)) return;
    setCurrentIndex(index);
    edit(index);
}

// ---- the value-list editor ----

KMDynamicTableCellDelegate::KMDynamicTableCellDelegate(KMDynamicTableView& view)
    : QStyledItemDelegate(&view), mView(view) {}

QWidget* KMDynamicTableCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                  const QModelIndex& index) const {
    KMDynamicTable* table = mView.GetTable();
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setFrame(false);
    if (table) {
        const std::string name = table->ColumnAt(index.column()).name;
        for (const std::string& value : table->GetValueList(name))
            combo->addItem(QString::fromStdString(value));
    }
    // The completer and line editor exist only because setEditable was called above. Completion
    // ignores case and fills in the rest of the word within the field.
    combo->completer()->setCompletionMode(QCompleter::InlineCompletion);
    combo->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    // The cast is needed because Qt declares createEditor const, while an event filter must be a
    // non-const object.
    combo->lineEdit()->installEventFilter(const_cast<KMDynamicTableCellDelegate*>(this));
    // Clears a Return left over from an earlier editor that closed without committing.
    mReturnPressed = false;
    return combo;
}

void KMDynamicTableCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo) return;
    combo->setEditText(index.data(Qt::EditRole).toString());
    combo->lineEdit()->selectAll();
}

// Row, column and text are copied out now, as the index may no longer fit the rows when the edit
// is carried out. Taking the Return flag also clears it for the next commit.
void KMDynamicTableCellDelegate::setModelData(QWidget* editor, QAbstractItemModel*,
                                              const QModelIndex& index) const {
    auto* combo = qobject_cast<QComboBox*>(editor);
    KMDynamicTable* table = mView.GetTable();
    if (!combo || !table) return;
    const std::string text = combo->currentText().toStdString();
    const bool returnPressed = std::exchange(mReturnPressed, false);
    const int row = index.row();
    const int column = index.column();
    // The edit may rebuild the rows: it runs once the editor has closed.
    QTimer::singleShot(0, &mView, [view = &mView, row, column, text, returnPressed] {
        // The table is asked for again, since it may have been cleared while the call waited; with
        // the view gone, the call is dropped.
        if (KMDynamicTable* current = view->GetTable()) current->CellEdited(row, column, text, returnPressed);
    });
}

bool KMDynamicTableCellDelegate::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Noted before the base class handles the key, so that setModelData finds the flag when
        // the commit follows.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) mReturnPressed = true;
    }
    // The combo box's line editor only notes Return; the combo box itself commits.
    if (qobject_cast<QLineEdit*>(object)) return false;
    return QStyledItemDelegate::eventFilter(object, event);
}
