#include "boards/Clipboard/KVListItemsStream.h"

#include <cstdint>
#include <string>
#include <utility>

#include "Common/Core/KVCheckedInt.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVNotificationSuppressor.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Undo/KVUndoScope.h"
#include "boards/Canvas/KVDisplayBoard.h"
#include "boards/Clipboard/KVListItemBodyReader.h"
#include "script/Lists/KVItem.h"
#include "script/Lists/KVListItem.h"
#include "script/Script/KVScript.h"
#include "script/Undo/KVBoardActions.h"

KVListItemsStream::KVListItemsStream(const Attributes& attributes, ItemStreamMaker makeItemStream)
    : mMakeItemStream(std::move(makeItemStream)) {
    SetStreamID(kStreamID);
    mBoardRects.max_load_factor(1.0f);
    mBoardItems.max_load_factor(1.0f);
    for (KVListItemsStreamAttributes attribute : attributes) {
        const auto id = static_cast<std::int32_t>(attribute);
        switch (attribute) {
            case KVListItemsStreamAttributes::Count:
                mReaders.emplace_back(id, [this](KVIStream& stream) { stream >> mItemCount; });
                mWriters.emplace_back(
                    id, [this](KVOStream& stream) { stream << static_cast<std::int32_t>(mItems.size()); });
                break;
            case KVListItemsStreamAttributes::Items:
                mReaders.emplace_back(id, [this](KVIStream& stream) { ReadItems(stream); });
                mWriters.emplace_back(id, [this](KVOStream& stream) { WriteItems(stream); });
                break;
            case KVListItemsStreamAttributes::Post:
                mReaders.emplace_back(id, [this](KVIStream& stream) {
                    std::string mark;
                    stream >> mark;
                    Place();
                });
                mWriters.emplace_back(id, [](KVOStream& stream) { stream << std::string(kPostMark); });
                break;
        }
    }
}

KVListItemsStream::KVListItemsStream(const std::shared_ptr<KVDisplayBoard>& board)
    : KVListItemsStream(
          {KVListItemsStreamAttributes::Count, KVListItemsStreamAttributes::Items,
           KVListItemsStreamAttributes::Post},
          [weak = std::weak_ptr<KVDisplayBoard>(board),
           bodies = std::make_shared<KVListItemBodyReader>()](std::shared_ptr<KVListItem> item) {
              auto itemStream = std::make_shared<KVListItemStream>();
              itemStream->SetBodyReader(bodies);
              if (const std::shared_ptr<KVDisplayBoard> live = weak.lock()) itemStream->SetBoard(live);
              itemStream->SetListItem(item);
              return itemStream;
          }) {
    SetBoard(board);
}

void KVListItemsStream::SetBoard(const std::shared_ptr<KVDisplayBoard>& board) {
    if (board) mBoard = board;
}

void KVListItemsStream::AddListItem(std::shared_ptr<KVListItem> item) {
    if (item) mItems.push_back(std::move(item));
}

void KVListItemsStream::WriteItems(KVOStream& stream) const {
    for (auto item = mItems.rbegin(); item != mItems.rend(); ++item)
        if (const std::shared_ptr<KVListItemStream> itemStream = mMakeItemStream(*item))
            itemStream->Write(stream);
}

// The count comes from outside: the records are read while the field still holds bytes and each
// record moves the stream on; a count larger than the records is no reason to go on.
void KVListItemsStream::ReadItems(KVIStream& stream) {
    // The items are new and on no board yet: nobody is to hear their values being filled in.
    const KVNotificationSuppressor quiet(KVNotificationCenter::GetInstance());
    for (std::int32_t n = 0; n < mItemCount && stream.GetBytesLeft() > 0; ++n) {
        const std::shared_ptr<KVListItemStream> itemStream = mMakeItemStream(nullptr);
        if (!itemStream) return;
        const int before = stream.GetPosition();
        itemStream->Read(stream);
        if (stream.GetPosition() == before) return;
        for (const auto& [boardID, rect] : itemStream->GetBoardRects()) mBoardRects[boardID] = rect;
        for (const auto& [boardID, placements] : itemStream->GetBoardItems())
            for (const KVListItemStream::Placement& placement : placements)
                mBoardItems[boardID].push_front(placement);
    }
}

// The board is changed only here, after the whole record has been read: a damaged record, which
// throws while its fields are read, leaves the boards as they were.
void KVListItemsStream::Place() {
    const std::shared_ptr<KVDisplayBoard> target = mBoard.lock();
    KVScript* script = target ? target->GetScript() : nullptr;
    if (!script || mBoardItems.empty()) return;
    const KVUndoScope undo(script, KVBoardAction::kNewItem);
    // The selection the paste replaces comes back with an undo.
    const KVDisplayBoard::IDs selection(target->GetSelectedItems().begin(), target->GetSelectedItems().end());
    script->PrepareUndo(KVBoardAction::kSelection, &selection);
    target->UnSelectAll();
    // Restored on every exit, an exception included.
    const KVNotificationSuppressor quiet(KVNotificationCenter::GetInstance());
    for (const auto& [boardID, reference] : mBoardRects) {
        const std::shared_ptr<KVDisplayBoard> board = script->GetDisplayBoard(boardID);
        if (!board) continue;
        const auto placements = mBoardItems.find(boardID);
        if (placements == mBoardItems.end()) continue;
        const KVGenericRect<int> v = board->GetActiveVisibleArea().Intersection(board->GetDisplayArea());
        for (const auto& [item, r] : placements->second) {
            // The record's values were bounded as they were read; the sums are made wide all
            // the same, since the board's area need not be.
            const auto along = [](std::int64_t start, std::int64_t extent, std::int64_t size, std::int64_t at,
                                  std::int64_t from) {
                return KVCheckedInt::Bounded(start + extent / 2 - size / 2 + (at - from));
            };
            const KVGenericRect<int> placed{along(v.x, v.width, reference.width, r.x, reference.x),
                                            along(v.y, v.height, reference.height, r.y, reference.y), r.width,
                                            r.height};
            if (const std::shared_ptr<KVItem> display = board->CreateItem(item)) {
                board->SetItemRect(*display, placed);
                display->ClearFocusArea();
            }
            board->PushListItemToFront(item->GetID());
            board->SelectItemByID(item->GetID());
        }
    }
}
