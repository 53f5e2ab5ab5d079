#pragma once
// KVFolioTextClipboard: a text object's exchange with the clipboard boards and dropped data.

#include <memory>

#include "Common/Graphics/KVGeometry.h"
#include "FolioText/Text/KVFolioText.h"

class KVFolioScrapText;
class KVMemObject;
class KVRangeSpec;

// Writes a range of the text to a clipboard board as a styled scrap and as plain text, pastes a
// board back, and reads written scraps and dropped data. The pastes go through the text's own
// PasteScrapMemory and PastePlainText, so that a derived text's pasting applies. Made with the
// text, which it must not outlive.
class KVFolioTextClipboard {
public:
    explicit KVFolioTextClipboard(KVFolioText& text) : mText(text) {}
    KVFolioTextClipboard(const KVFolioTextClipboard&) = delete;
    KVFolioTextClipboard& operator=(const KVFolioTextClipboard&) = delete;

    // Replaces the clipboard board's contents by the range as a styled scrap and as plain text.
    void CopyToClipboard(const KVRangeSpec& range, int board);
    // Pastes the board's styled scrap over the range, else its plain text; answers the pasted
    // range (the resolved range when the board holds neither).
    KVGenericRange<int> PasteFromClipboard(const KVRangeSpec& range, int board);
    // A scrap of the text's kind read from a written scrap in the block, owned by the caller; a
    // damaged block throws KVException.
    std::unique_ptr<KVFolioScrapText> ReadScrapMemory(KVMemObject& block);
    // The dropped data of the type; null when there is none.
    static const KVMemObject* FindDroppedData(const KVFolioText::DroppedData& data, const char* type);

private:
    KVFolioText& mText;
};
