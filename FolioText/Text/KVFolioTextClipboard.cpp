// The text's way to and from the general clipboard: a copy puts the styled scrap and the plain
// text, a paste takes the scrap when there is one and the plain text otherwise.

#include "FolioText/Text/KVFolioText.h"

#include <memory>
#include <string>

#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVClipboard.h"
#include "Common/UI/KVClipboardType.h"
#include "FolioText/Display/KVFolioScrapText.h"

void KVFolioText::CopyToClipboard(const KVRangeSpec& range, int board) {
    std::unique_ptr<KVFolioScrapText> scrap = CopyToNewScrap(range);
    KVMemObject block;
    {
        KVOStream out(block);
        out.WriteObject(*scrap);
    }
    KVClipboard::Clear(board);
    KVClipboard::PutData(KVClipboardType(KVString(kScrapType)), block, board);
    KVClipboard::PutText(GetText(range, CaseMapping::kAsStored, EmbeddedMarks::kStrip), board);
}

KVGenericRange<int> KVFolioText::PasteFromClipboard(const KVRangeSpec& range, int board) {
    if (std::unique_ptr<KVMemObject> scrap =
            KVClipboard::GetData(KVClipboardType(KVString(kScrapType)), board))
        return PasteScrapMemory(*scrap, range);
    std::unique_ptr<KVMemObject> plain =
        KVClipboard::GetData(KVClipboardType(KVString(kPlainTextType)), board);
    if (!plain) return ResolveRange(range);
    const std::string bytes(reinterpret_cast<const char*>(plain->GetData()),
                            static_cast<std::size_t>(plain->GetLength()));
    return PastePlainText(KVString(bytes), range);
}
