// The drag and drop half of KMFolioTextView: dragging the selection out (lazy data, one
// translucent image) and taking drops of text, styled scraps, board items and image files.
#include "app/platform/Views/KMFolioTextView.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "Common/Graphics/KVRegion.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/UI/KVClipboardType.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Text/KVCursorHider.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/platform/Views/KMDragImage.h"
#include "app/platform/Views/KMFolioCaretView.h"
#include "app/platform/Views/KMFolioTextDragData.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "platform/UI/KMClipboard.h"
#include "script/Commands/KVInsertImageCommand.h"
#include "script/Scrap/KVSPDropHandler.h"

namespace {

using Range = KVGenericRange<int>;

KMFolioTextView::DragRunner& InstalledRunner() {
    static KMFolioTextView::DragRunner runner;
    return runner;
}

Qt::DropAction RunDrag(QDrag& drag, Qt::DropActions actions) {
    if (const KMFolioTextView::DragRunner& runner = InstalledRunner()) return runner(drag, actions);
    return drag.exec(actions, Qt::CopyAction);
}

// The first of the wanted actions that the source allows; none when it allows neither.
Qt::DropAction Allowed(Qt::DropActions allowed, std::initializer_list<Qt::DropAction> wanted) {
    for (const Qt::DropAction action : wanted)
        if (allowed.testFlag(action)) return action;
    return Qt::IgnoreAction;
}

bool IsFileNames(const std::string& type) {
    return type == KVClipboardType::kFileNamesTypeString;
}

bool IsPlainText(const std::string& type) {
    return type == KVClipboardType::kPlainTextTypeString;
}

// Plain text goes to the text as one length-prefixed string.
KVMemObject PlainTextBlock(const KVMemObject& utf8) {
    const KVString text(std::string(reinterpret_cast<const char*>(utf8.GetData()),
                                    static_cast<std::size_t>(utf8.GetLength())));
    KVMemObject block(256);
    {
        KVOStream out(block);
        out << text;
    }
    block.SetPosition(0);
    return block;
}

// A region rectangle, cut to whole pixels outward.
QRect ToQRect(const KVGenericRect<double>& r) {
    return QRectF(r.x, r.y, r.width, r.height).toAlignedRect();
}

}  // namespace

// ---- Types ---------------------------------------------------------------------------------

const std::vector<std::string>& KMFolioTextView::GetDropTypes() {
    static const std::vector<std::string> types = {
        KVClipboardType::kFileNamesTypeString, KVClipboardType::kBoardItemTypeString, KVFolioText::kScrapType,
        KVClipboardType::kPlainTextTypeString, KVSPDropHandler::kTagsScrapType};
    return types;
}

const std::vector<std::string>& KMFolioTextView::GetDragTypes() {
    static const std::vector<std::string> types = {
        KVFolioText::kScrapType, KVClipboardType::kPlainTextTypeString, KVSPDropHandler::kTagsScrapType};
    return types;
}

void KMFolioTextView::SetDragRunner(DragRunner runner) {
    InstalledRunner() = std::move(runner);
}

// ---- Source ----------------------------------------------------------------------------------

std::unique_ptr<KMFolioTextDragData> KMFolioTextView::MakeDragData(KVGenericRange<int> range) {
    std::weak_ptr<KVFolioText> text;
    if (mDisplayPane) text = mDisplayPane->LockPlugged();
    return std::make_unique<KMFolioTextDragData>(this, text, range);
}

// A long selection has thousands of rectangles: the image shows only its visible part, drawn
// once through the region as a clip, and no more of it than the cap around the press point.
QImage KMFolioTextView::MakeDragImage(const QPoint& at, QPoint* hotSpot) {
    KVFolioText* text = GetFolioText();
    if (!text) return {};
    const std::unique_ptr<KVRegion> region = text->GetVisibleSelectionRegion();
    if (!region || region->IsEmpty()) return {};
    QRegion shape;
    for (const auto& r : region->GetRects().GetRects()) shape += ToQRect(r);
    shape &= rect();
    if (shape.isEmpty()) return {};
    QRect frame = shape.boundingRect();
    if (frame.width() > kMaxDragImageWidth) {
        const int left =
            std::clamp(at.x() - kMaxDragImageWidth / 2, frame.left(), frame.right() - kMaxDragImageWidth + 1);
        frame.setLeft(left);
        frame.setWidth(kMaxDragImageWidth);
    }
    if (frame.height() > kMaxDragImageHeight) {
        const int top = std::clamp(at.y() - kMaxDragImageHeight / 2, frame.top(),
                                   frame.bottom() - kMaxDragImageHeight + 1);
        frame.setTop(top);
        frame.setHeight(kMaxDragImageHeight);
    }
    const qreal ratio = devicePixelRatioF() > 0 ? devicePixelRatioF() : 1.0;
    // The selection drawn as the view shows it, then laid translucent over nothing.
    QImage drawn = KMDragImage::BlankCanvas(frame.size(), ratio);
    {
        QPainter painter(&drawn);
        painter.translate(-frame.topLeft());
        painter.setClipRegion(shape);
        DrawArea(painter, shape);
    }
    if (hotSpot) *hotSpot = at - frame.topLeft();
    return KMDragImage::Translucent(drawn, kDragImageOpacity);
}

// Runs the whole drag: QDrag's own loop takes the button's release, so the drag has ended when
// it returns. A move's drop (in this process) has already removed the dragged text by then.
void KMFolioTextView::DoDrag(const QMouseEvent& event) {
    KVFolioText* text = GetFolioText();
    if (!text) return;
    const Range selection = text->GetRange(KVSelectionRangeSpec());
    KeepSelection(selection);
    InvalidateTrackingAreas();
    setCursor(Qt::ArrowCursor);

    auto* drag = new QDrag(this);
    std::unique_ptr<KMFolioTextDragData> data = MakeDragData(selection);
    drag->setMimeData(data.release());
    QPoint hotSpot;
    const QImage image = MakeDragImage(event.position().toPoint(), &hotSpot);
    if (!image.isNull()) {
        drag->setPixmap(QPixmap::fromImage(image));
        drag->setHotSpot(hotSpot);
    }
    mDragSelection = selection;

    const QPointer<KMFolioTextView> alive(this);
    const Qt::DropAction action = RunDrag(*drag, Qt::CopyAction | Qt::MoveAction);
    drag->deleteLater();
    if (!alive) return;

    mIsDrag = mIsLocal = false;
    mMouseDownInView = false;
    mIsSelecting = false;
    mDragEndPoint = mapTo(window(), MouseAtCursor());
    StopAutoScroll();
    if (action == Qt::MoveAction && (text = GetFolioText())) {
        mDisplayPane->SetSelection(KVRangeSpec(text->GetRange(KVSelectionRangeSpec())), false);
        mDisplayPane->SetScrollPosition(text->GetScrollPosition());
    }
    update();
}

// ---- Destination: what a drop would do ------------------------------------------------------

KMFolioTextView* KMFolioTextView::DragSourceOf(const QMimeData& data) {
    const auto* dragged = qobject_cast<const KMFolioTextDragData*>(&data);
    return dragged ? dragged->GetSource() : nullptr;
}

// Moving between views of different texts would take the dragged range out of the wrong text:
// only a view of this very text in this window moves.
bool KMFolioTextView::IsSameDocumentAsSource(const QMimeData& data) const {
    const KMFolioTextView* source = DragSourceOf(data);
    return source && source->window() == window() && GetFolioText() &&
           source->GetFolioText() == GetFolioText();
}

Qt::DropAction KMFolioTextView::GetDropAction(const QMimeData& data, Qt::DropActions allowed) const {
    // A read-only text takes no drop, as it takes no typing.
    const KVFolioText* text = GetFolioText();
    if (allowed == Qt::IgnoreAction || !text || text->IsReadOnly()) return Qt::IgnoreAction;
    for (const std::string& type : GetDropTypes()) {
        const KVClipboardType clipboardType{KVString(type)};
        if (!KMClipboard::HoldsType(data, clipboardType)) continue;
        // Dragged files are taken only as images (not as the text of their names).
        if (IsFileNames(type)) {
            if (KMClipboard::GetImageFilePaths(data).empty()) return Qt::IgnoreAction;
            return Allowed(allowed, {Qt::LinkAction, Qt::CopyAction});
        }
        if (IsSameDocumentAsSource(data)) return Allowed(allowed, {Qt::MoveAction, Qt::CopyAction});
        return Allowed(allowed, {Qt::CopyAction});
    }
    return Qt::IgnoreAction;
}

int KMFolioTextView::GetDropPosition(const QPoint& at) {
    KVFolioText* text = GetFolioText();
    if (!text) return 0;
    const bool locked = LockFocus();
    const int offset = text->GetOffsetAtPoint({at.x(), at.y()});
    if (locked) UnlockFocus();
    return offset;
}

bool KMFolioTextView::CanDropHere(const QMimeData& data, const QPoint& at) {
    KVFolioText* text = GetFolioText();
    if (!text) return false;
    if (DragSourceOf(data) != this) return true;
    const int offset = GetDropPosition(at);
    const Range selection = text->GetRange(KVSelectionRangeSpec());
    return offset < selection.start || offset > selection.end;
}

QRect KMFolioTextView::GetDropCaretRect(const QPoint& at) {
    KVFolioText* text = GetFolioText();
    if (!text) return {};
    const int offset = GetDropPosition(at);
    const KVGenericRect<int> caret = text->GetCaretRect(KVRangeSpec(offset));
    const int size = text->GetFontDesc(KVRangeSpec(offset)).GetSize();
    const int zoom = text->GetZoomLevel();
    const int width = 2 * zoom / 1000;
    const int height = size * zoom / 1000;
    return QRect(caret.x, caret.y + caret.height - height, width, height);
}

// ---- Destination: hovering -------------------------------------------------------------------

void KMFolioTextView::dragEnterEvent(QDragEnterEvent* event) {
    if (!GetFolioText() || !event->mimeData()) {
        event->ignore();
        return;
    }
    setFocus(Qt::OtherFocusReason);
    SyncToDisplay();
    StopAutoScroll();
    mCursorHider.reset();
    mCursorHider = std::make_unique<KVCursorHider>(mDisplayPane->LockPlugged());
    const Qt::DropAction action = GetDropAction(*event->mimeData(), event->possibleActions());
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
}

void KMFolioTextView::dragMoveEvent(QDragMoveEvent* event) {
    const QMimeData* data = event->mimeData();
    if (!GetFolioText() || !data) {
        event->ignore();
        return;
    }
    const QPoint at = event->position().toPoint();
    mIsLocal = DragSourceOf(*data) == this;
    if (event->possibleActions() != Qt::IgnoreAction) UpdateDropCaret(*data, at);
    const Qt::DropAction action = GetDropAction(*data, event->possibleActions());
    if (action == Qt::IgnoreAction || !CanDropHere(*data, at)) {
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
}

void KMFolioTextView::UpdateDropCaret(const QMimeData& data, const QPoint& at) {
    KMFolioCaretView& caret = GetCaretView();
    if (!CanDropHere(data, at)) {
        caret.SetDisplayMode(KMFolioCaretView::kHidden);
        return;
    }
    caret.setGeometry(GetDropCaretRect(at));
    caret.SetDisplayMode(KMFolioCaretView::kSteady);
}

void KMFolioTextView::dragLeaveEvent(QDragLeaveEvent* event) {
    QWidget::dragLeaveEvent(event);
    if (hasFocus()) clearFocus();
    mCursorHider.reset();
    StartAutoScroll();
    InvalidateTrackingAreas();
    GetCaretView().StopCaretTimer();
    GetCaretView().SetDisplayMode(KMFolioCaretView::kHidden);
}

// The end of every drag that entered: nothing of the hover stays.
void KMFolioTextView::EndDropHover() {
    mCursorHider.reset();
    mMouseDownInView = false;
    StopAutoScroll();
    mDragEndPoint = mapTo(window(), MouseAtCursor());
    mIsDrag = false;
    InvalidateTrackingAreas();
    GetCaretView().StopCaretTimer();
    GetCaretView().SetDisplayMode(KMFolioCaretView::kHidden);
}

// ---- Destination: the drop ---------------------------------------------------------------------

void KMFolioTextView::dropEvent(QDropEvent* event) {
    const QMimeData* data = event->mimeData();
    const QPoint at = event->position().toPoint();
    const Qt::DropAction action =
        data && GetFolioText() ? GetDropAction(*data, event->possibleActions()) : Qt::IgnoreAction;
    if (action == Qt::IgnoreAction || !CanDropHere(*data, at)) {
        event->ignore();
        EndDropHover();
        return;
    }
    const bool sameDocument = IsSameDocumentAsSource(*data);
    KMFolioTextView* source = DragSourceOf(*data);
    if (sameDocument && source != this) mDragSelection = source->mDragSelection;
    bool received = false;
    for (const std::string& type : GetDropTypes()) {
        if (!KMClipboard::HoldsType(*data, KVClipboardType(KVString(type)))) continue;
        ReceiveDrop(*data, at, sameDocument);
        received = true;
        break;
    }
    if (received) {
        event->setDropAction(action);
        event->accept();
    } else {
        event->ignore();
    }
    EndDropHover();
    update();
}

void KMFolioTextView::ReceiveDrop(const QMimeData& data, const QPoint& at, bool sameDocument) {
    KVFolioText* text = GetFolioText();
    if (!text || !mDisplayPane) return;
    setCursor(Qt::IBeamCursor);
    const int position = GetDropPosition(at);

    // Image files: a picture each at the drop position, as Insert Image places them, one undo step.
    if (const std::vector<std::string> images = KMClipboard::GetImageFilePaths(data); !images.empty()) {
        std::shared_ptr<KVFolioText> shared = text->weak_from_this().lock();
        if (!shared) shared = std::shared_ptr<KVFolioText>(std::shared_ptr<void>(), text);
        const KVUndoScope group(text->GetUndoable(), kDropActionID);
        mDisplayPane->SetSelection(KVRangeSpec(position, position), true);
        for (const std::string& path : images) KVInsertImageCommand(shared, path).Execute();
        return;
    }

    // Every accepted type the drag holds goes to the text, whichever led here.
    KVTextInterface::DropData dropped;
    for (const std::string& type : GetDropTypes()) {
        std::unique_ptr<KVMemObject> block =
            KMClipboard::GetDataForType(data, KVClipboardType(KVString(type)));
        if (!block || block->GetLength() == 0) continue;
        dropped.try_emplace(KVString(type), IsPlainText(type) ? PlainTextBlock(*block) : std::move(*block));
    }
    if (dropped.empty()) return;

    if (sameDocument) KeepSelection(mDragSelection);
    const int lengthBefore = text->GetTextLength();
    bool failed = false;
    try {
        const KVUndoScope group(text->GetUndoable(), kDropActionID);
        mDisplayPane->ReceiveDrop(dropped, position, sameDocument, false);
    } catch (const std::exception&) {
        // Dropped bytes come from any program: damaged ones are refused, not a crash.
        failed = true;
    }
    // A move takes the dragged text out before the text takes the drop: when the text then
    // refused the data (or could not read it), the move is undone so that the dragged text
    // comes back.
    if (!(text = GetFolioText())) return;
    const bool shrank = text->GetTextLength() < lengthBefore;
    if (sameDocument && shrank && (failed || mDisplayPane->GetSelection().IsEmpty()))
        mDisplayPane->RunUndo(KMFolioTextPP::UndoStep::kUndo);
}
