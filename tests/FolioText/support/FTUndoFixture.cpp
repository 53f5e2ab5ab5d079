/*
 * Builds a paged text on an undo manager and captures what an undo has to restore. SetUp makes the
 * text and appends enough wrapped paragraphs to fill several pages; a test then takes a state,
 * edits, undoes and compares the states. The free functions at the end send single key events to a
 * text.
 */
#include "tests/FolioText/support/FTUndoFixture.h"

#include <string>

#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "FolioText/Paged/KVPaperTable.h"
#include "engine/document/TEDocument.h"
#include "engine/text/TETextBlock.h"

using namespace TextEngine;

namespace FolioTesting {
namespace {

// Enough wrapped paragraphs of the default font for several pages.
constexpr int kBodyParagraphs = 90;

// Each paragraph opens with its return, so the first one ends the text that is already there.
std::string Body() {
    std::string body;
    for (int i = 0; i < kBodyParagraphs; ++i) {
        body +=
            "\rParagraph " + std::to_string(i) + " runs on for a while so that its words wrap onto a second";
        if (i % 3 == 0) body += " and sometimes a third line of the page, which moves the later page breaks";
    }
    return body;
}

}  // namespace

void FTUndoFixture::SetUp() {
    FTTextFixture::SetUp();
    const KVPaperType letter = KVPaperTable::FindByName("US Letter");
    MakeText(std::make_unique<KVMultiPageText>(&mUndo, &letter));
    Paged().SetPageView();
    InsertText(mText->GetEngineRef(), Body(), mText->GetTextSize());
}

KVMultiPageText& FTUndoFixture::Paged() {
    // The cast is unchecked and relies on SetUp having made mText a KVMultiPageText.
    return static_cast<KVMultiPageText&>(*mText);
}

int FTUndoFixture::PageCount() {
    return mText->GetPageCount(KVFolioText::PageLayout::kLayOut);
}

FTUndoFixture::State FTUndoFixture::TakeState() {
    // Called for the layout it forces, not for the count; without it TakeLines could read line
    // records from before the last edit.
    PageCount();
    return {Take(), TakeLines()};
}

std::vector<FTUndoFixture::LineStart> FTUndoFixture::TakeLines() {
    std::vector<LineStart> lines;
    const MemoryLock document(mText->GetEngineRef());
    const MemoryRef blocks = document.As<Document>()->blocks;
    const MemoryLock blockLock(blocks);
    const auto* block = blockLock.As<TextBlock>();
    for (std::int64_t b = 0; b < GetRecordCount(blocks); ++b) {
        if (!block[b].lines) continue;
        const MemoryLock lineLock(block[b].lines);
        // Line offsets count from their block: a block beginning at 100 with records 0, 40 and 80
        // yields the starts 100 and 140.
        const auto* line = lineLock.As<LineRecord>();
        // The last record only ends the block.
        for (std::int64_t k = 0; k + 1 < GetRecordCount(block[b].lines); ++k)
            lines.push_back({block[b].begin + line[k].offset, line[k].container});
    }
    return lines;
}

void TypeKey(KVFolioText& text, const KVKey& key) {
    KVKeyEvent event(key);
    text.CharTyped(event);
}

KVKey Letter(char32_t character) {
    return KVKey(character, 0);
}

}  // namespace FolioTesting
