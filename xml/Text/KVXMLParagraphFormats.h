#pragma once
// KVXMLParagraphFormats: every paragraph's format and style sheet, read once for one write of a text.

#include <cstddef>
#include <functional>
#include <vector>

#include "Common/Text/KVGenericRange.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVStyleSheetID.h"

class KVFolioText;
namespace TextEngine {
struct ParagraphExtent;
}

// The paragraph writers of a whole text ask each paragraph's format and element; asked one by
// one, each question finds the paragraph's ends in the text again. Read here in one walk over the
// paragraphs and their formats, with the answers the text's own queries give. The text must not
// change while the object lives (one write of the text).
class KVXMLParagraphFormats {
public:
    // The text is not kept.
    explicit KVXMLParagraphFormats(KVFolioText& text);
    // The same from the engine's paragraph ranges of the text as it is (GetParagraphRanges),
    // read once for the save's other walks too, or from some of them, in text order, for a write
    // of those alone: every one ends with its break but the last, which does when
    // `lastEndsWithBreak` says so (a paragraph of the text follows it).
    KVXMLParagraphFormats(KVFolioText& text, const std::vector<TextEngine::ParagraphExtent>& ranges,
                          bool lastEndsWithBreak = false);

    // The paragraph starting at the UTF-16 position, without its break (the last one as it is), as
    // the text's paragraph query gives it; null when no paragraph starts there.
    const KVGenericRange<int>* FindParagraphStartingAt(int position) const;
    // GetParagraphDesc of the paragraph {start, end} (end before its break); null when the range
    // is no paragraph of the text as it was read.
    const KVParagraphDesc* FindDesc(KVGenericRange<int> paragraph) const;
    // GetStyleSheetID at the paragraph's start (a caret there), for the same ranges.
    const KVStyleSheetID* FindStyleSheetAtStart(KVGenericRange<int> paragraph) const;
    // Whether the paragraph's format differs from its element's, as `differs` answers it. The
    // answer is decided by the paragraph's desc, its element and its space before in lines:
    // paragraphs whose descs were read from one format (KVParagraphDescReader's numbers) with the
    // same element and lines answer alike, so `differs` is asked once for each such kind in the
    // write. `element` only tells the elements apart. A paragraph not read asks `differs` itself.
    bool DiffersFromElement(KVGenericRange<int> paragraph, const void* element, int spaceBeforeLines,
                            const std::function<bool()>& differs) const;

private:
    struct Paragraph {
        // Without its break (the last paragraph as it is).
        KVGenericRange<int> range;
        KVParagraphDesc desc;
        KVStyleSheetID atStart;
        // The number of the format the desc was read from; -1 for one read on its own.
        int kind;
    };
    struct Difference {
        int kind;
        const void* element;
        int spaceBeforeLines;
        bool differs;
    };
    const Paragraph* FindStart(int position) const;
    const Paragraph* Find(KVGenericRange<int> paragraph) const;

    std::vector<Paragraph> mParagraphs;
    // Where the last search ended: the start of the next one.
    mutable std::size_t mLastFound = 0;
    // The answers of DiffersFromElement so far (a few: a script has few formats and elements).
    mutable std::vector<Difference> mDifferences;
};
