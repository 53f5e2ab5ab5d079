#include "xml/Text/KVXMLRunFormats.h"

#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"

KVFontDesc KVXMLRunFormats::Get(std::int64_t styleIndex, KVGenericRange<int> range) {
    if (styleIndex < 0 || range.start >= range.end) return mText.GetFontDesc(KVRangeSpec(range));
    const auto index = static_cast<std::size_t>(styleIndex);
    if (index >= mByRecord.size()) mByRecord.resize(index + 1);
    Known& known = mByRecord[index];
    if (!known.read) {
        known.format = mText.GetFontDesc(KVRangeSpec(range));
        known.read = true;
    }
    return known.format;
}
