#include "script/Pages/KVTextPageIndex.h"

#include <algorithm>

#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Paged/KVMultiPageData.h"
#include "engine/document/TEDocument.h"
#include "engine/layout/TELineLayout.h"
#include "engine/layout/TELineQueries.h"
#include "engine/memory/TEMemory.h"
#include "engine/text/TEOffsetQueries.h"
#include "engine/text/TETextBlock.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Revisions/KVRevisionUtils.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

using TextEngine::Document;
using TextEngine::MemoryLock;
using TextEngine::TextBlock;

namespace {

constexpr auto kAsLaidOut = KVFolioText::PageLayout::kAsLaidOut;

// The first line of every page of the block, after those already found: a page without a line
// of its own begins where the next line does. The pages of a block's lines never go back, its
// end record last on the page of its last line, so a block ending on a page found already holds
// no start and each start is found by halving over the records, not by reading every line.
void AddPageStarts(Document* doc, TextBlock& block, bool layOut, std::vector<int>& starts) {
    if (layOut) TextEngine::ComputeLines(doc, &block, nullptr, false);
    if (!block.lines) return;
    const MemoryLock linesLock(block.lines);
    const auto* records = linesLock.As<TextEngine::LineRecord>();
    const std::int64_t total = TextEngine::GetRecordCount(block.lines);
    if (!records || total == 0) return;
    const auto found = [&starts] { return static_cast<std::int64_t>(starts.size()); };
    if (records[total - 1].container < found()) return;
    const TextEngine::LineRecord* at = records;
    const TextEngine::LineRecord* end = records + total;
    while (at != end) {
        at = std::partition_point(
            at, end, [&](const TextEngine::LineRecord& line) { return line.container < found(); });
        if (at == end || at->flags == TextEngine::kLineEndRecord) return;
        while (at->container >= found()) starts.push_back(static_cast<int>(block.begin + at->offset));
    }
}

}  // namespace

void KVTextPageIndex::LayOutUpTo(int offset) {
    TextEngine::RelayoutFromOffset(mText.GetEngineRef(), offset, true);
}

int KVTextPageIndex::GetPageCount(Layout layout) {
    if (layout == Layout::kLayOut) LayOutUpTo(mText.GetTextSize());
    return mText.GetPageCount(kAsLaidOut);
}

int KVTextPageIndex::GetPageIndexAt(int offset, Layout layout) {
    if (layout == Layout::kLayOut) LayOutUpTo(offset);
    return mText.GetPageIndexAt(KVRangeSpec(offset), kAsLaidOut);
}

int KVTextPageIndex::GetPageStart(int page) {
    return mText.GetPageRange(page).start;
}

std::vector<int> KVTextPageIndex::GetPageStarts() {
    LayOutUpTo(mText.GetTextSize());
    std::vector<int> starts;
    const MemoryLock docLock(mText.GetEngineRef());
    Document* doc = docLock.As<Document>();
    if (doc->blocks) {
        const MemoryLock blocksLock(doc->blocks);
        TextBlock* blocks = blocksLock.As<TextBlock>();
        const std::int64_t count = TextEngine::GetRecordCount(doc->blocks);
        // Laid out up to the end, no block asks for its lines again.
        const bool layOut = TextEngine::AnyBlockAsksForLayout(doc);
        for (std::int64_t i = 0; i < count; ++i) AddPageStarts(doc, blocks[i], layOut, starts);
    }
    if (starts.empty()) starts.push_back(0);
    return starts;
}

int KVTextPageIndex::GetTextLength() {
    return mText.GetTextSize();
}

int KVTextPageIndex::GetFirstPageNumber() {
    return mText.GetMultiPageData().headerMgr.startingPage + 1;
}

int KVTextPageIndex::GetSelectionParagraphStart() {
    return mText
        .ResolveRange(KVParagraphRangeSpec(KVParagraphRangeSpec::kParagraphText, KVSelectionRangeSpec()))
        .start;
}

// Every block is laid out again, so that moved page starts take effect on all later pages too;
// the stretch asked for is laid out now, the rest when it is next needed.
void KVTextPageIndex::Repaginate(int, int end) {
    TextEngine::InvalidateAll(mText.GetEngineRef(), false, true);
    mText.LayoutUpTo(KVPositionSpec(end));
}

int KVTextPageIndex::GetHighestRevisionIndex(int start, int end) {
    return KVRevisionUtils::GetHighestRevisionIndex(mText, KVGenericRange<int>(start, end));
}

std::int32_t KVTextPageIndex::GetRevisionID(int index) {
    return index < 0 ? -1 : mText.GetTextData().GetRevisionMgr().GetRevisionID(index);
}
