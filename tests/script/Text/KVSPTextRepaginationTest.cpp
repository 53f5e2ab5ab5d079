// A screenplay long enough for many text blocks, edited by typing and laid out after each key as
// the pane's next drawing does, with the page-break rules on: every line stays on the page a
// fresh layout of the whole text gives it.

#include "script/Text/KVSPText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVRangeSpec.h"
#include "engine/document/TEDocument.h"
#include "engine/layout/TELineLayout.h"
#include "engine/memory/TEMemory.h"
#include "engine/text/TETextBlock.h"
#include "script/Elements/KVElementList.h"
#include "script/Pages/KVSPPaginator.h"
#include "script/Script/KVScript.h"
#include "tests/engine/port/TEPortTestFonts.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCPageLines.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using namespace ScriptTesting;
namespace Types = KVElementTypes;

std::string Sentences(int words) {
    std::string text;
    for (int i = 0; i < words; ++i) {
        if (i) text += i % 7 == 0 ? ". " : " ";
        text += i % 4 ? "word" : "Tom";
    }
    return text + ".";
}

// Scenes whose speeches and actions end on every kind of page boundary.
std::vector<SCParagraph> LongScript(int scenes) {
    std::vector<SCParagraph> script;
    for (int scene = 0; scene < scenes; ++scene) {
        script.push_back({"EXT. FIELD " + std::to_string(scene) + " - NIGHT", Types::kSceneHeading});
        script.push_back({Sentences(10 + (scene * 13) % 45), Types::kAction});
        script.push_back({"TOM", Types::kCharacter});
        script.push_back({Sentences(8 + (scene * 29) % 70), Types::kDialogue});
        script.push_back({"(aside)", Types::kParenthetical});
        script.push_back({Sentences(5 + (scene * 17) % 25), Types::kDialogue});
    }
    return script;
}

// The blocks the screenplay's page-break procedure let the layout move by whole pages.
std::int64_t& MovedBlocks() {
    static std::int64_t moved = 0;
    return moved;
}

std::int64_t CountingPageBreak(TextEngine::Document* doc, TextEngine::TextBlock* block, void* result,
                               std::int64_t first, std::int64_t last, std::int64_t mode) {
    const std::int64_t answer = KVSPPaginator::PageBreakHook(doc, block, result, first, last, mode);
    if (mode == TextEngine::kPageBreakModeShifted && answer == 0) ++MovedBlocks();
    return answer;
}

struct Line {
    std::int64_t start;
    std::int64_t page;
    bool operator==(const Line&) const = default;
    friend void PrintTo(const Line& l, std::ostream* os) { *os << l.start << " on page " << l.page; }
};

class KVSPTextRepaginationTest : public SCOpenScriptFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        KORVEL_REQUIRE_SCREENPLAY_FACES();
        mText->SetPageView();
        mText->SetBreakDialogueAndActionAtSentences(GetParam());
        FillParagraphs(*mScript, LongScript(140));
        mParagraphs = ParagraphStarts(LongScript(140));
        Lines();
    }

    // Every line, the empty one after the text's last paragraph break included.
    std::vector<Line> Lines() {
        std::vector<Line> lines;
        for (const SCPlacedLine& line : PlacedLinesOf(*mText)) lines.push_back({line.start, line.page});
        return lines;
    }
    std::vector<Line> FreshLines() {
        MarkForLayout(*mText);
        return Lines();
    }
    // The lines as the edits left them, then those of a fresh layout: in this order, whatever
    // order a compiler evaluates a call's arguments in.
    void ExpectFreshLayout() {
        const std::vector<Line> edited = Lines();
        const std::vector<Line> fresh = FreshLines();
        ASSERT_EQ(edited.size(), fresh.size());
        for (std::size_t i = 0; i < edited.size(); ++i) ASSERT_EQ(edited[i], fresh[i]) << "line " << i;
    }
    void Press(int offset, const KVKey& key) {
        mText->SetSelection(KVRangeSpec(offset, offset), KVFolioText::CaretDisplay::kHidden);
        KVKeyEvent event(key);
        mText->CharTyped(event);
        KVNotificationCenter::GetInstance().Perform();
        Lines();
    }
    const std::vector<int>& Paragraphs() const { return mParagraphs; }
    void TypeAndDeleteAt(std::size_t p) { TypeAndDeleteAtOffset(Inside(p)); }
    void TypeAndDeleteAtOffset(int offset) {
        const KVKey x(U'x', 0);
        const KVKey del(KVKey::kDelete);  // the key before the caret
        for (int key = 0; key < 30; ++key) Press(offset, x);
        ExpectFreshLayout();
        for (int key = 0; key < 30; ++key) Press(offset + 30 - key, del);
        ExpectFreshLayout();
    }
    // Where the engine's text block index begins.
    int BlockBegin(std::int64_t index) {
        TextEngine::MemoryLock docLock(mText->GetEngineRef());
        TextEngine::TextBlock block;
        TextEngine::GetRecord(docLock.As<TextEngine::Document>()->blocks, index, &block);
        return static_cast<int>(block.begin);
    }
    // The middle of paragraph p.
    int Inside(std::size_t p) const { return (mParagraphs[p] + mParagraphs[p + 1]) / 2; }

    std::vector<int> mParagraphs;
};

// Keys typed and deleted at one paragraph, laid out key by key: the pages equal a fresh layout.
TEST_P(KVSPTextRepaginationTest, TypedAndDeletedKeysLeaveThePagesOfAFreshLayout) {
    // Keys early and in the middle of the text, each laid out on its own.
    for (const std::size_t p : {std::size_t{3}, std::size_t{9}, Paragraphs().size() / 2}) {
        SCOPED_TRACE("paragraph " + std::to_string(p));
        TypeAndDeleteAt(p);
    }
}

TEST_P(KVSPTextRepaginationTest, TypedAndDeletedKeysNearTheEndLeaveThePagesOfAFreshLayout) {
    TypeAndDeleteAt(Paragraphs().size() - 3);
}

// Keys in the first lines of a block, which the page breaks of the block before read when they
// look past its end.
TEST_P(KVSPTextRepaginationTest, TypedAndDeletedKeysAtABlocksStartLeaveThePagesOfAFreshLayout) {
    for (const std::int64_t block : {2, 5}) {
        SCOPED_TRACE("block " + std::to_string(block));
        TypeAndDeleteAtOffset(BlockBegin(block) + 3);
    }
}

// A long stretch deleted at once near a block's start, before the sentence splits the block's
// pages had: the lines kept from before the edit stop where the edit began.
TEST_P(KVSPTextRepaginationTest, AStretchDeletedNearABlocksStartLeavesThePagesOfAFreshLayout) {
    for (const std::int64_t block : {2, 6}) {
        SCOPED_TRACE("block " + std::to_string(block));
        const int from = BlockBegin(block) + 5;
        mText->SetSelection(KVRangeSpec(from, from + 400), KVFolioText::CaretDisplay::kHidden);
        const KVKey deletion(KVKey::kDelete);
        KVKeyEvent event(deletion);
        mText->CharTyped(event);
        KVNotificationCenter::GetInstance().Perform();
        Lines();
        ExpectFreshLayout();
    }
}

// The elements were applied paragraph by paragraph, each laid out as it came: the page breaks of
// a block that looked into the next one before its paragraphs had their elements are made again.
TEST_P(KVSPTextRepaginationTest, ElementsAppliedOneByOneLeaveThePagesOfAFreshLayout) {
    ExpectFreshLayout();
}

TEST_P(KVSPTextRepaginationTest, ANewParagraphLeavesThePagesOfAFreshLayout) {
    Press(Inside(10), KVKey(KVKey::kEnter));
    ExpectFreshLayout();
    Press(Inside(10) + 1, KVKey(KVKey::kDelete));
    ExpectFreshLayout();
}

// A long paragraph retyped as a Transition where a page breaks inside it, then a letter typed
// in the speech after it: the rules met the pages as their last pass had left them, moved the
// transition's lines on once more, and its page break and its line starts moved.
TEST_P(KVSPTextRepaginationTest, ALetterAfterAParagraphRetypedAsATransitionLeavesThePagesOfAFreshLayout) {
    const std::vector<SCPageLine> lines = PageLinesOf(*mScript);
    std::size_t crossing = 0;
    for (std::size_t i = 1; i < lines.size() && crossing == 0; ++i) {
        if (!lines[i].startsParagraph && lines[i].page != lines[i - 1].page &&
            lines[i].type == Types::kAction)
            crossing = static_cast<std::size_t>(lines[i].paragraph);
    }
    ASSERT_GT(crossing, 0u);
    mText->SetParagraphElement(*mScript->GetElements().FindByType(Types::kTransition),
                               KVRangeSpec(Paragraphs()[crossing]), KVScript::ElementFixups::kNone,
                               KVScript::Restyle::kYes, KVScript::SceneNumbers::kKeep);
    KVNotificationCenter::GetInstance().Perform();
    ExpectFreshLayout();
    Press(Inside(crossing + 2), KVKey(U'x', 0));
    ExpectFreshLayout();
}

// About a page of words put into a speech near the text's start: the pages after it break again
// until one starts where a page started before, a page or more further on; from there the blocks
// keep their lines and the rules' breaks and move by whole pages. Every line is where a fresh
// layout puts it, and again when the words are taken out. Before, every block to the end was laid
// out and paginated again.
TEST_P(KVSPTextRepaginationTest, APageOfWordsMovesTheLaterBlocksByWholePages) {
    {
        TextEngine::MemoryLock docLock(mText->GetEngineRef());
        docLock.As<TextEngine::Document>()->hooks.pageBreakProc = &CountingPageBreak;
    }
    std::string words;
    while (words.size() < 1900) words += "more words ";
    const int length = static_cast<int>(words.size());
    const auto layOut = [this] {
        KVNotificationCenter::GetInstance().Perform();
        Lines();
    };
    bool moved = false;
    for (std::size_t p = 3; p < Paragraphs().size() / 4 && !moved; p += 6) {
        const int at = Inside(p);
        MovedBlocks() = 0;
        mText->InsertTextAt(KVString(words), KVRangeSpec(at));
        layOut();
        moved = MovedBlocks() > 0;
        if (moved) {
            SCOPED_TRACE("paragraph " + std::to_string(p));
            ExpectFreshLayout();
            MovedBlocks() = 0;
        }
        mText->RemoveRange(KVRangeSpec(at, at + length));
        layOut();
        if (moved) {
            EXPECT_GT(MovedBlocks(), 0);
            ExpectFreshLayout();
        }
    }
    EXPECT_TRUE(moved) << "no page of words moved a block by whole pages";
}

INSTANTIATE_TEST_SUITE_P(Sentences, KVSPTextRepaginationTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "SplitAtSentences" : "WholeSpeeches";
                         });

}  // namespace
