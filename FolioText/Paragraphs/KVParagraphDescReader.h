#pragma once
// KVParagraphDescReader: the paragraph formats of every paragraph of a text, read in one walk.

#include <cstdint>
#include <vector>

#include "Common/Text/KVGenericRange.h"
#include "Common/Text/KVParagraphDesc.h"

class KVFolioText;

// For writers that ask the format of every paragraph in turn (a save), where each question of
// KVFolioText::GetParagraphDesc would find the paragraph's ends in the text again.
class KVParagraphDescReader {
public:
    // `paragraphs`: every paragraph of the text (UTF-16 ranges with their breaks, as the text's
    // paragraph ranges give them, in text order). Answers for each what GetParagraphDesc gives for
    // the paragraph without its break (the last one as it is). `kinds` (may be null) gets for
    // each paragraph the number of the format its desc was made from: paragraphs of one number
    // have equal descs, so that a caller may keep what it makes of a desc per number; -1 for a
    // desc made on its own.
    static std::vector<KVParagraphDesc> Read(KVFolioText& text,
                                             const std::vector<KVGenericRange<int>>& paragraphs,
                                             std::vector<int>* kinds = nullptr);

    // Of each paragraph, only the space before and the line spacing of the desc Read gives it:
    // for writers that set paragraphs out as lines of text, without the rest of every desc (its
    // style sheet, found on the runs of each paragraph).
    struct Spacing {
        std::int32_t spaceBefore = 0;
        std::int32_t spacing = 0;
    };
    static std::vector<Spacing> ReadSpacing(KVFolioText& text,
                                            const std::vector<KVGenericRange<int>>& paragraphs);
};
