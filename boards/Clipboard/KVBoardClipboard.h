#pragma once
// KVBoardClipboard: copying board items out and pasting or dropping data onto a board.

#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "Common/Core/KVUUID.h"
#include "Common/Graphics/KVGeometry.h"
#include "Common/UI/KVClipboardType.h"

class KVDisplayBoard;
class KVFolioScrapText;
class KVIStream;
class KVMemObject;

// The data of a drop or paste by type string: "text/uri-list" (file paths, one string each, up
// to the end of the block), "public.utf8-plain-text" (one string),
// "com.korvel.scrap.folio" (a styled-text scrap record), "com.korvel.item.box" (from a drag: an
// int32 count and that many id strings). Owned by the caller.
using KVDropData = std::unordered_map<std::string, std::unique_ptr<KVMemObject>>;

// A board's clipboard operations. Copy puts the selected items on the general clipboard as one
// "bCPY" record; paste takes the first kind present in the order files, styled text, plain text,
// board items; a drop reads text into a new card and moves or adds dragged items. Everything read
// comes from outside the program and is checked before the board changes. A board forwards its
// clipboard operations here; main thread only.
class KVBoardClipboard {
public:
    static constexpr const char* kStyledTextType = KVClipboardType::kStyledTextTypeString;

    explicit KVBoardClipboard(KVDisplayBoard& board) : mBoard(board) {}

    // Nothing without a script.
    void Copy();
    void Cut();
    // The point is the board point pasted at; answers whether something was pasted. Picture
    // files copied in a file manager become image cards on the beat board as dropped ones do.
    bool Paste(const KVGenericPoint<int>& point);
    // Whether the clipboard holds something Paste takes on this board.
    bool CanPaste() const;
    // Answers whether the drop was taken: an image card was made of a dropped file, a text card was
    // made, or at least one dragged item was moved or added. Image cards start at the drop point
    // (not where the last gesture ended) and go down the board one under the other.
    bool DropData(KVDropData& data, const KVGenericPoint<int>& from, const KVGenericPoint<int>& to,
                  bool move);

    // The ids of a drag's item list: an int32 count, then that many id strings. The count is
    // bounded by the bytes left; a malformed id string is skipped. Nothing when the list is damaged.
    static std::optional<std::list<KVUUID>> ReadDraggedIDs(KVIStream& stream);
    // Writes the drag's item list of the ids.
    static void WriteDraggedIDs(const std::list<KVUUID>& ids, KVMemObject& block);

private:
    bool DropFiles(KVDropData& data, const KVGenericPoint<int>& to);
    bool PasteFiles(const KVGenericPoint<int>& to);
    bool TakesFiles() const;
    bool DropText(KVDropData& data, const KVGenericPoint<int>& to);
    // A new card at the point with the plain text, then the styled text (either may be absent).
    bool MakeTextCard(const std::optional<std::string>& plain, KVFolioScrapText* styled,
                      const KVGenericPoint<int>& to);
    bool PasteItems();

    KVDisplayBoard& mBoard;
};
