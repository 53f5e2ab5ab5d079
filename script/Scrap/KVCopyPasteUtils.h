#pragma once
// KVCopyPasteUtils: the data that goes with a copied or dragged range besides its styled scrap.

#include <memory>

#include "Common/Text/KVGenericRange.h"

class KVFolioText;
class KVMemObject;

class KVCopyPasteUtils {
public:
    // The production tags of the range of a screenplay text, under the tags type
    // (KVSPDropHandler::kTagsScrapType): an int32 count, then for each tagged run that overlaps
    // the range, cut to it, the int32 start relative to the range's start, the int32 length and
    // the int16 tag number. A new memory object at position 0, owned by the caller; null when
    // the range holds no tagged run or the text is no screenplay text.
    static std::unique_ptr<KVMemObject> GetTagsData(const KVGenericRange<int>& range, KVFolioText& text);

    KVCopyPasteUtils() = delete;
};
