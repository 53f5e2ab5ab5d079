#include "app/platform/Panes/KMScenePaneWidget.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVAttributedString.h"
#include "Common/Undo/KVUndoMgr.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "app/platform/Commands/KMMenuCommands.h"
#include "app/platform/Panes/KMSceneDragData.h"
#include "app/platform/Windows/KMScriptMenuBar.h"
#include "platform/Graphics/KMGraphicsFactory.h"
#include "platform/Graphics/KMGraphicsImp.h"
#include "script/Panes/KVOutlineRow.h"
#include "script/Panes/KVSceneItemImp.h"
#include "script/Panes/KVScenePane.h"
#include "script/Panes/KVScenePaneFonts.h"
#include "script/Scenes/KVSceneCopyScrap.h"
#include "script/Text/KVSPTextParts.h"

namespace {

constexpr int kClearCommand = 15;
// A card is as high as three fifths of its width, as a 3 by 5 inch card.
constexpr int kCardHeightNumerator = 3;
constexpr int kCardHeightDenominator = 5;
constexpr int kMinCardHeight = 72;
constexpr KVColor kGridBackground{0xE0E0, 0xE0E0, 0xE0E0};
constexpr double kDragImageOpacity = 0.4;
// The drop bar's thickness, and how near an edge a drag scrolls the view, every 50 ms.
constexpr int kDropBarWidth = 4;
constexpr int kAutoScrollEdge = 16;
constexpr int kAutoScrollInterval = 50;

// The modifier keys as the selection reads them: Ctrl is the Command key of its rules.
unsigned ModifiersOf(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier ? KVCollectionSelection::kShift : 0u) |
           (modifiers & Qt::ControlModifier ? KVCollectionSelection::kCommand : 0u);
}

KMScenePaneWidget::DragRunner& InstalledRunner() {
    static KMScenePaneWidget::DragRunner runner;
    return runner;
}

}  // namespace

KMScenePaneWidget::KMScenePaneWidget(KVScenePane& pane, bool grid, QWidget* parent)
    : QAbstractScrollArea(parent), mPane(pane), mGrid(grid) {
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
    // The paint event covers every pixel it is asked for: nothing is erased or painted under it.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    mSelection.SetAllowsMultipleSelection(true);
}

// ---- Layout -------------------------------------------------------------------------------

namespace {

QRect ToQRect(const KVGenericRect<int>& rect) {
    return rect.IsEmpty() ? QRect() : QRect(rect.x, rect.y, rect.width, rect.height);
}

}  // namespace

void KMScenePaneWidget::SetColumns(int columns) {
    mColumns = std::max(1, columns);
    UpdateGridLayout();
    UpdateScrollRange();
    viewport()->update();
}

void KMScenePaneWidget::RedrawItems() {
    MarkPicturesStale();
    viewport()->update();
}

void KMScenePaneWidget::MarkPicturesStale() {
    for (auto& [index, kept] : mPictures) kept.stale = true;
}

void KMScenePaneWidget::Relayout() {
    MarkPicturesStale();
    const int count = std::max(0, mPane.GetSceneCount());
    mLayout.SetViewWidth(viewport()->width());
    if (mGrid) {
        mLayout.SetCellCount(count);
        UpdateGridLayout();
    } else {
        std::vector<int> heights;
        heights.reserve(static_cast<std::size_t>(count));
        KVGraphics graphics = mPane.CreateGraphics();
        const int width = std::max(1, viewport()->width());
        for (int index = 0; index < count; ++index) {
            std::unique_ptr<KVSceneItemImp> item =
                mPane.CreateItemForDrawing(graphics, index, {width, 0}, false);
            auto* row = dynamic_cast<KVOutlineRow*>(item.get());
            heights.push_back(std::max(1, row ? row->GetRowHeight() : item ? item->GetBounds().height : 1));
        }
        mLayout.SetRowHeights(heights);
    }
    mSelection.SetCellCount(count);
    UpdateScrollRange();
    viewport()->update();
}

QSize KMScenePaneWidget::CardSize() const {
    const int columns = std::max(1, mColumns);
    const int width = std::max(kMinCardWidth, (viewport()->width() - kMargin * (columns + 1)) / columns);
    return {width, std::max(kMinCardHeight, width * kCardHeightNumerator / kCardHeightDenominator)};
}

// Each card's cell holds the card and half the margin on each side of it, and the grid half a
// margin more all round, so the cards stand a whole margin apart and from the edges.
void KMScenePaneWidget::UpdateGridLayout() {
    mLayout.SetViewWidth(viewport()->width());
    if (!mGrid) return;
    const QSize card = CardSize();
    mLayout.SetCellSize(card.width() + kMargin, card.height() + kMargin);
    mLayout.SetDesiredColumns(std::max(1, mColumns));
    mLayout.SetPadding(kMargin / 2);
    mLayout.SetItemInset(kMargin / 2);
}

QRect KMScenePaneWidget::GetItemRect(int index) const {
    return ToQRect(mLayout.GetItemRect(index));
}

int KMScenePaneWidget::IndexAt(const QPoint& point) const {
    return mLayout.GetItemAt({point.x(), point.y()});
}

void KMScenePaneWidget::UpdateScrollRange() {
    const int page = viewport()->height();
    verticalScrollBar()->setPageStep(std::max(1, page));
    verticalScrollBar()->setSingleStep(mGrid ? CardSize().height() / 4 : 16);
    verticalScrollBar()->setRange(0, std::max(0, mLayout.GetContentHeight() - page));
}

std::pair<int, int> KMScenePaneWidget::GetVisibleRange() const {
    const KVCollectionLayout::Range range =
        mLayout.GetVisibleRange(verticalScrollBar()->value(), viewport()->height());
    if (range.count == 0) return {0, -1};
    return {range.first, range.Last()};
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

void KMScenePaneWidget::SelectionMayHaveChanged(const std::vector<int>& before) {
    viewport()->update();
    // The window's placards and the navigator follow the cards' selection.
    if (GetSelection() != before) mPane.PostSelectedSceneChanged();
}

void KMScenePaneWidget::SelectOnly(int index) {
    const std::vector<int> before = GetSelection();
    // An index out of range leaves nothing selected.
    if (index >= 0 && index < GetItemCount())
        mSelection.Select(index, KVCollectionSelection::Mode::kReplace);
    else
        mSelection.DeselectAll();
    SelectionMayHaveChanged(before);
}

void KMScenePaneWidget::AddToSelection(int index) {
    const std::vector<int> before = GetSelection();
    mSelection.Select(index, KVCollectionSelection::Mode::kAdd);
    SelectionMayHaveChanged(before);
}

void KMScenePaneWidget::SelectRange(int first, int last) {
    const std::vector<int> before = GetSelection();
    mSelection.SelectRun(first, last, KVCollectionSelection::Mode::kReplace);
    SelectionMayHaveChanged(before);
}

void KMScenePaneWidget::ClearSelection() {
    const std::vector<int> before = GetSelection();
    mSelection.DeselectAll();
    SelectionMayHaveChanged(before);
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
    // The selection survives by position: each index past the new last scene becomes the last
    // scene, in the old order, and none is left when no scene is.
    const std::vector<int> before = GetSelection();
    mSelection.ClampTo(GetItemCount());
    mDropIndex = std::clamp(mDropIndex, 0, GetItemCount());
    SelectionMayHaveChanged(before);
}

void KMScenePaneWidget::Move(KVCollectionSelection::Move move, bool extend) {
    using Scroll = KVCollectionSelection::Scroll;
    const std::vector<int> before = GetSelection();
    const KVCollectionSelection::MoveResult result = mSelection.MoveBy(
        move, extend ? KVCollectionSelection::Extent::kModifySelection : KVCollectionSelection::Extent::kMove,
        GetColumns());
    if (result.scroll == Scroll::kToCell) ScrollToScene(result.cell);
    SelectionMayHaveChanged(before);
}

// ---- In-place editing ---------------------------------------------------------------------

namespace {

constexpr int kSummaryStyles = KVFontSpec::kBold | KVFontSpec::kItalic | KVFontSpec::kUnderline;

QTextCharFormat FormatOfStyle(int style) {
    QTextCharFormat format;
    format.setFontWeight(style & KVFontSpec::kBold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(style & KVFontSpec::kItalic);
    format.setFontUnderline(style & KVFontSpec::kUnderline);
    return format;
}

int StyleOfFormat(const QTextCharFormat& format) {
    return (format.fontWeight() >= QFont::DemiBold ? KVFontSpec::kBold : 0) |
           (format.fontItalic() ? KVFontSpec::kItalic : 0) |
           (format.fontUnderline() ? KVFontSpec::kUnderline : 0);
}

// The summary into the text box: its lines apart with line feeds where the summary has carriage
// returns (a CR LF pair one break), each character with the bold, italic and underline its runs give.
void FillSummaryEditor(QTextEdit& editor, const KVAttributedString& summary) {
    const QString source = QString::fromStdString(summary.GetText());
    const std::vector<int> styles = KVScenePane::SummaryStyles(summary);
    QTextCursor cursor(editor.document());
    for (qsizetype unit = 0; unit < source.size(); ++unit) {
        const QChar c = source[unit];
        if (c == u'\r' && unit + 1 < source.size() && source[unit + 1] == u'\n') continue;
        const int style =
            static_cast<std::size_t>(unit) < styles.size() ? styles[static_cast<std::size_t>(unit)] : 0;
        cursor.insertText(QString(c == u'\r' || c == u'\n' ? QChar(u'\n') : c), FormatOfStyle(style));
    }
    editor.setCurrentCharFormat(FormatOfStyle(styles.empty() ? 0 : styles.front()));
    editor.moveCursor(QTextCursor::Start);
}

// The text box's text as a summary: carriage returns between its lines, and one run of each stretch
// of characters that share bold, italic and underline, naming just those three.
KVAttributedString SummaryFromEditor(const QTextEdit& editor) {
    std::string text;
    std::vector<KVAttributedString::Run> runs;
    int offset = 0;
    const auto add = [&](const QString& piece, int style) {
        if (piece.isEmpty()) return;
        text += piece.toStdString();
        const int end = offset + static_cast<int>(piece.size());
        KVFontDesc font;
        font.SetStyle(style);
        font.SetValidStyles(kSummaryStyles);
        if (!runs.empty() && runs.back().range.end == offset &&
            (runs.back().font.GetStyle() & kSummaryStyles) == style)
            runs.back().range.end = end;
        else
            runs.emplace_back(KVGenericRange<int>{offset, end}, font);
        offset = end;
    };
    for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next()) {
        if (block != editor.document()->begin())
            add(QStringLiteral("\r"), runs.empty() ? 0 : runs.back().font.GetStyle());
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            add(fragment.fragment().text(), StyleOfFormat(fragment.fragment().charFormat()));
    }
    return KVAttributedString(text, runs);
}

// Ctrl+B, Ctrl+I and Ctrl+U in a summary switch bold, italic and underline of the selection (or of
// what is typed next), as the character under the selection's start has them.
bool ToggleSummaryStyle(QTextEdit& editor, const QKeyEvent& key) {
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier) return false;
    QTextCursor cursor = editor.textCursor();
    const int style = StyleOfFormat(cursor.charFormat());
    QTextCharFormat change;
    switch (key.key()) {
        case Qt::Key_B:
            change.setFontWeight(style & KVFontSpec::kBold ? QFont::Normal : QFont::Bold);
            break;
        case Qt::Key_I:
            change.setFontItalic(!(style & KVFontSpec::kItalic));
            break;
        case Qt::Key_U:
            change.setFontUnderline(!(style & KVFontSpec::kUnderline));
            break;
        default:
            return false;
    }
    cursor.mergeCharFormat(change);
    editor.mergeCurrentCharFormat(change);
    return true;
}

// The field's font as the item draws it, at the pane's size in pixels (one per point on screen).
QFont FieldFont(const KVFontSpec& spec) {
    QFont font(QString::fromStdString(spec.GetName()));
    font.setPixelSize(std::max(1, static_cast<int>(spec.GetSize())));
    font.setBold(spec.GetStyle() & KVFontSpec::kBold);
    font.setItalic(spec.GetStyle() & KVFontSpec::kItalic);
    font.setUnderline(spec.GetStyle() & KVFontSpec::kUnderline);
    return font;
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
    if (index < 0 || index >= GetItemCount() || mPane.IsSecured() || !ShowsField(field)) return false;
    ScrollToScene(index);
    SelectOnly(index);
    QRect rect = FieldRect(index, field);
    if (rect.isEmpty()) return false;
    const KVScene scene = mPane.GetSceneAt(index);
    QWidget* editor = nullptr;
    if (field == Field::kSummary) {
        auto* text = new QTextEdit(viewport());
        text->setAcceptRichText(false);
        FillSummaryEditor(*text, scene.GetSummary());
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
        mLineEditor = line;
        editor = line;
    }
    // Typing marks the document modified at once, as typing in the script does; the scene itself
    // changes when the field ends.
    if (mTextEditor)
        connect(mTextEditor, &QTextEdit::textChanged, this, [this] { mPane.SetModified(); });
    else
        connect(mLineEditor, &QLineEdit::textEdited, this, [this] { mPane.SetModified(); });
    // The field is edited in the font the pane draws it in.
    using Form = KVScenePaneFonts::FieldForm;
    const KVFontSpec& base = mPane.GetFont();
    editor->setFont(FieldFont(field == Field::kSummary   ? KVScenePaneFonts::Summary(base, Form::kText)
                              : field == Field::kHeading ? KVScenePaneFonts::SceneHeading(base, Form::kText)
                                                         : KVScenePaneFonts::Title(base, Form::kText)));
    if (mLineEditor) rect.setHeight(std::max(rect.height(), mLineEditor->sizeHint().height()));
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
    const QString edited = mLineEditor ? mLineEditor->text() : QString();
    const KVAttributedString summary = mTextEditor ? SummaryFromEditor(*mTextEditor) : KVAttributedString();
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
        mPane.CommitSceneSummary(index, summary);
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
            else if (current + 1 < GetItemCount())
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
            if (field == Field::kTitle && current + 1 < GetItemCount())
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
    if (event->type() == QEvent::ShortcutOverride && mTextEditor) {
        // The style keys are the summary's while it is edited, before the window's Format menu.
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier &&
            (key->key() == Qt::Key_B || key->key() == Qt::Key_I || key->key() == Qt::Key_U)) {
            event->accept();
            return true;
        }
    } else if (event->type() == QEvent::KeyPress) {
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
        if (mTextEditor && ToggleSummaryStyle(*mTextEditor, *key)) return true;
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
    const auto [first, last] = GetVisibleRange();
    // Only the items the repainted area meets are drawn, each from its kept picture when nothing
    // it shows has changed; the pictures are opaque, so the background fills only what lies
    // between them (under them too at a fractional pixel ratio, where a picture's device pixels
    // may fall short of its rectangle's).
    const bool wholeRatio = devicePixelRatioF() == std::floor(devicePixelRatioF());
    QRegion background(event->rect());
    for (int index = first; index <= last; ++index) {
        const QRect rect = GetItemRect(index).translated(0, -scroll);
        if (!rect.intersects(event->rect())) continue;
        if (wholeRatio) background -= rect;
    }
    for (const QRect& gap : background) painter.fillRect(gap, BackgroundColor());
    for (int index = first; index <= last; ++index) {
        const QRect rect = GetItemRect(index).translated(0, -scroll);
        if (rect.intersects(event->rect())) painter.drawPixmap(rect.topLeft(), PictureOf(index, rect));
    }
    // Pictures of items long out of view go, but for the current scene's.
    if (mPictures.size() > 2 * static_cast<std::size_t>(last - first + 1) + 16) {
        std::vector<int> kept;
        kept.reserve(mPictures.size());
        for (const auto& entry : mPictures) kept.push_back(entry.first);
        for (const int index :
             KVCollectionLayout::CellsToRecycle(kept, {first, last - first + 1}, GetCurrent()))
            mPictures.erase(index);
    }
    if (const QRect bar = DropBarRect(); !bar.isEmpty()) painter.fillRect(bar, Qt::red);
}

QColor KMScenePaneWidget::BackgroundColor() const {
    const KVColor background = mGrid ? kGridBackground : KVColor::White;
    return QColor::fromRgba64(static_cast<quint16>(background.GetRed()),
                              static_cast<quint16>(background.GetGreen()),
                              static_cast<quint16>(background.GetBlue()));
}

const QPixmap& KMScenePaneWidget::PictureOf(int index, const QRect& rect) {
    const KVSPText* text = mPane.GetText();
    const std::uint64_t generation = text ? KVSPTextParts::Of(*text).GetEditGeneration() : 0;
    const bool selected = mSelection.IsSelected(index);
    const int state = (selected ? 1 : 0) | (index == GetCurrent() ? 2 : 0) | (hasFocus() ? 4 : 0) |
                      (index == mEditIndex ? 8 : 0);
    const qreal ratio = devicePixelRatioF();
    ItemPicture& kept = mPictures[index];
    const bool sameFrame =
        !kept.picture.isNull() && kept.state == state && kept.size == rect.size() && kept.ratio == ratio;
    if (sameFrame && kept.generation == generation && !kept.stale) return kept.picture;
    // The text changed somewhere, or the items were asked to draw again: the picture stays when what
    // it shows is still what the item would draw (an edit of one scene draws that scene's card alone).
    std::string content;
    {
        KVGraphics measuring = mPane.CreateGraphics();
        if (std::unique_ptr<KVSceneItemImp> item =
                mPane.CreateItemForDrawing(measuring, index, {rect.width(), rect.height()}, false))
            content = item->GetDrawnContent();
    }
    kept.generation = generation;
    kept.stale = false;
    if (sameFrame && content == kept.content) return kept.picture;
    kept.content = std::move(content);
    ++mDrawnItems;
    kept.picture = QPixmap(rect.size() * ratio);
    kept.picture.setDevicePixelRatio(ratio);
    // Every item covers its whole rectangle with opaque colour before anything else: an opaque
    // picture draws the same and is copied to the view rather than blended.
    kept.picture.fill(BackgroundColor());
    {
        QPainter painter(&kept.picture);
        DrawItem(painter, index, QRect(QPoint(0, 0), rect.size()));
    }
    kept.generation = generation;
    kept.state = state;
    kept.size = rect.size();
    kept.ratio = ratio;
    return kept.picture;
}

void KMScenePaneWidget::DrawItem(QPainter& painter, int index, const QRect& rect) const {
    painter.save();
    painter.translate(rect.topLeft());
    painter.setClipRect(QRect(QPoint(0, 0), rect.size()));
    KVGraphics graphics(KMGraphicsFactory::CreateGraphicsImp(painter, {0, 0, rect.width(), rect.height()}));
    if (std::unique_ptr<KVSceneItemImp> item =
            mPane.CreateItemForDrawing(graphics, index, {rect.width(), rect.height()}, false))
        item->Draw();
    painter.restore();
}

void KMScenePaneWidget::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    if (mGrid) {
        // The cards take the new width: only their size changes, not what they show.
        UpdateGridLayout();
        UpdateScrollRange();
    } else {
        Relayout();
    }
}

void KMScenePaneWidget::mousePressEvent(QMouseEvent* event) {
    EndEdit();
    setFocus(Qt::MouseFocusReason);
    mPressed = false;
    mReduceOnRelease = false;
    mEditOnRelease = Field::kNone;
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
    const QPoint content = ToContent(event->position().toPoint());
    const int index = IndexAt(content);
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (index < 0) {
        if (!(modifiers & (Qt::ShiftModifier | Qt::ControlModifier))) mPane.DeselectAllScenes();
        return;
    }
    const unsigned keys = ModifiersOf(modifiers);
    const std::vector<int> before = GetSelection();
    if (mSelection.PressAt(index, keys) == KVCollectionSelection::Press::kOnSelectedCell) {
        if (GetSelection().size() == 1)
            // A click (not a drag) on a field of the scene that is already selected alone edits it.
            mEditOnRelease = FieldAt(index, content);
        else
            // A press on a scene of a larger selection keeps it for a drag; a click selects it alone.
            mReduceOnRelease = true;
    }
    SelectionMayHaveChanged(before);
    mPressed = true;
    mPressModifiers = keys;
    mPressPoint = event->position().toPoint();
    mPressIndex = index;
    mDropIndex = GetCurrent() < 0 ? GetItemCount() : GetCurrent() + 1;
}

void KMScenePaneWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!mPressed || !(event->buttons() & Qt::LeftButton)) return QAbstractScrollArea::mouseMoveEvent(event);
    const QPoint moved = event->position().toPoint() - mPressPoint;
    if (std::abs(moved.x()) <= kDragDistance && std::abs(moved.y()) <= kDragDistance) return;
    mPressed = false;
    mReduceOnRelease = false;
    mEditOnRelease = Field::kNone;
    StartDrag();
}

void KMScenePaneWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (!mPressed || event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseReleaseEvent(event);
    mPressed = false;
    const int index = IndexAt(ToContent(event->position().toPoint()));
    const Field field = mEditOnRelease;
    const bool reduce = mReduceOnRelease;
    mEditOnRelease = Field::kNone;
    mReduceOnRelease = false;
    if (index < 0 || index != mPressIndex) return;
    if (field != Field::kNone) {
        BeginEdit(index, field);
    } else if (reduce) {
        // The release of a plain press leaves the scene under it selected alone.
        const std::vector<int> before = GetSelection();
        mSelection.ReleaseAt(index, mPressModifiers);
        mDropIndex = GetCurrent() + 1;
        SelectionMayHaveChanged(before);
    }
}

void KMScenePaneWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click with a modifier key held does nothing.
    const Qt::KeyboardModifiers held =
        Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (event->button() == Qt::LeftButton && !(event->modifiers() & held) &&
        IndexAt(ToContent(event->position().toPoint())) >= 0)
        mPane.HandleDoubleClick();
}

// ---- Dragging -----------------------------------------------------------------------------

void KMScenePaneWidget::SetDragRunner(DragRunner runner) {
    InstalledRunner() = std::move(runner);
}

std::unique_ptr<KMSceneDragData> KMScenePaneWidget::MakeDragData() const {
    KVScript* script = mPane.GetScript();
    if (!script || mPane.IsSecured() || GetSelection().empty()) return nullptr;
    return std::make_unique<KMSceneDragData>(*script, GetSelection());
}

QImage KMScenePaneWidget::MakeDragImage(QPoint* origin) const {
    const int scroll = verticalScrollBar()->value();
    const QRect view = viewport()->rect();
    QRect frame;
    for (const int index : GetSelection()) frame |= GetItemRect(index).translated(0, -scroll) & view;
    if (frame.isEmpty()) return {};
    const qreal ratio = devicePixelRatioF();
    QImage drawn(frame.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    drawn.setDevicePixelRatio(ratio);
    drawn.fill(Qt::transparent);
    {
        QPainter painter(&drawn);
        painter.translate(-frame.topLeft());
        for (const int index : GetSelection()) {
            const QRect rect = GetItemRect(index).translated(0, -scroll);
            if (rect.intersects(view)) DrawItem(painter, index, rect);
        }
    }
    QImage image(drawn.size(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setOpacity(kDragImageOpacity);
        painter.drawImage(QPoint(0, 0), drawn);
    }
    if (origin) *origin = frame.topLeft();
    return image;
}

// QDrag's own loop takes the button's release: the drag has ended when it returns. The source
// removes nothing itself: a drop into this script moves the scenes there, as one undo step.
void KMScenePaneWidget::StartDrag() {
    EndEdit();
    std::unique_ptr<KMSceneDragData> data = MakeDragData();
    if (!data) return;
    auto* drag = new QDrag(this);
    QPoint origin;
    const QImage image = MakeDragImage(&origin);
    drag->setMimeData(data.release());
    if (!image.isNull()) {
        drag->setPixmap(QPixmap::fromImage(image));
        drag->setHotSpot(mPressPoint - origin);
    }
    const QPointer<KMScenePaneWidget> alive(this);
    const Qt::DropActions actions = Qt::MoveAction | Qt::CopyAction;
    if (const DragRunner& runner = InstalledRunner())
        runner(*drag, actions);
    else
        drag->exec(actions, Qt::MoveAction);
    drag->deleteLater();
    if (!alive) return;
    ClearDropPlace();
    StopAutoScroll();
}

int KMScenePaneWidget::DropIndexAt(const QPoint& contentPoint) const {
    const int count = GetItemCount();
    if (count == 0) return 0;
    // The slot nearest the point: the columns and the rows reach out to the content's edges.
    const int padding = mGrid ? kMargin / 2 : 0;
    const int right = std::max(padding, mLayout.GetContentWidth() - padding - 1);
    const int x = std::clamp(contentPoint.x(), padding, right);
    const int y = std::max(contentPoint.y(), padding);
    const int slot = mLayout.GetSlotAt({x, y});
    if (slot == KVCollectionLayout::kNoIndex || slot >= count) return count;
    // Cards compare the pointer with the middle of the card across, rows with its middle down.
    const QRect rect = GetItemRect(slot);
    const bool pastMiddle = GetColumns() > 1 ? contentPoint.x() >= rect.left() + rect.width() / 2
                                             : contentPoint.y() >= rect.top() + rect.height() / 2;
    return pastMiddle ? slot + 1 : slot;
}

void KMScenePaneWidget::UpdateDropPlace(const QPoint& contentPoint) {
    const int drop = DropIndexAt(contentPoint);
    const bool across = GetColumns() > 1;
    int cell = -1;
    Side side = Side::kNone;
    if (GetItemCount() > 0 && drop < GetItemCount()) {
        cell = drop;
        side = across ? Side::kLeft : Side::kAbove;
        // A drop after the last card of a row shows at that card rather than at the next row's first.
        const int under = IndexAt(contentPoint);
        if (across && drop % GetColumns() == 0 && under >= 0 && under != drop) {
            cell = under;
            side = Side::kRight;
        }
    } else if (GetItemCount() > 0) {
        cell = GetItemCount() - 1;
        side = across ? Side::kRight : Side::kBelow;
    }
    mDropIndex = drop;
    if (cell == mIndicatorIndex && side == mIndicatorSide) return;
    const QRect before = DropBarRect();
    mIndicatorIndex = cell;
    mIndicatorSide = side;
    viewport()->update(before.united(DropBarRect()).adjusted(-1, -1, 1, 1));
}

void KMScenePaneWidget::ClearDropPlace() {
    if (mIndicatorIndex >= 0) viewport()->update(DropBarRect().adjusted(-1, -1, 1, 1));
    mIndicatorIndex = -1;
    mIndicatorSide = Side::kNone;
    mDropIndex = GetCurrent() < 0 ? GetItemCount() : GetCurrent() + 1;
}

// The bar lies in the margin beside a card, or along the edge of an outline row.
QRect KMScenePaneWidget::DropBarRect() const {
    if (mIndicatorIndex < 0 || mIndicatorSide == Side::kNone) return {};
    const QRect rect = GetItemRect(mIndicatorIndex).translated(0, -verticalScrollBar()->value());
    if (rect.isEmpty()) return {};
    const int gap = mGrid ? kMargin / 2 + kDropBarWidth / 2 : 0;
    switch (mIndicatorSide) {
        case Side::kAbove:
            return {rect.left(), rect.top() - gap, rect.width(), kDropBarWidth};
        case Side::kBelow:
            return {rect.left(), rect.bottom() + 1 + gap - kDropBarWidth, rect.width(), kDropBarWidth};
        case Side::kLeft:
            return {rect.left() - gap, rect.top(), kDropBarWidth, rect.height()};
        case Side::kRight:
            return {rect.right() + 1 + gap - kDropBarWidth, rect.top(), kDropBarWidth, rect.height()};
        default:
            return {};
    }
}

Qt::DropAction KMScenePaneWidget::GetDropAction(const QMimeData& data, Qt::DropActions allowed) const {
    if (!mPane.GetScript() || mPane.IsSecured() ||
        !data.hasFormat(QLatin1String(KMSceneDragData::kSceneFormat)))
        return Qt::IgnoreAction;
    const auto* ours = qobject_cast<const KMSceneDragData*>(&data);
    if (ours && ours->ComesFrom(mPane.GetText())) {
        // The script changed during the drag: its indexes may name other scenes now.
        if (!ours->IsUnchangedDragOf(mPane.GetText())) return Qt::IgnoreAction;
        if (allowed.testFlag(Qt::MoveAction)) return Qt::MoveAction;
    }
    if (allowed.testFlag(Qt::CopyAction)) return Qt::CopyAction;
    return allowed.testFlag(Qt::MoveAction) ? Qt::MoveAction : Qt::IgnoreAction;
}

bool KMScenePaneWidget::ReceiveDrop(const QMimeData& data, const QPoint& contentPoint) {
    if (GetDropAction(data, Qt::MoveAction | Qt::CopyAction) == Qt::IgnoreAction) return false;
    // Only scenes dragged from this very script, unchanged since, are moved (their old places
    // deleted); anything else, whatever its indexes say, is copied in.
    const auto* ours = qobject_cast<const KMSceneDragData*>(&data);
    const KVScenePane::DropSource source = ours && ours->IsUnchangedDragOf(mPane.GetText())
                                               ? KVScenePane::DropSource::kThisScript
                                               : KVScenePane::DropSource::kOtherScript;
    std::unique_ptr<KVSceneCopyScrap> scrap =
        KMSceneDragData::ReadScrap(data.data(QLatin1String(KMSceneDragData::kSceneFormat)));
    EndEdit();
    mDropIndex = DropIndexAt(contentPoint);
    // The pane still counts a refused drop; it rebuilds the list and tells the script once.
    KVSceneCopyScrap empty;
    const bool placed = mPane.PasteScenes(scrap ? *scrap : empty, source);
    mIndicatorIndex = -1;
    mIndicatorSide = Side::kNone;
    mDropIndex = GetCurrent() < 0 ? GetItemCount() : GetCurrent() + 1;
    viewport()->update();
    return placed;
}

void KMScenePaneWidget::dragEnterEvent(QDragEnterEvent* event) {
    const QMimeData* data = event->mimeData();
    const Qt::DropAction action = data ? GetDropAction(*data, event->possibleActions()) : Qt::IgnoreAction;
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    StopAutoScroll();
    event->setDropAction(action);
    event->accept();
}

void KMScenePaneWidget::dragMoveEvent(QDragMoveEvent* event) {
    const QMimeData* data = event->mimeData();
    const Qt::DropAction action = data ? GetDropAction(*data, event->possibleActions()) : Qt::IgnoreAction;
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    const QPoint at = event->position().toPoint();
    UpdateDropPlace(ToContent(at));
    // Near the top or bottom edge the view scrolls on while the drag rests there.
    if (at.y() < kAutoScrollEdge || at.y() >= viewport()->height() - kAutoScrollEdge)
        StartAutoScroll();
    else
        StopAutoScroll();
    event->setDropAction(action);
    event->accept();
}

void KMScenePaneWidget::dragLeaveEvent(QDragLeaveEvent* event) {
    QAbstractScrollArea::dragLeaveEvent(event);
    ClearDropPlace();
    // A drag held above or below the view keeps scrolling it toward the pointer.
    StartAutoScroll();
}

void KMScenePaneWidget::dropEvent(QDropEvent* event) {
    StopAutoScroll();
    const QMimeData* data = event->mimeData();
    const Qt::DropAction action = data ? GetDropAction(*data, event->possibleActions()) : Qt::IgnoreAction;
    if (action == Qt::IgnoreAction || !ReceiveDrop(*data, ToContent(event->position().toPoint()))) {
        ClearDropPlace();
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
}

void KMScenePaneWidget::StartAutoScroll() {
    if (!mAutoScroll) {
        mAutoScroll = new QTimer(this);
        mAutoScroll->setInterval(kAutoScrollInterval);
        connect(mAutoScroll, &QTimer::timeout, this, [this] { AutoScrollTick(); });
    }
    if (!mAutoScroll->isActive()) mAutoScroll->start();
}

void KMScenePaneWidget::StopAutoScroll() {
    if (mAutoScroll) mAutoScroll->stop();
}

void KMScenePaneWidget::AutoScrollTick() {
    // The drag has ended once no button is held.
    if (QGuiApplication::mouseButtons() == Qt::NoButton) return StopAutoScroll();
    const QPoint at = viewport()->mapFromGlobal(QCursor::pos());
    if (at.x() < 0 || at.x() > viewport()->width()) return;
    QScrollBar* bar = verticalScrollBar();
    if (at.y() < kAutoScrollEdge)
        bar->setValue(bar->value() - bar->singleStep());
    else if (at.y() >= viewport()->height() - kAutoScrollEdge)
        bar->setValue(bar->value() + bar->singleStep());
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
    KVUndoMgr* history = text ? KVSPTextParts::Of(*text).GetPagedText().GetUndoMgr() : nullptr;
    if (!history) return true;
    if (undo && history->CanUndo())
        history->Undo();
    else if (redo && history->CanRedo())
        history->Redo();
    return true;
}

// Ctrl+X, Ctrl+C, Ctrl+V and Ctrl+A cut, copy, paste and select scenes through the pane's own
// commands while the cards have the focus, as the window's Edit menu does for its active panel.
namespace {

// Ctrl and the letter only: the platform's other bindings of these commands (Shift+Delete for cut
// among them) are not the cards' (Shift+Delete clears nothing).
std::int32_t EditCommandOfKey(const QKeyEvent& event) {
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier) return 0;
    switch (event.key()) {
        case Qt::Key_X:
            return KMScriptMenuBar::kCutCommand;
        case Qt::Key_C:
            return KMScriptMenuBar::kCopyCommand;
        case Qt::Key_V:
            return KMScriptMenuBar::kPasteCommand;
        case Qt::Key_A:
            return KMScriptMenuBar::kSelectAllCommand;
        default:
            return 0;
    }
}

}  // namespace

bool KMScenePaneWidget::RunEditKey(const QKeyEvent& event) {
    const std::int32_t command = EditCommandOfKey(event);
    if (command == 0) return false;
    // The pane's commands validate themselves (a disabled one does nothing); what the pane does not
    // take goes to the window's Edit menu.
    if (!mPane.ExecuteCommand(command)) KMMenuCommands::PerformCommandWithID(command, true);
    return true;
}

bool KMScenePaneWidget::event(QEvent* event) {
    // The edit keys are the cards' own while they have the focus, before any menu shortcut.
    if (event->type() == QEvent::ShortcutOverride && EditCommandOfKey(*static_cast<QKeyEvent*>(event)) != 0) {
        event->accept();
        return true;
    }
    return QAbstractScrollArea::event(event);
}

void KMScenePaneWidget::keyPressEvent(QKeyEvent* event) {
    if (RunUndoKey(*event) || RunEditKey(*event)) {
        event->accept();
        return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    using MoveKey = KVCollectionSelection::Move;
    switch (event->key()) {
        case Qt::Key_Left:
            if (mGrid) Move(MoveKey::kLeft, shift);
            break;
        case Qt::Key_Right:
            if (mGrid) Move(MoveKey::kRight, shift);
            break;
        case Qt::Key_Up:
            Move(MoveKey::kUp, shift);
            break;
        case Qt::Key_Down:
            Move(MoveKey::kDown, shift);
            break;
        // Home and End scroll to the first and the last scene; with Shift they select it.
        case Qt::Key_Home:
            if (shift)
                Move(MoveKey::kToBeginning, true);
            else
                verticalScrollBar()->setValue(0);
            break;
        case Qt::Key_End:
            if (shift)
                Move(MoveKey::kToEnd, true);
            else
                verticalScrollBar()->setValue(verticalScrollBar()->maximum());
            break;
        case Qt::Key_PageUp:
            verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
            break;
        case Qt::Key_PageDown:
            verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
            break;
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
            // Only a plain Delete or Backspace clears the selected scenes, as one command.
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
    // The navigator and the window take the cards as the pane the writer works in.
    KVNotificationCenter::GetInstance().PostNotification(kPaneActivated, mPane.GetSubjectSender());
}

void KMScenePaneWidget::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void KMScenePaneWidget::contextMenuEvent(QContextMenuEvent* event) {
    const int index = IndexAt(ToContent(event->pos()));
    if (index >= 0 && !mSelection.IsSelected(index)) SelectOnly(index);
    const QPoint global = event->globalPos();
    const KVContextMenuItem chosen = mPane.ShowContextMenu({global.x(), global.y()});
    // What the pane does not run itself (Summary or Script text on the cards) is the window's, run
    // once the menu is gone, as its View menu item would be.
    if (const std::int32_t command = chosen.IsEmpty() ? 0 : chosen.commandID; command != 0)
        QMetaObject::invokeMethod(
            qApp, [command] { KMMenuCommands::PerformCommandWithID(command, true); }, Qt::QueuedConnection);
}
