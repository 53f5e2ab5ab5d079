/*
 * Walks a block's lines with a cursor and keeps the latest ten in a ring, so that the lines on
 * both sides of a page boundary can be read by index. Fill drives the walk, pushing lines until
 * the next page has given five or the lines run out, and may carry it into the following block,
 * laid out for a look first. Element types are fetched later, on request, from the text given to
 * Init.
 */
#include "script/Pages/KVPaginationWindow.h"

#include "Common/Core/KVRestoreScope.h"
#include "Common/Text/KVRangeSpec.h"
#include "engine/document/TEDocument.h"
#include "engine/layout/TEBlockLayoutPreview.h"
#include "engine/layout/TELineLayout.h"
#include "engine/layout/TELineQueries.h"
#include "engine/text/TETextBlock.h"
#include "script/Elements/KVElement.h"
#include "script/Pages/KVPaginationCursor.h"
#include "script/Pages/KVSPPaginator.h"
#include "script/Text/KVSPText.h"

using namespace TextEngine;

namespace {

// The block flags whose layout would take the block along when the next one is laid out.
constexpr std::uint16_t kTakenAlongFlags = kBlockNeedsLayout | kBlockPaginate | kBlockLinesFixed;

// The lock taken here ends with the return, so the reference holds good only while the caller
// keeps the block list locked.
TextBlock& BlockAt(Document* doc, std::int64_t index) {
    MemoryLock lock(doc->blocks);
    return lock.As<TextBlock>()[index];
}

// Restores a block's flags when it goes (a lay-out of another block must not keep them changed).
class BlockFlagsScope {
public:
    BlockFlagsScope(Document* doc, std::int64_t index) : mDoc(doc), mIndex(index), mFlags(Block().flags) {}
    ~BlockFlagsScope() { Block().flags = mFlags; }
    BlockFlagsScope(const BlockFlagsScope&) = delete;
    BlockFlagsScope& operator=(const BlockFlagsScope&) = delete;
    TextBlock& Block() const {
        MemoryLock lock(mDoc->blocks);
        return lock.As<TextBlock>()[mIndex];
    }

private:
    // Must stay declared before mFlags, as must mIndex: the constructor reads the flags through
    // Block(), which uses both.
    Document* mDoc;
    std::int64_t mIndex;
    std::uint16_t mFlags;
};

// Switches the paginator's rules to another setting while it lives.
using RulesScope = KVRestoreScope<&KVSPPaginator::GetRulesOn, &KVSPPaginator::SetRulesOn>;

}  // namespace

void KVPaginationWindow::Init(KVSPText* text) {
    mText = text;
    Reset();
}

void KVPaginationWindow::Reset() {
    mEntries.fill(Entry{});
    mHead = 0;
}

void KVPaginationWindow::PushEntry(const Entry& entry) {
    mEntries[static_cast<std::size_t>(mHead)] = entry;
    mHead = (mHead + 1) % kLines;
}

void KVPaginationWindow::PushLine(const KVPaginationCursor& cursor) {
    Entry& entry = mEntries[static_cast<std::size_t>(mHead)];
    const LineInfo line = cursor.GetLine();
    entry.start = static_cast<std::int32_t>(line.start);
    entry.flags = line.flags;
    entry.page = static_cast<std::int32_t>(line.page);
    entry.crossed = cursor.HasCrossed() ? 1 : 0;
    mHead = (mHead + 1) % kLines;
}

KVElementTypeID KVPaginationWindow::LineType(int k) {
    Entry& entry = At(k);
    if (entry.type != 0) return entry.type;
    if (entry.start < 0 || !mText) return 0;
    entry.type = TypeAt(*mText, entry.start);
    return entry.type;
}

KVElementTypeID KVPaginationWindow::TypeAt(KVSPText& text, std::int64_t offset) {
    const KVElement* element = text.GetElementAt(KVRangeSpec(static_cast<int>(offset)));
    return element ? element->GetPaginateAsTypeID() : KVElementTypes::kGeneral;
}

// An empty entry's flags are -1, with every bit set, so the test holds for it without a case of
// its own.
bool KVPaginationWindow::StartsParagraph(int k) const {
    return (At(k).flags & kLineFirstOfParagraph) != 0;
}

std::int32_t KVPaginationWindow::FirstLineOffset() const {
    for (int k = 0; k < kLines; ++k) {
        if (At(k).start >= 0) return At(k).start;
    }
    return -1;
}

bool KVPaginationWindow::Fill(Document* doc, std::int64_t index, std::int64_t offset) {
    // Made before the cursor so that the next block is put back after the cursor lets its lines go.
    std::optional<BlockLayoutPreview> lookAhead;
    KVPaginationCursor cursor(doc, index);
    // Where the cursor stopped, on whatever path the fill ends (the block's end past its last line).
    struct NoteStop {
        // Runs before the cursor is destroyed, being declared after it, so the position can still
        // be read.
        ~NoteStop() {
            window.mLastRead =
                cursor.HasCrossed() ? kReadPastBlock : cursor.GetBlock().begin + cursor.GetOffsetInBlock();
        }
        KVPaginationWindow& window;
        const KVPaginationCursor& cursor;
    } noteStop{*this, cursor};
    if (!cursor.MoveToLineAfter(offset)) return false;
    const std::int64_t page = cursor.GetLine().page;
    int nextPageLines = 0;
    for (;;) {
        PushLine(cursor);
        if (cursor.HasCrossed()) lookAhead->NoteLineRead(cursor.GetOffsetInBlock());
        if (cursor.GetLine().page == page + 1 && ++nextPageLines == kLines - kFirstAfter) return true;
        if (!AdvanceCursor(cursor, lookAhead, page + 1) || cursor.GetLine().page > page + 1) {
            // The record that ended the walk was looked at though not pushed, so the preview is
            // told of it too.
            if (cursor.HasCrossed()) lookAhead->NoteLineRead(cursor.GetOffsetInBlock());
            break;
        }
    }
    // No line of page + 1 was met: the lines ran out first, or the page number jumped further.
    // What was pushed stays in the ring.
    if (nextPageLines == 0) return false;
    for (int pad = nextPageLines; pad < kLines - kFirstAfter; ++pad) PushEntry(Entry{});
    return true;
}

bool KVPaginationWindow::AdvanceCursor(KVPaginationCursor& cursor,
                                       std::optional<BlockLayoutPreview>& lookAhead, std::int64_t lastPage) {
    if (cursor.NextLineInBlock()) return true;
    Document* doc = cursor.GetDocument();
    if (cursor.GetBlock().end >= doc->textLength || cursor.HasCrossed() || !cursor.HasNextBlock())
        return false;
    LayOutNextBlock(cursor, lookAhead, lastPage);
    cursor.MoveToNextBlock();
    // A next block without lines leaves the cursor past its last line, which ends the fill.
    return !cursor.IsPastLastLine();
}

void KVPaginationWindow::LayOutNextBlock(KVPaginationCursor& cursor,
                                         std::optional<BlockLayoutPreview>& lookAhead,
                                         std::int64_t lastPage) {
    if (!mText) return;
    Document* doc = cursor.GetDocument();
    // This scope and the rules' one end with the method, while the preview built under them lives
    // on in Fill: flags and rules are back before the fill reads on.
    const BlockFlagsScope current(doc, cursor.GetBlockIndex());
    current.Block().flags &= static_cast<std::uint16_t>(~kTakenAlongFlags);
    const RulesScope rulesOff(mText->GetPaginator(), false);
    // Lines of a block the rules split at sentences hold breaks a layout without the rules would
    // not make: those are built whole.
    const bool split = BlockAt(doc, cursor.GetBlockIndex() + 1).layoutWord != 0;
    lookAhead.emplace(
        doc, cursor.GetBlockIndex() + 1,
        split ? BlockLayoutPreview::Build::kWhole : BlockLayoutPreview::Build::kFromMatchingLine, lastPage);
}
