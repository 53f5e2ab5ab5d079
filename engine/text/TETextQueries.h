#pragma once
// Questions about the text round an offset: the word, the class-0x40 unit, the paragraph and the
// line that hold it, the list of selected ranges (and new range lists), the text's units, and the
// character tests of the text objects' range procedures. Offsets are UTF-16 offsets; -1 is the insertion
// offset; others are clamped to the text.

#include "engine/core/TEGeometry.h"
#include "engine/memory/TEMemory.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace TextEngine {

struct Document;
struct RunWalker;

// When start and end meet at a separator: kBackward takes the character before, kForward the one
// after.
enum class SearchSide : bool { kForward = false, kBackward = true };
enum class TrailingSpaces : bool { kExclude = false, kInclude = true };
enum class WholeParagraphs : bool { kNo = false, kYes = true };
enum class TrimSpaces : bool { kNo = false, kYes = true };

// The word round the offset, between characters of the word-separator class; with kInclude the
// spaces after the word belong to it.
void FindWord(MemoryRef doc, std::int64_t position, std::int64_t* outStart, std::int64_t* outEnd,
              SearchSide side, TrailingSpaces spaces);

// The range round the offset between characters of class 0x40.
void FindClassRange(MemoryRef doc, std::int64_t position, std::int64_t* outStart, std::int64_t* outEnd,
                    SearchSide side);

// The paragraph round the offset (paragraphRangeProc); answers the procedure's answer.
std::int64_t GetParagraphRange(MemoryRef doc, std::int64_t offset, std::int64_t* outStart,
                               std::int64_t* outEnd);

// The line that holds the offset, from its block's line records (laid out first).
void GetLineRangeAt(MemoryRef doc, std::int64_t position, std::int64_t* outStart, std::int64_t* outEnd);

// A new reference of OffsetRange records, sorted and disjoint: the given range (may be null) or
// the selection, widened to whole paragraphs with kYes, trailing spaces trimmed with kYes. Null
// when there is nothing to list. The caller disposes it.
MemoryRef GetSelectionRanges(MemoryRef doc, const OffsetRange* range, WholeParagraphs paragraphs,
                             TrimSpaces trim);

// A new range list (OffsetRange records, in the given order) carrying the document's memory tag,
// as the range operations take them. The caller disposes it.
MemoryRef NewRangeList(MemoryRef doc, const std::vector<OffsetRange>& ranges);

// Copies the units of [start, start + count) into out (room for count units), block by block,
// and answers how many were copied: fewer when the range runs past the end of the text, none
// when start lies outside it.
std::int64_t CopyTextUnits(MemoryRef doc, std::int64_t start, std::int64_t count, char16_t* out);

// Hands visit the units CopyTextUnits would copy where they lie, one view per text block the range
// crosses, in one call; no call when there are none. The blocks stay locked for the call only: the
// views must not outlive it.
using TextUnitsVisit = void (*)(void* context, std::span<const std::u16string_view> parts);
void VisitTextUnits(MemoryRef doc, std::int64_t start, std::int64_t count, TextUnitsVisit visit,
                    void* context);
template <typename Visit>
void VisitTextUnits(MemoryRef doc, std::int64_t start, std::int64_t count, Visit&& visit) {
    VisitTextUnits(
        doc, start, count,
        [](void* context, std::span<const std::u16string_view> parts) {
            (*static_cast<std::remove_reference_t<Visit>*>(context))(parts);
        },
        &visit);
}

// Moves offset (relative to chars, of length units, starting at document offset blockStart)
// forward over ignorable characters (kCharIgnorable). The walker moves with it.
std::int64_t SkipIgnorable(Document* doc, RunWalker* walker, const char16_t* chars, std::int64_t blockStart,
                           std::int64_t length, std::int64_t offset);

// Character tests on one UTF-16 unit.
bool IsSpaceUnit(char16_t unit);
bool IsGraphicUnit(char16_t unit);  // also the dashes and the four typographic quotation marks
bool IsPunctuationUnit(char16_t unit);

}  // namespace TextEngine
