// The style text goes in with where the style in force holds an embedded object: the text around
// the object lends its style, so that inserted characters never become objects themselves.

#include "engine/format/detail/TERuns.h"

#include "engine/document/TEDocument.h"
#include "engine/format/TEEmbedFields.h"
#include "engine/format/TERunWalker.h"
#include "engine/format/detail/TEFormats.h"

#include <algorithm>

namespace TextEngine {
namespace {

constexpr std::int64_t kNoStyle = -1;

bool HoldsObject(Document* doc, std::int64_t styleIndex) {
    StyleRecord style;
    GetStyleRecord(doc->self, styleIndex, &style);
    return style.embedRef != nullptr;
}

// The runs of the document and the paragraph around an offset, for the walk to the nearest text.
struct RunSpan {
    const RunList& runs;
    std::int64_t last = 0;  // the sentinel's index
    OffsetRange paragraph;
};

std::int64_t RunEnd(const RunSpan& span, std::int64_t index) {
    return span.runs.Start(index + 1);
}

// The nearest run holding no object with text in the paragraph before offset.
std::int64_t PlainRunBefore(Document* doc, const RunSpan& span, std::int64_t from, std::int64_t offset) {
    for (std::int64_t i = from; i >= 0; --i) {
        if (RunEnd(span, i) <= span.paragraph.start) break;
        if (span.runs.Start(i) < offset && !HoldsObject(doc, span.runs.RecordIndex(i))) return i;
    }
    return kNoStyle;
}

// The nearest run holding no object with text in the paragraph after offset.
std::int64_t PlainRunAfter(Document* doc, const RunSpan& span, std::int64_t from, std::int64_t offset) {
    const std::int64_t end = std::min(span.paragraph.end, doc->textLength);
    for (std::int64_t i = from; i < span.last; ++i) {
        if (span.runs.Start(i) >= end) break;
        if (RunEnd(span, i) > offset && !HoldsObject(doc, span.runs.RecordIndex(i))) return i;
    }
    return kNoStyle;
}

// The style of the text next to offset in its paragraph, or kNoStyle when only objects are there.
std::int64_t StyleOfTextAround(Document* doc, std::int64_t offset) {
    const std::int64_t count = doc->styleRuns ? GetRecordCount(doc->styleRuns) : 0;
    if (count < 2) return kNoStyle;
    OffsetRange paragraph{offset, offset};
    doc->hooks.paragraphRangeProc(doc, &paragraph);
    const RunList runs(doc, RunKind::kStyle);
    const RunSpan span{runs, count - 1, paragraph};
    const std::int64_t from = runs.Find(offset);
    std::int64_t found = PlainRunBefore(doc, span, from, offset);
    if (found == kNoStyle) found = PlainRunAfter(doc, span, from, offset);
    if (found == kNoStyle) return kNoStyle;
    return SafeRecordIndex(runs.RecordIndex(found), GetRecordCount(doc->styles));
}

// The object's style with the object taken off: the character format it was given.
std::int64_t DetachedStyle(Document* doc, std::int64_t styleIndex) {
    StyleRecord style;
    GetStyleRecord(doc->self, styleIndex, &style);
    DetachEmbedFields(doc, &style);
    return AddStyle(doc->self, nullptr, kVerbFormatChange, &style);
}

}  // namespace

std::int64_t TextStyleInPlaceOf(Document* doc, std::int64_t styleIndex, std::int64_t offset) {
    if (doc->styles == nullptr || !HoldsObject(doc, styleIndex)) return styleIndex;
    const std::int64_t around = StyleOfTextAround(doc, offset);
    return around != kNoStyle ? around : DetachedStyle(doc, styleIndex);
}

}  // namespace TextEngine
