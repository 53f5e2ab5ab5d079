// A rule pass's record taken over an edit that rebuilt a few lines of its block: over hand-made
// line records of one block, a step whose window holds the rebuilt paragraph stands or not by
// what it read, and the record's offsets move with the text.

#include "script/Pages/KVPaginationRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/text/TETextBlock.h"
#include "tests/engine/support/TEBlockTestDocument.h"

namespace {

using namespace TextEngine;
using TextEngine::Testing::BlockTestDocument;
namespace Types = KVElementTypes;
constexpr std::int64_t kNone = KVPaginationStep::kNone;

// A line: its start, whether it begins a paragraph, its page and its top.
struct PlacedLine {
    std::uint16_t start;
    bool first;
    std::int64_t page;
    std::int64_t top;
};

// Three paragraphs of 'x' in 40 units: [0, 16) on page 0, [16, 32) across the boundary to
// page 1 at its second line, [32, 40) on page 1.
const std::vector<PlacedLine> kLines = {
    {0, true, 0, 0}, {8, false, 0, 12}, {16, true, 0, 24}, {24, false, 1, 0}, {32, true, 1, 12}};

// What the one step of the pass read and did: the window from the first line to the last, the
// boundary at the second paragraph's second line, the types of the window's lines.
KVPaginationStep Step() {
    KVPaginationStep step;
    step.windowFrom = 0;
    step.readTo = 32;
    step.boundary = 24;
    step.typedLines = {0, 8, 16, 24, 32};
    step.types = {Types::kAction, Types::kAction, Types::kDialogue, Types::kDialogue, Types::kAction};
    return step;
}

// What the paragraphs answer after the edit (text offsets: the block begins at 0).
struct Answers {
    KVElementTypeID secondType = Types::kDialogue;
    bool secondBreaksBefore = false;
};

class KVPaginationRecordTest : public BlockTestDocument {
protected:
    void Place(const std::vector<PlacedLine>& lines, std::int64_t length) {
        SetText(std::u16string(static_cast<std::size_t>(length), u'x'));
        std::vector<LineRecord> records;
        for (const PlacedLine& line : lines) {
            LineRecord record = TextEngine::Testing::Line(
                line.start, static_cast<std::uint16_t>(kLineFirstSegment | kLineLastSegment | kLineLaidOut |
                                                       (line.first ? kLineFirstOfParagraph : 0)));
            record.container = line.page;
            record.rect = {line.top, 0, line.top + 12, 400};
            records.push_back(record);
        }
        records.push_back(TextEngine::Testing::Line(static_cast<std::uint16_t>(length), kLineEndRecord));
        SetLines(0, records);
    }
    // The record of a pass with the step over the lines of kLines.
    KVPaginationRecord Kept(const KVPaginationStep& step) {
        Place(kLines, 40);
        KVPaginationRecord record;
        record.steps = {step};
        record.KeepLinesOf(Block(0));
        return record;
    }
    static KVPaginationReads Reads(const Answers& answers) {
        return {[answers](std::int64_t offset) {
                    return offset >= 16 && offset < 33 ? answers.secondType : Types::kAction;
                },
                [answers](std::int64_t offset) {
                    return offset >= 16 && offset < 33 && answers.secondBreaksBefore;
                }};
    }
};

// One unit typed into the second paragraph's first line: that line is built again, the lines after
// it start a unit further on, and every line keeps its page and top.
const std::vector<PlacedLine> kOneUnitTyped = {
    {0, true, 0, 0}, {8, false, 0, 12}, {16, true, 0, 24}, {25, false, 1, 0}, {33, true, 1, 12}};

struct StepCase {
    const char* what;
    void (*change)(KVPaginationStep&);
    Answers answers;
    bool stands;
};

const StepCase kStepCases[] = {
    {"a step that read only the lines' places and types stands", [](KVPaginationStep&) {}, {}, true},
    {"a step that read characters before the rebuilt line stands",
     [](KVPaginationStep& step) {
         step.textFrom = 2;
         step.textTo = 14;
     },
     {},
     true},
    {"a step that read characters after the rebuilt line stands",
     [](KVPaginationStep& step) {
         step.textFrom = 26;
         step.textTo = 31;
     },
     {},
     true},
    {"a step that read the rebuilt line's characters (a sentence end) is taken again",
     [](KVPaginationStep& step) {
         step.textFrom = 10;
         step.textTo = 20;
     },
     {},
     false},
    {"a step that placed lines again after the rebuilt one stands",
     [](KVPaginationStep& step) { step.touchedFrom = 24; },
     {},
     true},
    {"a step that placed lines again before the rebuilt one ended read other lines there",
     [](KVPaginationStep& step) { step.touchedFrom = 16; },
     {},
     false},
    {"a step that forced a break among the rebuilt lines is taken again",
     [](KVPaginationStep& step) { step.forced = {20}; },
     {},
     false},
    {"a step that split a sentence among the rebuilt lines is taken again",
     [](KVPaginationStep& step) { step.splits = {20}; },
     {},
     false},
    {"a step that read the type of the rebuilt paragraph, now another, is taken again",
     [](KVPaginationStep&) {},
     {Types::kParenthetical, false},
     false},
    {"a step whose boundary's paragraph now asks for a page break before it is taken again",
     [](KVPaginationStep&) {},
     {Types::kDialogue, true},
     false},
    {"a step that did not read the rebuilt paragraph's type stands whatever it is now",
     [](KVPaginationStep& step) {
         step.typedLines = {0, 8};
         step.types = {Types::kAction, Types::kAction};
         step.boundary = -1;
     },
     {Types::kParenthetical, true},
     true},
};

TEST_F(KVPaginationRecordTest, AStepOverTheRebuiltParagraphStandsWhenItReadNothingThatChanged) {
    for (const StepCase& test : kStepCases) {
        SCOPED_TRACE(test.what);
        KVPaginationStep step = Step();
        test.change(step);
        KVPaginationRecord record = Kept(step);
        Place(kOneUnitTyped, 41);
        EXPECT_EQ(test.stands, record.FollowLocalEdit(Block(0), 16, 25, Reads(test.answers)));
    }
}

TEST_F(KVPaginationRecordTest, TheOffsetsOfAStandingStepMoveWithTheText) {
    KVPaginationStep step = Step();
    step.textFrom = 26;
    step.textTo = 31;
    step.forced = {24};
    step.touchedFrom = 24;
    KVPaginationRecord record = Kept(step);
    Place(kOneUnitTyped, 41);
    ASSERT_TRUE(record.FollowLocalEdit(Block(0), 16, 25, Reads({})));
    const KVPaginationStep& moved = record.steps[0];
    EXPECT_EQ(0, moved.windowFrom);
    EXPECT_EQ(33, moved.readTo);
    EXPECT_EQ(25, moved.boundary);
    EXPECT_EQ((std::vector<std::int32_t>{0, 8, 16, 25, 33}), moved.typedLines);
    EXPECT_EQ(27, moved.textFrom);
    EXPECT_EQ(32, moved.textTo);
    EXPECT_EQ((std::vector<std::int32_t>{25}), moved.forced);
    EXPECT_EQ(25, moved.touchedFrom);
    EXPECT_EQ((std::vector<std::int64_t>{0, 8, 16, 25, 33}), record.lineStarts);
}

// A deletion that pulls a word of the boundary's line back onto the rebuilt one: both lines are
// built again, and the boundary, a line start among them, goes to where its line starts now.
TEST_F(KVPaginationRecordTest, ALineStartAmongTheRebuiltLinesGoesWhereThatLineStartsNow) {
    KVPaginationRecord record = Kept(Step());
    Place({{0, true, 0, 0}, {8, false, 0, 12}, {16, true, 0, 24}, {22, false, 1, 0}, {31, true, 1, 12}}, 39);
    ASSERT_TRUE(record.FollowLocalEdit(Block(0), 16, 31, Reads({})));
    EXPECT_EQ(22, record.steps[0].boundary);
    EXPECT_EQ(31, record.steps[0].readTo);
    EXPECT_EQ((std::vector<std::int32_t>{0, 8, 16, 22, 31}), record.steps[0].typedLines);
}

// The lines the edit placed elsewhere are what the rules read for pages: the pass is taken again.
TEST_F(KVPaginationRecordTest, ALineOnAnotherPageTakesThePassAgain) {
    KVPaginationRecord record = Kept(Step());
    Place({{0, true, 0, 0}, {8, false, 0, 12}, {16, true, 0, 24}, {25, false, 0, 36}, {33, true, 1, 0}}, 41);
    EXPECT_FALSE(record.FollowLocalEdit(Block(0), 16, 25, Reads({})));
}

// A window away from the edit: what the step read of its lines is as it was.
TEST_F(KVPaginationRecordTest, AStepWhoseWindowHoldsNoRebuiltParagraphStands) {
    KVPaginationStep step = Step();
    step.windowFrom = 32;
    step.readTo = 32;
    step.boundary = 32;
    step.typedLines = {32};
    step.types = {Types::kAction};
    step.touchedFrom = 0;
    KVPaginationRecord record = Kept(step);
    Place(kOneUnitTyped, 41);
    EXPECT_TRUE(record.FollowLocalEdit(Block(0), 16, 25, Reads({Types::kParenthetical, true})));
    EXPECT_EQ(33, record.steps[0].windowFrom);
}

}  // namespace
