#pragma once
// KVListItemsStream: board items as the "bCPY" record of the general clipboard.

#include <functional>
#include <list>
#include <memory>

#include "boards/Clipboard/KVListItemStream.h"

// A set of list items, each carried as one complete "lCPY" record, written from the last to the
// first. Fields: 0 the count, 1 the item records, 2 the closing mark "Post", whose reading puts
// the items read on the target script's boards: the group keeps its layout, its reference
// rectangle centred in what the user sees of each board, every pasted card selected and stacked
// in list order with the last in front. A reader given only Count and Items makes the items and
// places nothing. The count read is never trusted beyond the bytes of its field: reading stops
// when the records run out.
class KVListItemsStream : public KVStructuredStream {
public:
    static constexpr std::int32_t kStreamID = 0x62435059;  // "bCPY"
    static constexpr const char* kPostMark = "Post";
    enum class KVListItemsStreamAttributes : std::int32_t { Count = 0, Items = 1, Post = 2 };
    using Attributes = std::list<KVListItemsStreamAttributes>;
    using ItemStreamMaker = std::function<std::shared_ptr<KVListItemStream>(std::shared_ptr<KVListItem>)>;

    KVListItemsStream(const Attributes& attributes, ItemStreamMaker makeItemStream);
    // The boards' stream: Count, Items and Post, with item streams bound to the board.
    explicit KVListItemsStream(const std::shared_ptr<KVDisplayBoard>& board);
    // The field functions refer to this object.
    KVListItemsStream(const KVListItemsStream&) = delete;
    KVListItemsStream& operator=(const KVListItemsStream&) = delete;

    ReadFunctors GetReadFunctors() override { return mReaders; }
    WriteFunctors GetWriteFunctors() const override { return mWriters; }

    // An empty board changes nothing.
    void SetBoard(const std::shared_ptr<KVDisplayBoard>& board);
    // An empty item is not added.
    void AddListItem(std::shared_ptr<KVListItem> item);
    int GetItemCount() const { return mItemCount; }
    const KVListItemStream::BoardItems& GetBoardItems() const { return mBoardItems; }

private:
    void ReadItems(KVIStream& stream);
    void WriteItems(KVOStream& stream) const;
    void Place();

    std::int32_t mItemCount = 0;
    std::list<std::shared_ptr<KVListItem>> mItems;
    std::weak_ptr<KVDisplayBoard> mBoard;
    KVListItemStream::BoardRects mBoardRects;
    KVListItemStream::BoardItems mBoardItems;
    ReadFunctors mReaders;
    WriteFunctors mWriters;
    ItemStreamMaker mMakeItemStream;
};
