#pragma once
// Small steps the line computation's files share: class bits of a block's characters through
// their styles, the walker moved cheaply within its runs, the records under construction, and
// where a line stands.

#include "engine/core/TEGeometry.h"
#include "engine/format/TERecords.h"
#include "engine/format/detail/TERuns.h"
#include "engine/layout/TELineState.h"
#include "engine/port/detail/TECharInfo.h"
#include "engine/text/TETextBlock.h"

#include <algorithm>
#include <cstdint>

namespace TextEngine {

struct Document;
struct ParagraphRecord;
struct StyleRecord;

namespace detail {

// Whether offset lies inside a walker's run (run, starting at start) that ends where next starts.
inline bool InsideRun(const FormatRun* run, const FormatRun* next, std::int64_t start, std::int64_t nextStart,
                      std::int64_t offset) {
    return run && next && next != run && start <= offset && offset < nextStart;
}

inline bool InsideStyleRun(const RunWalker* walker, std::int64_t offset) {
    return InsideRun(walker->styleRun, walker->nextStyleRun, walker->styleRunStart, walker->nextStyleRunStart,
                     offset);
}

inline bool InsideParagraphRun(const RunWalker* walker, std::int64_t offset) {
    return InsideRun(walker->paragraphRun, walker->nextParagraphRun, walker->paragraphRunStart,
                     walker->nextParagraphRunStart, offset);
}

// Moves the walker to offset; inside the runs it stands in, and with no link anywhere in the
// document (linksFree), only its offset changes (the records in force are the same). The line
// computation moves the walker for nearly every character it asks about, mostly within its runs,
// hence inline.
inline void MoveWalkerWithin(RunWalker* walker, std::int64_t offset, bool linksFree) {
    if (linksFree && offset >= 0 && InsideStyleRun(walker, offset) &&
        (!walker->withParagraphs || InsideParagraphRun(walker, offset))) {
        walker->offset = offset;
        return;
    }
    MoveRunWalker(walker, offset);
}

// Class bits (under mask) of the block character at index, from the character-information
// procedure of its style; the walker moves there. 0 outside the block.
inline std::uint32_t BlockClassAt(Document* doc, TextBlock* block, RunWalker* walker, const char16_t* chars,
                                  std::int64_t index, std::uint32_t mask, bool linksFree = false) {
    if (!block || !chars || index < 0 || index >= block->Length()) return 0;
    MoveWalkerWithin(walker, block->begin + index, linksFree);
    const StyleRecord* style = walker->style;
    if (!style || !style->procs.charInfo) return 0;
    return style->procs.charInfo(doc, walker, chars, block->begin, block->Length(), index, mask) & mask;
}
// Class bits under one mask of a block's characters, as BlockClassAt gives them, without asking
// the style's procedure where it needs only the text (see CharInfoNeedsOnlyText): the units
// below 128 are looked up, the others worked out. Inside the stretch where the walker's current
// style and paragraph runs hold, moving the walker only sets its offset. The walker moves as
// BlockClassAt moves it.
class TextClassReader {
public:
    TextClassReader(Document* doc, TextBlock* block, RunWalker* walker, const char16_t* chars,
                    std::uint32_t mask, bool linksFree)
        : mDoc(doc), mBlock(block), mWalker(walker), mChars(chars), mMask(mask), mLinksFree(linksFree) {
        if (!block || !chars || !CharInfoNeedsOnlyText(doc, walker)) return;
        mStyle = walker->style;
        mAscii = AsciiCharInfoWithinRun(doc, mask);
        FindStretch();
    }

    // Whether the text decides any class here (otherwise every class is asked of the procedure).
    bool Reads() const { return mStyle != nullptr; }

    std::uint32_t ClassAt(std::int64_t index) const {
        if (InStretch(index)) {
            mWalker->offset = mBlock->begin + index;
            return TextClass(index);
        }
        return ClassOutsideStretch(index);
    }

    // Whether the characters [from, to) all lie in the stretch, the walker standing in its runs:
    // their classes are then StretchClass and a move to them only sets the offset.
    bool Covers(std::int64_t from, std::int64_t to) const {
        return from < to && from >= mFrom && to <= mTo && mWalker->styleRun == mStyleRun &&
               mWalker->paragraphRun == mParagraphRun;
    }
    // ClassAt for a character the stretch covers, without moving the walker.
    std::uint32_t StretchClass(std::int64_t index) const { return TextClass(index); }

    // MoveWalkerWithin to the block's character at index.
    void MoveTo(std::int64_t index) const {
        if (InStretch(index)) {
            mWalker->offset = mBlock->begin + index;
            return;
        }
        MoveWalkerWithin(mWalker, mBlock->begin + index, mLinksFree);
    }

private:
    // ClassAt away from the stretch: the text decides where the style is the same and the
    // character is not the last of its run; elsewhere the procedure is asked.
    std::uint32_t ClassOutsideStretch(std::int64_t index) const;

    std::uint32_t TextClass(std::int64_t index) const {
        const char16_t ch = mChars[index];
        return ch < kAsciiClassCount ? mAscii[ch]
                                     : CharInfoWithinRun(mDoc, mChars, mBlock->Length(), index, mMask);
    }

    bool InStretch(std::int64_t index) const {
        return index >= mFrom && index < mTo && mWalker->styleRun == mStyleRun &&
               mWalker->paragraphRun == mParagraphRun;
    }

    // The characters inside both of the walker's runs, but the style run's last one (whose class
    // may depend on the next run).
    void FindStretch() {
        const RunWalker& w = *mWalker;
        if (!mLinksFree || !w.styleRun || !w.nextStyleRun || w.nextStyleRun == w.styleRun) return;
        std::int64_t from = w.styleRunStart;
        std::int64_t to = w.nextStyleRunStart - 1;
        if (w.withParagraphs) {
            if (!w.paragraphRun || !w.nextParagraphRun || w.nextParagraphRun == w.paragraphRun) return;
            from = std::max(from, w.paragraphRunStart);
            to = std::min(to, w.nextParagraphRunStart);
        }
        mFrom = std::max<std::int64_t>(from - mBlock->begin, 0);
        mTo = std::min(to - mBlock->begin, mBlock->Length());
        mStyleRun = w.styleRun;
        mParagraphRun = w.paragraphRun;
    }

    Document* mDoc;
    TextBlock* mBlock;
    RunWalker* mWalker;
    const char16_t* mChars;
    std::uint32_t mMask;
    bool mLinksFree;
    const StyleRecord* mStyle = nullptr;  // null: the text decides nothing
    const std::uint32_t* mAscii = nullptr;
    std::int64_t mFrom = 0;
    std::int64_t mTo = 0;
    const FormatRun* mStyleRun = nullptr;
    const FormatRun* mParagraphRun = nullptr;
};

// A TextClassReader over the block the state lays out.
inline TextClassReader LayoutClassReader(Document* doc, LayoutState* state, std::uint32_t mask) {
    return TextClassReader(doc, state->block, &state->walker, state->chars, mask, state->linksFree);
}
// CharacterCellAt the long way: moves the walker to the index and back.
OffsetRange CharacterCellAcrossRuns(const TextBlock* block, RunWalker* walker, std::int64_t index,
                                    bool linksFree);

// The block indexes [start, end) of the character cell holding block index: a style with several
// units per character (an embedded object's "[" and "]") makes them one cell, which no line
// splits; elsewhere the cell is the one unit. The walker stands where it stood. Asked about every
// line, which nearly always breaks inside the walker's style run in a style of one unit per
// character, hence the inline answer without moving the walker.
inline OffsetRange CharacterCellAt(const TextBlock* block, RunWalker* walker, std::int64_t index,
                                   bool linksFree) {
    if (linksFree && block && walker && walker->style && walker->style->charUnitsMinusOne <= 0 &&
        index >= 0 && index < block->Length() && InsideStyleRun(walker, block->begin + index))
        return {index, index + 1};
    return CharacterCellAcrossRuns(block, walker, index, linksFree);
}

// Whether the document has no link sources or targets (only the lists' end markers).
bool LinksFree(const Document* doc);

// The walker's paragraph, or the engine's default paragraph.
const ParagraphRecord* ParagraphOf(const Document* doc, const RunWalker* walker);
// The walker's style, or the engine's default style.
const StyleRecord* StyleOf(const Document* doc, const RunWalker* walker);

// The built record at index (valid until the next record is added).
LineRecord* BuiltRecord(LayoutState* state, std::int64_t index);

// The rectangle of a line's segments: the first one's top, the others' widest reach and lowest
// bottom.
Rect LineGroupRect(const LineRecord* segments, std::int64_t count);

// The bottom of the line: its segments share it.
void SetLineBottom(LineRecord* segments, std::int64_t count, std::int64_t bottom);
// Moves every segment of a line by (dh, dv) and gives it the container.
void MoveLine(LineRecord* segments, std::int64_t count, std::int64_t dh, std::int64_t dv,
              std::int64_t container);

// A paragraph's first line gives up the space before it that adjustLineProc added (never more
// than the line's height above its metrics).
void DropSpaceBefore(LayoutState* state, LineRecord* segments, std::int64_t count, Rect* lineRect);

// Whether the line may be placed at all: rectangles narrower than this are passed over.
std::int64_t MinimumLineWidth(const Document* doc);

}  // namespace detail
}  // namespace TextEngine
