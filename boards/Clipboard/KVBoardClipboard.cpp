/*
 * Carries items, text and picture files between one board and the clipboard or a drag. Copy writes
 * the selection through KVListItemsStream, and PasteItems reads such a record back. Pasted file
 * names are rewritten in a drop's layout and go through DropFiles, while pasted and dropped text
 * meet in MakeTextCard, so both routes make their cards the same way. The board is held by
 * reference and must outlive this object. Paste, Cut and DropFiles open the undo scopes their
 * changes fall into.
 */
#include "boards/Clipboard/KVBoardClipboard.h"

#include <iostream>
#include <list>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Notify/KVAttributeKeys.h"
#include "Common/Streams/KVIDataStream.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVClipboard.h"
#include "Common/UI/KVClipboardType.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Display/KVFolioScrapText.h"
#include "FolioText/Text/KVFolioText.h"
#include "boards/Canvas/KVDisplayBoard.h"
#include "boards/Clipboard/KVListItemsStream.h"
#include "script/Commands/KVInsertImageCommand.h"
#include "script/Lists/KVAttributeControlSpec.h"
#include "script/Lists/KVAttributeValueContent.h"
#include "script/Lists/KVAttributeValueText.h"
#include "script/Lists/KVItem.h"
#include "script/Lists/KVListItem.h"
#include "script/Lists/KVListMgr.h"
#include "script/Script/KVScript.h"
#include "script/Undo/KVBoardActions.h"

namespace {

// The smallest id string: an int32 length and 36 characters.
constexpr int kIDStringBytes = 4 + 36;

// Built on the first call and kept, so later look-ups share one type object.
const KVClipboardType& StyledTextType() {
    static const KVClipboardType type{KVString(KVBoardClipboard::kStyledTextType)};
    return type;
}

}  // namespace

// Without a script or a live board it returns before the clipboard is cleared, leaving the earlier
// contents in place. The items are gathered first for the same reason: the old contents go when
// the new record is ready to be put.
void KVBoardClipboard::Copy() {
    KVScript* script = mBoard.GetScript();
    if (!script) return;
    const std::shared_ptr<KVDisplayBoard> board = script->GetDisplayBoard(mBoard.GetBoardID());
    if (!board) return;
    KVListItemsStream stream(board);
    for (const KVUUID& id : mBoard.GetSelectedItems()) stream.AddListItem(mBoard.GetListItem(id));
    KVClipboard::Clear();
    KVClipboard::PutObject(KVClipboardType::GetBoardItemType(), stream);
}

void KVBoardClipboard::Cut() {
    KVScript* script = mBoard.GetScript();
    if (!script) return;
    // The scope spans both steps. Copy has to come first because it reads the selection, which the
    // removal takes off the board.
    const KVUndoScope undo(script, KVBoardAction::kCut);
    Copy();
    mBoard.RemoveSelectedItems();
}

// Tries the kinds in turn and stops at the first that produces something: a file list that yields
// no card falls through to text, and text that yields none falls through to board items.
bool KVBoardClipboard::Paste(const KVGenericPoint<int>& point) {
    KVScript* script = mBoard.GetScript();
    if (!script) return false;
    const KVUndoScope undo(script, KVBoardAction::kNewItem);
    if (TakesFiles() && KVClipboard::HasData(KVClipboardType::GetFileNamesType()) && PasteFiles(point))
        return true;
    if (KVClipboard::HasData(StyledTextType()) || KVClipboard::HasData(KVClipboardType::GetPlainTextType())) {
        std::optional<std::string> plain;
        std::unique_ptr<KVFolioScrapText> styled;
        try {
            // Styled text wins: a program that offers both puts the same text under each.
            if (const std::unique_ptr<KVMemObject> block = KVClipboard::GetData(StyledTextType())) {
                // The clipboard's scrap needs a data stream, as in PasteItems, while DropText
                // reads its scrap with a plain KVIStream. The two sources lay out the block
                // differently, so the readers cannot be swapped.
                KVIDataStream stream(*block);
                styled = std::make_unique<KVFolioScrapText>();
                stream.ReadObject(*styled);
                // A scrap that decodes without a text counts as absent, so no card is made for it.
                if (!styled->GetText()) styled.reset();
            } else if (const std::unique_ptr<KVMemObject> text =
                           KVClipboard::GetData(KVClipboardType::GetPlainTextType())) {
                // The bytes are taken as they stand and the block gives the length. A drop's plain
                // text is a streamed string instead, which DropText reads with the stream
                // operator.
                plain = std::string(reinterpret_cast<const char*>(text->GetData()),
                                    static_cast<std::size_t>(text->GetLength()));
            }
        } catch (const KVException& error) {
            std::cerr << "Text on the clipboard could not be read: " << error.GetMessage() << '\n';
        }
        if ((plain || styled) && MakeTextCard(plain, styled.get(), point)) return true;
    }
    if (KVClipboard::HasData(KVClipboardType::GetBoardItemType())) return PasteItems();
    return false;
}

// Looks at which types are present without reading them, so a true answer can still be followed by
// a paste that makes nothing, for example from an empty file list.
bool KVBoardClipboard::CanPaste() const {
    return KVClipboard::HasData(KVClipboardType::GetPlainTextType()) ||
           KVClipboard::HasData(StyledTextType()) ||
           KVClipboard::HasData(KVClipboardType::GetBoardItemType()) ||
           (TakesFiles() && KVClipboard::HasData(KVClipboardType::GetFileNamesType()));
}

// Mirrors the conditions DropFiles checks for itself. Keep the two in step, or CanPaste would
// offer files that DropFiles then refuses.
bool KVBoardClipboard::TakesFiles() const {
    const KVScript* script = mBoard.GetScript();
    return script && script->GetText() && mBoard.GetBoardType() == kBeatBoard;
}

// The clipboard's file list is a count and the paths; a drop's is the paths alone.
bool KVBoardClipboard::PasteFiles(const KVGenericPoint<int>& to) {
    const std::unique_ptr<KVMemObject> block = KVClipboard::GetData(KVClipboardType::GetFileNamesType());
    if (!block) return false;
    std::vector<std::string> paths;
    try {
        block->SetPosition(0);
        KVIStream in(*block);
        in >> paths;
    } catch (const KVException& error) {
        std::cerr << "File names on the clipboard could not be read: " << error.GetMessage() << '\n';
        return false;
    }
    if (paths.empty()) return false;
    // DropFiles reads strings until the block ends, so the count must not be written again: two
    // paths become two strings and nothing else. The writer is gone before the block is moved into
    // the drop data.
    auto list = std::make_unique<KVMemObject>();
    {
        KVOStream out(*list);
        for (const std::string& path : paths) out << path;
    }
    KVDropData data;
    data[KVClipboardType::kFileNamesTypeString] = std::move(list);
    return DropFiles(data, to);
}

// The whole record is read before the boards change (see KVListItemsStream): a damaged one is
// refused and leaves them as they were.
bool KVBoardClipboard::PasteItems() {
    KVScript* script = mBoard.GetScript();
    const std::shared_ptr<KVDisplayBoard> board =
        script ? script->GetDisplayBoard(mBoard.GetBoardID()) : nullptr;
    if (!board) return false;
    const std::unique_ptr<KVMemObject> block = KVClipboard::GetData(KVClipboardType::GetBoardItemType());
    if (!block) return false;
    KVListItemsStream stream(board);
    try {
        // The clipboard keeps the record as a data file of one object.
        KVIDataStream input(*block);
        input.ReadObject(stream);
    } catch (const KVException& error) {
        std::cerr << "Board items on the clipboard could not be read: " << error.GetMessage() << '\n';
        return false;
    }
    // A record can read without error and still bring no board items; that is answered as nothing
    // pasted.
    return !stream.GetBoardItems().empty();
}

// One drop may carry several kinds, tried in the order files, text, dragged items. Text that makes
// no card ends the drop there with the answer the files gave, and the items are not looked at.
bool KVBoardClipboard::DropData(KVDropData& data, const KVGenericPoint<int>& from,
                                const KVGenericPoint<int>& to, bool move) {
    bool taken = false;
    if (data.contains(KVClipboardType::kFileNamesTypeString)) taken = DropFiles(data, to);
    if (data.contains(kStyledTextType) || data.contains(KVClipboardType::kPlainTextTypeString)) {
        if (!DropText(data, to)) return taken;
        taken = true;
    }
    const auto items = data.find(KVClipboardType::kBoardItemTypeString);
    if (items == data.end() || !items->second) return taken;
    items->second->SetPosition(0);
    KVIStream stream(*items->second);
    const std::optional<std::list<KVUUID>> ids = ReadDraggedIDs(stream);
    if (!ids || ids->empty()) return false;
    // A move is answered as taken once the ids are handed over; an add passes on the board's own
    // answer.
    if (move) {
        mBoard.MoveItems(*ids, from, to);
        return true;
    }
    return mBoard.AddListItems(to, *ids);
}

// Every path is read before a card is made: a damaged list makes none. A file that cannot be
// read leaves no card behind.
bool KVBoardClipboard::DropFiles(KVDropData& data, const KVGenericPoint<int>& to) {
    KVScript* script = mBoard.GetScript();
    const auto found = data.find(KVClipboardType::kFileNamesTypeString);
    if (!script || !script->GetText() || found == data.end() || !found->second) return false;
    if (mBoard.GetBoardType() != kBeatBoard) return false;
    std::vector<std::string> paths;
    try {
        // Reading has to begin at the start of the block, wherever an earlier reader or writer
        // left its position.
        found->second->SetPosition(0);
        KVIStream stream(*found->second);
        // With no count to go by, the end of the block closes the list. Empty strings are passed
        // over, and a list of nothing else is refused below.
        while (stream.GetBytesLeft() > 0) {
            std::string path;
            stream >> path;
            if (!path.empty()) paths.push_back(std::move(path));
        }
    } catch (const KVException& error) {
        std::cerr << "Dropped file names could not be read: " << error.GetMessage() << '\n';
        return false;
    }
    if (paths.empty()) return false;
    // Opened after the last check that can refuse the list, so a refused drop adds no undo scope
    // here and leaves the selection alone.
    const KVUndoScope undo(script, KVBoardAction::kNewItem);
    mBoard.UnSelectAll();
    KVGenericPoint<int> at = to;
    std::list<KVUUID> made;
    for (const std::string& path : paths) {
        const KVUUID id = mBoard.NewListItem(at, 0);
        const std::shared_ptr<KVListItem> item = mBoard.GetListItem(id);
        const std::shared_ptr<KVItem> card = item ? item->GetDisplayItem(mBoard.GetBoardID()) : nullptr;
        auto* content = item ? item->FindValue(kContentAttributeKey) : nullptr;
        if (!card || !content || !content->GetValue()) continue;
        card->ClearFocusArea();
        if (auto* title = item->FindValue(kTitleAttributeKey))
            title->SetValue(KVString(KVFileSpec(path).GetFileName()));
        if (const KVAttributeControlSpec* area = card->GetControlSpec("Content"))
            content->GetValue()->SetViewRect(area->rectangle);
        // On failure the card just made is taken off again and the position stays as it was, so
        // the next file takes the same place.
        if (!KVInsertImageCommand(content->GetValue(), path).Execute()) {
            std::cerr << "The dropped file could not be read: " << path << '\n';
            mBoard.RemoveItem(id);
            continue;
        }
        // Fitted to the picture as a card is to dropped text.
        mBoard.SetItemText(card, "");
        made.push_back(id);
        // The height is read after the card was fitted. From y = 100, a card 80 high puts the next
        // one at 100 + 80 + 10 = 190.
        at.y += card->GetRect().height + 10;
    }
    if (made.empty()) return false;
    // Handed over after the loop, when the list holds the finished cards and no id of a removed
    // one.
    script->PrepareUndo(KVBoardAction::kKeptIDs, &made);
    for (const KVUUID& id : made) {
        mBoard.PushListItemToFront(id);
        mBoard.SelectItemByID(id);
    }
    return true;
}

// Paste takes one form of the text, but this reads both when the drop has both and passes them on
// together. An error in either gives up the whole text before a card exists.
bool KVBoardClipboard::DropText(KVDropData& data, const KVGenericPoint<int>& to) {
    // Read first: nothing is made of text that cannot be read.
    std::optional<std::string> plain;
    std::unique_ptr<KVFolioScrapText> styled;
    try {
        if (const auto found = data.find(KVClipboardType::kPlainTextTypeString);
            found != data.end() && found->second) {
            found->second->SetPosition(0);
            KVIStream stream(*found->second);
            std::string text;
            stream >> text;
            plain = std::move(text);
        }
        if (const auto found = data.find(kStyledTextType); found != data.end() && found->second) {
            found->second->SetPosition(0);
            KVIStream stream(*found->second);
            styled = std::make_unique<KVFolioScrapText>();
            stream.ReadObject(*styled);
            if (!styled->GetText()) styled.reset();
        }
    } catch (const KVException& error) {
        std::cerr << "Dropped text could not be read: " << error.GetMessage() << '\n';
        return false;
    }
    if (!plain && !styled) return false;
    return MakeTextCard(plain, styled.get(), to);
}

bool KVBoardClipboard::MakeTextCard(const std::optional<std::string>& plain, KVFolioScrapText* styled,
                                    const KVGenericPoint<int>& to) {
    mBoard.UnSelectAll();
    const KVUUID id = mBoard.NewListItem(to, 0);
    const std::shared_ptr<KVListItem> item = mBoard.GetListItem(id);
    if (!item) return false;
    auto* value = item->FindValue(kContentAttributeKey);
    if (!value || !value->GetValue()) return false;
    KVFolioText& text = *value->GetValue();
    std::string dataType;
    if (plain) {
        dataType = KVClipboardType::kPlainTextTypeString;
        text.InsertTextAt(KVString(*plain), KVRangeSpec(0));
    }
    // Comes second so that its type replaces the plain one: with both present, the boards are told
    // kStyledTextType.
    if (styled) {
        dataType = kStyledTextType;
        text.PasteScrap(*styled, KVRangeSpec(0));
    }
    text.ChangeSelection(KVRangeSpec(0), KVFolioText::CaretDisplay::kShown);
    // The new item may be shown on several boards, and each display is fitted by the board it
    // belongs to. A board the script does not return, or one without a display, is passed over.
    for (const auto& [boardID, display] : item->GetDisplayItems()) {
        KVScript* script = mBoard.GetScript();
        const std::shared_ptr<KVDisplayBoard> board = script ? script->GetDisplayBoard(boardID) : nullptr;
        if (board && display) board->SetItemText(display, dataType);
    }
    // Asked again because the loop has called into the boards; a card no longer on this board
    // counts as not made.
    if (!mBoard.ContainsItem(id)) return false;
    const std::shared_ptr<KVItem> display = item->GetDisplayItem(mBoard.GetBoardID());
    // A display that already has the focus keeps it, without a new selection being made.
    if (!display || !display->HasFocus()) mBoard.SelectOnlyItem(item);
    return true;
}

// A count of 3 needs at least 3 * 40 = 120 bytes, so with 100 left the list is refused before a
// string is read. The product is made in 64 bits because a count near the int32 limit would
// overflow 32. The result can hold fewer ids than the count, or none.
std::optional<std::list<KVUUID>> KVBoardClipboard::ReadDraggedIDs(KVIStream& stream) {
    std::int32_t count = 0;
    if (!stream.ReadCount(count) || count < 0) return std::nullopt;
    // Each id takes at least its length and 36 characters: a larger count cannot be real.
    if (static_cast<std::int64_t>(count) * kIDStringBytes > stream.GetBytesLeft()) return std::nullopt;
    std::list<KVUUID> ids;
    try {
        for (std::int32_t n = 0; n < count; ++n) {
            std::string text;
            stream >> text;
            KVUUID id;
            // A string that does not parse has still been consumed, so the next id is read from
            // the right place.
            if (KVUUID::FromString(text, id)) ids.push_back(id);
        }
    } catch (const KVException&) {
        // The ids read so far are given up too, so a truncated list does not move part of a drag.
        return std::nullopt;
    }
    return ids;
}

// The layout has to match ReadDraggedIDs. Two ids take 4 + 2 * 40 = 84 bytes: the count, then a
// length and 36 characters for each.
void KVBoardClipboard::WriteDraggedIDs(const std::list<KVUUID>& ids, KVMemObject& block) {
    KVOStream stream(block);
    stream << static_cast<std::int32_t>(ids.size());
    for (const KVUUID& id : ids) stream << KVUUID::ToString(id);
}
