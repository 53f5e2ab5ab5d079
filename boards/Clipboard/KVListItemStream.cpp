#include "boards/Clipboard/KVListItemStream.h"

#include <algorithm>
#include <string>

#include "Common/Graphics/KVColor.h"
#include "Common/Notify/KVAttributeKeys.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Display/KVFolioScrapText.h"
#include "FolioText/Text/KVFolioText.h"
#include "boards/Canvas/KVDisplayBoard.h"
#include "script/Lists/KVAttributeValueContent.h"
#include "script/Lists/KVAttributeValueText.h"
#include "script/Lists/KVItem.h"
#include "script/Lists/KVListItem.h"
#include "script/Lists/KVListMgr.h"
#include "script/Script/KVScript.h"

namespace {

// One placement record: an int32 board type and a rectangle of four int32.
constexpr int kPlacementBytes = 4 + 4 * 4;

KVScript* ScriptOf(const std::weak_ptr<KVDisplayBoard>& board) {
    const std::shared_ptr<KVDisplayBoard> live = board.lock();
    return live ? live->GetScript() : nullptr;
}

KVGenericRect<int> Union(const KVGenericRect<int>& a, const KVGenericRect<int>& b) {
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width);
    const int bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

}  // namespace

KVListItemStream::KVListItemStream() {
    SetStreamID(kStreamID);
    mBoardRects.max_load_factor(1.0f);
    mBoardItems.max_load_factor(1.0f);
}

KVListItemStream::~KVListItemStream() = default;

KVStructuredStream::ReadFunctors KVListItemStream::GetReadFunctors() {
    return {
        {kIDField,
         [](KVIStream& stream) {
             std::string dropped;
             stream >> dropped;
         }},
        {kTypeField, [this](KVIStream& stream) { ReadType(stream); }},
        {kTitleField,
         [this](KVIStream& stream) {
             std::string title;
             stream >> title;
             if (mItem)
                 if (auto* value = mItem->FindValue(kTitleAttributeKey)) value->SetValue(KVString(title));
         }},
        {kPageGoalField,
         [this](KVIStream& stream) {
             double page = KVListItem::kNoPageGoal;
             stream >> page;
             if (mItem) mItem->SetPageGoal(page);
         }},
        {kColorField,
         [this](KVIStream& stream) {
             KVColor color;
             stream >> color;
             if (mItem) mItem->SetColor(color);
         }},
        {kPlacementField, [this](KVIStream& stream) { ReadPlacements(stream); }},
        {kContentField, [this](KVIStream& stream) { ReadContent(stream); }},
    };
}

KVStructuredStream::WriteFunctors KVListItemStream::GetWriteFunctors() const {
    const KVListItem* item = mItem.get();
    if (!item) return {};
    return {
        {kIDField, [item](KVOStream& stream) { stream << KVUUID::ToString(item->GetID()); }},
        {kTypeField, [item](KVOStream& stream) { stream << std::int32_t{item->GetType()}; }},
        {kTitleField,
         [item](KVOStream& stream) {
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
    KVScript* script = ScriptOf(mBoard);
    if (!script) return;
    std::int32_t type = kNoListItemType;
    stream >> type;
    if (type != kBeatListItem && type != kStructurePointListItem) return;
    int result = kListCreateFailed;
    std::shared_ptr<KVListItem> made = script->CreateListItem(type, result);
    if (result == kListCreated && made) mItem = std::move(made);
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
        stream >> boardType >> rect;
        if (!mItem || (boardType != kBeatBoard && boardType != kStoryMapBoard)) continue;
        const KVUUID boardID = script->GetFirstBoardIDOfType(boardType);
        if (boardID == KVUUID::Nil() || !script->GetDisplayBoard(boardID)) continue;
        const auto [entry, made] = mBoardRects.try_emplace(boardID, rect);
        if (!made) entry->second = Union(entry->second, rect);
        mBoardItems[boardID].emplace_front(mItem, rect);
    }
}

// The body is read straight into the new card's own text: it is the copy's text, styles and
// settings, with no second text made to paste from.
void KVListItemStream::ReadContent(KVIStream& stream) {
    KVFolioScrapText scrap;
    auto* value = mItem ? mItem->FindValue(kContentAttributeKey) : nullptr;
    if (value && value->GetValue()) scrap.SetReadTarget(value->GetValue());
    stream.ReadObject(scrap);
}

void KVListItemStream::WritePlacements(KVOStream& stream) const {
    KVScript* script = ScriptOf(mBoard);
    if (!script) return;
    const KVListItem::DisplayItems& shown = mItem->GetDisplayItems();
    stream << static_cast<std::int32_t>(shown.size());
    for (const auto& [boardID, display] : shown) {
        stream << std::int32_t{script->GetBoardType(boardID)};
        stream << (display ? display->GetRect() : KVGenericRect<int>{});
    }
}

void KVListItemStream::WriteContent(KVOStream& stream) const {
    const auto* value = mItem->FindValue(kContentAttributeKey);
    if (!value || !value->GetValue()) return;
    KVFolioText& content = *value->GetValue();
    std::unique_ptr<KVFolioScrapText> scrap = content.CopyToNewScrap(KVRangeSpec(0, content.GetTextLength()));
    if (scrap) stream.WriteObject(*scrap);
}
