#pragma once
// KVLaidOutParagraphs: a text's paragraphs as its layout has them, read in one walk.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "Common/Text/KVGenericRange.h"

class KVFolioText;
namespace TextEngine {
struct ParagraphExtent;
}

// For measures over many ranges of one text at once (the lengths and pages of every scene of a
// script), which would otherwise locate the ends of every paragraph on the lines query by query.
// Made from the layout as it stands: nothing is laid out, so the text is laid out first where
// the answers are to describe a current layout. Where the lines alone cannot tell, the text's own
// query answers, so every value is the one that query gives.
class KVLaidOutParagraphs {
public:
    struct Paragraph {
        // The whole paragraph with its break (GetParagraphRange).
        KVGenericRange<int> range;
        // The paragraph style id of its style sheet, without its sign (GetStyleSheetID at its start).
        std::int32_t paragraphStyleID = 0;
        // The height of the range bounds from its start to its break (GetRangeBounds in document
        // coordinates and units), in points.
        int height = 0;
        // The page of its start, as laid out (GetPageIndexAt); -1 when not read.
        int page = 0;
        // The vertical hull of its lines (the engine's document coordinates, as the text's layout
        // listeners are told of changed bands), when its height was read from the lines alone;
        // otherwise `placed` is false.
        std::int64_t top = 0;
        std::int64_t bottom = 0;
        bool placed = false;
    };

    // The text (not owned) must not change while the object is used.
    explicit KVLaidOutParagraphs(KVFolioText& text);
    // The same from the engine's paragraph ranges of the text as it still is (GetParagraphRanges
    // of its engine document), read once for other walks too.
    KVLaidOutParagraphs(KVFolioText& text, const std::vector<TextEngine::ParagraphExtent>& ranges);
    // Only the paragraphs from the one holding `from` to the one holding `to` (UTF-16 offsets):
    // for measures over a few parts of a long text. Queries about other paragraphs are answered
    // by the text's own queries, which give the same values.
    KVLaidOutParagraphs(KVFolioText& text, KVGenericRange<int> range);
    // Only what every paragraph is (its range and paragraph style), read without laying anything
    // out: for walks that ask which paragraphs a range holds, not where they lie. Heights are 0,
    // nothing is placed, and pages are left to the text's own query.
    struct RangesAndStyles {};
    KVLaidOutParagraphs(KVFolioText& text, RangesAndStyles);
    // The same from the engine's paragraph ranges of the text as it still is, read once for
    // other walks too.
    KVLaidOutParagraphs(KVFolioText& text, const std::vector<TextEngine::ParagraphExtent>& ranges,
                        RangesAndStyles);
    KVLaidOutParagraphs(const KVLaidOutParagraphs&) = delete;
    KVLaidOutParagraphs& operator=(const KVLaidOutParagraphs&) = delete;

    // In text order; the empty paragraph after a final break is the last.
    const std::vector<Paragraph>& GetParagraphs() const { return mParagraphs; }
    // The index of the paragraph that starts at the offset; none when no paragraph starts there.
    std::optional<std::size_t> FindStartingAt(int offset) const;
    // The index of the first paragraph starting at or after the offset (the count when none does).
    // Looked for from the last answer outwards: walks that ask in text order read only the
    // paragraphs near where they stand, not a search over the whole table each time.
    std::size_t FirstStartingAtOrAfter(int offset) const;
    // The page of the line holding the offset, as laid out.
    int GetPageIndexAt(int offset) const;

private:
    KVFolioText& mText;
    std::vector<Paragraph> mParagraphs;
    mutable std::size_t mLastFound = 0;  // the last answer of FirstStartingAtOrAfter
};
