#pragma once
// Hypertext links over a document's text: link sources (clickable stretches such as web
// addresses) and link targets (marked stretches a source can name). Each link covers [start, end),
// carries a name, a procedure told when it is clicked or its text deleted, and the named styles
// its text shows in display states 0, 1 and 2. Each list is ordered by offset and ends with an
// end marker at the text length + 2 (LinkRecord, TEDocumentLists.h).
//
// Names are zero-terminated UTF-16. A range argument is a pointer to {start, end} or null for the
// selection. Every operation taking a document reference locks it for the call.

#include "engine/core/TEGeometry.h"
#include "engine/document/TEDocumentLists.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>

namespace TextEngine {

struct Document;

// Which list an operation works on.
enum class LinkList : int { kSources = 0, kTargets = 1 };

// Whether an operation redraws the text it changed (in mode 5).
enum class LinkRedraw : bool { kNo = false, kYes = true };

// Verbs told to link procedures.
enum LinkVerb : std::int64_t {
    kLinkClicked = 0,          // a click with the caret inside the link
    kLinkClickedModified = 1,  // the same with the click's second modifier bit set
    kLinkClickEnded = 2,
    kLinkDeleted = 3,  // the link's text was deleted and the link removed
};

// Display states of a link (the index of its state style).
inline constexpr std::int64_t kLinkStateCount = 3;

// How FindLinkByName compares names.
enum class LinkNameMatch : int { kWhole = 0, kPrefix = 1 };
enum class LinkNameCase : int { kExact = 0, kIgnoreAsciiCase = 1 };
// Whether FindLinkByName scrolls the link it found into view.
enum class LinkShow : bool { kNo = false, kYes = true };

// ---- Adding, changing and removing ---------------------------------------------------------

// Adds a source over the range called name. With text, the text is inserted at the range's
// start and the link covers it. Styles given as 0 are made as new named styles (underlined: state
// 0 blue, state 1 red, state 2 grey); procedure null takes the default (clicking shows the link
// in state 1, every other source in state 0).
void AddLinkSource(MemoryRef document, const OffsetRange* range, const char16_t* name, const char16_t* text,
                   LinkProc proc, std::int16_t style0, std::int16_t style1, std::int16_t style2,
                   LinkRedraw redraw);
// Adds a target; a style0 of 0 is made as a named style with a yellow background.
void AddLinkTarget(MemoryRef document, const OffsetRange* range, const char16_t* name, LinkProc proc,
                   std::int16_t style0, LinkRedraw redraw);
// Puts record into the list over the range (or the selection) with the name (stored inline below
// 64 units, else in a nameRef) and, with text, the text inserted at its start.
void InsertLinkRecord(MemoryRef document, LinkList list, const OffsetRange* range, LinkRecord record,
                      const char16_t* name, const char16_t* text, LinkRedraw redraw);
// The link holding offset takes what is given: its old text is replaced by text, its range by
// range, its name, procedure and nonzero styles replaced. Nothing when no link holds offset.
void ChangeLinkSource(MemoryRef document, std::int64_t offset, const OffsetRange* range, const char16_t* name,
                      const char16_t* text, LinkProc proc, std::int16_t style0, std::int16_t style1,
                      std::int16_t style2, LinkRedraw redraw);
void ChangeLinkTarget(MemoryRef document, std::int64_t offset, const OffsetRange* range, const char16_t* name,
                      LinkProc proc, std::int16_t style0, LinkRedraw redraw);
// Takes the link holding offset out (its procedure is not told). Answers whether there was one.
bool RemoveLink(MemoryRef document, LinkList list, std::int64_t offset, LinkRedraw redraw);
bool RemoveLinkSource(MemoryRef document, std::int64_t offset, LinkRedraw redraw);
bool RemoveLinkTarget(MemoryRef document, std::int64_t offset, LinkRedraw redraw);
// Every link of both lists gets the procedure (null: the default of its list).
void SetLinkProcs(MemoryRef document, LinkProc sourceProc, LinkProc targetProc);

// ---- Display states ------------------------------------------------------------------------

// The link holding offset (offset < 0: every link of the list) shows the style of state (0 to
// 2); with redraw the lines from the first changed link's line to the last changed end are
// redrawn once.
void SetLinkState(MemoryRef document, LinkList list, std::int64_t offset, std::int64_t state,
                  LinkRedraw redraw);
void SetLinkSourceState(MemoryRef document, std::int64_t offset, std::int64_t state, LinkRedraw redraw);
void SetLinkTargetState(MemoryRef document, std::int64_t offset, std::int64_t state, LinkRedraw redraw);

// ---- Lookups -------------------------------------------------------------------------------

// The first link whose end lies after offset, when it starts before the end of the text and
// either next is kYes or it holds offset; copied into out (may be null).
enum class LinkSearch : bool { kHolding = false, kNext = true };
bool GetLink(MemoryRef document, LinkList list, std::int64_t offset, LinkSearch search, LinkRecord* out);
bool GetLinkSource(MemoryRef document, std::int64_t offset, LinkSearch search, LinkRecord* out);
bool GetLinkTarget(MemoryRef document, std::int64_t offset, LinkSearch search, LinkRecord* out);
// Whether a link holds offset (-1: the insertion offset; clamped to the text).
bool IsInLinkSource(MemoryRef document, std::int64_t offset);
bool IsInLinkTarget(MemoryRef document, std::int64_t offset);
// The start of the link holding the text offset at point (document coordinates), -1 for none.
std::int64_t LinkAtPoint(MemoryRef document, LinkList list, const Point& point);
std::int64_t LinkSourceAtPoint(MemoryRef document, const Point& point);
std::int64_t LinkTargetAtPoint(MemoryRef document, const Point& point);
// Copies the name of the link holding offset: at most capacity - 1 units and a terminating 0.
bool GetLinkName(MemoryRef document, LinkList list, std::int64_t offset, char16_t* buffer,
                 std::int64_t capacity);
bool GetLinkSourceName(MemoryRef document, std::int64_t offset, char16_t* buffer, std::int64_t capacity);
bool GetLinkTargetName(MemoryRef document, std::int64_t offset, char16_t* buffer, std::int64_t capacity);
// The start of the first link from offset on whose name matches (outEnd, may be null, gets its
// end); -1 when none. Ignoring case folds only 'a' to 'z'. With show, the view is scrolled until
// the link's first character lies inside the visible area inset by 8 horizontally and 16
// vertically, its top-left corner put at the inset area's top-left corner on each axis that
// needed it.
std::int64_t FindLinkByName(MemoryRef document, LinkList list, std::int64_t offset, std::int64_t* outEnd,
                            const char16_t* name, LinkNameMatch match, LinkNameCase nameCase,
                            LinkShow show = LinkShow::kNo);
std::int64_t FindLinkSourceByName(MemoryRef document, std::int64_t offset, std::int64_t* outEnd,
                                  const char16_t* name, LinkNameMatch match, LinkNameCase nameCase,
                                  LinkShow show = LinkShow::kNo);
std::int64_t FindLinkTargetByName(MemoryRef document, std::int64_t offset, std::int64_t* outEnd,
                                  const char16_t* name, LinkNameMatch match, LinkNameCase nameCase,
                                  LinkShow show = LinkShow::kNo);
// The offset of the start of the line holding offset (the first segment of its line).
std::int64_t LineStartOffset(MemoryRef document, std::int64_t offset);

// ---- Keeping links in step with the text ---------------------------------------------------

// After delta units were inserted (delta > 0) or removed (delta < 0) at offset, on a locked
// document whose text length has changed: links after the edit move; on removal a link whose text
// lay wholly in the removed units is taken out (its procedure told kLinkDeleted), and starts and
// ends inside the removed units go to their start. The end marker is moved, never removed.
void AdjustLinks(Document* doc, LinkList list, std::int64_t offset, std::int64_t delta);

// Tells the procedure of the link holding offset the verb, with a copy of its record, its start
// and its name (the mouse layer's call for a click inside a link). Answers whether a link holds
// offset; outStart (may be null) gets the link's start.
bool TellLink(MemoryRef document, LinkList list, std::int64_t offset, std::int64_t verb,
              std::int64_t* outStart = nullptr);

// The default procedures of the two lists.
void DefaultLinkSourceProc(Document* doc, LinkRecord* link, std::int64_t verb, std::int64_t linkStart,
                           const char16_t* name);
void DefaultLinkTargetProc(Document* doc, LinkRecord* link, std::int64_t verb, std::int64_t linkStart,
                           const char16_t* name);

}  // namespace TextEngine
