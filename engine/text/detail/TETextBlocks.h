#pragma once
// The block list of a document: making, finding and loading text blocks, keeping them between
// bounds as text is inserted and deleted (splitting long blocks at a good point, joining and
// dropping emptied ones), marking the lines an edit touched for layout, and moving every stored
// offset of the document after an insertion or deletion.
//
// Operations that take `Document*` work on a document the caller has locked (the insertion,
// deletion and layout code); those that take the document reference lock it for the call.
// Offsets are UTF-16 units from the start of the text unless a parameter says "in block".

#include "engine/format/detail/TERunList.h"
#include "engine/memory/TEMemory.h"
#include "engine/text/TETextBlock.h"
#include "engine/text/detail/TETextBlockLock.h"

#include <cstdint>

namespace TextEngine {

struct Document;

// ---- Making and finding blocks ---------------------------------------------------------------

// Whether InitTextBlock makes an empty text reference when none is given.
enum class BlockText : bool { kMake = false, kNone = true };

// Clears block and makes it start (and end) at offset with encoding class 1. A given text
// reference (16-bit units) becomes its text and the end moves by its count; without one, a new
// empty text is made unless noText says kNone. The line list gets one line (0x8400 at offset 0)
// and the end record. Layout flags 0x4001. New memory carries the document's tag.
void InitTextBlock(Document* doc, std::int64_t offset, MemoryRef text, TextBlock* block,
                   BlockText noText = BlockText::kMake);

enum class BlockLayout : bool { kAsIs = false, kLayOut = true };
enum class BlockLoad : bool { kAsIs = false, kLoad = true };

// The block holding offset: the first whose end is greater than offset, else the last. With
// kLoad its loadBlockProc runs; with kLayOut it is laid out when its flags ask for it. The answer
// keeps the block list locked while it is held (it points into the list) and knows the block's
// index; a failure raised while loading or laying out leaves the list unlocked. A hint of 0 or
// more is the index to look at first (BlockIndexNear).
TextBlockLock FindTextBlock(Document* doc, std::int64_t offset, BlockLayout layout, BlockLoad load,
                            std::int64_t hint = -1);

// The index of the block holding offset among count blocks (a locked block list): the first whose
// end is greater than offset, else the last; found by halving, since the blocks tile the text in
// order. 0 when count is 0.
std::int64_t BlockIndexFor(const TextBlock* blocks, std::int64_t count, std::int64_t offset);

// The same answer, tried first at the block at hint and the one after it: a walk through the text
// in order finds its blocks there without halving. Any hint is allowed; a wrong one only costs the
// search.
std::int64_t BlockIndexNear(const TextBlock* blocks, std::int64_t count, std::int64_t offset,
                            std::int64_t hint);

// Number of text blocks.
std::int64_t CountTextBlocks(MemoryRef document);

enum class BlockPrepare : bool { kAsIs = false, kLoadAndLayOut = true };

// Copies out the block holding offset (clamped to the text) and answers its index; with
// kLoadAndLayOut the block is loaded (and laid out) first. out may be null.
std::int64_t GetTextBlock(MemoryRef document, std::int64_t offset, TextBlock* out, BlockPrepare prepare);

// The character at offset in its block's loaded text, which stays locked for the caller (unlock
// *outText); outRemaining (may be null) gets the units from it to the block's end. Null (and
// nothing locked) when offset is negative or at or past the end of the text. The reference form
// clamps offset to the text first and locks the document for the call. With a hint (may be null)
// the block is looked for at *hint first, and *hint gets the index of the block found.
char16_t* TextPointerAt(Document* doc, std::int64_t offset, MemoryRef* outText, std::int64_t* outRemaining,
                        std::int64_t* hint = nullptr);
char16_t* TextPointerAt(MemoryRef document, std::int64_t offset, MemoryRef* outText,
                        std::int64_t* outRemaining);

// The application's value for the source file the text is read from on demand (null for
// ordinary documents).
void* GetTextSource(Document* doc);

// The encoding class of a character-type code: 3 when its bits 8..27 are 0x01000, 2 when they
// are 0x00001, else 1 (Unicode).
std::uint64_t EncodingClass(std::int64_t charTypeCode);

// ---- Loading blocks and the default block procedures ---------------------------------------

// Default loadBlockProc: makes sure a block has its text. A block without text gets (end -
// begin) units: read from the document's source file at the block's file position when the
// document has one (UTF-16 with its byte-order mark, or 8-bit bytes converted through each
// style run's bytes-to-characters procedure), else cleared. A failed read leaves them cleared.
// Out of memory raises -108.
void LoadBlockText(Document* doc, TextBlock* block);

// Default splitBlockProc: where to split a loaded block (offset in block, 0 for nowhere),
// preferably after a paragraph break within [3n/8, 3n/4), then within [n/4, 3n/4), then after
// the paragraph break nearest the middle elsewhere; a block without one is cut with m the lesser
// of n and the largest block: after a break opportunity within [3m/8, 3m/4), else at m/2 (moved
// past characters that continue a cluster). Character classes come from each run's
// character-information procedure.
std::int64_t FindSplitPoint(Document* doc, TextBlock* block);

// Splits loaded block index at offset at (units in the block, inside its held text): the
// characters from there on go to a new block inserted after it, and the lines of the first part
// from there on are to be built again. Every allocation happens before the list is changed. Out
// of memory raises -108.
void SplitTextBlockAt(Document* doc, std::int64_t index, std::int64_t at);

// ---- Balancing and layout marks ------------------------------------------------------------

// Joins blocks marked 0x0010 to the next block, splits blocks longer than the engine's largest
// block size (EngineGlobals::largestBlock) through splitBlockProc and drops empty blocks (the
// only block of an empty text stays, at 0). Answers whether the list changed; every block after
// a change is marked 0x0002. The count of units inserted since the last balancing restarts at 0.
// Out of memory raises -108.
bool BalanceTextBlocks(Document* doc);

// Sets the recompute bit of every selection point in use (two per range, or the caret's point).
void MarkSelectionForRecompute(Document* doc);

// Marks the lines of block touched by an edit of delta units at offset (delta < 0: the units
// before offset were deleted) for layout, gives the block 0x4001, and answers the offset from
// which layout must restart. A block whose lines are not valid (or fixed) answers its begin.
std::int64_t InvalidateEditedLines(Document* doc, TextBlock* block, std::int64_t offset, std::int64_t delta);

// Marks for layout every line of block that holds a unit of [from, to) (offsets in block), the
// line holding from included. A block whose lines are not valid (or fixed) is left alone.
void InvalidateLinesOver(TextBlock* block, std::int64_t from, std::int64_t to);

// ---- Following an edit ---------------------------------------------------------------------

// How runs at the edit offset move: kAtOrAfter moves a run that starts exactly there too (an
// insertion takes the format of the run before it), kAfter leaves it.
enum class RunShift : bool { kAfter = false, kAtOrAfter = true };

// After count units were inserted (count > 0) or removed (count < 0) at offset in block (index
// blockIndex of the locked block list): moves the block's end and every later block, the
// document's position-cache entries of those blocks, the style and paragraph runs (each by its
// rule), the anchored exclusions, the selection points, the link lists, resets the caret cache
// and tells offsetChangedProc. hookArgument is the caller's value for that procedure.
void ShiftTextOffsets(Document* doc, TextBlock* block, std::int64_t blockIndex, std::int64_t offset,
                      std::int64_t count, RunShift styleRule, RunShift paragraphRule,
                      std::int64_t hookArgument);

// Moves the offsets of the document's run list of that kind (ended by its sentinel) by count at
// offset; never below 0. The runs of the edit's chunk move, and the bases of the chunks after it.
void ShiftRunOffsets(Document* doc, RunKind kind, std::int64_t offset, std::int64_t count, RunShift rule);

// Moves a range list (OffsetRange records): on deletion every begin and end after offset, on
// insertion only ends at or after offset (an insertion before or inside a range widens it).
// Offsets that fell inside a deleted stretch end at its start.
void ShiftRangeList(MemoryRef ranges, std::int64_t offset, std::int64_t count);

// Moves the line records of the edited block after count units were inserted or removed at
// offsetInBlock, clearing the laid-out mark of the lines whose start the edit touched. Skipped
// for an empty block and for lines that are not valid or are fixed.
void ShiftLineOffsets(Document* doc, TextBlock* block, std::int64_t offsetInBlock, std::int64_t count);

// Sets the document's endsWithBreak flag when the text ends with a paragraph break (class 0x100
// of its last unit, from the character-information procedure of its style) and clears it
// otherwise (an empty text); answers the flag.
bool CheckTrailingBreak(Document* doc);

}  // namespace TextEngine
