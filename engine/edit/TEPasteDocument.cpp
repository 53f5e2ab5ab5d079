// Pasting a copied document into another, range by range, with its formats and links.

#include "engine/edit/TECopyPaste.h"

#include "engine/core/TEFailure.h"
#include "engine/document/TEDocument.h"
#include "engine/edit/TEDeleteText.h"
#include "engine/edit/TEInsertText.h"
#include "engine/edit/detail/TECopySupport.h"
#include "engine/edit/detail/TEEditDisplay.h"
#include "engine/edit/detail/TEEditing.h"
#include "engine/format/detail/TERuns.h"
#include "engine/select/TESelection.h"
#include "engine/text/TEOffsetQueries.h"

#include <algorithm>
#include <vector>

namespace TextEngine {
namespace {

// One stretch of the source and where it lands, relative to the paste offset.
struct PastePiece {
    // Counts in the source's own text, where the copied ranges stand back to back, while landing
    // counts from the paste offset and keeps the gaps between the ranges.
    std::int64_t sourceStart = 0;
    std::int64_t length = 0;
    std::int64_t landing = 0;
};

// The source's ranges laid end to end from 0, each landing at its rebased begin; the whole source
// at 0 without a list. Lengths are held to the source text.
std::vector<PastePiece> PiecesOf(MemoryRef source) {
    MemoryLock lock(source);
    const Document* doc = lock.As<Document>();
    const std::int64_t length = doc->textLength;
    MemoryRef ranges = doc->copiedRanges;
    // Without ranges the whole text is one piece, even when it is empty; Run skips a piece of
    // length 0.
    if (!ranges || GetRecordCount(ranges) == 0) return {{0, length, 0}};
    std::vector<PastePiece> pieces;
    const std::int64_t count = GetRecordCount(ranges);
    MemoryLock rangeLock(ranges);
    const OffsetRange* records = rangeLock.As<OffsetRange>();
    // Start in the source of the next range's units. For a source of 8 units with ranges 10-15 and
    // 40-43 the pieces are {0, 5, 10} and {5, 3, 40}.
    std::int64_t taken = 0;
    for (std::int64_t i = 0; i < count && taken < length; ++i) {
        // A range that ends before it starts gives 0, and one that reaches past the source is cut
        // to what is left. The loop condition keeps the upper bound above 0.
        const std::int64_t piece =
            std::clamp<std::int64_t>(records[i].end - records[i].start, 0, length - taken);
        pieces.push_back({taken, piece, std::max<std::int64_t>(records[i].start, 0)});
        taken += piece;
    }
    return pieces;
}

std::int64_t TotalOf(const std::vector<PastePiece>& pieces) {
    std::int64_t total = 0;
    for (const PastePiece& piece : pieces) total += piece.length;
    return total;
}

// Progress after a block: a sum that has reached the total is reported less half of the block.
std::int64_t ProgressAfter(std::int64_t pasted, std::int64_t block, std::int64_t total) {
    // With a total of 100 and a last block of 40, the sum 100 is reported as 80, which leaves room
    // for the closing reports of Run. A last block of one unit halves to 0 and reports the total
    // itself.
    return pasted >= total ? total - block / 2 : pasted;
}

// Holds the state of a single paste: Run prepares the target once, then inserts and formats piece
// after piece. mPasted is never reset, so one object serves one Run.
class Paste {
public:
    Paste(MemoryRef document, MemoryRef source, PasteFormats formats, ParagraphCopy paragraphs)
        : mDocument(document), mSource(source), mFormats(formats), mParagraphs(paragraphs) {}

    void Run(std::int64_t offset, std::int64_t drawMode);

private:
    std::int64_t Prepare(std::int64_t offset, std::int64_t drawMode);
    void PastePieceAt(const PastePiece& piece, std::int64_t at);
    void InsertUnits(const PastePiece& piece, std::int64_t at);
    void CarryFormats(const PastePiece& piece, std::int64_t at, std::int64_t continuing);

    MemoryRef mDocument;
    MemoryRef mSource;
    PasteFormats mFormats;
    ParagraphCopy mParagraphs;
    // Runs on across all pieces, so that progress does not start again at each range.
    std::int64_t mPasted = 0;
    std::int64_t mTotal = 0;
};

std::int64_t Paste::Prepare(std::int64_t offset, std::int64_t drawMode) {
    bool selected = false;
    {
        MemoryLock lock(mDocument);
        Document* doc = lock.As<Document>();
        if (drawMode != kDrawLayoutOnly) detail::HideSelectionHighlight(doc);
        selected = doc->selectionRangeCount > 0;
    }
    if (selected) DeleteRanges(mDocument, nullptr, kDrawLayoutOnly);
    // Clamped only after the selection is gone, since the deletion can shorten the text. The
    // offset therefore counts in the text that remains.
    const std::int64_t at = ClampOffset(mDocument, offset);
    UpdateInsertionStyle(mDocument);
    return at;
}

void Paste::InsertUnits(const PastePiece& piece, std::int64_t at) {
    std::int64_t saved = 0;
    {
        MemoryLock lock(mDocument);
        // No current style is set while the units go in, and the saved index is put back after the
        // last block.
        saved = std::exchange(lock.As<Document>()->currentStyleIndex, -1);
    }
    detail::ForEachBlockPiece(mSource, piece.sourceStart, piece.sourceStart + piece.length,
                              [&](const char16_t* units, std::int64_t count, std::int64_t offset) {
                                  // The callback's offset counts in the source, so the piece's
                                  // start is taken off first: for a piece from 5 landing at 40,
                                  // source offset 6 goes to 41. Draw mode 0 leaves layout and
                                  // drawing to the end of the paste.
                                  InsertText(mDocument, units, count, at + (offset - piece.sourceStart),
                                             kInsertBulk, 0, 0);
                                  mPasted += count;
                                  detail::ReportCopyProgress(mDocument, kProgressPasting,
                                                             ProgressAfter(mPasted, count, mTotal), mTotal);
                              });
    MemoryLock lock(mDocument);
    lock.As<Document>()->currentStyleIndex = saved;
}

void Paste::CarryFormats(const PastePiece& piece, std::int64_t at, std::int64_t continuing) {
    // Both ranges have the same length, and the target range exists only once InsertUnits has run.
    const OffsetRange from{piece.sourceStart, piece.sourceStart + piece.length};
    const OffsetRange to{at, at + piece.length};
    CopyStyleRuns(mSource, mDocument, continuing, kReasonPasteDocument, from, to);
    CopyParagraphFormats(mSource, mDocument, from, to, mParagraphs);
    MemoryRef sourceLinks[2] = {nullptr, nullptr};
    MemoryRef targetLinks[2] = {nullptr, nullptr};
    {
        MemoryLock source(mSource);
        MemoryLock target(mDocument);
        sourceLinks[0] = source.As<Document>()->linkSources;
        sourceLinks[1] = source.As<Document>()->linkTargets;
        targetLinks[0] = target.As<Document>()->linkSources;
        targetLinks[1] = target.As<Document>()->linkTargets;
    }
    // Lists are paired by kind: index 0 copies link sources to link sources, index 1 link targets
    // to link targets.
    for (int i = 0; i < 2; ++i) CopyLinks(sourceLinks[i], targetLinks[i], from, to);
    CompactRuns(mDocument, kBothRunLists);
}

void Paste::PastePieceAt(const PastePiece& piece, std::int64_t at) {
    std::int64_t continuing = kNoRecord;
    // The style at the paste point must be read before the insertion, because afterwards the
    // pasted units stand at that offset. The use counted here is paired with the ChangeRunUse call
    // below.
    if (mFormats == PasteFormats::kCarry) FormatsAt(mDocument, at, &continuing, nullptr, CountUse::kYes);
    InsertUnits(piece, at);
    if (mFormats == PasteFormats::kCarry) {
        {
            MemoryLock lock(mDocument);
            ChangeRunUse(lock.As<Document>(), RunKind::kStyle, continuing, kNoRecord);
        }
        CarryFormats(piece, at, continuing);
    }
    InvalidateTextRange(mDocument, at, at + piece.length);
}

void Paste::Run(std::int64_t offset, std::int64_t drawMode) {
    std::int64_t changes = 0;
    {
        MemoryLock lock(mDocument);
        // Read before Prepare, which may already delete the selection. Run finally stores this
        // value plus one, so a paste of three pieces takes a count of 7 to 8.
        changes = lock.As<Document>()->changeCount;
    }
    drawMode = ResolveDrawMode(drawMode);
    const std::int64_t at = Prepare(offset, drawMode);
    const std::vector<PastePiece> pieces = PiecesOf(mSource);
    mTotal = TotalOf(pieces);
    detail::ReportCopyProgress(mDocument, kProgressPasting, 0, mTotal);
    for (const PastePiece& piece : pieces) {
        if (piece.length <= 0) continue;
        // The landing is clamped to the text as it stands with the earlier pieces in it. With the
        // paste at 100 and a landing of 12, a text of 110 units by then puts the piece at 110, not
        // 112.
        PastePieceAt(piece, ClampOffset(mDocument, std::max<std::int64_t>(at + piece.landing, 0)));
    }
    detail::ReportCopyProgress(mDocument, kProgressPasting, mTotal - 1, mTotal);
    detail::ReportCopyProgress(mDocument, kProgressPasting, mTotal, mTotal);
    MemoryLock lock(mDocument);
    Document* doc = lock.As<Document>();
    doc->changeCount = changes + 1;
    // The insertions drew nothing, so the whole text is displayed once here.
    if (drawMode != kDrawLayoutOnly) detail::DisplayRange(doc, 0, doc->textLength, drawMode);
}

}  // namespace

void PasteDocument(MemoryRef document, MemoryRef source, std::int64_t offset, PasteFormats formats,
                   std::int64_t drawMode) {
    PasteDocumentEx(document, source, offset, formats, drawMode, ParagraphCopy::kFromPiece);
}

void PasteDocumentEx(MemoryRef document, MemoryRef source, std::int64_t offset, PasteFormats formats,
                     std::int64_t drawMode, ParagraphCopy paragraphs) {
    if (!document || !source) return;
    KV_ASSERT(document != source);  // a document pastes a copy of itself, never itself
    MemoryGlobals* memory = GetMemoryGlobals(document);
    MemoryRef failed = nullptr;
    // A failure leaves Paste midway with locks possibly still held, so the handler resets those
    // tagged for either document. The failure is raised again only after that, with the reference
    // it named, so the caller still learns of it.
    const Status status = Protect(
        memory, [&] { Paste(document, source, formats, paragraphs).Run(offset, drawMode); },
        [&](const EngineFailure& failure) {
            failed = failure.ref;
            ResetTaggedLocks(memory, detail::DocumentTag(document));
            ResetTaggedLocks(memory, detail::DocumentTag(source));
        });
    if (status != kNoFailure) RaiseFailure(memory, status, failed);
}

}  // namespace TextEngine
