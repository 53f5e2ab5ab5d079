#include "app/platform/Panes/KMScenePaneWidget.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <algorithm>
#include <memory>

#include "Common/Graphics/KVGraphics.h"
#include "Common/Undo/KVUndoMgr.h"
#include "app/platform/Commands/KMMenuCommands.h"
#include "app/platform/Windows/KMScriptMenuBar.h"
#include "platform/Graphics/KMGraphicsFactory.h"
#include "platform/Graphics/KMGraphicsImp.h"
#include "script/Panes/KVOutlineRow.h"
#include "script/Panes/KVSceneItemImp.h"
#include "script/Panes/KVScenePane.h"
#include "script/Text/KVSPText.h"

namespace {

constexpr int kClearCommand = 15;
// A card is as high as three fifths of its width, as a 3 by 5 inch card.
constexpr int kCardHeightNumerator = 3;
constexpr int kCardHeightDenominator = 5;
constexpr int kMinCardHeight = 72;
constexpr KVColor kGridBackground{0xE0E0, 0xE0E0, 0xE0E0};

}  // namespace

KMScenePaneWidget::KMScenePaneWidget(KVScenePane& pane, bool grid, QWidget* parent)
    : QAbstractScrollArea(parent), mPane(pane), mGrid(grid) {
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
}

// ---- Layout -------------------------------------------------------------------------------

void KMScenePaneWidget::SetColumns(int columns) {
    mColumns = std::max(1, columns);
    UpdateScrollRange();
    viewport()->update();
}

void KMScenePaneWidget::Relayout() {
    mCount = std::max(0, mPane.GetSceneCount());
    mRowTops.clear();
    if (!mGrid) {
        mRowTops.reserve(static_cast<std::size_t>(mCount) + 1);
        KVGraphics graphics = mPane.CreateGraphics();
        int top = 0;
        const int width = std::max(1, viewport()->width());
        for (int index = 0; index < mCount; ++index) {
            mRowTops.push_back(top);
            std::unique_ptr<KVSceneItemImp> item =
                mPane.CreateItemForDrawing(graphics, index, {width, 0}, false);
            auto* row = dynamic_cast<KVOutlineRow*>(item.get());
            top += std::max(1, row ? row->GetRowHeight() : item ? item->GetBounds().height : 1);
        }
        mRowTops.push_back(top);
    }
    UpdateScrollRange();
    viewport()->update();
}

QSize KMScenePaneWidget::CardSize() const {
    const int columns = std::max(1, mColumns);
    const int width = std::max(kMinCardWidth, (viewport()->width() - kMargin * (columns + 1)) / columns);
    return {width, std::max(kMinCardHeight, width * kCardHeightNumerator / kCardHeightDenominator)};
}

QRect KMScenePaneWidget::GetItemRect(int index) const {
    if (index < 0 || index >= mCount) return {};
    if (!mGrid) {
        if (static_cast<std::size_t>(index) + 1 >= mRowTops.size()) return {};
        const int top = mRowTops[static_cast<std::size_t>(index)];
        return {0, top, viewport()->width(), mRowTops[static_cast<std::size_t>(index) + 1] - top};
    }
    const QSize size = CardSize();
    const int columns = std::max(1, mColumns);
    const int row = index / columns;
    const int column = index % columns;
    return {kMargin + column * (size.width() + kMargin), kMargin + row * (size.height() + kMargin),
            size.width(), size.height()};
}

int KMScenePaneWidget::IndexAt(const QPoint& point) const {
    if (mCount == 0) return -1;
    if (!mGrid) {
        const auto next = std::upper_bound(mRowTops.begin(), mRowTops.end(), point.y());
        if (next == mRowTops.begin() || next == mRowTops.end()) return -1;
        return static_cast<int>(next - mRowTops.begin()) - 1;
    }
    const QSize size = CardSize();
    const int columns = std::max(1, mColumns);
    const int column = (point.x() - kMargin) / (size.width() + kMargin);
    const int row = (point.y() - kMargin) / (size.height() + kMargin);
    if (point.x() < kMargin || point.y() < kMargin || column >= columns) return -1;
    const int index = row * columns + column;
    return index < mCount && GetItemRect(index).contains(point) ? index : -1;
}

int KMScenePaneWidget::ContentHeight() const {
    if (mCount == 0) return 0;
    if (!mGrid) return mRowTops.empty() ? 0 : mRowTops.back();
    const int rows = (mCount + std::max(1, mColumns) - 1) / std::max(1, mColumns);
    return kMargin + rows * (CardSize().height() + kMargin);
}

void KMScenePaneWidget::UpdateScrollRange() {
    const int page = viewport()->height();
    verticalScrollBar()->setPageStep(std::max(1, page));
    verticalScrollBar()->setSingleStep(mGrid ? CardSize().height() / 4 : 16);
    verticalScrollBar()->setRange(0, std::max(0, ContentHeight() - page));
}

std::pair<int, int> KMScenePaneWidget::GetVisibleRange() const {
    if (mCount == 0) return {0, -1};
    const int top = verticalScrollBar()->value();
    const int bottom = top + viewport()->height();
    if (!mGrid) {
        const auto first = std::upper_bound(mRowTops.begin(), mRowTops.end(), top);
        const auto last = std::lower_bound(mRowTops.begin(), mRowTops.end(), bottom);
        const int from = std::max(0, static_cast<int>(first - mRowTops.begin()) - 1);
        const int to = std::min(mCount - 1, static_cast<int>(last - mRowTops.begin()) - 1);
        return {from, to};
    }
    // Whole rows of cards: the first row any of which shows down to the last.
    const int columns = std::max(1, mColumns);
    const int pitch = CardSize().height() + kMargin;
    const int firstRow = std::max(0, (top - kMargin) / pitch);
    const int lastRow = std::max(0, (bottom - kMargin) / pitch);
    return {std::min(mCount - 1, firstRow * columns), std::min(mCount - 1, (lastRow + 1) * columns - 1)};
}

int KMScenePaneWidget::GetFirstVisible() const {
    const auto [first, last] = GetVisibleRange();
    return last < first ? -1 : first;
}

void KMScenePaneWidget::ScrollToScene(int index) {
    const QRect rect = GetItemRect(index);
    if (rect.isEmpty()) return;
    QScrollBar* bar = verticalScrollBar();
    const int margin = mGrid ? kMargin : 0;
    if (rect.top() - margin < bar->value())
        bar->setValue(rect.top() - margin);
    else if (rect.bottom() + 1 + margin > bar->value() + viewport()->height())
        bar->setValue(rect.bottom() + 1 + margin - viewport()->height());
}

void KMScenePaneWidget::ScrollSceneToTop(int index) {
    const QRect rect = GetItemRect(index);
    if (!rect.isEmpty()) verticalScrollBar()->setValue(rect.top() - (mGrid ? kMargin : 0));
}

// ---- Selection ----------------------------------------------------------------------------

void KMScenePaneWidget::SelectOnly(int index) {
    mSelection.clear();
    if (index >= 0 && index < mCount) mSelection.push_back(index);
    mAnchor = GetCurrent();
    viewport()->update();
}

void KMScenePaneWidget::AddToSelection(int index) {
    if (index < 0 || index >= mCount) return;
    // Added again it becomes the current (last) scene.
    mSelection.erase(std::remove(mSelection.begin(), mSelection.end(), index), mSelection.end());
    mSelection.push_back(index);
    if (mAnchor < 0) mAnchor = index;
    viewport()->update();
}

void KMScenePaneWidget::SelectRange(int first, int last) {
    mSelection.clear();
    const int step = first <= last ? 1 : -1;
    for (int index = first;; index += step) {
        if (index >= 0 && index < mCount) mSelection.push_back(index);
        if (index == last) break;
    }
    viewport()->update();
}

void KMScenePaneWidget::ClearSelection() {
    mSelection.clear();
    mAnchor = -1;
    viewport()->update();
}

void KMScenePaneWidget::ScriptChanged() {
    // An edit whose scene is gone ends without a commit.
    if (IsEditing() && mEditIndex >= mPane.GetSceneCount()) {
        mEditField = Field::kNone;
        if (QWidget* editor = GetEditor()) editor->deleteLater();
        mLineEditor.clear();
        mTextEditor.clear();
    }
    Relayout();
    mSelection.erase(
        std::remove_if(mSelection.begin(), mSelection.end(), [this](int index) { return index >= mCount; }),
        mSelection.end());
    if (mAnchor >= mCount) mAnchor = GetCurrent();
    mDropIndex = std::clamp(mDropIndex, 0, mCount);
}

void KMScenePaneWidget::MoveCurrent(int delta, bool extend) {
    if (mCount == 0) return;
    const int current = GetCurrent();
    const int target =
        current < 0 ? (delta > 0 ? 0 : mCount - 1) : std::clamp(current + delta, 0, mCount - 1);
    if (extend && mAnchor >= 0) {
        SelectRange(mAnchor, target);
    } else {
        SelectOnly(target);
    }
    ScrollToScene(target);
}

// ---- In-place editing ---------------------------------------------------------------------

namespace {

// Summaries keep their lines apart with carriage returns; the text box with line feeds.
QString SummaryForEditor(const std::string& summary) {
    QString text = QString::fromStdString(summary);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

std::string SummaryFromEditor(const QString& edited) {
    QString text = edited;
    text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return text.toStdString();
}

}  // namespace

bool KMScenePaneWidget::ShowsField(Field field) const {
    switch (field) {
        case Field::kHeading:
            return true;
        case Field::kSummary:
            return mGrid && mPane.GetPaneType() == KVScenePane::kSummaryCards;
        case Field::kTitle:
            return !mGrid && mPane.IsTitleShown();
        default:
            return false;
    }
}

QRect KMScenePaneWidget::FieldRect(int index, Field field) {
    const QRect rect = GetItemRect(index);
    if (rect.isEmpty() || !ShowsField(field)) return {};
    KVGraphics graphics = mPane.CreateGraphics();
    std::unique_ptr<KVSceneItemImp> item =
        mPane.CreateItemForDrawing(graphics, index, {rect.width(), rect.height()}, false);
    if (!item) return {};
    KVGenericRect<int> area;
    if (field == Field::kHeading)
        area = item->GetSceneHeadingRect();
    else if (field == Field::kSummary)
        area = item->GetBodyRect();
    else
        area = item->GetTitleRect();
    if (area.width <= 0 || area.height <= 0) return {};
    return QRect(area.x, area.y, area.width, area.height)
        .translated(rect.topLeft() - QPoint(0, verticalScrollBar()->value()));
}

KMScenePaneWidget::Field KMScenePaneWidget::FieldAt(int index, const QPoint& contentPoint) {
    const QPoint point = contentPoint - QPoint(0, verticalScrollBar()->value());
    for (const Field field : {Field::kHeading, Field::kSummary, Field::kTitle})
        if (FieldRect(index, field).contains(point)) return field;
    return Field::kNone;
}

QWidget* KMScenePaneWidget::GetEditor() const {
    if (mLineEditor) return mLineEditor.data();
    return mTextEditor.data();
}

bool KMScenePaneWidget::BeginEdit(int index, Field field) {
    EndEdit();
    if (index < 0 || index >= mCount || mPane.IsSecured() || !ShowsField(field)) return false;
    ScrollToScene(index);
    SelectOnly(index);
    QRect rect = FieldRect(index, field);
    if (rect.isEmpty()) return false;
    const KVScene scene = mPane.GetSceneAt(index);
    QWidget* editor = nullptr;
    if (field == Field::kSummary) {
        auto* text = new QPlainTextEdit(viewport());
        text->setPlainText(SummaryForEditor(scene.GetSummaryText()));
        text->setTabChangesFocus(false);
        mTextEditor = text;
        editor = text;
    } else {
        auto* line = new QLineEdit(viewport());
        line->setFrame(false);
        line->setText(
            QString::fromStdString(field == Field::kHeading ? scene.GetHeading() : scene.GetTitle()));
        if (field == Field::kHeading) {
            // A heading is typed in capitals; the caret stays where it was.
            connect(line, &QLineEdit::textEdited, line, [line](const QString& typed) {
                const QString upper = typed.toUpper();
                if (upper == typed) return;
                const int caret = line->cursorPosition();
                line->setText(upper);
                line->setCursorPosition(caret);
            });
        }
        // A line's height is at least its font's.
        rect.setHeight(std::max(rect.height(), line->sizeHint().height()));
        mLineEditor = line;
        editor = line;
    }
    mEditField = field;
    mEditIndex = index;
    editor->setGeometry(rect);
    editor->installEventFilter(this);
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
    return true;
}

void KMScenePaneWidget::EndEdit() {
    if (mEnding || mEditField == Field::kNone) return;
    mEnding = true;
    const Field field = mEditField;
    const int index = mEditIndex;
    QWidget* editor = GetEditor();
    const QString edited = mLineEditor   ? mLineEditor->text()
                           : mTextEditor ? mTextEditor->toPlainText()
                                         : QString();
    mEditField = Field::kNone;
    mEditIndex = -1;
    mLineEditor.clear();
    mTextEditor.clear();
    if (editor) {
        editor->removeEventFilter(this);
        const bool hadFocus = editor->hasFocus();
        editor->hide();
        editor->deleteLater();
        if (hadFocus) setFocus(Qt::OtherFocusReason);
    }
    if (field == Field::kHeading)
        mPane.CommitSceneHeading(index, edited.toStdString(), !mGrid);
    else if (field == Field::kTitle)
        mPane.CommitSceneTitle(index, edited.toStdString());
    else if (field == Field::kSummary)
        mPane.CommitSceneSummary(index, SummaryFromEditor(edited));
    mEnding = false;
    viewport()->update();
}

void KMScenePaneWidget::EditNextField(bool forward) {
    const Field field = mEditField;
    const int current = mEditIndex;
    if (field == Field::kNone || current < 0) return;
    const bool summaries = mGrid && mPane.GetPaneType() == KVScenePane::kSummaryCards;
    int target = -1;
    Field next = Field::kNone;
    if (mGrid) {
        if (forward) {
            if (field == Field::kHeading && summaries)
                target = current, next = Field::kSummary;
            else if (current + 1 < mCount)
                target = current + 1, next = Field::kHeading;
        } else {
            if (field == Field::kSummary)
                target = current, next = Field::kHeading;
            else if (current > 0)
                target = current - 1, next = summaries ? Field::kSummary : Field::kHeading;
        }
    } else {
        const bool titles = ShowsField(Field::kTitle);
        if (forward) {
            if (field == Field::kTitle && current + 1 < mCount)
                target = current + 1, next = Field::kHeading;
            else if (field == Field::kHeading && titles)
                target = current, next = Field::kTitle;
        } else {
            if (field == Field::kTitle)
                target = current, next = Field::kHeading;
            else if (current > 0)
                target = current - 1, next = titles ? Field::kTitle : Field::kHeading;
        }
    }
    if (target < 0) return;
    BeginEdit(target, next);
}

bool KMScenePaneWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched != GetEditor()) return QAbstractScrollArea::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier)) {
            EditNextField(true);
            return true;
        }
        if (key->key() == Qt::Key_Backtab ||
            (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier))) {
            EditNextField(false);
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mLineEditor) {
            EndEdit();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Giving up the focus (a click elsewhere, another window) commits the field.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (GetEditor() && !GetEditor()->hasFocus()) EndEdit();
            },
            Qt::QueuedConnection);
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

// ---- Events -------------------------------------------------------------------------------

QPoint KMScenePaneWidget::ToContent(const QPoint& viewportPoint) const {
    return viewportPoint + QPoint(0, verticalScrollBar()->value());
}

void KMScenePaneWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const int scroll = verticalScrollBar()->value();
    const KVColor background = mGrid ? kGridBackground : KVColor::White;
    painter.fillRect(event->rect(), QColor::fromRgba64(static_cast<quint16>(background.GetRed()),
                                                       static_cast<quint16>(background.GetGreen()),
                                                       static_cast<quint16>(background.GetBlue())));
    const auto [first, last] = GetVisibleRange();
    for (int index = first; index <= last; ++index) {
        const QRect rect = GetItemRect(index).translated(0, -scroll);
        if (!rect.intersects(event->rect())) continue;
        painter.save();
        painter.translate(rect.topLeft());
        painter.setClipRect(QRect(QPoint(0, 0), rect.size()));
        KVGraphics graphics(
            KMGraphicsFactory::CreateGraphicsImp(painter, {0, 0, rect.width(), rect.height()}));
        if (std::unique_ptr<KVSceneItemImp> item =
                mPane.CreateItemForDrawing(graphics, index, {rect.width(), rect.height()}, false))
            item->Draw();
        painter.restore();
    }
}

void KMScenePaneWidget::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    if (mGrid)
        UpdateScrollRange();
    else
        Relayout();
}

void KMScenePaneWidget::mousePressEvent(QMouseEvent* event) {
    EndEdit();
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
    const int index = IndexAt(ToContent(event->position().toPoint()));
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (index < 0) {
        if (!(modifiers & (Qt::ShiftModifier | Qt::ControlModifier))) mPane.DeselectAllScenes();
        return;
    }
    if ((modifiers & Qt::ShiftModifier) && mAnchor >= 0) {
        const int anchor = mAnchor;
        SelectRange(anchor, index);
        mAnchor = anchor;
    } else if (modifiers & Qt::ControlModifier) {
        const auto found = std::find(mSelection.begin(), mSelection.end(), index);
        if (found != mSelection.end()) {
            mSelection.erase(found);
            viewport()->update();
        } else {
            AddToSelection(index);
        }
        mAnchor = index;
    } else {
        // A click on a field of the scene that is already selected alone edits that field.
        const bool alone = mSelection.size() == 1 && mSelection.front() == index;
        const Field field = alone ? FieldAt(index, ToContent(event->position().toPoint())) : Field::kNone;
        if (field == Field::kNone || !BeginEdit(index, field)) SelectOnly(index);
    }
    mDropIndex = GetCurrent() < 0 ? mCount : GetCurrent() + 1;
}

void KMScenePaneWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && IndexAt(ToContent(event->position().toPoint())) >= 0)
        mPane.HandleDoubleClick();
}

// Ctrl+Z and Ctrl+Shift+Z undo and redo the script's history through the window's Edit menu
// (validated there), else through the text's own history.
bool KMScenePaneWidget::RunUndoKey(const QKeyEvent& event) {
    const bool undo = event.matches(QKeySequence::Undo);
    const bool redo = !undo && (event.matches(QKeySequence::Redo) ||
                                event.keyCombination() ==
                                    QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z));
    if (!undo && !redo) return false;
    const std::int32_t command = undo ? KMScriptMenuBar::kUndoCommand : KMScriptMenuBar::kRedoCommand;
    if (KMMenuCommands::PerformCommandWithID(command, true)) return true;
    KVSPText* text = mPane.GetText();
    KVUndoMgr* history = text ? text->GetUndoMgr() : nullptr;
    if (!history) return true;
    if (undo && history->CanUndo())
        history->Undo();
    else if (redo && history->CanRedo())
        history->Redo();
    return true;
}

void KMScenePaneWidget::keyPressEvent(QKeyEvent* event) {
    if (RunUndoKey(*event)) {
        event->accept();
        return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    const int columns = GetColumns();
    switch (event->key()) {
        case Qt::Key_Left:
            if (mGrid) MoveCurrent(-1, shift);
            break;
        case Qt::Key_Right:
            if (mGrid) MoveCurrent(1, shift);
            break;
        case Qt::Key_Up:
            MoveCurrent(-columns, shift);
            break;
        case Qt::Key_Down:
            MoveCurrent(columns, shift);
            break;
        case Qt::Key_Home:
            verticalScrollBar()->setValue(0);
            break;
        case Qt::Key_End:
            verticalScrollBar()->setValue(verticalScrollBar()->maximum());
            break;
        case Qt::Key_PageUp:
            verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
            break;
        case Qt::Key_PageDown:
            verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
            break;
        case Qt::Key_Delete:
            // Only a plain Delete clears the selected scenes, as one command.
            if (modifiers == Qt::NoModifier) mPane.ExecuteCommand(kClearCommand);
            break;
        default:
            QAbstractScrollArea::keyPressEvent(event);
            return;
    }
    event->accept();
}

void KMScenePaneWidget::scrollContentsBy(int, int dy) {
    if (QWidget* editor = GetEditor()) editor->move(editor->pos() + QPoint(0, dy));
    viewport()->update();
}

void KMScenePaneWidget::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void KMScenePaneWidget::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void KMScenePaneWidget::contextMenuEvent(QContextMenuEvent* event) {
    const int index = IndexAt(ToContent(event->pos()));
    if (index >= 0 && std::find(mSelection.begin(), mSelection.end(), index) == mSelection.end())
        SelectOnly(index);
    const QPoint global = event->globalPos();
    mPane.ShowContextMenu({global.x(), global.y()});
}
