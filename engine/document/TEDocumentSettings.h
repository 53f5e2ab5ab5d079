#pragma once
// Reading and changing a document's settings: attributes, page settings, port, hooks, areas,
// scaling, default formats, owner and user pointers. Each operation takes the document reference
// and locks it for the call. A draw mode of 0 means no relayout; 1 stands for mode 5.

#include "engine/core/TEGeometry.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEHooks.h"
#include "engine/draw/TEPortRecord.h"
#include "engine/format/TERecords.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>

namespace TextEngine {

struct EngineGlobals;

enum class TextInvalidation : bool { kKeep = false, kInvalidate = true };
enum class HeightRecompute : bool { kNo = false, kYes = true };

// Area bits, also the port's change bits of each area.
enum AreaBit : std::uint16_t {
    kAreaPage = 0x1,
    kAreaVisible = 0x2,
    kAreaExclusion = 0x4,
};

// Attributes. SetAttributes adds bits 0 and 1 to 0x40000000, clears the visual origin for 0x10,
// invalidates the text for a change of 0x01 or 0x40 (and, for 0x40, drops the document's block
// caches and moves the selection out of hidden text). Answers whether the stored flags changed.
std::int64_t GetAttributes(MemoryRef doc);
bool SetAttributes(MemoryRef doc, std::int64_t flags);
std::int64_t GetAttributes2(MemoryRef doc);
bool SetAttributes2(MemoryRef doc, std::int64_t flags);

// The external-drawing flag (attributes2 bit 31): set around drawing into another context.
void SetExternalDrawing(MemoryRef doc);
void ClearExternalDrawing(MemoryRef doc);
bool IsExternalDrawing(MemoryRef doc);

std::int64_t GetTextLength(MemoryRef doc);
std::int64_t GetChangeCount(MemoryRef doc);
void SetChangeCount(MemoryRef doc, std::int64_t count);
// The mark of the document's present state (ChangeCount): it moves with every change of the
// text, its formats or its settings, undo included, and never comes back.
std::uint64_t GetChangeMark(MemoryRef doc);
// How many times the change count or its mark was written since the document was made: every
// change of the document writes it at least once.
std::uint64_t GetChangeWrites(MemoryRef doc);

// Page settings. SetDocInfo adds 0x40 to the flags unless bit 2 is set; invalidation marks the
// page settings changed when the page values differ.
void GetDocInfo(MemoryRef doc, DocInfo* out);
void SetDocInfo(MemoryRef doc, const DocInfo* info, TextInvalidation invalidation, std::int64_t drawMode);

// The port record. SetPort disposes the old port unless borrowed and takes a copy of the given one.
void GetPort(MemoryRef doc, PortRecord* out);
void SetPort(MemoryRef doc, const PortRecord* port);
void UpdatePort(MemoryRef doc);
void* GetPortContext(MemoryRef doc);
void SetPortContext(MemoryRef doc, void* context);
Point GetPortOrigin(MemoryRef doc);  // {originV, originH}
void SetPortOrigin(MemoryRef doc, Point origin);

// The hook slots, copied out or in whole.
void GetHooks(MemoryRef doc, HookTable* out);
void SetHooks(MemoryRef doc, const HookTable* hooks, TextInvalidation invalidation);
// How many tables SetHooks has written into the document: installing hooks once per text is
// a promise the callers can check.
std::int64_t GetHookWriteCount(MemoryRef doc);

// Areas. SetAreas copies each given shape (null: unchanged) into the document's own.
void SetAreas(MemoryRef doc, MemoryRef visibleArea, MemoryRef pageArea, MemoryRef exclusionArea);
void GetAreas(MemoryRef doc, MemoryRef visibleOut, MemoryRef pageOut, MemoryRef exclusionOut);
MemoryRef GetVisibleArea(MemoryRef doc);
MemoryRef GetPageArea(MemoryRef doc);
MemoryRef GetExclusionArea(MemoryRef doc);
// Adds topLeft to the top and left, bottomRight to the bottom and right of every visible rectangle.
void OffsetVisibleArea(MemoryRef doc, Point topLeftDelta, Point bottomRightDelta);
// Moves the areas named by the AreaBit mask by (dh, dv).
void OffsetAreas(MemoryRef doc, std::int64_t dh, std::int64_t dv, std::uint16_t areas);

// Scaling: a factor whose numerator equals its denominator is stored as 0 (one to one).
void GetScaling(MemoryRef doc, ScalingRecord* out);
void SetScaling(MemoryRef doc, const ScalingRecord* scaling, std::int64_t drawMode);

// Bottom minus top of the document extent, after laying out the last block when asked.
std::int64_t GetDocumentHeight(MemoryRef doc, HeightRecompute recompute);

// The bottom of the text's last line in document units, as the layout last told it; lays nothing
// out.
std::int64_t GetTextBottom(MemoryRef doc);

// Default formats: the insertion style, paragraph record 0 and font record 0 (use counts kept).
void SetDefaultStyle(MemoryRef doc, const StyleRecord* style, std::int64_t drawMode);
void GetDefaultStyle(MemoryRef doc, StyleRecord* out);
void SetDefaultParagraph(MemoryRef doc, const ParagraphRecord* paragraph, std::int64_t drawMode);
void SetDefaultFont(MemoryRef doc, const FontRecord* font, std::int64_t drawMode);

void SetRefCon(MemoryRef doc, std::int64_t refCon);
std::int64_t GetRefCon(MemoryRef doc);

// With a pointer given and one already stored: answers whether they are equal and changes
// nothing. Otherwise stores the pointer (null clears) and answers true.
bool ClaimOwner(MemoryRef doc, void* owner);
void* GetOwner(MemoryRef doc);

// User pointers, addressed from index -16 up. SetUserPointer answers false (and stores nothing)
// for an index below -16 or beyond kMaxUserPointerIndex; reading outside the table gives null.
// FirstFreeUserPointer searches from index 0 and answers a position counted from the table's
// first entry (index + 16).
inline constexpr std::int64_t kMaxUserPointerIndex = 0xFFFF;
inline constexpr std::int64_t kUserPointerInitialCount = 16;
inline constexpr std::int16_t kUserPointerGrowBy = 4;
bool SetUserPointer(MemoryRef doc, void* pointer, std::int64_t index);
void* GetUserPointer(MemoryRef doc, std::int64_t index);
std::int64_t FirstFreeUserPointer(MemoryRef doc);

// The eight subordinate documents disposed with this one; indexes outside 0..7 store nothing
// (false) and read null.
bool SetSubordinateDocument(MemoryRef doc, std::int64_t index, MemoryRef subordinate);
MemoryRef GetSubordinateDocument(MemoryRef doc, std::int64_t index);

EngineGlobals* GetDocumentGlobals(MemoryRef doc);

// Draws the whole text again within region (null: the visible area), everything once: the lines
// up to the region's end are laid out first, then the page decorations of the pages that meet it
// are drawn, then the lines that meet it over them, each on its band of the page colour. The
// caret's shown state is left as it was.
void RedrawPages(MemoryRef doc, MemoryRef region);

}  // namespace TextEngine
