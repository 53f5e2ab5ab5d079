/*
 * Reads and writes one list item as a structured record of separate fields. Reading gathers the
 * fields in mRead, and MakeItem then creates the item through the script, sets its attributes and
 * files its rectangles by board. Writing takes the values from mItem through the functors of
 * GetWriteFunctors. The board is held weakly and looked up at each use, so a record read after it
 * is gone makes no item.
 */
#include "boards/Clipboard/KVListItemStream.h"

#include <algorithm>
#include <string>

#include "Common/Core/KVCheckedInt.h"
#include "Common/Core/KVException.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Notify/KVAttributeKeys.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "boards/Canvas/KVDisplayBoard.h"
#include "boards/Clipboard/KVListItemBodyReader.h"
#include "script/Lists/KVAttributeValueContent.h"
#include "script/Lists/KVAttributeValueText.h"
#include "script/Lists/KVItem.h"
#include "script/Lists/KVListItem.h"
#include "script/Lists/KVListMgr.h"
#include "script/Script/KVScript.h"

namespace {

// One placement record: an int32 board type and a rectangle of four int32.
constexpr int kPlacementBytes = 4 + 4 * 4;

// The pointer keeps neither board nor script alive, so callers use it at once and do not store it.
KVScript* ScriptOf(const std::weak_ptr<KVDisplayBoard>& board) {
    const std::shared_ptr<KVDisplayBoard> live = board.lock();
    return live ? live->GetScript() : nullptr;
}

// The smallest rectangle around both: {0, 0, 10, 10} and {20, 5, 10, 10} give {0, 0, 30, 15}. An
// empty rectangle is no special case; its corner still stretches the result.
KVGenericRect<int> Union(const KVGenericRect<int>& a, const KVGenericRect<int>& b) {
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width);
    const int bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

}  // namespace

// Starts with a body reader of its own, so the stream works alone; SetBodyReader lets several
// streams share one and its record of the empty body.
KVListItemStream::KVListItemStream() : mBodies(std::make_shared<KVListItemBodyReader>()) {
    SetStreamID(kStreamID);
    mBoardRects.max_load_factor(1.0f);
    mBoardItems.max_load_factor(1.0f);
}

KVListItemStream::~KVListItemStream() = default;

void KVListItemStream::SetBodyReader(std::shared_ptr<KVListItemBodyReader> bodies) {
    // The content field calls the reader without a check of its own, so null must be stopped here.
    KV_ASSERT(bodies != nullptr);
    mBodies = std::move(bodies);
}

void KVListItemStream::Read(KVIStream& stream) {
    // Cleared first so that a field missing from this record does not keep the value of an earlier
    // one, including one whose read threw. An exception from the base read skips MakeItem.
    mRead = Fields();
    KVStructuredStream::Read(stream);
    MakeItem();
    mRead = Fields();
}

// Each field only fills in mRead: a field that throws leaves nothing made.
KVStructuredStream::ReadFunctors KVListItemStream::GetReadFunctors() {
    return {
        {kIDField,
         [](KVIStream& stream) {
             // Read past and not kept: the item is created without it, so a pasted copy does not
             // take over the id of the item it was copied from.
             std::string dropped;
             stream >> dropped;
         }},
        {kTypeField, [this](KVIStream& stream) { ReadType(stream); }},
        {kTitleField,
         [this](KVIStream& stream) {
             std::string title;
             stream >> title;
             mRead.title = std::move(title);
         }},
        {kPageGoalField,
         [this](KVIStream& stream) {
             double page = KVListItem::kNoPageGoal;
             stream >> page;
             mRead.pageGoal = page;
         }},
        {kColorField,
         [this](KVIStream& stream) {
             KVColor color;
             stream >> color;
             mRead.color = color;
         }},
        {kPlacementField, [this](KVIStream& stream) { ReadPlacements(stream); }},
        {kContentField, [this](KVIStream& stream) { mRead.body = mBodies->Read(stream); }},
    };
}

// The functors hold a bare item pointer and this stream, so they must run while the stream lives
// and keeps the same item. With no item there are no fields to write.
KVStructuredStream::WriteFunctors KVListItemStream::GetWriteFunctors() const {
    const KVListItem* item = mItem.get();
    if (!item) return {};
    return {
        {kIDField, [item](KVOStream& stream) { stream << KVUUID::ToString(item->GetID()); }},
        {kTypeField, [item](KVOStream& stream) { stream << std::int32_t{item->GetType()}; }},
        {kTitleField,
         [item](KVOStream& stream) {
             // A missing attribute still writes a value, here an empty string; the page goal and
             // colour below fall back to kNoPageGoal and white.
             const auto* value = item->FindValue(kTitleAttributeKey);
             stream << (value ? value->GetValue().StdString() : std::string());
         }},
        {kPageGoalField,
         [item](KVOStream& stream) {
             const auto* value = item->FindValue(kPageGoalAttributeKey);
             stream << (value ? value->GetValue() : KVListItem::kNoPageGoal);
         }},
        {kColorField,
         [item](KVOStream& stream) {
             const auto* value = item->FindValue(kColorAttributeKey);
             stream << (value ? value->GetValue() : KVColor::White);
         }},
        {kPlacementField, [this](KVOStream& stream) { WritePlacements(stream); }},
        {kContentField, [this](KVOStream& stream) { WriteContent(stream); }},
    };
}

// Only the kinds a board shows as cards are made: a type from outside is no licence to make
// items the boards cannot hold.
void KVListItemStream::ReadType(KVIStream& stream) {
    std::int32_t type = kNoListItemType;
    stream >> type;
    // Any other type leaves mRead.type unset, and MakeItem then makes nothing of the whole record.
    if (type == kBeatListItem || type == kStructurePointListItem) mRead.type = type;
}

void KVListItemStream::ReadPlacements(KVIStream& stream) {
    KVScript* script = ScriptOf(mBoard);
    if (!script) return;
    std::int32_t count = 0;
    if (!stream.ReadCount(count)) return;
    // A count beyond the field's bytes is damage, not a loop bound.
    stream.CheckCount(count, kPlacementBytes);
    for (std::int32_t n = 0; n < count; ++n) {
        std::int32_t boardType = kNoBoardType;
        KVGenericRect<int> rect;
        // Both values are read before the type is judged, so skipping a placement leaves the
        // stream at the start of the next one.
        stream >> boardType >> rect;
        if (boardType != kBeatBoard && boardType != kStoryMapBoard) continue;
        // The record names a board type, not an id, so the placement lands on the first such board
        // of the script pasted into.
        const KVUUID boardID = script->GetFirstBoardIDOfType(boardType);
        if (boardID == KVUUID::Nil() || !script->GetDisplayBoard(boardID)) continue;
        // Bounded, as every rectangle from outside is, before any sum is made of it.
        mRead.placements.emplace_back(boardID, KVCheckedInt::Bounded(rect));
    }
}

// The body read is the item's own text: the copy's text, styles and settings, with no empty
// body made first and no second text to paste from.
void KVListItemStream::MakeItem() {
    KVScript* script = ScriptOf(mBoard);
    if (!script || !mRead.type) return;
    int result = kListCreateFailed;
    std::shared_ptr<KVListItem> made = script->CreateListItem(*mRead.type, result, std::move(mRead.body));
    if (result != kListCreated || !made) return;
    mItem = std::move(made);
    if (mRead.title)
        if (auto* value = mItem->FindValue(kTitleAttributeKey)) value->SetValue(KVString(*mRead.title));
    if (mRead.pageGoal) mItem->SetPageGoal(*mRead.pageGoal);
    if (mRead.color) mItem->SetColor(*mRead.color);
    for (const auto& [boardID, rect] : mRead.placements) {
        // The first rectangle is stored as it is. Starting from an empty one would pull the point
        // 0, 0 into the union.
        const auto [entry, added] = mBoardRects.try_emplace(boardID, rect);
        if (!added) entry->second = Union(entry->second, rect);
        // Newest first: items read as A, B, C are listed C, B, A. Read does not clear these maps,
        // so further records add to them.
        mBoardItems[boardID].emplace_front(mItem, rect);
    }
}

void KVListItemStream::WritePlacements(KVOStream& stream) const {
    KVScript* script = ScriptOf(mBoard);
    if (!script) return;
    const KVListItem::DisplayItems& shown = mItem->GetDisplayItems();
    // The count covers displays that are null as well, and each of those writes an empty rectangle
    // below, so count and records agree.
    stream << static_cast<std::int32_t>(shown.size());
    for (const auto& [boardID, display] : shown) {
        stream << std::int32_t{script->GetBoardType(boardID)};
        stream << (display ? display->GetRect() : KVGenericRect<int>{});
    }
}

void KVListItemStream::WriteContent(KVOStream& stream) const {
    // The item is used unchecked because GetWriteFunctors hands out this call when there is one.
    // An item without a body writes nothing into the field.
    const auto* value = mItem->FindValue(kContentAttributeKey);
    if (value && value->GetValue()) KVListItemBodyReader::Write(*value->GetValue(), stream);
}
