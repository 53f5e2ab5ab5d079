/*
 * Reads and changes the values kept in a document record, holding the record locked for the length
 * of each call. Setters store the new value first or mark what it makes stale, then lay out and
 * draw at once if they take a draw mode and it is not 0; with 0 the marks wait in the document for
 * a later layout. Stale state is noted as invalidated text ranges, change bits in the port record
 * and the change count. Replacing the port record as a whole goes through AdoptPort, which keeps
 * the two ownership flags in step with it.
 */
#include "engine/document/TEDocumentSettings.h"

#include "engine/core/TEFailure.h"
#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocumentLists.h"
#include "engine/document/detail/TEDocumentExtent.h"
#include "engine/draw/TEDraw.h"
#include "engine/format/detail/TERuns.h"
#include "engine/layout/TELineLayout.h"
#include "engine/layout/TEPageTable.h"
#include "engine/layout/detail/TEPositionCache.h"
#include "engine/port/TEPort.h"
#include "engine/select/TESelection.h"
#include "engine/shape/TERect.h"
#include "engine/shape/TEShape.h"
#include "engine/text/TETextBlock.h"
#include "engine/text/detail/TETextBlocks.h"

#include <atomic>

namespace TextEngine {
namespace {

// Locks a document reference for one operation.
class DocLock {
public:
    // The lock lasts as long as this object. In the one-line getters it is a temporary that lives
    // to the end of the full expression, so the value is read out before the lock goes; a pointer
    // into the record must not be kept beyond that.
    explicit DocLock(MemoryRef ref) : mLock(ref) {}
    Document* operator->() const { return mLock.As<Document>(); }
    Document* Get() const { return mLock.As<Document>(); }

private:
    MemoryLock mLock;
};

// Marks every text block for layout and the selection for recomputing.
void InvalidateWholeText(Document* doc) {
    InvalidateTextRange(doc, 0, doc->textLength);
}

// Lays the whole text out again and, when drawing is allowed, draws it with the draw mode
// (1 stands for 5: each line's band painted in the page colour first).
void Relayout(Document* doc, std::int64_t drawMode) {
    const std::int64_t mode = drawMode == kDrawPreferred ? kDrawLineByLine : drawMode;
    LayoutText(doc);
    DrawText(doc, nullptr, 0, -1, nullptr, nullptr, mode, false);
}

// A factor (its low 32 bits, signed) whose numerator equals its denominator scales one to one.
std::int64_t NormalizedFactor(std::int64_t factor) {
    // The numerator is in the high 16 bits and the denominator in the low 16. 0x00020002 gives 2
    // and 2, so the answer is 0; 0x00010002 gives 1 and 2 and comes back unchanged. A negative
    // factor is judged by its magnitude: 0xFFFDFFFE is -0x00020002 and also gives 0. The value is
    // widened to 64 bits first, so negating the smallest 32-bit number cannot overflow.
    const std::int64_t low = static_cast<std::int32_t>(static_cast<std::uint32_t>(factor & 0xFFFFFFFF));
    const std::int64_t magnitude = low < 0 ? -low : low;
    const auto numerator = static_cast<std::int16_t>((magnitude >> 16) & 0xFFFF);
    const auto denominator = static_cast<std::int16_t>(magnitude & 0xFFFF);
    return numerator == denominator ? 0 : factor;
}

bool PageValuesDiffer(const DocInfo& a, const DocInfo& b) {
    return a.flags != b.flags || a.verticalGap != b.verticalGap || a.horizontalGap != b.horizontalGap ||
           a.orphanLines != b.orphanLines || a.widowLines != b.widowLines;
}

bool OwnsPort(const Document* doc) {
    // Either flag means that the record belongs to someone else, and freeing it from here would
    // pull it away from its other user.
    return !(doc->attributes & kAttrBorrowedPort) && !(doc->state & kStateSharedPort);
}

// Takes a port record of the document's own, with the scale factor last given.
void AdoptPort(Document* doc, const PortRecord& port) {
    // The old record is disposed before the assignment, since its contents are lost afterwards.
    // Clearing both flags then makes the document the owner, so the next call here disposes the
    // record taken now.
    if (OwnsPort(doc)) DisposePortRecord(&doc->port);
    doc->port = port;
    doc->attributes &= ~kAttrBorrowedPort;
    doc->state &= ~kStateSharedPort;
    doc->port.scaleFactor = doc->lastScaleFactor;
    doc->port.needsSetUp = true;
}

void CopyAreaIn(MemoryRef source, MemoryRef own) {
    // The contents are copied into the shape that the document already has, so its reference stays
    // the same and remains valid for whoever got it from GetPageArea or its siblings. A null on
    // either side, or the same shape on both, copies nothing.
    if (source && own && source != own) CopyMemoryInto(source, own);
}

void CopyAreaOut(MemoryRef own, MemoryRef out) {
    if (own && out && own != out) CopyMemoryInto(own, out);
}

void OffsetLines(TextBlock* block, std::int64_t dh, std::int64_t dv) {
    if (!block->lines) return;
    MemoryLock lock(block->lines);
    LineRecord* lines = lock.As<LineRecord>();
    for (std::int64_t i = 0, n = GetRecordCount(block->lines); i < n; ++i) OffsetRect(&lines[i].rect, dh, dv);
}

// Moves the laid-out text with its page area, so that it need not be laid out again.
void OffsetLaidOutText(Document* doc, std::int64_t dh, std::int64_t dv) {
    MemoryLock lock(doc->blocks);
    TextBlock* blocks = lock.As<TextBlock>();
    for (std::int64_t i = 0, n = GetRecordCount(doc->blocks); i < n; ++i) {
        TextBlock& block = blocks[i];
        OffsetRect(&block.bounds, dh, dv);
        OffsetRect(&block.endLine.rect, dh, dv);
        OffsetRect(&block.placedAfter.rect, dh, dv);
        // Only lines that are still valid are worth moving. A block without valid lines is marked
        // for layout instead, while its bounds and its end and start positions have been shifted
        // along with the rest.
        if (block.flags & kBlockLinesValid)
            OffsetLines(&block, dh, dv);
        else
            block.flags |= kBlockNeedsLayout;
    }
    NoteLayoutChange(doc);
}

// The answer points into the document record, so the caller must hold its lock while using it.
// Pass one bit at a time: a combination of bits matches no case and gives null, which OffsetAreas
// would dereference.
MemoryRef* AreaField(Document* doc, AreaBit bit) {
    switch (bit) {
        case kAreaPage:
            return &doc->pageArea;
        case kAreaVisible:
            return &doc->visibleArea;
        case kAreaExclusion:
            return &doc->exclusionArea;
    }
    return nullptr;
}

StyleRecord* CurrentStyle(Document* doc, StyleRecord* styles) {
    const std::int64_t count = GetRecordCount(doc->styles);
    const std::int64_t index = doc->currentStyleIndex;
    // An index outside the list falls back to record 0. The pointer goes into the caller's locked
    // style list and is good only while that lock is held.
    return (index >= 0 && index < count) ? &styles[index] : &styles[0];
}

void InvalidateAndRelayout(Document* doc, std::int64_t drawMode) {
    InvalidateWholeText(doc);
    if (drawMode != 0) Relayout(doc, drawMode);
}

// Turns an index that may be negative into a table position: with 16 entries below zero, index -16
// is position 0 and index 0 is position 16.
constexpr std::int64_t UserPointerPosition(std::int64_t index) {
    return index + kUserPointersBelowZero;
}

}  // namespace

// ---- Attributes ------------------------------------------------------------------------------

std::int64_t GetAttributes(MemoryRef ref) {
    return DocLock(ref)->attributes;
}

bool SetAttributes(MemoryRef ref, std::int64_t flags) {
    DocLock doc(ref);
    if (flags & kAttrEstimatedLayout) flags |= kAttrEstimatedLayoutBits;
    // Whether the port is borrowed decides who frees it: it is the document's state, not a setting.
    flags = (flags & ~kAttrBorrowedPort) | (doc->attributes & kAttrBorrowedPort);
    const std::int64_t old = doc->attributes;
    // The new flags are stored before the invalidation below, so the operations called from here
    // on already see them.
    doc->attributes = flags;
    if (flags & kAttrClearVisualOrigin) doc->visualOrigin = Point{};
    // Holds the bits that differ, so switching a flag off counts as much as switching it on. Going
    // from 0x01 to 0x41 leaves 0x40: the text is invalidated, the caches are dropped and the
    // insertion style is updated. Going back from 0x41 to 0x01 does the same except for the
    // insertion style.
    const std::int64_t changed = old ^ flags;
    if (changed & (kAttrNoWrap | kAttrHideHidden)) {
        InvalidateWholeText(doc.Get());
        ++doc->changeCount;
    }
    if (changed & kAttrHideHidden) {
        InvalidateDocumentCache(doc.Get());
        // Moving selection points out of hidden text belongs to the selection operations.
        if (flags & kAttrHideHidden) UpdateInsertionStyle(ref);
    }
    // Compares the adjusted flags, not those passed in: a request to flip the borrowed-port bit is
    // not a change by itself.
    return flags != old;
}

std::int64_t GetAttributes2(MemoryRef ref) {
    return DocLock(ref)->attributes2;
}

bool SetAttributes2(MemoryRef ref, std::int64_t flags) {
    DocLock doc(ref);
    const bool changed = doc->attributes2 != flags;
    doc->attributes2 = flags;
    return changed;
}

void SetExternalDrawing(MemoryRef ref) {
    DocLock(ref)->attributes2 |= kAttr2ExternalDrawing;
}

void ClearExternalDrawing(MemoryRef ref) {
    DocLock(ref)->attributes2 &= ~kAttr2ExternalDrawing;
}

bool IsExternalDrawing(MemoryRef ref) {
    return (DocLock(ref)->attributes2 & kAttr2ExternalDrawing) != 0;
}

std::int64_t GetTextLength(MemoryRef ref) {
    return DocLock(ref)->textLength;
}

std::int64_t GetChangeCount(MemoryRef ref) {
    return DocLock(ref)->changeCount;
}

void SetChangeCount(MemoryRef ref, std::int64_t count) {
    DocLock(ref)->changeCount = count;
}

std::uint64_t GetChangeMark(MemoryRef ref) {
    return DocLock(ref)->changeCount.mark;
}

std::uint64_t GetChangeWrites(MemoryRef ref) {
    return DocLock(ref)->changeCount.writes;
}

std::uint64_t NextChangeMark() {
    // One counter serves all documents, so two documents never get the same mark. The first mark
    // is 1, which leaves 0 for a mark that was not taken from here. Relaxed ordering is enough
    // because only the uniqueness of the number matters; no other data is published through it.
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// ---- Page settings -------------------------------------------------------------------------

void GetDocInfo(MemoryRef ref, DocInfo* out) {
    if (out) *out = DocLock(ref)->docInfo;
}

void SetDocInfo(MemoryRef ref, const DocInfo* info, TextInvalidation invalidation, std::int64_t drawMode) {
    if (!info) return;
    DocLock doc(ref);
    // Must be worked out before docInfo is overwritten below. The port's change bit follows from
    // it in either invalidation mode, the page-settings attribute only when the text is
    // invalidated too.
    const bool pageValuesChanged = PageValuesDiffer(*info, doc->docInfo);
    if (pageValuesChanged) doc->port.changeBits |= kAreaPage;
    if (invalidation == TextInvalidation::kInvalidate) {
        InvalidateWholeText(doc.Get());
        if (pageValuesChanged) doc->attributes |= kAttrPageSettingsChanged;
    }
    doc->docInfo = *info;
    if (!(doc->docInfo.flags & kBreakAtBreakChars)) doc->docInfo.flags |= kDocInfoDefault;
    if (drawMode != 0) Relayout(doc.Get(), drawMode);
}

// ---- Port ------------------------------------------------------------------------------------

void GetPort(MemoryRef ref, PortRecord* out) {
    if (out) *out = DocLock(ref)->port;
}

void SetPort(MemoryRef ref, const PortRecord* port) {
    if (!port) return;
    DocLock doc(ref);
    AdoptPort(doc.Get(), *port);
}

void UpdatePort(MemoryRef ref) {
    DocLock doc(ref);
    PortRecord rebuilt;
    // The new record is built from the context in the current one, so this has to come before
    // AdoptPort lets the current record go.
    NewPortRecord(doc->globals, static_cast<PortGraphics*>(doc->port.context), &rebuilt);
    AdoptPort(doc.Get(), rebuilt);
}

void* GetPortContext(MemoryRef ref) {
    return DocLock(ref)->port.context;
}

void SetPortContext(MemoryRef ref, void* context) {
    // Replaces the context field alone. Unlike SetPort, it leaves the ownership flags, the scale
    // factor and needsSetUp as they are.
    DocLock(ref)->port.context = context;
}

Point GetPortOrigin(MemoryRef ref) {
    DocLock doc(ref);
    return Point{doc->port.originV, doc->port.originH};
}

void SetPortOrigin(MemoryRef ref, Point origin) {
    DocLock doc(ref);
    doc->port.originV = origin.v;
    doc->port.originH = origin.h;
}

// ---- Hooks -----------------------------------------------------------------------------------

void GetHooks(MemoryRef ref, HookTable* out) {
    if (out) *out = DocLock(ref)->hooks;
}

void SetHooks(MemoryRef ref, const HookTable* hooks, TextInvalidation invalidation) {
    if (!hooks) return;
    DocLock doc(ref);
    // The whole table is replaced, so hooks set earlier do not survive unless the caller passes
    // them again, for instance by starting from GetHooks. Slots left empty are then filled in, and
    // the write is counted even if the table is the same as before.
    doc->hooks = *hooks;
    FillMissingHooks(&doc->hooks);
    ++doc->hookWrites;
    if (invalidation == TextInvalidation::kInvalidate) InvalidateWholeText(doc.Get());
}

std::int64_t GetHookWriteCount(MemoryRef ref) {
    return DocLock(ref)->hookWrites;
}

// ---- Areas -----------------------------------------------------------------------------------

void SetAreas(MemoryRef ref, MemoryRef visibleArea, MemoryRef pageArea, MemoryRef exclusionArea) {
    DocLock doc(ref);
    if (visibleArea) {
        CopyAreaIn(visibleArea, doc->visibleArea);
        Rect bounds;
        GetShapeBounds(doc->visibleArea, &bounds);
        // Keeps the corner of the document's own copy, so it has to be read after the copy above.
        doc->visibleTopLeft = Point{bounds.top, bounds.left};
        doc->port.changeBits |= kAreaVisible;
    }
    if (pageArea) {
        CopyAreaIn(pageArea, doc->pageArea);
        doc->port.changeBits |= kAreaPage;
    }
    if (exclusionArea) {
        CopyAreaIn(exclusionArea, doc->exclusionArea);
        doc->port.changeBits |= kAreaExclusion;
    }
    // The page and exclusion areas decide where lines may go, so the text must be laid out anew. A
    // call that gives only the visible area leaves the layout and the change count alone.
    if (pageArea || exclusionArea) {
        CopyPageBoundsToExtent(doc.Get());
        InvalidateWholeText(doc.Get());
        ++doc->changeCount;
    }
}

void GetAreas(MemoryRef ref, MemoryRef visibleOut, MemoryRef pageOut, MemoryRef exclusionOut) {
    DocLock doc(ref);
    CopyAreaOut(doc->visibleArea, visibleOut);
    CopyAreaOut(doc->pageArea, pageOut);
    CopyAreaOut(doc->exclusionArea, exclusionOut);
}

MemoryRef GetVisibleArea(MemoryRef ref) {
    // Hands out the document's own shape, not a copy. Changing it directly bypasses the change
    // bits and the text invalidation that SetAreas takes care of; the same holds for the two
    // getters below.
    return DocLock(ref)->visibleArea;
}

MemoryRef GetPageArea(MemoryRef ref) {
    return DocLock(ref)->pageArea;
}

MemoryRef GetExclusionArea(MemoryRef ref) {
    return DocLock(ref)->exclusionArea;
}

void OffsetVisibleArea(MemoryRef ref, Point topLeftDelta, Point bottomRightDelta) {
    DocLock doc(ref);
    if (!doc->visibleArea) return;
    MemoryLock lock(doc->visibleArea);
    Rect* rects = lock.As<Rect>();
    // The two corners move independently, so a rectangle can grow or shrink: with 10 added to the
    // top and 30 to the bottom, one from 0 to 100 becomes 10 to 130.
    for (std::int64_t i = 0, n = GetRecordCount(doc->visibleArea); i < n; ++i) {
        rects[i].top += topLeftDelta.v;
        rects[i].left += topLeftDelta.h;
        rects[i].bottom += bottomRightDelta.v;
        rects[i].right += bottomRightDelta.h;
    }
}

void OffsetAreas(MemoryRef ref, std::int64_t dh, std::int64_t dv, std::uint16_t areas) {
    if (dh == 0 && dv == 0) return;
    DocLock doc(ref);
    for (AreaBit bit : {kAreaPage, kAreaVisible, kAreaExclusion}) {
        MemoryRef area = *AreaField(doc.Get(), bit);
        if (!(areas & bit) || !area) continue;
        OffsetShape(area, dh, dv);
        doc->port.changeBits |= bit;
    }
    if (!(areas & kAreaPage)) return;
    // The laid-out text moves with its page area, and the whole extent with them.
    doc->extent.bottom += dv;
    CopyPageBoundsToExtent(doc.Get());
    // If the exclusion area moves along or is empty, lines keep their place relative to everything
    // they flow around and can simply be shifted. If it stays behind, lines may break differently
    // against it, so the text has to be laid out again.
    if ((areas & kAreaExclusion) || IsEmptyShape(doc->exclusionArea))
        OffsetLaidOutText(doc.Get(), dh, dv);
    else
        InvalidateWholeText(doc.Get());
}

// ---- Scaling and height ------------------------------------------------------------------------

void GetScaling(MemoryRef ref, ScalingRecord* out) {
    if (out) *out = DocLock(ref)->scaling;
}

void SetScaling(MemoryRef ref, const ScalingRecord* scaling, std::int64_t drawMode) {
    if (!scaling) return;
    DocLock doc(ref);
    doc->scaling.originV = scaling->originV;
    doc->scaling.originH = scaling->originH;
    doc->scaling.factor = NormalizedFactor(scaling->factor);
    // Keeps the factor as given, for AdoptPort to put into the next port, while scaling and the
    // current port get the normalized one. A factor of 0x00030003 is kept here as it is and stored
    // as 0 in the other two.
    doc->lastScaleFactor = scaling->factor;
    doc->port.scaleFactor = doc->scaling.factor;
    if (drawMode != 0) Relayout(doc.Get(), drawMode);
}

std::int64_t GetDocumentHeight(MemoryRef ref, HeightRecompute recompute) {
    DocLock doc(ref);
    // The layout keeps the extent up to date; the last block's lines settle its bottom.
    if (recompute == HeightRecompute::kYes) ComputeDocumentExtent(doc.Get(), LastBlockLayout::kLayOutAgain);
    return doc->extent.bottom - doc->extent.top;
}

std::int64_t GetTextBottom(MemoryRef ref) {
    DocLock doc(ref);
    return doc->textBottom;
}

// ---- Default formats -----------------------------------------------------------------------

void SetDefaultStyle(MemoryRef ref, const StyleRecord* style, std::int64_t drawMode) {
    if (!style) return;
    DocLock doc(ref);
    {
        // The inner scope releases the style list before layout and drawing run.
        MemoryLock lock(doc->styles);
        StyleRecord* current = CurrentStyle(doc.Get(), lock.As<StyleRecord>());
        // The use count belongs to the document's list, not to the style passed in, so it is
        // carried across the overwrite. The record changes in place, and text that refers to it
        // changes as well, which is why the whole text is invalidated.
        const std::int64_t useCount = current->useCount;
        *current = *style;
        current->useCount = useCount;
        FillMissingProcs(&current->procs, doc->globals->defaultStyle.procs);
    }
    InvalidateAndRelayout(doc.Get(), drawMode);
}

void GetDefaultStyle(MemoryRef ref, StyleRecord* out) {
    if (!out) return;
    DocLock doc(ref);
    MemoryLock lock(doc->styles);
    *out = *CurrentStyle(doc.Get(), lock.As<StyleRecord>());
}

void SetDefaultParagraph(MemoryRef ref, const ParagraphRecord* paragraph, std::int64_t drawMode) {
    if (!paragraph) return;
    DocLock doc(ref);
    {
        MemoryLock lock(doc->paragraphs);
        ParagraphRecord* first = lock.As<ParagraphRecord>();
        const std::int64_t useCount = first->useCount;
        *first = *paragraph;
        first->useCount = useCount;
        // Procedures that the caller left out come from the engine's default paragraph, so a
        // record without them can be passed.
        FillMissingProcs(&first->procs, doc->globals->defaultParagraph.procs);
    }
    InvalidateAndRelayout(doc.Get(), drawMode);
}

void SetDefaultFont(MemoryRef ref, const FontRecord* font, std::int64_t drawMode) {
    if (!font) return;
    DocLock doc(ref);
    {
        MemoryLock lock(doc->fonts);
        *lock.As<FontRecord>() = *font;
    }
    InvalidateAndRelayout(doc.Get(), drawMode);
}

// ---- Application values ----------------------------------------------------------------------

void SetRefCon(MemoryRef ref, std::int64_t refCon) {
    DocLock(ref)->refCon = refCon;
}

std::int64_t GetRefCon(MemoryRef ref) {
    return DocLock(ref)->refCon;
}

bool ClaimOwner(MemoryRef ref, void* owner) {
    DocLock doc(ref);
    // A different owner is refused until the present one gives the document up by storing null.
    if (owner && doc->owner) return owner == doc->owner;
    doc->owner = owner;
    return true;
}

void* GetOwner(MemoryRef ref) {
    return DocLock(ref)->owner;
}

bool SetUserPointer(MemoryRef ref, void* pointer, std::int64_t index) {
    if (index < -kUserPointersBelowZero || index > kMaxUserPointerIndex) return false;
    DocLock doc(ref);
    const std::int64_t position = UserPointerPosition(index);
    // The table is made on first use and carries the document's memory tag, so it is freed with
    // the document's other blocks.
    if (!doc->userPointers)
        doc->userPointers =
            NewTaggedClearedMemory(doc->globals->memory, sizeof(void*), kUserPointerInitialCount,
                                   kUserPointerGrowBy, doc->memoryTag);
    const std::int64_t count = GetRecordCount(doc->userPointers);
    if (position >= count) {
        // Grows the table just far enough: index 20 is position 36, so a table of 16 entries gets
        // 21 more and ends with 37. The new entries are cleared, so the skipped ones read as null
        // and count as free.
        AppendRecords(doc->userPointers, position + 1 - count, ClearMode::kClear);
        UnlockMemory(doc->userPointers);
    }
    // Locked only after any growth, so that the address is that of the table in its final size.
    MemoryLock lock(doc->userPointers);
    lock.As<void*>()[position] = pointer;
    return true;
}

void* GetUserPointer(MemoryRef ref, std::int64_t index) {
    DocLock doc(ref);
    const std::int64_t position = UserPointerPosition(index);
    if (!doc->userPointers || position < 0 || position >= GetRecordCount(doc->userPointers)) return nullptr;
    MemoryLock lock(doc->userPointers);
    return lock.As<void*>()[position];
}

std::int64_t FirstFreeUserPointer(MemoryRef ref) {
    DocLock doc(ref);
    const std::int64_t first = UserPointerPosition(0);
    if (!doc->userPointers) return first;
    const std::int64_t count = GetRecordCount(doc->userPointers);
    MemoryLock lock(doc->userPointers);
    void* const* entries = lock.As<void*>();
    for (std::int64_t position = first; position < count; ++position)
        if (!entries[position]) return position;
    // No gap was found, so the answer is the position just past the end, which SetUserPointer will
    // add. With positions 16 and 17 in use and 18 entries, that is 18, or index 2: take 16 off
    // before passing it on. A table shorter than the part below zero still answers 16.
    return count < first ? first : count;
}

bool SetSubordinateDocument(MemoryRef ref, std::int64_t index, MemoryRef subordinate) {
    if (index < 0 || index >= kSubordinateCount) return false;
    DocLock doc(ref);
    // Subordinates are disposed with their document, so one that listed itself would be reached
    // again during its own disposal.
    if (subordinate == ref) return false;
    // Null empties the slot. A document that was in the slot before is only replaced, not
    // disposed, so the caller must still see to it.
    doc->subordinates[index] = subordinate;
    return true;
}

MemoryRef GetSubordinateDocument(MemoryRef ref, std::int64_t index) {
    if (index < 0 || index >= kSubordinateCount) return nullptr;
    return DocLock(ref)->subordinates[index];
}

EngineGlobals* GetDocumentGlobals(MemoryRef ref) {
    return DocLock(ref)->globals;
}

void RedrawPages(MemoryRef ref, MemoryRef region) {
    // The pages are decorated as the lines in view stand, and the lines, each over its band of the
    // page colour, go over the decorations; every pass clips to the visible area when region is
    // null.
    // The caret is not hidden by the pass, as a drawing over the text would: it keeps its state,
    // and the caller draws it over the fresh text as it shows.
    DocLock doc(ref);
    // Lays the lines out without drawing them, so that the decorations in the next step match the
    // final line positions.
    DrawText(doc.Get(), nullptr, 0, -1, region, nullptr, kDrawLayoutOnly, false);
    DrawPages(doc.Get(), nullptr, nullptr, region, kDrawLineByLine);
    // Holds the masked bit itself, so it can be put back with a plain OR. Only this bit is
    // restored; other attribute changes made while drawing are kept.
    const std::int64_t caretShown = doc->attributes & kAttrCaretShown;
    DrawText(doc.Get(), nullptr, 0, -1, region, nullptr, kDrawLineByLine, false);
    doc->attributes = (doc->attributes & ~kAttrCaretShown) | caretShown;
}

}  // namespace TextEngine
