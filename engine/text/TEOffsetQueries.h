#pragma once
// Questions about a document's text by offset and by point (the offset under a point, a
// character's class, the units of one character, the next character of a class), the caret
// commands of the keyboard, setting the selection to a list of ranges, invalidating the whole
// text, and two small stream and keyword utilities. Operations take the document reference and
// lock it for the call unless a parameter says `Document*`. Offsets are clamped by ClampOffset.

#include "engine/core/TEGeometry.h"
#include "engine/memory/TEMemory.h"
#include "engine/shape/TEShape.h"
#include "engine/stream/TEStreamProcs.h"

#include <cstdint>

namespace TextEngine {

struct Document;
struct LayoutState;
struct StyleRecord;

// -1: the insertion offset; other negative offsets: 0; past the text: its length.
std::int64_t ClampOffset(MemoryRef document, std::int64_t offset);
std::int64_t ClampOffset(const Document* doc, std::int64_t offset);

// ---- Offsets at points ---------------------------------------------------------------------

// The offset under the point (plus offsetPoint, may be null): unscaled, moved by the visual
// origin and hit-tested through pointToCharProc.
std::int64_t OffsetAtPoint(MemoryRef document, const Point* point, const Point* offsetPoint);

// The offset under a window point hit-tested with hitFlags when it lies in a page; otherwise 0
// above the document extent and the text length below it. outStyle and outRun (may be null) get
// the style of the run at the result and the run's range.
std::int64_t OffsetAndStyleAtPoint(MemoryRef document, const Point* window, std::int64_t hitFlags,
                                   StyleRecord* outStyle, OffsetRange* outRun);

// ---- Character queries ---------------------------------------------------------------------

// The class bits under mask of the character at offset (0 at or past the end of the text).
std::uint32_t CharClassAt(MemoryRef document, std::int64_t offset, std::uint32_t mask);

// The units of the character (cluster) holding offset: answers their number (0 at or past the
// end of the text) and copies up to room of them to outUnits (may be null).
std::int64_t GetClusterAt(MemoryRef document, std::int64_t offset, char16_t* outUnits, std::int64_t room);

// From *offset (clamped) on, the first character whose class meets mask: *offset becomes its
// offset (the text length when there is none) and outUnit (may be null) gets it; answers the
// class found or 0.
std::uint32_t FindCharOfClass(MemoryRef document, std::uint32_t mask, std::int64_t* offset,
                              char16_t* outUnit);

// Lays out from the block holding offset, or from the nearest block before it that needs layout;
// without partial an estimated layout lays that block out even when nothing marks it.
void RelayoutFromOffset(MemoryRef document, std::int64_t offset, bool partial);

// ---- Caret commands ------------------------------------------------------------------------

enum CaretCommand : std::int64_t {
    kCaretStartOfText = 0,
    kCaretEndOfText = 1,
    kCaretStartOfLine = 2,
    kCaretEndOfLine = 3,
    kCaretNextWord = 4,
    kCaretPreviousWord = 5,
    kCaretCommandMask = 0x0FFF,
    kCaretExtend = 0x8000,  // extend the selection instead of moving the caret
};

// Carries out a caret command; with drawFlag the caret and selection are hidden and shown
// around it. Answers 0.
std::int64_t MoveCaret(MemoryRef document, std::int64_t command, bool drawFlag);

// ---- Selection lists -----------------------------------------------------------------------

// The selected ranges (whole paragraphs with paragraphFlag), owned by the caller; null when
// nothing is selected.
MemoryRef GetRangeList(MemoryRef document, bool paragraphFlag);

// The selection becomes the ranges (OffsetRange records) moved by base, each end clamped and
// marked to be located again. Nothing without a list.
void SetSelectionRanges(MemoryRef document, MemoryRef ranges, std::int64_t base, bool drawFlag);

// The highlight of a range (may be null) or of a list of ranges (OffsetRange records, may be
// null), else of the selection, into out, moved by minus the visual origin; answers whether it
// is not empty.
bool GetHighlightRegion(MemoryRef document, const OffsetRange* range, MemoryRef ranges, Shape out);

// With either flag: the change counter rises, the whole text is marked for layout, the page
// settings are marked changed, and with pageBounds the extent takes the page area's bounds.
void InvalidateAll(MemoryRef document, bool pageBounds, bool reset);

// ---- Utilities -----------------------------------------------------------------------------

// Status of a stream that is not RTF.
inline constexpr Status kNotRtfStream = 769;

// 0 when the stream starts with the RTF signature "{\rtf", else (and when it cannot be read)
// 769. Without proc the engine's file read procedure is used.
Status IsRtfStream(StreamProc proc, void* reference);

// Matches a keyword pattern against text (both ended by a 0 unit): 0 when they differ, else the
// index in the pattern just past its next '['.
std::int64_t MatchKeyword(const char16_t* text, const char16_t* pattern);

// ---- Empty defaults ------------------------------------------------------------------------

void NoOpLineHook(Document* doc, LayoutState* state, std::int64_t verb, std::int64_t value);
bool NoOpPageMargins(Document* doc, std::int64_t page, Rect* insets, std::int64_t flag);
void* AcquireAuxiliary(Document* doc);
void ReleaseAuxiliary(Document* doc, void* auxiliary);
std::int64_t InsertFilterStub(Document* doc, const char16_t* units, std::int64_t count);
void ParagraphRunRemovedStub(Document* doc, std::int64_t runIndex);

}  // namespace TextEngine
