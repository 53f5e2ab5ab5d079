/*
 * Keeps an object's callback as an integer in a style field, and strips a style of the fields that
 * mark it as holding an object.
 */
#include "engine/format/TEEmbedFields.h"

#include "engine/document/TEDocument.h"

namespace TextEngine {

EmbedProc StyleEmbedCallback(const StyleRecord& style) {
    return reinterpret_cast<EmbedProc>(static_cast<std::intptr_t>(style.styleReserved6));
}

void SetStyleEmbedCallback(StyleRecord* style, EmbedProc callback) {
    style->styleReserved6 = static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(callback));
}

void DetachEmbedFields(const Document* doc, StyleRecord* style) {
    style->embedRef = nullptr;
    SetStyleEmbedCallback(style, nullptr);
    StyleEmbedUserValue(*style) = 0;
    StyleEmbedRefCon(*style) = 0;
    StyleEmbedInstanceId(*style) = 0;
    style->charUnitsMinusOne = 0;
    // The object and wide-object values share bit 0x2000; clearing the union, which includes
    // 0x200E, removes either kind.
    style->classFlags &= ~kAllEmbedClassBits;
    style->procs = doc->globals->defaultStyle.procs;
}

}  // namespace TextEngine
