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

#include <cstdint>

namespace TextEngine {

struct Document;
struct ParagraphRecord;
struct StyleRecord;

namespace detail {

// Whether offset lies inside the run that starts at run and ends where next starts.
inline bool InsideRun(const FormatRun* run, const FormatRun* next, std::int64_t offset) {
    return run && next && next != run && run->offset <= offset && offset < next->offset;
}

// Moves the walker to offset; inside the runs it stands in, and with no link anywhere in the
// document (linksFree), only its offset changes (the records in force are the same). The line
// computation moves the walker for nearly every character it asks about, mostly within its runs,
// hence inline.
inline void MoveWalkerWithin(RunWalker* walker, std::int64_t offset, bool linksFree) {
    if (linksFree && offset >= 0 && InsideRun(walker->styleRun, walker->nextStyleRun, offset) &&
        (!walker->withParagraphs || InsideRun(walker->paragraphRun, walker->nextParagraphRun, offset))) {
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
// Class bits under one mask that the text alone decides: those of the characters of style, when
// its character-information procedure needs only the text (see CharInfoNeedsOnlyText), with
// the answers for the units below 128 looked up.
struct TextClasses {
    const StyleRecord* style = nullptr;  // null: every character asks its style's procedure
    const std::uint32_t* ascii = nullptr;
};

// The text classes of the walker's style under mask (none when its procedure needs more).
inline TextClasses TextClassesOf(Document* doc, const RunWalker* walker, std::uint32_t mask) {
    if (!CharInfoNeedsOnlyText(doc, walker)) return {};
    return {walker->style, AsciiCharInfoWithinRun(doc, mask)};
}

// BlockClassAt under text's mask, without asking the style's procedure where text's style is in
// force at index and the character is not the last of its style run: the same bits, worked out
// from the text. The walker moves there either way.
inline std::uint32_t TextBlockClassAt(Document* doc, TextBlock* block, RunWalker* walker,
                                      const char16_t* chars, std::int64_t index, std::uint32_t mask,
                                      bool linksFree, const TextClasses& text) {
    if (text.style && block && chars && index >= 0 && index < block->Length()) {
        const std::int64_t offset = block->begin + index;
        MoveWalkerWithin(walker, offset, linksFree);
        if (walker->style == text.style && walker->nextStyleRun &&
            offset + 1 < walker->nextStyleRun->offset) {
            const char16_t ch = chars[index];
            return ch < kAsciiClassCount ? text.ascii[ch]
                                         : CharInfoWithinRun(doc, chars, block->Length(), index, mask);
        }
    }
    return BlockClassAt(doc, block, walker, chars, index, mask, linksFree);
}

// BlockClassAt for the block the state lays out; text (of the same mask) may spare asking.
inline std::uint32_t LayoutClassAt(Document* doc, LayoutState* state, std::int64_t index, std::uint32_t mask,
                                   const TextClasses& text = {}) {
    if (index < 0 || index >= state->length) return 0;
    return TextBlockClassAt(doc, state->block, &state->walker, state->chars, index, mask, state->linksFree,
                            text);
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
