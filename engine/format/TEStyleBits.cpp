// Setting style slots from a bit set: toggling plain bits that agree over the range, keeping all
// capitals and lower case apart, and the values the text objects expect for small capitals and
// super- and subscript.

#include "engine/format/TEFormatRanges.h"

#include "engine/format/detail/TERuns.h"
#include "engine/format/detail/TEStyleHelpers.h"

namespace TextEngine {
namespace {

constexpr std::uint32_t kAllBits = 0xFFFFFFFFu;
// Slots of bits 20 and 21 (relative size and link style) belong to other operations.
constexpr std::uint32_t kFixedBits = (1u << 20) | (1u << 21);
constexpr std::int16_t kSmallCapsPercent = 75;
constexpr std::int16_t kScriptValue = 3;

constexpr std::uint32_t BitOf(int slot) {
    return 1u << (slot - 1);
}

// All capitals and lower case exclude each other: turning one on turns the other off in the
// same change.
void ExcludeCases(StyleRecord* values, StyleRecord* current, std::uint32_t* bitMask) {
    auto exclude = [&](int on, int off) {
        if (values->Slot(on) == -1 && current->Slot(off) == -1) {
            current->SetSlot(off, 0);
            *bitMask |= BitOf(off);
        }
    };
    exclude(kSlotAllCaps, kSlotAllLower);
    exclude(kSlotAllLower, kSlotAllCaps);
}

// A slot asked on that is the same over the whole range is toggled against its current value.
void ToggleUniformSlots(StyleRecord* values, const StyleRecord& current, const StyleRecord& currentMask) {
    for (int slot = 1; slot <= kStyleSlotCount; ++slot) {
        if (values->Slot(slot) == 0 || currentMask.Slot(slot) == 0) continue;
        values->SetSlot(slot, static_cast<std::int16_t>(values->Slot(slot) ^ current.Slot(slot)));
    }
}

void SetSlotValues(StyleRecord* values) {
    if (values->Slot(kSlotSmallCaps) != 0) values->SetSlot(kSlotSmallCaps, kSmallCapsPercent);
    if (values->Slot(kSlotSuperscript) != 0) values->SetSlot(kSlotSuperscript, kScriptValue);
    if (values->Slot(kSlotSubscript) != 0) values->SetSlot(kSlotSubscript, kScriptValue);
}

}  // namespace

void SetStyleBits(MemoryRef document, std::uint32_t bits, std::uint32_t bitMask, const OffsetRange* range,
                  bool draw) {
    if (!document) return;
    StyleRecord values;
    FillStyle(&values, 0);
    if (!(bits == 0 && bitMask == kAllBits)) {
        StyleRecord current;
        StyleRecord currentMask;
        GetStyleInfo(document, range, false, &current, &currentMask);
        MaskToStyleBits(bits, values.styleValues);
        ExcludeCases(&values, &current, &bitMask);
        ToggleUniformSlots(&values, current, currentMask);
    }
    StyleRecord mask;
    FillStyle(&mask, 0);
    MaskToStyleBits(bitMask & ~kFixedBits, mask.styleValues);
    SetSlotValues(&values);
    SetStyleInfo(document, range, &values, &mask, draw ? 1 : 0);
}

}  // namespace TextEngine
