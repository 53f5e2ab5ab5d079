/*
 * Turns engine paragraph records into descs in two steps. The style sheet is read first, from a
 * walker already placed at the paragraph's start, and is then combined with the common record, its
 * mask and the page edges to fill the desc. The first step may move the walker, so a caller that
 * reuses it has to place it again.
 */
#include "FolioText/Paragraphs/detail/KVFolioParagraphRecords.h"

#include <cstdlib>

namespace {

std::int32_t ToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(value);
}

// Drops the sign before narrowing, so -12 and 12 both give 12.
std::int32_t UnsignedId(std::int64_t id) {
    return ToInt32(std::llabs(id));
}

}  // namespace

namespace KVFolioParagraphRecords {

KVStyleSheetID StyleSheetAt(TextEngine::RunWalker& walker, int end) {
    const std::int32_t styleId = walker.style ? UnsignedId(walker.style->namedStyleId) : 0;
    const std::int32_t paragraphId =
        walker.paragraph ? UnsignedId(walker.paragraph->namedParagraphStyleId) : 0;
    bool consistent = true;
    // A paragraph asked about whole ends before the next run starts: nothing to step over.
    if (walker.paragraphRun != nullptr && walker.nextParagraphRunStart < end) {
        const std::uint16_t first = walker.paragraphRun->recordIndex;
        // Stops at the first differing record, when no run is left, or at a run starting at or
        // past `end`: with runs at 0, 10 and 20 and `end` 20, only the first two are compared.
        while (consistent && TextEngine::NextParagraphRun(&walker) && walker.paragraphRunStart < end)
            consistent = walker.paragraphRun->recordIndex == first;
    }
    return {styleId, paragraphId, consistent};
}

KVParagraphDesc DescOf(const KVStyleSheetID& styleSheet, const TextEngine::ParagraphFormat& format,
                       std::int64_t pageLeft, std::int64_t pageRight) {
    const TextEngine::ParagraphRecord& record = format.record;
    const TextEngine::ParagraphRecord& mask = format.mask;
    KVParagraphDesc desc;
    desc.SetStyleSheetID(styleSheet);
    desc.SetFirstIndent(ToInt32(record.firstIndent));
    desc.SetLeftIndent(ToInt32(record.leftIndent));
    // The record's value counts from the left page edge, the desc's from the right one: edges 0
    // and 468 with a record value of 450 give 18.
    desc.SetRightIndent(ToInt32(pageRight - pageLeft - record.rightIndent));
    desc.SetFirstIndentValid(mask.firstIndent != 0);
    desc.SetLeftIndentValid(mask.leftIndent != 0);
    desc.SetRightIndentValid(mask.rightIndent != 0);

    desc.SetSpaceBefore(ToInt32(record.spaceBefore));
    desc.SetSpacing(ToInt32(record.lineSpacing));
    desc.SetLeading(ToInt32(record.leading));
    desc.SetAlignment(record.alignment);
    desc.SetNewPage((record.paragraphFlags & kNewPageFlag) != 0);
    desc.SetSpaceBeforeValid(mask.spaceBefore != 0);
    desc.SetSpacingValid(mask.lineSpacing != 0);
    desc.SetLeadingValid(mask.leading != 0);
    desc.SetAlignmentValid(mask.alignment != 0);
    desc.SetNewPageValid((mask.paragraphFlags & kNewPageFlag) != 0);
    return desc;
}

}  // namespace KVFolioParagraphRecords
