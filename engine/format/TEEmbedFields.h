#pragma once
// The fields of a style record that hold an embedded object: the class bits, the object's
// callback and values, and their removal, which leaves the character format the object was given.
// They live with the records so that the runs and the insertion style can tell an object's style
// from a text style without the embedding layer.

#include "engine/core/TEGlobals.h"
#include "engine/format/TERecords.h"

#include <cstdint>

namespace TextEngine {

struct Document;

// Class bits of a style holding an object.
enum EmbedStyleClass : std::int64_t {
    kEmbedClassObject = 0x2004,
    kEmbedClassWideObject = 0x200A,
    kEmbedClassCustomVerb = 0x0800,
    kEmbedClassMetricsApplied = 0x100000,
    kEmbedClassResolved = 0x200000,
    kEmbedClassKeepCharInfo = 0x400000,
};
inline constexpr std::int64_t kAllEmbedClassBits = kEmbedClassWideObject | kEmbedClassObject |
                                                   kEmbedClassCustomVerb | kEmbedClassMetricsApplied |
                                                   kEmbedClassResolved | kEmbedClassKeepCharInfo;

// The style fields an object uses, besides embedRef, charUnitsMinusOne and the class bits. The
// callback is kept in a field the stream never carries, so that no stored number is ever called.
EmbedProc StyleEmbedCallback(const StyleRecord& style);
void SetStyleEmbedCallback(StyleRecord* style, EmbedProc callback);
inline std::int64_t& StyleEmbedRefCon(StyleRecord& style) {
    return style.styleReserved14;
}
inline std::int64_t& StyleEmbedUserValue(StyleRecord& style) {
    return style.styleReserved15;
}
inline std::int64_t& StyleEmbedInstanceId(StyleRecord& style) {
    return style.styleReserved16;
}
inline std::int64_t StyleEmbedInstanceId(const StyleRecord& style) {
    return style.styleReserved16;
}

// Takes the object off style: its reference, callback, values, class bits and procedures (the
// engine's defaults come back); the character format stays.
void DetachEmbedFields(const Document* doc, StyleRecord* style);

}  // namespace TextEngine
