#include "boards/Document/KVXMLDisplayBoardsNode.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "Common/Core/KVCheckedInt.h"
#include "Common/Strings/KVString.h"
#include "boards/Canvas/KVDisplayBoard.h"
#include "script/Lists/KVItem.h"
#include "script/Lists/KVListItem.h"
#include "script/Lists/KVListMgr.h"
#include "script/Lists/KVSubscriberList.h"
#include "script/Script/KVScript.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"
#include "xml/Scopes/KVXMLNewNode.h"

namespace {

constexpr const char* kBoard = "DisplayBoard";
constexpr const char* kItem = "Item";
constexpr const char* kType = "Type";
constexpr const char* kHeight = "Height";
constexpr const char* kWidth = "Width";
constexpr const char* kScrollOrigin = "ScrollOrigin";
constexpr const char* kZoomLevel = "ZoomLevel";
constexpr const char* kId = "Id";
constexpr const char* kLeft = "Left";
constexpr const char* kTop = "Top";
constexpr int kZoomDecimals = 3;

// The items of a board's list by id, in one contiguous run: looked up once per stacking entry, a
// search through it stays in the cache where the list's tree of nodes would not.
class BoardItems {
public:
    explicit BoardItems(const KVSubscriberList* list) {
        if (!list) return;
        mItems.reserve(list->GetItemMap().size());
        for (const auto& [id, item] : list->GetItemMap())
            if (item) mItems.emplace_back(id, item.get());
    }
    const KVListItem* Find(const KVUUID& id) const {
        const auto found =
            std::lower_bound(mItems.begin(), mItems.end(), id,
                             [](const Entry& entry, const KVUUID& key) { return entry.first < key; });
        return found != mItems.end() && found->first == id ? found->second : nullptr;
    }

private:
    using Entry = std::pair<KVUUID, const KVListItem*>;
    std::vector<Entry> mItems;
};

// The decimal texts of a card's numbers, each in a buffer of its own so that all are held at once.
class NumberTexts {
public:
    std::string_view Format(std::size_t slot, int number) {
        char* const begin = mDigits[slot];
        const std::to_chars_result written = std::to_chars(begin, begin + kDigits, number);
        return {begin, static_cast<std::size_t>(written.ptr - begin)};
    }

private:
    // A sign and ten digits.
    static constexpr std::size_t kDigits = 12;
    char mDigits[5][kDigits];
};

// The change counts of a board, of its list and of each of the list's items when the board's
// element was printed. While they stand the element is as printed: everything it is printed from
// is the board's (its area, scroll origin, zoom and stacking order), its list's membership or
// what its items show on it (KVListItem::GetDisplayChangeCount). A board one of whose cards came
// from elsewhere than its own list, or whose stacking list names an item no list holds, is
// printed from more than these and is never told by them.
class BoardCounts {
public:
    BoardCounts() = default;
    BoardCounts(const KVDisplayBoard& board, const KVSubscriberList& list)
        : mBoard(board.GetChangeCount()), mList(&list), mListCount(list.GetChangeCount()) {
        mItems.reserve(list.GetItemMap().size());
        for (const auto& [id, item] : list.GetItemMap())
            mItems.emplace_back(item.get(), item ? item->GetDisplayChangeCount() : 0);
    }

    // While the list's count stands it holds the items taken: a walk of them, each item's count
    // compared, no look-up and no walk of the list's tree.
    bool Stand(const KVDisplayBoard& board) const {
        const KVSubscriberList* list = board.GetSubscriberList().get();
        if (!mList || list != mList || board.GetChangeCount() != mBoard ||
            list->GetChangeCount() != mListCount || list->GetItemMap().size() != mItems.size())
            return false;
        for (const auto& [item, count] : mItems)
            if (item && item->GetDisplayChangeCount() != count) return false;
        return true;
    }

private:
    std::uint64_t mBoard = 0;
    // Null when the counts cannot tell the board (see above); compared, never followed.
    const KVSubscriberList* mList = nullptr;
    std::uint64_t mListCount = 0;
    // Held by the list while its count stands; followed only then.
    std::vector<std::pair<const KVListItem*, std::uint64_t>> mItems;
};

// What a board's element was last printed from, and from its second save unchanged on the whole
// "DisplayBoard" element as a document printed it, kept with the board for the next save
// (KVDisplayBoard::SetSavedForm): appended again while the change counts taken with it stand,
// without collecting the board's cards; else while the board's area, scroll origin, zoom and
// cards (ids, order and rectangles) are as they were, which a change that came back (a card
// moved and moved back, a selection) leaves so.
struct KeptBoard : KVKeptForm {
    KeptBoard(KVXMLDisplayBoardsNode::BoardSource from, BoardCounts taken,
              std::unique_ptr<KVXMLKeptChildren> kept)
        : source(std::move(from)), counts(std::move(taken)), children(std::move(kept)) {}
    KVXMLDisplayBoardsNode::BoardSource source;
    // Taken anew when the board is found unchanged by its cards.
    mutable BoardCounts counts;
    // Null until the board is saved unchanged a second time.
    std::unique_ptr<KVXMLKeptChildren> children;
};

// A beat or structure point without a page goal, which the story map does not show.
bool IsUnshownOnMap(const KVListItem& item) {
    return (item.GetType() == kBeatListItem || item.GetType() == kStructurePointListItem) &&
           !(item.GetSubordinateToNumber() >= 0.0);
}

// A number of the file, bounded as every value from outside is.
int ReadInt(const KVXML& document, const char* name) {
    return KVCheckedInt::Bounded(KVString(document.GetAttribute(name)).ToInt());
}

}  // namespace

// ---- Value forms ----

int KVXMLDisplayBoardsNode::TypeFromText(const std::string& text) {
    if (text == "Beat") return kBeatBoard;
    if (text == "StoryMap") return kStoryMapBoard;
    if (text == "Navigator") return kNavigatorBoard;
    return kNoBoardType;
}

std::string KVXMLDisplayBoardsNode::TypeToText(int type) {
    if (type == kBeatBoard) return "Beat";
    if (type == kStoryMapBoard) return "StoryMap";
    return std::string();
}

std::string KVXMLDisplayBoardsNode::FormatZoom(double zoom) {
    char text[64];
    const std::to_chars_result written =
        std::to_chars(text, text + sizeof text, zoom, std::chars_format::fixed, kZoomDecimals);
    return written.ec == std::errc() ? std::string(text, written.ptr) : std::string("0.000");
}

double KVXMLDisplayBoardsNode::ParseZoom(const std::string& text) {
    std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) return 0;
    if (text[start] == '+') ++start;
    float value = 0;
    const std::from_chars_result read =
        std::from_chars(text.data() + start, text.data() + text.size(), value);
    if (read.ec != std::errc() || !std::isfinite(value)) return 0;
    const double scale = std::pow(10.0, kZoomDecimals);
    return std::trunc(static_cast<double>(value) * scale + 0.5) / scale;
}

std::string KVXMLDisplayBoardsNode::PointToString(const KVGenericPoint<int>& point) {
    return std::to_string(point.x) + "," + std::to_string(point.y);
}

KVGenericPoint<int> KVXMLDisplayBoardsNode::PointFromString(const std::string& text) {
    std::string kept;
    for (char c : text) {
        if (c == ' ') continue;
        if (c != ',' && (c < '0' || c > '9')) return {};
        kept += c;
    }
    const std::size_t comma = kept.find(',');
    if (comma == std::string::npos || kept.find(',', comma + 1) != std::string::npos) return {};
    return {KVCheckedInt::Bounded(KVString(kept.substr(0, comma)).ToInt()),
            KVCheckedInt::Bounded(KVString(kept.substr(comma + 1)).ToInt())};
}

// ---- Writing ----

void KVXMLDisplayBoardsNode::WriteScript(KVXML& document, KVScript& script) {
    KVXMLDisplayBoardsNode(document, script).Write();
}

void KVXMLDisplayBoardsNode::Write() {
    GetXML().WriteStreamedChild(kElementName, [this](KVXML& stream) { WriteContentInto(stream); });
}

void KVXMLDisplayBoardsNode::WriteContent() {
    WriteContentInto(GetXML());
}

// The file keeps no board ids, and a script's ids are new each session: ordered by type (then id),
// a document saved, opened and saved again is written with the same bytes.
void KVXMLDisplayBoardsNode::WriteContentInto(KVXML& document) {
    KVScript& script = GetScript();
    std::vector<std::pair<int, KVUUID>> boards;
    for (const auto& [boardID, list] : script.GetBoardLists())
        boards.emplace_back(script.GetBoardType(boardID), boardID);
    std::sort(boards.begin(), boards.end());
    for (const auto& [type, boardID] : boards) WriteBoard(document, boardID);
    for (const std::string& text : script.GetUnknownBoardElements()) {
        const std::unique_ptr<KVXML> copy = KVXMLFactory::GetInstance().CreateXML();
        if (copy->LoadText(text) && copy->MoveToChild(kBoard)) document.AppendCopyOf(*copy);
    }
}

void KVXMLDisplayBoardsNode::WriteBoard(KVXML& document, const KVUUID& boardID) const {
    KVScript& script = GetScript();
    const std::shared_ptr<KVDisplayBoard> board = script.GetDisplayBoard(boardID);
    if (!board) return;
    const auto* kept = dynamic_cast<const KeptBoard*>(board->GetSavedForm());
    const bool counted = kept && kept->counts.Stand(*board);
    if (counted && kept->children && document.AppendKept(*kept->children)) return;
    bool ownCards = false;
    BoardSource source = CollectBoard(*board, boardID, ownCards);
    const KVSubscriberList* list = board->GetSubscriberList().get();
    BoardCounts counts = ownCards && list ? BoardCounts(*board, *list) : BoardCounts();
    const bool stood = counted || (kept && kept->source == source);
    if (stood && kept->children && document.AppendKept(*kept->children)) {
        kept->counts = std::move(counts);
        return;
    }
    // A board is kept from its second save unchanged on, as list items are.
    std::unique_ptr<KVXMLKeptChildren> children;
    if (stood) {
        children = document.WriteKeeping([&source](KVXML& into) { PrintBoard(into, source); });
        if (!children) return;
    } else {
        PrintBoard(document, source);
    }
    board->SetSavedForm(
        std::make_unique<KeptBoard>(std::move(source), std::move(counts), std::move(children)));
}

// A card is its id, and on the beat board its rectangle when it has one.
KVXMLDisplayBoardsNode::BoardSource KVXMLDisplayBoardsNode::CollectBoard(const KVDisplayBoard& board,
                                                                         const KVUUID& boardID,
                                                                         bool& ownCards) const {
    KVScript& script = GetScript();
    BoardSource source;
    source.type = script.GetBoardType(boardID);
    source.area = board.GetDisplayArea();
    source.scroll = board.GetSavedScrollPosition();
    source.zoom = board.GetZoomLevel();
    const BoardItems items(board.GetSubscriberList().get());
    source.cards.reserve(board.GetStackingList().GetEntries().size());
    ownCards = true;
    for (const auto& [itemType, itemID] : board.GetStackingList().GetEntries()) {
        const KVListItem* listItem = items.Find(itemID);
        if (!listItem) ownCards = false;
        std::shared_ptr<KVListItem> elsewhere;
        if (!listItem) listItem = (elsewhere = script.FindItemInBoards(itemID)).get();
        if (!listItem) continue;
        const bool written =
            source.type == kBeatBoard ||
            (source.type == kStoryMapBoard &&
             (listItem->GetType() == kBeatListItem || listItem->GetType() == kStructurePointListItem));
        if (!written) continue;
        const std::shared_ptr<KVItem> display =
            source.type == kBeatBoard ? listItem->GetDisplayItem(boardID) : nullptr;
        source.cards.push_back(
            {listItem->GetID(), display != nullptr, display ? display->GetRect() : KVGenericRect<int>{}});
    }
    // The cards read that the map does not show go back where they were while their items are
    // still not shown; the change counts do not tell them.
    if (source.type == kStoryMapBoard) {
        for (const KVDisplayBoard::UnshownCard& card : board.GetUnshownCards()) {
            int listType = -1;
            const std::shared_ptr<KVListItem> item = script.FindListItemAnywhere(card.id, listType);
            if (!item || !IsUnshownOnMap(*item) || board.ContainsItem(card.id)) continue;
            const std::size_t at = std::min(card.place, source.cards.size());
            source.cards.insert(source.cards.begin() + static_cast<std::ptrdiff_t>(at),
                                {card.id, false, KVGenericRect<int>{}});
            ownCards = false;
        }
    }
    return source;
}

void KVXMLDisplayBoardsNode::PrintBoard(KVXML& document, const BoardSource& source) {
    static const std::string kCard = kItem;
    static const std::string kCardNames[5] = {kId, kLeft, kTop, kWidth, kHeight};
    KVXMLNewNode element(document, kBoard);
    document.SetPlainAttribute(kType, TypeToText(source.type));
    document.SetIntAttribute(kHeight, source.area.height);
    document.SetIntAttribute(kWidth, source.area.width);
    document.SetPlainAttribute(kScrollOrigin, PointToString(source.scroll));
    document.SetPlainAttribute(kZoomLevel, FormatZoom(source.zoom));
    std::string idText;
    NumberTexts numbers;
    for (const BoardSource::Card& card : source.cards) {
        // An id's text is hexadecimal digits and dashes, a number's digits and sign: nothing in
        // them to clean or escape.
        FormatID(card.id, idText);
        KVXMLFlatElement::Attribute values[5] = {{&kCardNames[0], idText, true}};
        std::size_t count = 1;
        if (card.hasRect) {
            const KVGenericRect<int>& r = card.rect;
            for (const int number : {r.x, r.y, r.width, r.height}) {
                values[count] = {&kCardNames[count], numbers.Format(count, number), true};
                ++count;
            }
        }
        document.AddFlatChild(
            {kCard, std::span<const KVXMLFlatElement::Attribute>(values, count), nullptr, {}});
    }
}

// The 36-character lower-case form, written into a buffer the caller reuses: two digits per byte
// from a table, the dashes where the form has them.
void KVXMLDisplayBoardsNode::FormatID(const KVUUID& id, std::string& text) {
    struct Pairs {
        char digits[256][2];
        constexpr Pairs() : digits() {
            constexpr char kDigits[] = "0123456789abcdef";
            for (int value = 0; value < 256; ++value) {
                digits[value][0] = kDigits[value >> 4];
                digits[value][1] = kDigits[value & 0x0F];
            }
        }
    };
    static constexpr Pairs kPairs;
    // Where each byte's two digits go in "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx".
    static constexpr std::uint8_t kAt[16] = {0, 2, 4, 6, 9, 11, 14, 16, 19, 21, 24, 26, 28, 30, 32, 34};
    text.resize(36);
    char* out = text.data();
    out[8] = out[13] = out[18] = out[23] = '-';
    std::size_t byte = 0;
    for (const std::uint8_t value : id) {
        out[kAt[byte]] = kPairs.digits[value][0];
        out[kAt[byte] + 1] = kPairs.digits[value][1];
        ++byte;
    }
}

// ---- Reading ----

void KVXMLDisplayBoardsNode::ReadScript(KVXML& document, KVScript& script) {
    KVXMLDisplayBoardsNode(document, script).Read();
}

void KVXMLDisplayBoardsNode::Read() {
    KVXML& document = GetXML();
    GetScript().SetUnknownBoardElements({});
    if (!document.MoveToChild(kElementName)) return;
    if (document.MoveToChild(kBoard)) {
        do {
            ReadBoard();
        } while (document.MoveToNextSiblingNamed(kBoard));
        document.MoveToParent();
    }
    document.MoveToParent();
    mLeftOut.Tell();
}

void KVXMLDisplayBoardsNode::ReadBoard() {
    KVXML& document = GetXML();
    KVScript& script = GetScript();
    const int type = TypeFromText(document.GetAttribute(kType));
    // A board of a type this program does not know is a newer program's: kept for the next save.
    if (type == kNoBoardType) {
        std::vector<std::string> unknown = script.GetUnknownBoardElements();
        unknown.push_back(document.CopyCurrentNode()->SaveToString());
        script.SetUnknownBoardElements(std::move(unknown));
        return;
    }
    // Only the boards a script has are looked up: a "Navigator" board makes no list.
    if (type != kBeatBoard && type != kStoryMapBoard) return;
    const KVUUID boardID = script.GetFirstBoardIDOfType(type);
    const std::shared_ptr<KVDisplayBoard> board = script.GetDisplayBoard(boardID);
    if (!script.GetBoardList(boardID) || !board) return;
    if (type == kBeatBoard) {
        const int width = ReadInt(document, kWidth);
        const int height = ReadInt(document, kHeight);
        // Refused one by one: a size that is no positive number leaves the area as it was.
        if (width > 0 && height > 0)
            board->SetDisplayArea({0, 0, width, height});
        else if (document.HasAttribute(kWidth) || document.HasAttribute(kHeight))
            mLeftOut.Count();
    }
    const double zoom = ParseZoom(document.GetAttribute(kZoomLevel));
    if (zoom > 0)
        board->SetZoomLevel(zoom);
    else if (document.HasAttribute(kZoomLevel))
        mLeftOut.Count();
    const std::string scroll = document.GetAttribute(kScrollOrigin);
    const KVGenericPoint<int> origin = PointFromString(scroll);
    if (origin == KVGenericPoint<int>() && !scroll.empty() && PointToString(origin) != scroll)
        mLeftOut.Count();
    board->SetActiveScrollPosition(origin);
    ReadItems(*board, type);
}

void KVXMLDisplayBoardsNode::ReadItems(KVDisplayBoard& board, int type) const {
    KVXML& document = GetXML();
    KVScript& script = GetScript();
    std::vector<KVDisplayBoard::UnshownCard> unshown;
    std::size_t place = 0;
    if (!document.MoveToChild(kItem)) {
        board.SetUnshownCards({});
        return;
    }
    do {
        KVUUID id;
        if (!KVUUID::FromString(document.GetAttribute(kId), id)) {
            mLeftOut.Count();
            continue;
        }
        const KVGenericRect<int> rect{ReadInt(document, kLeft), ReadInt(document, kTop),
                                      ReadInt(document, kWidth), ReadInt(document, kHeight)};
        int listType = -1;
        const std::shared_ptr<KVListItem> item = script.FindListItemAnywhere(id, listType);
        if (!item) {
            mLeftOut.Count();
            continue;
        }
        // The story map shows an item at its page goal: one without is kept for the next save
        // at its place, not put on the map (which would drop it again before that save).
        if (type == kStoryMapBoard && IsUnshownOnMap(*item)) {
            unshown.push_back({place++, id});
            continue;
        }
        ++place;
        const std::shared_ptr<KVItem> display = board.CreateItem(item);
        if (display && rect.x >= 0 && rect.y >= 0 && rect.width > 0 && rect.height > 0)
            board.SetItemRect(*display, rect);
        else if (document.HasAttribute(kLeft) || document.HasAttribute(kTop) ||
                 document.HasAttribute(kWidth) || document.HasAttribute(kHeight))
            mLeftOut.Count();
    } while (document.MoveToNextSiblingNamed(kItem));
    document.MoveToParent();
    board.SetUnshownCards(std::move(unshown));
}
