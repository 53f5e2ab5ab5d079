#pragma once
// KVSPDropHandler: what a screenplay text does with dropped data and dragged board items.

#include <optional>
#include <vector>

#include "Common/Graphics/KVGeometry.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVGenericRange.h"
#include "Common/UI/KVClipboardType.h"
#include "FolioText/Text/KVFolioText.h"

class KVBoardItemFinder;
class KVNotification;
class KVSPText;
class KVUUID;

// Styled scraps dropped on the text are pasted; board items go in as a scene heading with the
// item's content after it, found through the board-item finder the script's boards install.
// Keeps that finder (not owned). Made with the text and deleted with it; main thread only.
class KVSPDropHandler {
public:
    // The clipboard type of dragged board items: an int32 count, then each item's id as a string.
    static constexpr const char* kItemBoxType = KVClipboardType::kBoardItemTypeString;
    static constexpr const char* kTagsScrapType = KVClipboardType::kTagsTypeString;
    // Undo action id of board items dropped through a board's drag message.

    // The text (not owned) outlives its drop handler.
    explicit KVSPDropHandler(KVSPText& text);
    KVSPDropHandler(const KVSPDropHandler&) = delete;
    KVSPDropHandler& operator=(const KVSPDropHandler&) = delete;

    // The types the text takes besides its base's: board items, then tags.
    static std::vector<KVString> GetScrapTypes();
    // Dropped data: a styled scrap is pasted at the offset (a UTF-16 offset) and board items are
    // inserted there; answers the inserted range, {INT_MAX, ...} when nothing was. Data that
    // carries tags (kTagsScrapType) is refused whole, with a beep: {INT_MAX, 0}. None for data
    // of neither kind, which the base text takes.
    std::optional<KVGenericRange<int>> DropText(const KVFolioText::DroppedData& data, int offset);
    // Board items dragged from a board ("Update Boards", items dragged) dropped at the point.
    void DropBoardItems(const KVGenericPoint<int>& point, const KVNotification& notification);
    // The item's title as a Scene Heading and its content after it; INT_MAX when no board has it.
    int InsertBoardItem(const KVUUID& id);
    // The content at the selection as Action, each paragraph then given the element whose
    // paragraph format it has; answers the pasted range.
    KVGenericRange<int> InsertItemContent(KVFolioText& content);
    // How the text finds a board item by id; null: none.
    void SetBoardItemFinder(KVBoardItemFinder* finder) { mBoardItemFinder = finder; }

private:
    void ApplyMatchingElements(KVFolioText& content, KVGenericRange<int> range);

    KVSPText& mText;
    KVBoardItemFinder* mBoardItemFinder = nullptr;
};
