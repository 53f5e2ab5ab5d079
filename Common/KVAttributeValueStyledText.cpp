/*
 * Builds one shared default text format on first use and applies it to a text through the
 * selection range. call_once guards the construction, so concurrent first callers wait and then
 * get the same object.
 */
#include "Common/KVAttributeValueStyledText.h"

#include <mutex>

#include "Common/KVColor.h"
#include "Common/KVFontDesc.h"
#include "Common/KVFontSpec.h"
#include "Common/KVRangeSpecStatics.h"
#include "Common/KVRangeSpecs.h"
#include "Common/KVTextInterface.h"

const KVFontDesc& GetDefaultStyledTextFormat() {
    static std::once_flag once;
    static const KVFontDesc* format = nullptr;
    std::call_once(once, [] {
        static const KVFontDesc made(KVFontSpec("Arial", 12, 0, KVColor::Black, KVColor::White));
        format = &made;
    });
    return *format;
}

void ApplyDefaultStyledTextFormat(KVTextInterface& text) {
    text.ApplyFontDesc(GetDefaultStyledTextFormat(), kSelectionRangeSpec, 0);
}
