/*
 * Builds the default text format once, on first use, and applies it to a text's selection.
 */
#include "Common/Notify/KVAttributeValueStyledText.h"

#include <mutex>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Text/KVRangeSpecStatics.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/Text/KVTextInterface.h"

const KVFontDesc& GetDefaultStyledTextFormat() {
    static std::once_flag once;
    static const KVFontDesc* format = nullptr;
    std::call_once(once, [] {
        static const KVFontDesc made(KVFontSpec("Arial", 12, 0, KVColor::Black, KVColor::White));
        // Set only after the format is built: if building throws, call_once lets the next call try
        // again.
        format = &made;
    });
    return *format;
}

void ApplyDefaultStyledTextFormat(KVTextInterface& text) {
    text.ApplyFontDesc(GetDefaultStyledTextFormat(), kSelectionRangeSpec, 0);
}
