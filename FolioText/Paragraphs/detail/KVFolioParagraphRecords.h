#pragma once
// The text object's paragraph formats as read from the engine's records: shared by its one-range
// query and the walk over many whole paragraphs.

#include <cstdint>

#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVStyleSheetID.h"
#include "engine/format/TEParagraphRanges.h"
#include "engine/format/TERunWalker.h"

namespace KVFolioParagraphRecords {

// The paragraph flag of a forced page break before the paragraph.
constexpr std::uint16_t kNewPageFlag = 0x4;

// The style sheet at the walker's offset (named style ids without their sign); consistent when
// every paragraph run starting before `end` has the first one's record. When a later run starts
// before `end`, the walker is left after the runs it looked at; else it stays where it was.
KVStyleSheetID StyleSheetAt(TextEngine::RunWalker& walker, int end);

// A paragraph format from its style sheet, its common record and mask, and the page edges the
// right indent is measured against.
KVParagraphDesc DescOf(const KVStyleSheetID& styleSheet, const TextEngine::ParagraphFormat& format,
                       std::int64_t pageLeft, std::int64_t pageRight);

}  // namespace KVFolioParagraphRecords
