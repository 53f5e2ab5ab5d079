/*
 * Turns what the navigator window shows into lines of text and saves them for a reader outside the
 * program. A timer calls Tick, which has ReadState build the whole text anew from the live widgets
 * and compares it with the text last saved. Only a difference reaches the disk, and only a
 * finished save counts as written. Parts that are absent or hidden mostly have no line, so a
 * reader has to look lines up by key and not by position.
 */
#include "app/platform/Navigator/KMNavigatorTestState.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSaveFile>
#include <QStringList>
#include <QTableWidget>
#include <QWidget>

#include <utility>

#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/UI/KVDisplayPane.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "app/platform/Navigator/KMDynamicTable.h"
#include "app/platform/Navigator/KMDynamicTableView.h"
#include "app/platform/Navigator/KMNavCharactersPanel.h"
#include "app/platform/Navigator/KMNavScenePanel.h"
#include "app/platform/Navigator/KMNavigatorWindow.h"
#include "app/platform/Views/KMTestStateWriter.h"
#include "navigator/Tables/KVDynamic.h"
#include "navigator/Tables/KVNavigatorPanes.h"
#include "script/Panes/KVScriptPaneInterface.h"
#include "script/Script/KVScript.h"

namespace {

constexpr int kTickMilliseconds = 100;

// The rectangle is in the widget's own coordinates. A button of 100 by 20 whose corner is at
// 200,300 on the screen gives "249,309", since the centre of the pixels 0 to 99 is rounded down to
// 49.
QString Centre(const QWidget& widget, const QRect& rect) {
    const QPoint point = widget.mapToGlobal(rect.center());
    return QString("%1,%2").arg(point.x()).arg(point.y());
}

// The text of the paragraph that holds the offset (UTF-16).
QString ParagraphAt(KVScript& script, int offset) {
    KVMultiPageText* text = script.GetPagedText();
    // No paged text, a negative offset or a paragraph that can't be resolved gives an empty
    // string, which leaves the caret line without text after its tab.
    if (!text || offset < 0) return {};
    const KVGenericRange<int> paragraph =
        text->GetRange(KVParagraphRangeSpec(KVParagraphRangeSpec::kWholeParagraph, KVRangeSpec(offset)));
    if (paragraph.IsUnresolved()) return {};
    std::string characters = text->GetText(KVRangeSpec(paragraph), KVFolioText::CaseMapping::kAsStored,
                                           KVFolioText::EmbeddedMarks::kKeep)
                                 .ToStdString();
    // A closing carriage return belongs to the stored paragraph; it is dropped so that it does not
    // end up inside the state line.
    if (!characters.empty() && characters.back() == '\r') characters.pop_back();
    return QString::fromStdString(characters);
}

}  // namespace

// Keeps a reference to the window, which must therefore outlive the writer. The first file appears
// one tick after this, not during construction.
KMNavigatorTestState::KMNavigatorTestState(const QString& folder, KMNavigatorWindow& window)
    : mFolder(folder), mWindow(window) {
    connect(&mTimer, &QTimer::timeout, this, &KMNavigatorTestState::Tick);
    mTimer.start(kTickMilliseconds);
}

KMNavigatorTestState* KMNavigatorTestState::CreateIfWanted(KMNavigatorWindow& window, QObject* parent) {
    const QString folder = qEnvironmentVariable(KMTestStateWriter::kFolderVariable);
    if (folder.isEmpty()) return nullptr;
    auto* writer = new KMNavigatorTestState(folder, window);
    writer->setParent(parent);
    return writer;
}

// Reads only and changes nothing in the window. Each line is a key, an equals sign and a value,
// with tabs between the parts of a value; the rows are the exception, with their number after a
// space.
QString KMNavigatorTestState::ReadState() const {
    const QWidget& palette = mWindow.GetWidget();
    QString state = QString("tab=%1 visible=%2 topmost=%3\n")
                        .arg(QString::fromStdString(mWindow.GetCurrentTab()))
                        .arg(mWindow.IsVisible() ? 1 : 0)
                        .arg(mWindow.IsTopmost() ? 1 : 0);
    const QRect frame = palette.geometry();
    state +=
        QString("frame=%1,%2,%3,%4\n").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height());
    if (const QLineEdit* search = palette.findChild<QLineEdit*>("search"))
        state += "search=" + Centre(*search, search->rect()) + "\n";
    // What each half of the splitter shows, and whether it is on the screen.
    for (const auto& [name, half] :
         {std::pair{"upper", mWindow.GetUpperView()}, std::pair{"lower", mWindow.GetLowerView()}})
        if (half)
            state += QString("%1=%2 %3\n")
                         .arg(name, half->objectName())
                         .arg(half->isVisible() && half->height() > 0 ? 1 : 0);
    state += QString("night=%1\n").arg(mWindow.IsNightAppearance() ? 1 : 0);
    for (const QAbstractButton* button : palette.findChildren<QAbstractButton*>())
        if (!button->objectName().isEmpty() && button->isVisible())
            state += "button:" + button->objectName() + "=" + Centre(*button, button->rect()) + "\n";
    // The pop-up buttons (a scene's colour): where each is and what it shows.
    for (const QComboBox* popup : palette.findChildren<QComboBox*>())
        if (!popup->objectName().isEmpty() && popup->isVisible())
            state += "popup:" + popup->objectName() + "=" + Centre(*popup, popup->rect()) + "\t" +
                     popup->currentText() + "\n";
    if (KVDynamic* dynamic = mWindow.GetDynamic()) {
        // The cast is unchecked: it holds because KMNavTablePanel makes its KVDynamic over a
        // KMDynamicTable. A top panel with another kind of table would break it.
        auto* table = static_cast<KMDynamicTable*>(dynamic->GetTable().get());
        const KMDynamicTableView& view = table->GetView();
        state += QString("filter=%1\nsort=%2 ascending=%3\nrows=%4\nselected=%5\n")
                     .arg(QString::fromStdString(table->GetFilter()))
                     .arg(QString::fromStdString(table->GetSortColumn()))
                     .arg(table->IsSortAscending() ? 1 : 0)
                     .arg(table->GetRowCount())
                     .arg(table->GetSelectedRow());
        const QHeaderView& header = *view.horizontalHeader();
        QStringList columns;
        for (const KVTableColumn& column : table->GetColumns()) {
            const QString name = QString::fromStdString(column.name);
            columns << name;
            // The header is asked by logical index, which differs from the position on the screen
            // once columns have been moved.
            const int logical = table->LogicalColumn(table->GetColumnIndex(column.name));
            const QRect section(header.sectionViewportPosition(logical), 0, header.sectionSize(logical),
                                header.height());
            state += "header:" + name + "=" + Centre(header, section) + "\n";
        }
        state += "columns=" + columns.join('\t') + "\n";
        const auto [first, last] = table->GetVisibleRows();
        for (int row = 0; row < table->GetRowCount(); ++row) {
            QStringList cells;
            for (const KVTableColumn& column : table->GetColumns())
                cells << QString::fromStdString(table->GetCell(row, column.name).text);
            QString place;
            // A row scrolled out of view, or cut off at its top, keeps its cells but gets an empty
            // place, so it can be read and not clicked. The point lies in the left half of the
            // row: a viewport 400 wide gives a rectangle of 200 and an x of 99.
            if (row >= first && row <= last && view.rowViewportPosition(row) >= 0)
                place = Centre(*view.viewport(), QRect(0, view.rowViewportPosition(row),
                                                       view.viewport()->width() / 2, view.rowHeight(row)));
            state += QString("row %1 %2\t%3\n").arg(row).arg(place, cells.join('\t'));
        }
    }
    // The lists a panel shows (the Tags tab's categories and tags): each named table's cells.
    for (const QTableWidget* list : palette.findChildren<QTableWidget*>()) {
        if (list->objectName().isEmpty() || !list->isVisible()) continue;
        QStringList cells;
        // The cells run on row by row without a mark between rows, and a cell without an item is
        // left out. Two rows of A, B and C, D become one line of A, B, C, D.
        for (int row = 0; row < list->rowCount(); ++row)
            for (int column = 0; column < list->columnCount(); ++column)
                if (const QTableWidgetItem* item = list->item(row, column)) cells << item->text();
        state += "list:" + list->objectName() + "=" + cells.join('\t') + "\n";
    }
    if (auto* scenes = dynamic_cast<KMNavScenePropertiesController*>(mWindow.GetBottomPanel()))
        state += "heading=" + scenes->GetHeadingField().text() + "\n";
    if (auto* characters = dynamic_cast<KMNavCharactersController*>(mWindow.GetBottomPanel()))
        for (int index = 0; index < 3; ++index)
            state += QString("caption%1=%2\n").arg(index + 1).arg(characters->GetCaption(index).text());
    KVDisplayPane* display = KVNavigatorPanes::GetActiveDisplayPane();
    // A null display pane casts to null as well, so the one test below covers both no pane and a
    // pane of another kind.
    auto* pane = dynamic_cast<KVScriptPaneInterface*>(display);
    if (pane && pane->GetScript()) {
        const KVDisplayPane::RangeList ranges = display->GetSelectedRanges();
        if (!ranges.empty())
            state += QString("caret=%1\t%2\n")
                         .arg(ranges.front().start)
                         .arg(ParagraphAt(*pane->GetScript(), ranges.front().start));
    }
    return state;
}

// The text is remembered only after the commit succeeds. If opening, writing or committing fails,
// the old file stays as it was and the next tick tries again, because the state still differs from
// the remembered one.
void KMNavigatorTestState::Tick() {
    const QString state = ReadState();
    if (state == mLastWritten) return;
    // Renamed over the old file in one step, so that a reader never finds the file missing.
    QSaveFile file(mFolder + "/navigator.txt");
    if (!file.open(QIODevice::WriteOnly)) return;
    const QByteArray bytes = state.toUtf8();
    if (file.write(bytes) != bytes.size()) return;
    if (file.commit()) mLastWritten = state;
}
