#pragma once
// KVListItemStream: one list item as the "lCPY" record of the board clipboard.

#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <boost/functional/hash.hpp>

#include "Common/Core/KVUUID.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Graphics/KVGeometry.h"
#include "Common/Streams/KVStructuredStream.h"
#include "script/Lists/KVAttributeValueContent.h"

class KVDisplayBoard;
class KVFolioText;
class KVListItem;
class KVListItemBodyReader;

// A list item with its title, page goal, colour, body text and the rectangles of its cards on
// every board that shows it. Fields: 0 the id (read and dropped: a pasted item is new), 1 the
// list-item type, 2 the title, 3 the page goal, 5 the colour, 7 the placements (int32 count, then
// board type and rectangle each), 6 the body text as a styled scrap record. Reading collects the
// fields and, once the whole record is read, makes a new item through the board's script with
// the body read as its own (KVListItemBodyReader: no empty body is made only to be replaced, and
// an empty one waits until asked for); only beat and structure-point types are made, since the
// data may come from any program, and a record that fails to read makes none. Counts are bounded
// by the bytes of their field.
class KVListItemStream : public KVStructuredStream {
public:
    static constexpr std::int32_t kStreamID = 0x6C435059;  // "lCPY"
    using Placement = std::pair<std::shared_ptr<KVListItem>, KVGenericRect<int>>;
    using BoardRects = std::unordered_map<KVUUID, KVGenericRect<int>, boost::hash<boost::uuids::uuid>>;
    using BoardItems = std::unordered_map<KVUUID, std::list<Placement>, boost::hash<boost::uuids::uuid>>;
    enum Field : std::int32_t {
        kIDField = 0,
        kTypeField = 1,
        kTitleField = 2,
        kPageGoalField = 3,
        kColorField = 5,
        kContentField = 6,
        kPlacementField = 7,
    };

    KVListItemStream();
    ~KVListItemStream() override;

    // Reads the record, then makes its item (GetListItem; null when the record names no type a
    // board shows or the board has no script).
    void Read(KVIStream& stream) override;
    ReadFunctors GetReadFunctors() override;
    WriteFunctors GetWriteFunctors() const override;

    // The board written for (the copy's source) or read for (the paste's target); held weakly.
    void SetBoard(const std::shared_ptr<KVDisplayBoard>& board) { mBoard = board; }
    void SetListItem(const std::shared_ptr<KVListItem>& item) { mItem = item; }
    // The reader of the bodies, shared by the records of one paste (not null); each stream has its own
    // until given one.
    void SetBodyReader(std::shared_ptr<KVListItemBodyReader> bodies);
    KVListItem* GetListItem() const { return mItem.get(); }
    const std::shared_ptr<KVListItem>& GetSharedListItem() const { return mItem; }
    const BoardRects& GetBoardRects() const { return mBoardRects; }
    const BoardItems& GetBoardItems() const { return mBoardItems; }

private:
    // The fields of the record being read, before its item is made.
    struct Fields {
        std::optional<std::int32_t> type;
        std::optional<std::string> title;
        std::optional<double> pageGoal;
        std::optional<KVColor> color;
        std::vector<std::pair<KVUUID, KVGenericRect<int>>> placements;
        std::shared_ptr<KVAttributeValue<std::shared_ptr<KVFolioText>>> body;
    };

    void ReadType(KVIStream& stream);
    void ReadPlacements(KVIStream& stream);
    void MakeItem();
    void WritePlacements(KVOStream& stream) const;
    void WriteContent(KVOStream& stream) const;

    std::weak_ptr<KVDisplayBoard> mBoard;
    std::shared_ptr<KVListItemBodyReader> mBodies;
    Fields mRead;
    std::shared_ptr<KVListItem> mItem;
    BoardRects mBoardRects;
    BoardItems mBoardItems;
};
