/*
 * Lets the writer pick a colour and a visible flag for each character of a script. The edits live
 * in mDialog, the logic object: a click changes it first, and Reload or ShowDisplayAll then
 * redraws the widgets from it, so the table never holds state of its own for long. Only Accept,
 * run by OK before the dialog closes, carries the edits on and marks the document modified. The
 * colour chooser is a single one shared by all dialogs, and while it is empty the platform's
 * colour menu is used.
 */
#include "app/platform/Characters/KMHighlightCharactersDlg.h"

#include <QCheckBox>
#include <QCursor>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/Views/KVColorMenuMgr.h"
#include "app/Views/KVColorMenuMgrFactory.h"
#include "platform/Graphics/KMColor.h"
#include "script/Characters/KVHighlightCharactersDlg.h"
#include "script/Document/KVSPDocument.h"
#include "script/Script/KVScript.h"

namespace {

constexpr int kPillWidth = 36;
constexpr int kPillHeight = 14;

KMHighlightCharactersDlg::ColorChooser& Chooser() {
    // Built on first use and empty until SetColorChooser fills it; ClickCell takes an empty one as
    // the sign to show the colour menu.
    static KMHighlightCharactersDlg::ColorChooser chooser;
    return chooser;
}

// The colour menu of the platform at a point of the front window.
KVColor ChooseFromColorMenu(QWidget& dialog, const QPoint& at, const KVColor& current) {
    KVColorMenuMgrFactory* factory = KVColorMenuMgrFactory::TryGetInstance();
    // Without a menu factory the current colour goes back, which is the same answer as choosing
    // nothing.
    if (!factory) return current;
    // The pointer arrives in global screen coordinates but the menu is placed relative to the
    // top-level window. With the window's origin at (100, 50), a pointer at (130, 90) becomes (30,
    // 40).
    const QPoint inWindow = dialog.window()->mapFromGlobal(at);
    return factory->CreateColorMenuMgr()->RunColorContextMenu({inWindow.x(), inWindow.y()}, current);
}

// The colour as a pill: a rounded bar filled with it and framed in grey.
QIcon Pill(const KVColor& color) {
    QPixmap pixmap(kPillWidth, kPillHeight);
    // A new QPixmap has undefined contents, so it is cleared first; otherwise the corners outside
    // the pill would show them.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(128, 128, 128));
    painter.setBrush(KMColor::ToQColor(color));
    // The half-pixel inset centres the one-pixel pen on whole pixels: the frame runs from 0.5 to
    // 35.5 across and from 0.5 to 13.5 down, so no edge is cut off. The radius of 7 rounds the
    // ends fully.
    painter.drawRoundedRect(QRectF(0.5, 0.5, kPillWidth - 1, kPillHeight - 1), kPillHeight / 2.0,
                            kPillHeight / 2.0);
    return QIcon(pixmap);
}

}  // namespace

KMHighlightCharactersDlg::KMHighlightCharactersDlg(KVSPDocument& document, QWidget* parent)
    : QDialog(parent),
      mDocument(document),
      mDialog(std::make_unique<KVHighlightCharactersDlg>(*document.GetScript())) {
    setObjectName(QStringLiteral("HighlightCharacters"));
    setWindowTitle(QStringLiteral("Highlight Characters"));
    auto* layout = new QVBoxLayout(this);
    mTable = new QTableWidget(0, 3, this);
    mTable->setObjectName(QStringLiteral("highlightCharactersTable"));
    mTable->setHorizontalHeaderLabels(
        {QStringLiteral("Character"), QStringLiteral("Color"), QStringLiteral("Show")});
    mTable->horizontalHeader()->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
    mTable->verticalHeader()->hide();
    mTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    mTable->setSelectionMode(QAbstractItemView::SingleSelection);
    mTable->setIconSize(QSize(kPillWidth, kPillHeight));
    layout->addWidget(mTable, 1);
    mDisplayAll = new QCheckBox(QStringLiteral("Display &All"), this);
    mDisplayAll->setObjectName(QStringLiteral("displayAllCheckBox"));
    layout->addWidget(mDisplayAll);
    auto* buttons = new QDialogButtonBox(this);
    mOK = buttons->addButton(QDialogButtonBox::Ok);
    mCancel = buttons->addButton(QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    resize(360, 320);

    // The visible box toggles itself when clicked; a click on a colour asks for a colour.
    connect(mTable, &QTableWidget::cellClicked, this, [this](int row, int column) {
        // Clicks in the visible column must stay out of ClickCell, which would flip the box back
        // after it has toggled itself.
        if (column == kColorColumn) ClickCell(row, column);
    });
    connect(mTable, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // The signal comes for a change in any column, but only the visible one carries a check
        // state that matters here.
        if (item->column() != kVisibleColumn) return;
        const bool checked = item->checkState() == Qt::Checked;
        // ToggleVisible flips rather than sets, so it is called only when the box and the entry
        // disagree. A change that leaves the check state alone would otherwise invert the entry.
        if (checked != mDialog->GetList().GetAt(static_cast<std::size_t>(item->row())).highlighted)
            mDialog->ToggleVisible(item->row());
        ShowDisplayAll();
    });
    // The clicked signal does not follow setChecked, so ShowDisplayAll can set the box without
    // landing here again.
    connect(mDisplayAll, &QCheckBox::clicked, this, [this](bool on) { DisplayAllClicked(on); });
    connect(mOK, &QPushButton::clicked, this, [this] {
        // Accept stores the edits; the inherited accept then closes the dialog, which also deletes
        // it when it came from Open.
        Accept();
        accept();
    });
    connect(mCancel, &QPushButton::clicked, this, &QDialog::reject);
    Reload();
}

// Defined here because the header only forward-declares KVHighlightCharactersDlg, and unique_ptr
// needs the complete type to delete it.
KMHighlightCharactersDlg::~KMHighlightCharactersDlg() = default;

KMHighlightCharactersDlg* KMHighlightCharactersDlg::Open(KVSPDocument& document, QWidget* parent) {
    auto* dialog = new KMHighlightCharactersDlg(document, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    dialog->show();
    return dialog;
}

KMHighlightCharactersDlg::ColorChooser KMHighlightCharactersDlg::SetColorChooser(ColorChooser chooser) {
    // The old chooser is moved out before the new one takes its place, so a caller can hand the
    // answer back later to restore it.
    ColorChooser previous = std::move(Chooser());
    Chooser() = std::move(chooser);
    return previous;
}

void KMHighlightCharactersDlg::Reload() {
    // Filling the rows must not look like clicks on the boxes, so the table's signals stay blocked
    // until this method returns.
    const QSignalBlocker blocker(mTable);
    const KVCharacterHighlightList::Entries& entries = mDialog->GetList().GetEntries();
    mTable->setRowCount(static_cast<int>(entries.size()));
    for (int row = 0; row < mTable->rowCount(); ++row) {
        const KVCharacterHighlight& entry = entries[static_cast<std::size_t>(row)];
        auto* name = new QTableWidgetItem(QString::fromStdString(entry.name));
        auto* color = new QTableWidgetItem(Pill(entry.color), QString());
        color->setToolTip(QString::fromStdString(
            KVColorMenuMgr::GetColorName(KVColorMenuMgr::GetCommandForColor(entry.color))));
        auto* visible = new QTableWidgetItem;
        visible->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        visible->setCheckState(entry.highlighted ? Qt::Checked : Qt::Unchecked);
        // The table owns its items and deletes the one it replaces, so reloading over existing
        // rows leaks nothing.
        mTable->setItem(row, kNameColumn, name);
        mTable->setItem(row, kColorColumn, color);
        mTable->setItem(row, kVisibleColumn, visible);
    }
    ShowDisplayAll();
}

void KMHighlightCharactersDlg::ShowDisplayAll() {
    // Any state other than kOn shows as an unchecked box.
    mDisplayAll->setChecked(mDialog->GetDisplayAll() == KVHighlightCharactersDlg::DisplayAll::kOn);
}

void KMHighlightCharactersDlg::ClickCell(int row, int column) {
    if (row < 0 || row >= mTable->rowCount()) return;
    if (column == kVisibleColumn) {
        // The logic is not touched here: the new check state raises itemChanged, and that handler
        // toggles the entry.
        if (QTableWidgetItem* item = mTable->item(row, column))
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        return;
    }
    if (column != kColorColumn) return;
    const KVColor current = mDialog->GetList().GetAt(static_cast<std::size_t>(row)).color;
    const QPoint at = QCursor::pos();
    const KVColor chosen = Chooser() ? Chooser()(at, current) : ChooseFromColorMenu(*this, at, current);
    // The rows are rebuilt only when the logic reports that the choice changed something.
    if (mDialog->ChooseColor(row, chosen)) Reload();
}

void KMHighlightCharactersDlg::DisplayAllClicked(bool on) {
    using State = KVHighlightCharactersDlg::DisplayAll;
    if (mDialog->SetDisplayAll(on ? State::kOn : State::kOff)) Reload();
    // Needed even when the logic reports no change: the click has already flipped the box, and
    // this sets it back to what the logic holds.
    ShowDisplayAll();
}

void KMHighlightCharactersDlg::Accept() {
    // When the logic has nothing to write, the document stays unmarked and its window is not
    // redrawn.
    if (!mDialog->Accept()) return;
    mDocument.SetModified(true);
    mDocument.InvalidateWindow();
}
