// The drag and drop half of KMBoardView: cards dragged within the board (one undo step), cards
// from another board, files and text from elsewhere, and the selection dragged out as its ids.
#include "app/platform/Boards/KMBoardView.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <iostream>
#include <optional>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/UI/KVClipboardType.h"
#include "Common/Undo/KVUndoScope.h"
#include "app/platform/Boards/KMItemBoxDragData.h"
#include "app/platform/Boards/detail/KMBoardViewDetail.h"
#include "boards/Beat/KVBeatDisplayBoard.h"
#include "boards/Canvas/KVDisplayBoard.h"
#include "boards/Clipboard/KVBoardClipboard.h"
#include "boards/StoryMap/KVStoryMapDisplayBoard.h"
#include "script/Lists/KVItem.h"
#include "script/Lists/KVListItemType.h"
#include "script/Script/KVScript.h"
#include "script/Undo/KVBoardActions.h"

using KMBoardViewDetail::kMoveUndoName;
using KMBoardViewDetail::PlacedItems;
using KMBoardViewDetail::PlaceItems;

// Judges a drag of this view's own cards by working out where each would land, without moving
// anything. AcceptsDrop calls it on enter, on each move and again at the drop, so it must stay
// free of side effects.
bool KMBoardView::AcceptsMove(const QMimeData& data, KVGenericPoint<int> at) const {
    const std::shared_ptr<KVDisplayBoard> board = GetBoard();
    if (!board || mDragMode == kLassoDrag || mDragMode == kResizeDrag) return false;
    if (!data.hasFormat(QString::fromLatin1(KMItemBoxDragData::kMimeType))) return false;
    const std::optional<std::vector<KVUUID>> ids =
        KMItemBoxDragData::Decode(data.data(QString::fromLatin1(KMItemBoxDragData::kMimeType)));
    if (!ids || ids->empty()) return false;
    if (!dynamic_cast<KVBeatDisplayBoard*>(board.get())) return false;
    // Every item the board holds must still lie inside the canvas where it would land.
    const std::shared_ptr<KVItem> first = board->GetItem(ids->front());
    const KVGenericRect<int> a = board->GetDisplayArea();
    // The first id is the anchor: its top left corner goes to the pointer and the other cards
    // shift by the same amount. With the anchor at (100, 50) and the pointer at (130, 90), dx is
    // 30 and dy is 40, so a card at (200, 50) would land at (230, 90). If the board lacks the
    // first id, the shift is zero.
    const int dx = first ? at.x - first->GetRect().x : 0, dy = first ? at.y - first->GetRect().y : 0;
    bool any = false;
    for (const KVUUID& id : *ids) {
        const std::shared_ptr<KVItem> item = board->GetItem(id);
        if (!item) continue;
        any = true;
        const KVGenericRect<int> r = item->GetRect();
        // Touching the edge is allowed. In an area with x 0 and width 1000, a card 200 wide may
        // land at x 800 but not at 801. One card outside refuses the whole group.
        if (r.x + dx < a.x || r.y + dy < a.y || r.x + dx + r.width > a.x + a.width ||
            r.y + dy + r.height > a.y + a.height)
            return false;
    }
    // Still false when the board holds none of the dragged ids, so a drag with nothing to move is
    // refused.
    return any;
}

namespace {

QString StyledTextMime() {
    return QString::fromLatin1(KVBoardClipboard::kStyledTextType);
}

std::vector<std::string> LocalFiles(const QMimeData& data) {
    std::vector<std::string> paths;
    if (!data.hasUrls()) return paths;
    // Remote addresses are skipped, so a drag holding only those counts as having no files and can
    // still be taken for its text.
    for (const QUrl& url : data.urls())
        if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
    return paths;
}

// Outside data as the board reads it: file paths and plain text as strings, the styled-text
// scrap and the dragged ids as they came.
KVDropData ToDropData(const QMimeData& data, bool withItems) {
    KVDropData drop;
    // Copies the bytes as they are, without the string writing of KVOStream that the paths and the
    // plain text go through. A reader has to treat the two kinds of entry differently.
    const auto raw = [&](const char* type, const QByteArray& bytes) {
        auto block = std::make_unique<KVMemObject>();
        block->Write(bytes.constData(), static_cast<int>(bytes.size()));
        drop[type] = std::move(block);
    };
    // Local files win over text: when a drag carries both, the board gets the paths alone. Without
    // files, styled and plain text may both be present.
    if (const std::vector<std::string> paths = LocalFiles(data); !paths.empty()) {
        auto block = std::make_unique<KVMemObject>();
        {
            // The inner block ends the stream before the memory object is handed over to the drop.
            KVOStream out(*block);
            for (const std::string& path : paths) out << path;
        }
        drop[KVClipboardType::kFileNamesTypeString] = std::move(block);
    } else {
        if (data.hasFormat(StyledTextMime()))
            raw(KVBoardClipboard::kStyledTextType, data.data(StyledTextMime()));
        if (data.hasText()) {
            auto block = std::make_unique<KVMemObject>();
            {
                KVOStream out(*block);
                out << data.text().toStdString();
            }
            drop[KVClipboardType::kPlainTextTypeString] = std::move(block);
        }
    }
    if (withItems && data.hasFormat(QString::fromLatin1(KMItemBoxDragData::kMimeType)))
        raw(KMItemBoxDragData::kMimeType, data.data(QString::fromLatin1(KMItemBoxDragData::kMimeType)));
    return drop;
}

}  // namespace

// Dragged cards from another board, files and text: the story map takes beats and structure
// points from the beat board; the beat board takes picture files and text as new cards.
bool KMBoardView::AcceptsOutsideDrop(const QMimeData& data, const QObject* source) const {
    const std::shared_ptr<KVDisplayBoard> board = GetBoard();
    // The source is null for a drag from another program, so that never matches this view and goes
    // on to the format checks.
    if (!board || source == this || mDragMode == kLassoDrag || mDragMode == kResizeDrag) return false;
    const bool beats = dynamic_cast<KVBeatDisplayBoard*>(board.get()) != nullptr;
    if (data.hasFormat(QString::fromLatin1(KMItemBoxDragData::kMimeType))) {
        // Ids decide before text does: a beat board refuses a drag that carries them even if it
        // also has text or files.
        if (beats) return false;
        const std::optional<std::vector<KVUUID>> ids =
            KMItemBoxDragData::Decode(data.data(QString::fromLatin1(KMItemBoxDragData::kMimeType)));
        KVScript* script = board->GetScript();
        if (!ids || !script) return false;
        // One beat or structure point among the ids is enough. The type is read only after the
        // lookup has found an item.
        return std::any_of(ids->begin(), ids->end(), [&](const KVUUID& id) {
            int type = -1;
            return script->FindListItemAnywhere(id, type) != nullptr &&
                   (type == kBeatListItem || type == kStructurePointListItem);
        });
    }
    if (!beats) return false;
    return !LocalFiles(data).empty() || data.hasText() || data.hasFormat(StyledTextMime());
}

bool KMBoardView::AcceptsDrop(const QMimeData& data, KVGenericPoint<int> at, const QObject* source) const {
    if (const std::shared_ptr<KVDisplayBoard> board = GetBoard(); board && !board->IsEditable()) return false;
    if (source == this) return AcceptsMove(data, at);
    return AcceptsOutsideDrop(data, source);
}

void KMBoardView::dragEnterEvent(QDragEnterEvent* event) {
    if (AcceptsDrop(*event->mimeData(), ToBoard(event->position()), event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

// Asked again as the pointer moves, because whether the view's own cards fit depends on the point.
void KMBoardView::dragMoveEvent(QDragMoveEvent* event) {
    if (AcceptsDrop(*event->mimeData(), ToBoard(event->position()), event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void KMBoardView::dropEvent(QDropEvent* event) {
    const KVGenericPoint<int> at = ToBoard(event->position());
    const std::shared_ptr<KVDisplayBoard> board = GetBoard();
    if (!board || !AcceptsDrop(*event->mimeData(), at, event->source())) {
        event->ignore();
        return;
    }
    if (event->source() != this) {
        DropFromOutside(*event->mimeData(), at);
        event->acceptProposedAction();
        return;
    }
    // Dereferencing the result and taking its front are valid only because AcceptsDrop has just
    // decoded the same data through AcceptsMove, which refuses undecodable and empty lists. Keep
    // that check ahead of this line.
    const std::vector<KVUUID> ids = *KMItemBoxDragData::Decode(
        event->mimeData()->data(QString::fromLatin1(KMItemBoxDragData::kMimeType)));
    const std::shared_ptr<KVItem> first = board->GetItem(ids.front());
    // Only the anchor point is snapped. The cards then share one shift and keep their spacing,
    // which snapping each by itself could change.
    const KVGenericPoint<int> target = SnapIfOn(at);
    const int dx = first ? target.x - first->GetRect().x : 0, dy = first ? target.y - first->GetRect().y : 0;
    PlacedItems placed;
    for (const KVUUID& id : ids) {
        const std::shared_ptr<KVItem> item = board->GetItem(id);
        if (!item) continue;
        const KVGenericRect<int> r = item->GetRect();
        placed.emplace_back(id, KVGenericRect<int>(r.x + dx, r.y + dy, r.width, r.height));
    }
    PlaceItems(*this, *board, placed, kMoveUndoName);
    event->acceptProposedAction();
    // A light sync is enough, since the cards change place but not size.
    SyncData(false);
    update();
}

bool KMBoardView::DropFromOutside(const QMimeData& data, KVGenericPoint<int> at) {
    const std::shared_ptr<KVDisplayBoard> board = GetBoard();
    if (!board) return false;
    KVDropData drop = ToDropData(data, true);
    if (StoryMap())
        KVUsageAnalytics::TrackEvent("DragScripttoSM", "BeatBoard", "");
    else if (dynamic_cast<KVBeatDisplayBoard*>(board.get()))
        KVUsageAnalytics::TrackEvent("DragScripttoBeat", "BeatBoard", "");
    bool taken = false;
    // Taking the drop may end with this view destroyed. The guarded pointer is tested before any
    // member is touched again, and the local shared pointer keeps the board alive meanwhile.
    const QPointer<KMBoardView> self(this);
    try {
        // A card made of text or files is one undo step; dragged cards make their own.
        std::optional<KVUndoScope> undo;
        if (!drop.contains(KMItemBoxDragData::kMimeType))
            undo.emplace(board->GetScript(), KVBoardAction::kNewItem);
        // The board receives both the raw and the snapped point. If the call throws, the answer
        // stays false.
        taken = board->DropData(drop, at, SnapIfOn(at), false);
    } catch (const std::exception& error) {
        // Nothing may leave the event handler: the drop is refused and said so.
        std::cerr << "The drop could not be taken: " << error.what() << '\n';
    }
    if (!self) return taken;
    SyncData(false);
    update();
    return taken;
}

void KMBoardView::StartItemDrag() {
    // Board items leave the view as their ids; the view they are dropped on decides.
    const std::shared_ptr<KVDisplayBoard> board = GetBoard();
    if (!board) return;
    // The press state is cleared before the drag starts because exec runs its own event loop: a
    // live timer would go on scrolling, and AcceptsMove refuses while a lasso or resize mode is
    // set.
    mAutoScrollTimer->stop();
    mPressed = false;
    mDragMode = kNoDrag;
    mMoveOffset = {0, 0};
    update();
    const std::deque<KVUUID> selection = board->GetSelectedItems();
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(KMItemBoxDragData::kMimeType),
                  KMItemBoxDragData::Encode({selection.begin(), selection.end()}));
    // This view as the drag's source is what event->source() later reports, and so how a drop
    // tells its own cards from outside ones. The drag takes ownership of the mime data.
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    // Blocks until the drop or a cancel, so dropEvent has already run when it returns. The
    // resulting action is not used: the drop handlers make the board changes and nothing is
    // removed here.
    drag->exec(Qt::CopyAction | Qt::MoveAction);
    SyncData(false);
}
