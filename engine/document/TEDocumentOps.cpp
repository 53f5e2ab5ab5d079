/*
 * Creates, shares, duplicates and disposes of documents, and frees the characters of blocks when
 * memory is wanted. A document is one record plus lists and shapes held by reference, and the
 * memory tag they carry tells which document owns them: sharing disposes only of lists with the
 * target's own tag, and disposal frees by tag. NewDocument builds under Protect and hands a
 * half-built document to the same disposal code that serves finished ones, so that code checks
 * what exists. Sharing stores its mask in the state field, which disposal later tests before
 * touching formats or the port.
 */
#include "engine/document/TEDocumentOps.h"

#include "engine/core/TEFailure.h"
#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocumentLists.h"
#include "engine/format/TEFormatRanges.h"
#include "engine/format/detail/TERuns.h"
#include "engine/port/TEPort.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/shape/TERect.h"
#include "engine/shape/TEShape.h"
#include "engine/text/TETextBlock.h"
#include "engine/text/detail/TETextBlocks.h"

#include <cstdint>

namespace TextEngine {
namespace {

inline constexpr std::int16_t kTableGrowBy = 4;
inline constexpr std::int64_t kStyleCreatedMessage = 14;
inline constexpr std::int64_t kDisposeMessage = 11;
inline constexpr std::int64_t kInitialUseCount = 2;

// Both forms free the document's memory. The full form also notifies the application and takes the
// document off the memory globals' list, while the parts form skips both and accepts a document
// that was never finished.
enum class DisposalForm : bool { kParts = false, kFull = true };

// The new document gets a duplicate, so later moves or scaling of its area do not touch the shape
// that was passed in.
MemoryRef CopyOrNewShape(MemoryGlobals* memory, MemoryRef area) {
    return area ? DuplicateMemory(area) : NewShape(memory, nullptr);
}

Rect ShapeBounds(MemoryRef shape) {
    Rect bounds;
    if (shape && GetRecordCount(shape) > 0) GetShapeBounds(shape, &bounds);
    return bounds;
}

void SetFields(EngineGlobals* globals, Document* doc, MemoryRef self, std::int64_t attributes) {
    doc->globals = globals;
    doc->word1 = kDocumentWord1;
    doc->charsetCode = kDocumentCharsetCode;
    doc->self = self;
    // The caller's borrowed-port bit is dropped because MakePort alone decides it.
    // DuplicateDocument passes the attributes of its source, which may well have it set.
    doc->attributes = attributes & ~kAttrBorrowedPort;
    if (attributes & kAttrEstimatedLayout) doc->attributes |= kAttrEstimatedLayoutBits;
    doc->attributes2 = kAttr2Default;
    // A mask of -1 has every bit set, so and-ing a coordinate with it changes nothing.
    doc->roundingMaskV = -1;
    doc->roundingMaskH = -1;
    doc->docInfo.pageCount = 1;
    doc->platformValue = globals->systemVersion;
    doc->pageColor = globals->defaultPageColor;
    doc->hooks = globals->defaultHooks;
    FillMissingHooks(&doc->hooks);
    doc->autoScrollAmount = kDefaultAutoScrollAmount;
}

// PortSource is either one of two reserved values or a graphics pointer carried in the same type,
// which is why the last branch casts it.
void MakePort(EngineGlobals* globals, Document* doc, PortSource source) {
    if (source == kBorrowDefaultPort) {
        doc->port = globals->defaultPort;
        // The record is copied by value but its contents still belong to the globals; this bit
        // keeps ReleasePort from disposing of them.
        doc->attributes |= kAttrBorrowedPort;
    } else if (source == kNewDefaultPort) {
        NewOffscreenPortRecord(globals, &doc->port);
    } else {
        NewPortRecord(globals, reinterpret_cast<PortGraphics*>(source), &doc->port);
    }
    // The resolution can be read only after one of the branches has filled the port.
    doc->layoutResolution = doc->port.resolutionV;
    doc->self2 = doc->self;
    doc->port.needsSetUp = true;
}

MemoryRef NewRecordList(MemoryGlobals* memory, std::size_t recordSize, std::int64_t count,
                        std::int16_t growBy) {
    // The size is narrowed to 16 bits, so a record type used here has to stay below 32768 bytes.
    // Records start cleared, and the callers below write only the fields that differ from zero.
    return NewMemory(memory, static_cast<std::int16_t>(recordSize), count, growBy, ClearMode::kClear);
}

// The two runs of an empty text: record 0 from offset 0, and the sentinel at length + 2.
MemoryRef NewRunList(MemoryGlobals* memory) {
    MemoryRef runs = NewRecordList(memory, sizeof(FormatRun), 2, kRunGrowBy);
    MemoryLock lock(runs);
    lock.As<FormatRun>()[1].offset = kSentinelExtra;
    return runs;
}

// A link list holding only its end marker at length + 2.
MemoryRef NewLinkList(MemoryGlobals* memory) {
    MemoryRef links = NewRecordList(memory, sizeof(LinkRecord), 1, kLinkListGrowBy);
    MemoryLock lock(links);
    lock.As<LinkRecord>()->start = kLinkEndMarkerExtra;
    lock.As<LinkRecord>()->end = kLinkEndMarkerExtra;
    return links;
}

void MakeAreas(MemoryGlobals* memory, Document* doc, MemoryRef visible, MemoryRef page, MemoryRef exclusion) {
    doc->selection = NewRecordList(memory, sizeof(SelectionPoint), kSelectionInitialPoints, kSelectionGrowBy);
    doc->visibleArea = CopyOrNewShape(memory, visible);
    doc->pageArea = CopyOrNewShape(memory, page);
    doc->exclusionArea = CopyOrNewShape(memory, exclusion);
    // The origin is taken from the document's own copy, after it exists. PlaceVisibleArea later
    // measures scroll positions from this point.
    const Rect bounds = ShapeBounds(doc->visibleArea);
    doc->visibleTopLeft = Point{bounds.top, bounds.left};
}

void MakeLists(MemoryGlobals* memory, Document* doc) {
    doc->blocks = NewRecordList(memory, sizeof(TextBlock), 1, 1);
    // Both fields name the same list, so it must not be disposed of once through each.
    doc->blocks2 = doc->blocks;
    {
        // The inner scope releases the lock on the blocks before the further lists are allocated.
        MemoryLock blocks(doc->blocks);
        InitTextBlock(doc, 0, nullptr, blocks.As<TextBlock>());
    }
    doc->highlight = NewShape(memory, nullptr);
    doc->previousHighlight = NewShape(memory, nullptr);
    // One cleared record each in the styles, paragraphs and fonts; InitFormats fills them in once
    // all the lists exist.
    doc->styles = NewRecordList(memory, sizeof(StyleRecord), 1, kTableGrowBy);
    doc->paragraphs = NewRecordList(memory, sizeof(ParagraphRecord), 1, kTableGrowBy);
    doc->fonts = NewRecordList(memory, sizeof(FontRecord), 1, kTableGrowBy);
    doc->styleRuns = NewRunList(memory);
    doc->paragraphRuns = NewRunList(memory);
    doc->typingBuffer = NewRecordList(memory, sizeof(char16_t), 0, kTypingBufferGrowBy);
    doc->values64 = NewRecordList(memory, sizeof(std::int64_t), 0, kValueListGrowBy);
    doc->values64b = NewRecordList(memory, sizeof(std::int64_t), 0, kValueListGrowBy);
    doc->values16 = NewRecordList(memory, sizeof(std::int16_t), 0, kShortValueListGrowBy);
    doc->anchoredExclusions = NewRecordList(memory, sizeof(AnchoredExclusion), 0, kAnchoredExclusionGrowBy);
    doc->styleSheets = NewRecordList(memory, sizeof(StyleSheetEntry), 0, kTableGrowBy);
    doc->linkSources = NewLinkList(memory);
    doc->linkTargets = NewLinkList(memory);
}

// Record 0 of each table from the engine's defaults, prepared for this document.
void InitFormats(EngineGlobals* globals, Document* doc) {
    MemoryLock fonts(doc->fonts);
    MemoryLock styles(doc->styles);
    MemoryLock paragraphs(doc->paragraphs);
    FontRecord* font = fonts.As<FontRecord>();
    StyleRecord* style = styles.As<StyleRecord>();
    ParagraphRecord* paragraph = paragraphs.As<ParagraphRecord>();
    *font = globals->defaultFont;
    *style = globals->defaultStyle;
    // The font is prepared first because the style's init procedure receives it.
    doc->hooks.initFontProc(doc, font);
    if (style->procs.init) style->procs.init(doc, style, font);
    if (style->procs.message) style->procs.message(doc, style, kStyleCreatedMessage, nullptr);
    // Set after the procedures have run, so neither the copied default nor a procedure decides the
    // starting count.
    style->useCount = kInitialUseCount;
    *paragraph = globals->defaultParagraph;
    if (paragraph->procs.message) paragraph->procs.message(doc, paragraph, kStyleCreatedMessage, nullptr);
    paragraph->useCount = kInitialUseCount;
}

// The extent follows the page area across; an empty text has no height yet.
void InitExtent(Document* doc) {
    const Rect page = ShapeBounds(doc->pageArea);
    // A page of top 10, left 20, bottom 500, right 400 gives an extent of 10, 20, 10, 400: full
    // width, zero height.
    doc->extent = Rect{page.top, page.left, page.top, page.right};
}

void SetPurgePriorities(Document* doc) {
    for (MemoryRef ref : {doc->visibleArea, doc->selection, doc->highlight, doc->blocks, doc->self})
        SetPurgePriority(ref, kNeverPurged, false);
    SetPurgePriority(doc->styleRuns, kRunPurgePriority, false);
    SetPurgePriority(doc->paragraphRuns, kRunPurgePriority, false);
}

// The order matters. SetFields supplies the self reference, globals and hooks that later steps
// read, MakeLists needs the memory globals, InitFormats needs the tables from MakeLists, and
// InitExtent needs the page area from MakeAreas.
void BuildDocument(EngineGlobals* globals, MemoryRef self, PortSource source, MemoryRef visible,
                   MemoryRef page, MemoryRef exclusion, std::int64_t attributes) {
    MemoryGlobals* memory = globals->memory;
    MemoryLock lock(self);
    Document* doc = lock.As<Document>();
    SetFields(globals, doc, self, attributes);
    MakePort(globals, doc, source);
    MakeAreas(memory, doc, visible, page, exclusion);
    MakeLists(memory, doc);
    InitFormats(globals, doc);
    InitExtent(doc);
    SetPurgePriorities(doc);
    doc->docInfo.flags = kDocInfoDefault;
}

// The custom text procedures of the styles hear of the disposal over the whole text.
void TellCustomTextOfDisposal(Document* doc) {
    RunCustomTextProcs(doc, nullptr, kCustomTextDisposal, 0, doc->textLength, 1, 0, 0, 0);
}

// Every style and paragraph record's broadcast procedure is told message 11.
void BroadcastDisposal(Document* doc) {
    {
        // The styles are unlocked again before the paragraph table is locked and its procedures
        // are called.
        MemoryLock styles(doc->styles);
        StyleRecord* records = styles.As<StyleRecord>();
        for (std::int64_t i = 0, n = GetRecordCount(doc->styles); i < n; ++i)
            if (records[i].procs.broadcast)
                records[i].procs.broadcast(doc, &records[i], kDisposeMessage, nullptr);
    }
    MemoryLock paragraphs(doc->paragraphs);
    ParagraphRecord* records = paragraphs.As<ParagraphRecord>();
    for (std::int64_t i = 0, n = GetRecordCount(doc->paragraphs); i < n; ++i)
        if (records[i].procs.broadcast)
            records[i].procs.broadcast(doc, &records[i], kDisposeMessage, nullptr);
}

// The record starts cleared, so four null fields mean that MakePort never got as far as building a
// port. A document whose creation failed early is disposed of in that condition.
bool PortRecordMade(const PortRecord& port) {
    return port.context || port.updateList || port.secondList || port.bracketStack;
}

void RemoveFromSourceDocuments(MemoryGlobals* memory, MemoryRef self) {
    MemoryRef list = memory->documents;
    if (!list) return;
    std::int64_t count = GetRecordCount(list);
    // Going backwards keeps the indexes still to be visited valid when a deletion closes the gap.
    // It also removes every duplicate: with the document at 1 and 2, record 2 goes first and
    // record 1 is still in place.
    for (std::int64_t i = count - 1; i >= 0; --i) {
        MemoryRef entry = nullptr;
        GetRecord(list, i, &entry);
        if (entry == self) DeleteRecords(list, i, 1);
    }
}

// Tells the style and paragraph procedures that the document goes (message 11): the custom text
// procedures over the whole text and, for formats of the document's own, every record's
// broadcast procedure.
void TellFormatsOfDisposal(Document* doc, DisposalForm form) {
    const bool haveTables = doc->styles && doc->paragraphs;
    const bool haveRuns = doc->styleRuns && doc->paragraphRuns;
    // The parts form may meet a document whose creation stopped before the blocks were made, so
    // the custom text procedures are called only if there are blocks.
    if (form == DisposalForm::kFull || doc->blocks) TellCustomTextOfDisposal(doc);
    // Shared tables belong to another document that goes on using them, so their records must not
    // be told of a disposal.
    if (doc->state & kStateSharedFormats) return;
    if (form == DisposalForm::kParts && !(haveTables && haveRuns)) return;
    if (!haveTables) return;
    BroadcastDisposal(doc);
}

void DisposeSubordinates(Document* doc, DisposalForm form) {
    for (MemoryRef& subordinate : doc->subordinates) {
        // The field is cleared before the subordinate is disposed of, so code that runs during
        // that disposal and looks at this document no longer finds it. A reference to the document
        // itself is dropped without recursing.
        MemoryRef sub = subordinate;
        subordinate = nullptr;
        if (sub && sub != doc->self) DisposeDocumentParts(sub);
    }
    MemoryRef single = doc->subordinate;
    doc->subordinate = nullptr;
    if (!single || single == doc->self) return;
    // Only the single subordinate follows the form of its owner; those in the array above are
    // disposed of by parts in either case.
    if (form == DisposalForm::kFull)
        DisposeDocument(single);
    else
        DisposeDocumentParts(single);
}

// A borrowed port belongs to the globals and a shared one to another document. Only a port the
// document made itself is disposed of.
void ReleasePort(Document* doc) {
    if (doc->attributes & kAttrBorrowedPort) return;
    if (doc->state & kStateSharedPort) return;
    if (PortRecordMade(doc->port)) DisposePortRecord(&doc->port);
}

void Dispose(MemoryRef self, DisposalForm form) {
    if (!self) return;
    MemoryGlobals* memory = GetMemoryGlobals(self);
    Document* doc = Lock<Document>(self);
    // The procedures called further down receive the document and could ask for its disposal
    // again. The bit turns such a nested call into a plain return, with its own lock undone.
    if (doc->state & kStateDisposing) {
        UnlockMemory(self);
        return;
    }
    doc->state |= kStateDisposing;
    if (form == DisposalForm::kFull) {
        // Message 2 answers the message 1 sent by NewDocument, and goes out while the document is
        // still whole.
        if (doc->globals && doc->globals->notifyProc) doc->globals->notifyProc(self, 2);
        RemoveFromSourceDocuments(memory, self);
        doc->sourceRefCon = nullptr;
    }
    DisposeSubordinates(doc, form);
    // The formats are told before anything below is freed, because their procedures are handed the
    // document and its records.
    TellFormatsOfDisposal(doc, form);
    doc->disposeWith = DisposeMemoryIfAny(doc->disposeWith);
    doc->values64 = DisposeMemoryIfAny(doc->values64);
    doc->visibleImage = DisposeMemoryIfAny(doc->visibleImage);
    ReleasePort(doc);
    // The tag is copied out first, since freeing by tag also frees the record it is stored in.
    const std::uint64_t tag = doc->memoryTag;
    UnlockMemory(self);
    // Freeing by tag takes the record and all lists made with it in one go, while lists borrowed
    // from another document carry that document's tag and survive. Without a tag only the record
    // itself can be freed.
    if (tag != 0)
        DisposeTaggedMemory(memory, tag);
    else
        ForceDisposeMemory(self);
}

}  // namespace

MemoryRef NewDocument(EngineGlobals* globals, PortSource portSource, MemoryRef visibleArea,
                      MemoryRef pageArea, MemoryRef exclusionArea, std::int64_t attributes) {
    if (!globals || !globals->memory) return nullptr;  // the engine is not started
    MemoryGlobals* memory = globals->memory;
    MemoryRef self = nullptr;
    std::uint64_t tag = 0;
    const Status status = Protect(memory, [&] {
        // The tag is made before the first allocation, so that the record and everything
        // BuildDocument allocates carry it.
        tag = static_cast<std::uint64_t>(NewMemoryTag(memory));
        self = NewMemory(memory, sizeof(Document), 1, 0, ClearMode::kClear);
        Document* made = Lock<Document>(self);
        // The tag is stored before the build begins. If a later step fails, Dispose finds it in
        // the record and can free whatever was allocated up to then.
        made->memoryTag = tag;
        made->changeCount = 0;
        UnlockMemory(self);
        BuildDocument(globals, self, portSource, visibleArea, pageArea, exclusionArea, attributes);
    });
    // Blocks made from here on must not carry the document's tag.
    NewMemoryTag(memory);
    if (status != kNoFailure) {
        // The parts form is used because message 1 has not been sent, so the application must not
        // get message 2. If even the record is missing, whatever carries the tag is freed
        // directly.
        if (self)
            DisposeDocumentParts(self);
        else if (tag != 0)
            DisposeTaggedMemory(memory, tag);
        return nullptr;
    }
    // Sent last, so the application sees only a document that is completely built.
    if (globals->notifyProc) globals->notifyProc(self, 1);
    return self;
}

MemoryRef NewDefaultDocument(EngineGlobals* globals) {
    return NewDocument(globals, kBorrowDefaultPort, nullptr, nullptr, nullptr, 0);
}

MemoryRef NewDocumentLike(MemoryRef source, KeepPort keepPort, MemoryRef visibleArea, MemoryRef pageArea,
                          MemoryRef exclusionArea, std::int64_t attributes) {
    EngineGlobals* globals = GetDocumentGlobals(source);
    // The borrowed default port is a placeholder that can be replaced without disposing of
    // anything.
    MemoryRef doc =
        NewDocument(globals, kBorrowDefaultPort, visibleArea, pageArea, exclusionArea, attributes);
    if (!doc) return nullptr;
    std::int64_t mask = kShareFormatsOnly;
    // An area left null is shared with the source, and a given one stays the new document's own.
    // With KeepPort::kNo and only a page area given, the mask asks for the port, the visible area
    // and the exclusion area.
    if (keepPort == KeepPort::kNo) mask |= kSharePort;
    if (!visibleArea) mask |= kShareVisibleArea;
    if (!pageArea) mask |= kSharePageArea;
    if (!exclusionArea) mask |= kShareExclusionArea;
    ShareDocumentFormats(doc, source, mask);
    return doc;
}

namespace {

// Whether the block is the document's own (lists it borrows carry another document's tag).
bool OwnedBy(MemoryRef ref, const Document* doc) {
    return ref && GetMemoryTag(ref) == doc->memoryTag;
}

// The target's list makes way for the shared one; a list it already borrowed is left to its owner.
void TakeShared(Document* target, MemoryRef* field, MemoryRef shared) {
    // If the field already holds the shared reference, going on would dispose of the very list
    // about to be used whenever the target owns it.
    if (*field == shared) return;
    if (OwnedBy(*field, target)) DisposeMemory(*field);
    *field = shared;
}

void TakeFormats(Document* target, Document* source) {
    TakeShared(target, &target->styles, source->styles);
    TakeShared(target, &target->paragraphs, source->paragraphs);
    TakeShared(target, &target->fonts, source->fonts);
    TakeShared(target, &target->styleSheets, source->styleSheets);
    // Only record 0 gains a use: the pointer to the table's start is its first record. In a source
    // fresh from NewDocument the count goes from 2 to 3.
    if (source->styles && GetRecordCount(source->styles) > 0) {
        MemoryLock styles(source->styles);
        ++styles.As<StyleRecord>()->useCount;
    }
    if (source->paragraphs && GetRecordCount(source->paragraphs) > 0) {
        MemoryLock paragraphs(source->paragraphs);
        ++paragraphs.As<ParagraphRecord>()->useCount;
    }
}

void TakePort(Document* target, Document* source) {
    // The old port must go first, while the target's attributes still say whether it was borrowed.
    // Afterwards the borrowed bit is taken from the source along with the port record.
    ReleasePort(target);
    target->port = source->port;
    target->attributes = (target->attributes & ~kAttrBorrowedPort) | (source->attributes & kAttrBorrowedPort);
}

}  // namespace

void ShareDocumentFormats(MemoryRef targetRef, MemoryRef sourceRef, std::int64_t mask) {
    // Sharing with itself would lock one document twice and raise its own use counts, so it does
    // nothing, as with a null reference.
    if (!targetRef || !sourceRef || targetRef == sourceRef) return;
    MemoryLock targetLock(targetRef);
    MemoryLock sourceLock(sourceRef);
    Document* target = targetLock.As<Document>();
    Document* source = sourceLock.As<Document>();
    TakeFormats(target, source);
    target->formatParent = sourceRef;
    if (mask & kSharePort) TakePort(target, source);
    if (mask & kShareVisibleArea) TakeShared(target, &target->visibleArea, source->visibleArea);
    if (mask & kSharePageArea) TakeShared(target, &target->pageArea, source->pageArea);
    if (mask & kShareExclusionArea) TakeShared(target, &target->exclusionArea, source->exclusionArea);
    // This replaces the whole state rather than adding to it, and comes after TakePort, whose
    // ReleasePort still has to read the previous state.
    target->state = mask + 1;
}

// The copy gets duplicates of the three areas plus the attributes and document info. Text, formats
// and port are not carried over: it starts empty, with the engine's default formats and the
// borrowed default port.
MemoryRef DuplicateDocument(MemoryRef sourceRef) {
    if (!sourceRef) return nullptr;
    MemoryGlobals* memory = GetMemoryGlobals(sourceRef);
    Document* source = Lock<Document>(sourceRef);
    MemoryRef copy = nullptr;
    const Status status = Protect(
        memory,
        [&] {
            copy = NewDocument(source->globals, kBorrowDefaultPort, source->visibleArea, source->pageArea,
                               source->exclusionArea, source->attributes);
            // NewDocument reports its own failures by returning null, so a null result with no
            // failure status is possible and is passed on to the caller.
            if (!copy) return;
            MemoryLock copyLock(copy);
            copyLock.As<Document>()->docInfo = source->docInfo;
            copyLock.As<Document>()->attributes2 = source->attributes2;
        },
        [&](const EngineFailure&) { UnlockMemory(sourceRef); });
    // The failure handler has already unlocked the source here, so the failure is raised again
    // without a second unlock.
    if (status != kNoFailure) RaiseFailure(memory, status, sourceRef);
    UnlockMemory(sourceRef);
    return copy;
}

void DisposeDocument(MemoryRef doc) {
    Dispose(doc, DisposalForm::kFull);
}

void DisposeDocumentParts(MemoryRef doc) {
    Dispose(doc, DisposalForm::kParts);
}

namespace {

inline constexpr std::int64_t kReleaseMargin = 32;
// Blocks with these flags keep their characters: 0x0008 and layout needed.
inline constexpr std::uint16_t kBlockKeepsText = 0x0008 | kBlockNeedsLayout;

// The visible area in unscaled document coordinates, widened by the margin: blocks outside it
// are not on screen.
Rect OnScreenRect(const Document* doc) {
    Rect r = ShapeBounds(doc->visibleArea);
    if (doc->port.scaleFactor != 0) {
        // Negating the factor undoes the port's scaling about the same origin. A factor of 0 means
        // there is no scaling to undo.
        const ScalingRecord unscale{doc->port.originV, doc->port.originH, -doc->port.scaleFactor};
        ScaleRect(&unscale, nullptr, &r);
    }
    OffsetRect(&r, doc->visualOrigin.h - doc->port.originH, doc->visualOrigin.v - doc->port.originV);
    // Negative insets widen the rectangle: 0, 0, 100, 200 becomes -32, -32, 132, 232.
    InsetRect(&r, -kReleaseMargin, -kReleaseMargin);
    return r;
}

bool Releasable(const TextBlock& block, MemoryRef spare) {
    if (block.flags & kBlockKeepsText) return false;
    if (!block.text || block.text == spare) return false;
    // A lock means that somebody holds a pointer into the characters, so they have to stay.
    if (GetLockCount(block.text) != 0) return false;
    // Text that is already purged has no characters left to free, so it must not add to the total.
    return (GetPurgeState(block.text) & kPurgePurged) == 0;
}

std::int64_t ReleaseDocumentBlocks(Document* doc, MemoryRef spare) {
    const Rect onScreen = OnScreenRect(doc);
    std::int64_t freed = 0;
    MemoryLock blocks(doc->blocks);
    TextBlock* block = blocks.As<TextBlock>();
    for (std::int64_t i = 0, n = GetRecordCount(doc->blocks); i < n; ++i) {
        if (!Releasable(block[i], spare)) continue;
        // A block that touches the on-screen rectangle keeps its text. For a block with
        // kBlockPaginate the bounds are not consulted at all.
        if (!(block[i].flags & kBlockPaginate) && SectRect(&block[i].bounds, &onScreen, nullptr)) continue;
        // The size has to be read before the text is disposed of.
        freed += GetByteSize(block[i].text);
        block[i].text = DisposeMemoryIfAny(block[i].text);
    }
    return freed;
}

}  // namespace

std::int64_t ReleaseBlockText(MemoryGlobals* memory, MemoryRef spare, std::int64_t bytesWanted) {
    if (!memory || !memory->documents) return 0;
    std::int64_t freed = 0;
    const std::int64_t count = GetRecordCount(memory->documents);
    // The target is checked between documents, not between blocks, so the result can exceed it:
    // with 1000 bytes wanted and 1500 freed from the first document, 1500 is returned and the next
    // document is left alone.
    for (std::int64_t i = 0; i < count && freed < bytesWanted; ++i) {
        MemoryRef docRef = nullptr;
        GetRecord(memory->documents, i, &docRef);
        if (!docRef || docRef == spare) continue;
        MemoryLock lock(docRef);
        Document* doc = lock.As<Document>();
        // Documents without a sourceRefCon keep their text. Full disposal clears that field, so a
        // document on its way out is passed over too.
        if (doc->sourceRefCon && doc->blocks) freed += ReleaseDocumentBlocks(doc, spare);
    }
    return freed;
}

}  // namespace TextEngine
