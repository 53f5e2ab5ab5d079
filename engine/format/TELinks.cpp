/*
 * Adds, changes, removes and restyles links, which are kept as records in two lists of the
 * document, one for sources and one for targets. New and changed links both end in
 * InsertLinkRecord, which settles the range, stores the name, inserts any given text and places
 * the record; a change takes the old record out first. Showing a state copies one of the record's
 * stateStyles into currentStyle. TellLink calls a link's procedure, and the default source
 * procedure in turn comes back to SetLinkState. List and document memory is locked while pointers
 * into it are in use.
 */
#include "engine/format/TELinks.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/draw/TEDraw.h"
#include "engine/draw/TEDrawRecords.h"
#include "engine/edit/TEDeleteText.h"
#include "engine/edit/TEInsertText.h"
#include "engine/format/TENamedStyles.h"
#include "engine/format/TEStyleValues.h"
#include "engine/format/detail/TELinkLists.h"
#include "engine/format/detail/TERuns.h"
#include "engine/select/TESelection.h"

#include <algorithm>
#include <string>

namespace TextEngine {
namespace {

using detail::FreeLinkName;
using detail::LinkHolding;
using detail::LinkListOf;
using detail::LinkName;

// The style bit every link style made by default has on: underline.
constexpr std::uint32_t kLinkStyleBits = 1u << 2;

// Indexed by display state, in the same order as LinkRecord::stateStyles.
constexpr Color kSourceColors[kLinkStateCount] = {
    {0, 0, 0xE000, 0}, {0xE000, 0, 0, 0}, {0x0080, 0x0080, 0x0080, 0}};
constexpr Color kTargetBackColor{0xFFFF, 0xFFFF, 0, 0};

// A zero style with the engine's default style procedures.
StyleRecord ZeroLinkStyle(MemoryRef document) {
    // The procedures come from the document's globals, so the document must not be null; the
    // public functions test that before they get here.
    StyleRecord style;
    FillStyle(&style, 0);
    MemoryLock lock(document);
    style.procs = lock.As<Document>()->globals->defaultStyle.procs;
    return style;
}

// The state indexes kSourceColors unchecked, so it must lie from 0 to kLinkStateCount - 1. The
// returned style number is what a record stores in stateStyles.
std::int16_t MakeSourceStyle(MemoryRef document, std::int64_t state) {
    StyleRecord style = ZeroLinkStyle(document);
    style.textColor = kSourceColors[state];
    MaskToStyleBits(kLinkStyleBits, style.styleValues);
    return AddNamedStyle(document, &style, nullptr);
}

// Targets differ from sources in being marked by a background colour; no underline bit is set
// here.
std::int16_t MakeTargetStyle(MemoryRef document) {
    StyleRecord style = ZeroLinkStyle(document);
    style.backColor = kTargetBackColor;
    return AddNamedStyle(document, &style, nullptr);
}

std::u16string NameOrEmpty(const char16_t* name) {
    return name ? std::u16string(name) : std::u16string();
}

// The given range held to the text, or the selection's.
OffsetRange RangeOrSelection(Document* doc, const OffsetRange* range) {
    OffsetRange at;
    if (range) {
        // Both ends are clamped before they are put in order. In a text of 100 units, {120, 40}
        // becomes {100, 40} and then {40, 100}.
        at = {std::clamp<std::int64_t>(range->start, 0, doc->textLength),
              std::clamp<std::int64_t>(range->end, 0, doc->textLength)};
        if (at.start > at.end) std::swap(at.start, at.end);
        return at;
    }
    GetSelectionBounds(doc, &at.start, &at.end);
    return at;
}

// Takes the link holding offset out of its list into out; false when no link holds offset.
bool TakeLink(Document* doc, LinkList list, std::int64_t offset, LinkRecord* out) {
    // The name's memory is not released here: out still refers to it, and the caller must read it
    // if needed and then call FreeLinkName.
    MemoryRef links = LinkListOf(doc, list);
    const std::int64_t index = LinkHolding(links, offset);
    if (index < 0) return false;
    GetRecord(links, index, out);
    DeleteRecords(links, index, 1);
    return true;
}

// Inserts text at offset without drawing; answers its length.
std::int64_t InsertLinkText(MemoryRef document, const std::u16string& text, std::int64_t offset) {
    if (text.empty()) return 0;
    constexpr std::int64_t kBulkInsertion = 2;
    InsertText(document, text.data(), static_cast<std::int64_t>(text.size()), offset, kBulkInsertion, 0, 0);
    return static_cast<std::int64_t>(text.size());
}

// What ChangeLink replaces; null and 0 members keep the link's own.
struct LinkChange {
    // Since 0 and null mean "keep", a change cannot set a style number to 0 or take a procedure
    // away. An empty name or text is not null and does replace the old one.
    const OffsetRange* range = nullptr;
    const char16_t* name = nullptr;
    const char16_t* text = nullptr;
    LinkProc proc = nullptr;
    std::int16_t styles[kLinkStateCount] = {};
};

// Works by taking the record out, editing the copy and inserting it again, so a changed range also
// gets a new place in the list. Nothing happens when no link holds offset.
void ChangeLink(MemoryRef document, LinkList list, std::int64_t offset, const LinkChange& change,
                LinkRedraw redraw) {
    LinkRecord link;
    {
        MemoryLock lock(document);
        if (!TakeLink(lock.As<Document>(), list, offset, &link)) return;
    }
    // From here on the record is in no list, so AdjustLinks cannot reach it while the old text is
    // deleted: its procedure hears no kLinkDeleted, and its name stays allocated until it is freed
    // below.
    OffsetRange range{link.start, link.end};
    if (change.text) {
        DeleteRanges(document, &range, 0);
        // The old text is gone, so the range shrinks to its start, where InsertLinkRecord puts the
        // new text.
        range.end = range.start;
    }
    if (change.range) range = *change.range;
    // The name must be copied before FreeLinkName releases the memory it is read from.
    // InsertLinkRecord then stores it anew.
    const std::u16string name = change.name ? std::u16string(change.name) : LinkName(link);
    FreeLinkName(&link);
    if (change.proc) link.proc = change.proc;
    // A new style for state 0 is also shown at once, whatever state the link was in. The styles of
    // the other states are just stored and appear when SetLinkState next selects them.
    if (change.styles[0] != 0) {
        link.currentStyle = change.styles[0];
        link.stateStyles[0] = change.styles[0];
    }
    for (std::int64_t state = 1; state < kLinkStateCount; ++state)
        if (change.styles[state] != 0) link.stateStyles[state] = change.styles[state];
    InsertLinkRecord(document, list, &range, link, name.c_str(), change.text, redraw);
}

// Shows the style of state in the link of index; answers whether the link changed.
bool ShowState(MemoryRef links, std::int64_t index, std::int64_t state, OffsetRange* changed) {
    // The index must be that of an existing record. The changed range grows to cover each link
    // that really changed: starting from {-1, -1}, links at 10 to 14 and 30 to 42 give {10, 42}. A
    // link already showing the style leaves it alone.
    MemoryLock lock(links);
    LinkRecord& link = lock.As<LinkRecord>()[index];
    const std::int16_t style = link.stateStyles[state];
    if (link.currentStyle == style) return false;
    link.currentStyle = style;
    changed->start = changed->start < 0 ? link.start : std::min(changed->start, link.start);
    changed->end = std::max(changed->end, link.end);
    return true;
}

// Redraws from the start of the line holding range.start to range.end (mode 5).
void RedrawLinkLines(MemoryRef document, const OffsetRange& range) {
    // Drawing starts at the beginning of the line, so text before the link on that line is redrawn
    // too.
    const std::int64_t from = LineStartOffset(document, range.start);
    MemoryLock lock(document);
    DrawText(lock.As<Document>(), nullptr, from, range.end, nullptr, nullptr, kDrawLineByLine, false);
}

}  // namespace

// ---- Adding, changing and removing ---------------------------------------------------------

void AddLinkSource(MemoryRef document, const OffsetRange* range, const char16_t* name, const char16_t* text,
                   LinkProc proc, std::int16_t style0, std::int16_t style1, std::int16_t style2,
                   LinkRedraw redraw) {
    // Tested before the loop, because MakeSourceStyle locks the document and reads its globals.
    if (!document) return;
    LinkRecord link;
    // A style of 0 means "not given", and a default style is made for that state. Given styles and
    // made ones can be mixed.
    const std::int16_t given[kLinkStateCount] = {style0, style1, style2};
    for (std::int64_t state = 0; state < kLinkStateCount; ++state)
        link.stateStyles[state] = given[state] != 0 ? given[state] : MakeSourceStyle(document, state);
    link.currentStyle = link.stateStyles[0];
    // A null procedure is replaced here, so sources added this way react to clicks through
    // DefaultLinkSourceProc.
    link.proc = proc ? proc : &DefaultLinkSourceProc;
    InsertLinkRecord(document, LinkList::kSources, range, link, name, text, redraw);
}

void AddLinkTarget(MemoryRef document, const OffsetRange* range, const char16_t* name, LinkProc proc,
                   std::int16_t style0, LinkRedraw redraw) {
    if (!document) return;
    LinkRecord link;
    // Only state 0 is filled in for a target; the function takes no styles for the others.
    link.stateStyles[0] = style0 != 0 ? style0 : MakeTargetStyle(document);
    link.proc = proc ? proc : &DefaultLinkTargetProc;
    InsertLinkRecord(document, LinkList::kTargets, range, link, name, nullptr, redraw);
}

// The record comes by value because its range and name are filled in here. Its styles and
// procedure must be set already, and any earlier name must have been freed, as ChangeLink does.
void InsertLinkRecord(MemoryRef document, LinkList list, const OffsetRange* range, LinkRecord record,
                      const char16_t* name, const char16_t* text, LinkRedraw redraw) {
    if (!document) return;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    MemoryRef links = LinkListOf(doc, list);
    if (!links) return;
    // A null range means the current selection, which has to be read before text is inserted.
    const OffsetRange at = RangeOrSelection(doc, range);
    record.start = at.start;
    record.end = at.end;
    // The name goes into the record before the record is copied into the list, so the stored copy
    // refers to it.
    detail::StoreLinkName(doc, &record, NameOrEmpty(name));
    // With text given, only the start of the range counts: start 10 and the text "Home" give a
    // link from 10 to 14. The text that was in the range stays and follows the link.
    if (text) record.end = record.start + InsertLinkText(document, text, record.start);
    // The place is looked up after the text went in, because an insertion can move the offsets of
    // the links it is compared with. A negative answer becomes 0, the front of the list.
    const std::int64_t index = std::max<std::int64_t>(detail::FirstLinkEndingAfter(links, record.start), 0);
    *static_cast<LinkRecord*>(InsertRecords(links, index, 1)) = record;
    // The new slot was written through the pointer from InsertRecords, which must not be used
    // after this unlock.
    UnlockMemory(links);
    InvalidateTextRange(doc, record.start, record.end);
    if (redraw == LinkRedraw::kYes) detail::RedrawAllText(doc, record.start, record.end);
}

void ChangeLinkSource(MemoryRef document, std::int64_t offset, const OffsetRange* range, const char16_t* name,
                      const char16_t* text, LinkProc proc, std::int16_t style0, std::int16_t style1,
                      std::int16_t style2, LinkRedraw redraw) {
    if (!document) return;
    ChangeLink(document, LinkList::kSources, offset, {range, name, text, proc, {style0, style1, style2}},
               redraw);
}

void ChangeLinkTarget(MemoryRef document, std::int64_t offset, const OffsetRange* range, const char16_t* name,
                      LinkProc proc, std::int16_t style0, LinkRedraw redraw) {
    if (!document) return;
    ChangeLink(document, LinkList::kTargets, offset, {range, name, nullptr, proc, {style0, 0, 0}}, redraw);
}

// Only the record and its name go; the text stays. The procedure is not told, unlike when
// AdjustLinks drops a link whose text was deleted.
bool RemoveLink(MemoryRef document, LinkList list, std::int64_t offset, LinkRedraw redraw) {
    if (!document) return false;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    LinkRecord link;
    if (!TakeLink(doc, list, offset, &link)) return false;
    FreeLinkName(&link);
    // The range comes from the copy TakeLink made, as the record itself has left the list.
    InvalidateTextRange(doc, link.start, link.end);
    if (redraw == LinkRedraw::kYes) detail::RedrawAllText(doc, link.start, link.end);
    return true;
}

bool RemoveLinkSource(MemoryRef document, std::int64_t offset, LinkRedraw redraw) {
    return RemoveLink(document, LinkList::kSources, offset, redraw);
}

bool RemoveLinkTarget(MemoryRef document, std::int64_t offset, LinkRedraw redraw) {
    return RemoveLink(document, LinkList::kTargets, offset, redraw);
}

// Changes the links that exist now; links added later get the procedure passed to their own add
// call. Null puts the default procedure back.
void SetLinkProcs(MemoryRef document, LinkProc sourceProc, LinkProc targetProc) {
    if (!document) return;
    MemoryLock lock(document);
    const Document* doc = lock.As<Document>();
    const struct {
        LinkList list;
        LinkProc proc;
    } lists[] = {{LinkList::kSources, sourceProc ? sourceProc : &DefaultLinkSourceProc},
                 {LinkList::kTargets, targetProc ? targetProc : &DefaultLinkTargetProc}};
    for (const auto& each : lists) {
        MemoryRef links = LinkListOf(doc, each.list);
        if (!links) continue;
        MemoryLock records(links);
        // Runs over all records, the end marker included, unlike the loop in SetLinkState.
        for (std::int64_t i = 0, n = GetRecordCount(links); i < n; ++i)
            records.As<LinkRecord>()[i].proc = each.proc;
    }
}

// ---- Display states ------------------------------------------------------------------------

void SetLinkState(MemoryRef document, LinkList list, std::int64_t offset, std::int64_t state,
                  LinkRedraw redraw) {
    // The state indexes stateStyles in ShowState, so values out of range are turned away here. A
    // negative offset is allowed and means every link of the list.
    if (!document || state < 0 || state >= kLinkStateCount) return;
    // A start of -1 tells ShowState that no changed link has been gathered yet.
    OffsetRange changed{-1, -1};
    // In the loop below ShowState stands before the ||, so it runs for every link even after one
    // has changed.
    bool any = false;
    {
        MemoryLock lock(document);
        MemoryRef links = LinkListOf(lock.As<Document>(), list);
        if (!links) return;
        if (offset >= 0) {
            const std::int64_t index = LinkHolding(links, offset);
            if (index < 0) return;
            // The answer is ignored and the range is read from the record, so a single link is
            // redrawn even when it already showed this state.
            ShowState(links, index, state, &changed);
            LinkRecord link;
            GetRecord(links, index, &link);
            changed = {link.start, link.end};
            any = true;
        } else {
            // Every link but the end marker.
            for (std::int64_t i = 0, n = GetRecordCount(links) - 1; i < n; ++i)
                any = ShowState(links, i, state, &changed) || any;
        }
    }
    // The document lock of the block above has ended; RedrawLinkLines takes its own.
    if (any && redraw == LinkRedraw::kYes) RedrawLinkLines(document, changed);
}

void SetLinkSourceState(MemoryRef document, std::int64_t offset, std::int64_t state, LinkRedraw redraw) {
    SetLinkState(document, LinkList::kSources, offset, state, redraw);
}

void SetLinkTargetState(MemoryRef document, std::int64_t offset, std::int64_t state, LinkRedraw redraw) {
    SetLinkState(document, LinkList::kTargets, offset, state, redraw);
}

// Answers whether a link holds offset, also when that link has no procedure to call. Changes the
// procedure makes to the record it is handed are not written back to the list.
bool TellLink(MemoryRef document, LinkList list, std::int64_t offset, std::int64_t verb,
              std::int64_t* outStart) {
    if (!document) return false;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    MemoryRef links = LinkListOf(doc, list);
    const std::int64_t index = LinkHolding(links, offset);
    if (index < 0) return false;
    LinkRecord link;
    GetRecord(links, index, &link);
    // The procedure gets a copy: it may change the list (states, removal) while it runs.
    const std::u16string name = LinkName(link);
    // Set before the call, so the start reported is the one the link had before its procedure
    // could edit anything.
    if (outStart) *outStart = link.start;
    if (link.proc) link.proc(doc, &link, verb, link.start, name.c_str());
    return true;
}

// ---- Default procedures --------------------------------------------------------------------

void DefaultLinkSourceProc(Document* doc, LinkRecord*, std::int64_t verb, std::int64_t linkStart,
                           const char16_t*) {
    // A click with the modified verb, like the remaining verbs, leaves the states alone.
    if (verb != kLinkClicked) return;
    // All sources go back to state 0 first and the clicked one then gets state 1. In the opposite
    // order the reset would undo the click's mark.
    SetLinkSourceState(doc->self, -1, 0, LinkRedraw::kYes);
    SetLinkSourceState(doc->self, linkStart, 1, LinkRedraw::kYes);
}

// Does nothing, but gives targets a procedure to store when the caller passes none.
void DefaultLinkTargetProc(Document*, LinkRecord*, std::int64_t, std::int64_t, const char16_t*) {}

}  // namespace TextEngine
