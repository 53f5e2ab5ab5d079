/*
 * Checks how a document's style and paragraph run lists behave when they are changed, tidied,
 * searched and walked. Most tests lay down a list with SetStyleRuns or SetParagraphRuns, make one
 * change and compare the runs, use counts or table sizes read back. A change takes two steps:
 * ChangeRuns or SetRunsOver alters the list, then a finishing or compacting call tidies it, so a
 * test that leaves out the second step sees the raw result. Lists read back end with a sentinel
 * two units past the text, at 12 for a text of 10. The walker tests build on the same fixture and
 * look at positions, records in force and lock counts.
 */
#include "engine/format/detail/TERuns.h"

#include "engine/core/TEFailure.h"
#include "engine/document/TEDocumentLists.h"
#include "tests/engine/support/TEFormatTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <ostream>
#include <random>
#include <string>

namespace TextEngine::Testing {

// Lets whole vectors of runs be compared by EXPECT_EQ. Both fields count, so a run with the right
// start but the wrong record fails.
bool operator==(const RunSpec& a, const RunSpec& b) {
    return a.offset == b.offset && a.index == b.index;
}
// Prints a run in the form the expected lists are written in, so a failed comparison can be read
// against the source.
std::ostream& operator<<(std::ostream& out, const RunSpec& run) {
    return out << "{" << run.offset << ", " << run.index << "}";
}

namespace {

// The answer callback handed to ChangeRuns: it ignores the run it is asked about and gives the one
// record index that context->data points to. That index must therefore stay alive until ChangeRuns
// has returned.
std::uint16_t AnswerFromData(RunChangeContext* context, const FormatRun*) {
    return *static_cast<const std::uint16_t*>(context->data);
}

// Adds two styles to the fixture's record 0, which has 12 points. They land at indexes 1 and 2,
// and the tests that write bare 1 and 2 in their run lists rely on that order.
class RunsTest : public FormatFixture {
protected:
    void SetUp() override {
        FormatFixture::SetUp();
        mSmall = AddSizedStyle(10);  // 1
        mLarge = AddSizedStyle(14);  // 2
    }
    // Sets [start, end) to style answer and commits the change.
    RunChangeContext ChangeStyles(std::int64_t start, std::int64_t end, std::uint16_t answer) {
        // The context carries what ChangeRuns found over to FinishFormatChange, so both calls must
        // get the same one. Its data points at the parameter, which ends with this call; callers
        // use the returned context only for changes and changed.
        RunChangeContext context;
        context.document = Doc();
        context.kind = RunKind::kStyle;
        context.data = &answer;
        ChangeRuns(Locked()->styleRuns, &context, &AnswerFromData, start, end);
        FinishFormatChange(Doc(), &context, nullptr, InvalidateChange::kYes, 0);
        return context;
    }

    std::int64_t mSmall = 0;
    std::int64_t mLarge = 0;
};

TEST_F(RunsTest, FindRunAnswersTheLaterOfEqualStartsAndNeverTheSentinel) {
    SetStyleRuns(12, {{0, 0}, {5, 1}, {5, 2}, {9, 1}});
    struct Case {
        std::int64_t offset;
        std::int64_t index;
    };
    // Two runs start at 5, and the later one, index 2, answers for 5 to 8. The sentinel stands at
    // 14 for this text of 12, yet 14 and 1000 still answer run 3, the last real one. An offset
    // before the text answers run 0.
    for (const Case& c : {Case{0, 0}, Case{4, 0}, Case{5, 2}, Case{8, 2}, Case{9, 3}, Case{12, 3},
                          Case{14, 3}, Case{1000, 3}, Case{-5, 0}}) {
        std::int64_t index = -1;
        const FormatRun run = FindStyleRun(Doc(), c.offset, &index);
        EXPECT_EQ(index, c.index) << "offset " << c.offset;
        // A found run starts at or before the offset asked for, except for -5, where run 0 starts
        // after it; the floor of 0 allows for that.
        EXPECT_LE(run.offset, std::max<std::int64_t>(c.offset, 0));
    }
}

TEST_F(RunsTest, StyleAtReadsRecordZeroForADamagedRunIndex) {
    // Index 40 lies far beyond the few styles in the table, so offset 6 falls in a run whose
    // record does not exist.
    SetStyleRuns(10, {{0, static_cast<std::uint16_t>(mLarge)}, {4, 40}});
    // StyleAt leaves the style table locked for its caller, so each call here is paired with one
    // unlock.
    StyleRecord* damaged = StyleAt(Doc(), 6);
    UnlockMemory(Locked()->styles);
    StyleRecord* first = StyleAt(Doc(), 0);
    UnlockMemory(Locked()->styles);
    EXPECT_EQ(damaged->pointSize, Style(0).pointSize);
    // Point sizes are kept with 16 fraction bits: 14 points is 14 << 16.
    EXPECT_EQ(first->pointSize, 14 << 16);
}

// One row of the table: the runs before, the range and record to set, and the runs after. The
// before list leaves out the sentinel, which SetStyleRuns adds; the after list must spell it out.
struct ChangeCase {
    std::string name;
    std::int64_t length;
    std::vector<RunSpec> before;
    std::int64_t start;
    std::int64_t end;
    std::uint16_t answer;
    std::vector<RunSpec> after;
};

// Makes gtest describe a row by its name in its messages instead of dumping the bytes of the
// struct.
std::ostream& operator<<(std::ostream& out, const ChangeCase& c) {
    return out << c.name;
}

class ChangeRunsTable : public RunsTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangeRunsTable, RunsAfterChangeAndTidying) {
    const ChangeCase& c = GetParam();
    Locked()->attributes2 |= kAttr2KeepUnusedRecords;  // indexes stay put, so the table reads plainly
    SetStyleRuns(c.length, c.before);
    ChangeStyles(c.start, c.end, c.answer);
    EXPECT_EQ(StyleRuns(), c.after);
    ExpectTidy();
}

// In OverSeveralRuns, setting 2..8 to record 1 splits the first run at 2, swallows the start at 3
// and splits the last run at 8, where record 2 goes on. The sentinel carries the record of the
// last run, so it reads 1 in ToTheEnd but 0 in FromTheStart. An empty range changes run 0 only
// when the text is empty too; inside a text of 10 it does nothing. A range of -4..40 is cut to
// 0..10.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChangeRunsTable,
    ::testing::Values(
        ChangeCase{"EmptyDocumentChangesRunZeroInPlace", 0, {{0, 0}}, 0, 0, 1, {{0, 1}, {2, 1}}},
        ChangeCase{"SplitsAtStartAndEnd", 10, {{0, 0}}, 3, 6, 1, {{0, 0}, {3, 1}, {6, 0}, {12, 0}}},
        ChangeCase{"FromTheStart", 10, {{0, 0}}, 0, 4, 1, {{0, 1}, {4, 0}, {12, 0}}},
        ChangeCase{"ToTheEnd", 10, {{0, 0}}, 4, 10, 1, {{0, 0}, {4, 1}, {12, 1}}},
        ChangeCase{
            "OverSeveralRuns", 10, {{0, 0}, {3, 1}, {6, 2}}, 2, 8, 1, {{0, 0}, {2, 1}, {8, 2}, {12, 2}}},
        ChangeCase{"WholeText", 10, {{0, 0}, {5, 2}}, 0, 10, 1, {{0, 1}, {12, 1}}},
        ChangeCase{"SameRecordChangesNothing", 10, {{0, 0}, {5, 1}}, 5, 8, 1, {{0, 0}, {5, 1}, {12, 1}}},
        ChangeCase{"EmptyRangeInsideTheTextChangesNothing", 10, {{0, 0}}, 5, 5, 1, {{0, 0}, {12, 0}}},
        ChangeCase{"RangeClampedToTheText", 10, {{0, 0}}, -4, 40, 2, {{0, 2}, {12, 2}}},
        ChangeCase{
            "EndOnARunStartKeepsThatRun", 10, {{0, 0}, {6, 2}}, 2, 6, 1, {{0, 0}, {2, 1}, {6, 2}, {12, 2}}}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

TEST_F(RunsTest, AChangeRaisesTheChangeCounterAndTheFormatsChangedBit) {
    SetStyleRuns(10, {{0, 0}});
    const std::int64_t before = Locked()->changeCount;
    RunChangeContext context = ChangeStyles(2, 4, static_cast<std::uint16_t>(mSmall));
    EXPECT_EQ(context.changes, 1);
    EXPECT_EQ(context.changed, (OffsetRange{2, 4}));
    EXPECT_EQ(Locked()->changeCount, before + 1);
    EXPECT_NE(Locked()->attributes & kAttrFormatsChanged, 0);
    // The bit is cleared by hand so that the second, identical change can be seen to leave it
    // alone. That change finds record 1 already in force over 2..4, so the counter stays at before
    // + 1 as well.
    Locked()->attributes &= ~kAttrFormatsChanged;
    ChangeStyles(2, 4, static_cast<std::uint16_t>(mSmall));  // the same again: nothing changes
    EXPECT_EQ(Locked()->changeCount, before + 1);
    EXPECT_EQ(Locked()->attributes & kAttrFormatsChanged, 0);
}

TEST_F(RunsTest, TidyingRemovesLaterEqualStartsRepeatsAndUnusedRecordsAndRenumbers) {
    const std::int64_t extra = AddSizedStyle(18);  // 3
    // The run at 3 repeats record 2 and goes. Of the two runs at 5 the first one stays, with
    // record 3, although a lookup would answer the later. Record 1 thereby loses its last run, and
    // record 0 never had one here.
    SetStyleRuns(10, {{0, static_cast<std::uint16_t>(mLarge)},
                      {3, static_cast<std::uint16_t>(mLarge)},
                      {5, static_cast<std::uint16_t>(extra)},
                      {5, static_cast<std::uint16_t>(mSmall)}});
    Locked()->currentStyleIndex = extra;
    // Clears the verbs noted during the setup, so that the list compared below holds only what the
    // tidy itself sends.
    MessageVerbs().clear();
    CompactRuns(Doc(), kBothRunLists);
    // Records 0 and 1 had no uses left and went; 2 and 3 became 0 and 1.
    EXPECT_EQ(StyleRuns(), (std::vector<RunSpec>{{0, 0}, {5, 1}, {12, 1}}));
    EXPECT_EQ(StyleCount(), 2);
    EXPECT_EQ(Style(0).pointSize, 14 << 16);
    EXPECT_EQ(Style(1).pointSize, 18 << 16);
    // The insertion style follows its record through the renumbering: index 3 becomes 1 once the
    // two records below it are gone.
    EXPECT_EQ(Locked()->currentStyleIndex, 1);
    EXPECT_EQ(MessageVerbs(), (std::vector<std::int64_t>{10, 10}));
    ExpectTidy();
}

TEST_F(RunsTest, TidyingKeepsUnusedRecordsWhenAskedAndTheInsertionStyle) {
    SetStyleRuns(10, {{0, static_cast<std::uint16_t>(mLarge)}});
    // No run uses the small style; being the insertion style is all that keeps it in the table.
    Locked()->currentStyleIndex = mSmall;
    CompactRuns(Doc(), kStyleRunList);
    EXPECT_EQ(StyleCount(), 2);  // record 0 went, the insertion style stayed
    // Looked up through currentStyleIndex and not mSmall, since the removal of record 0 has moved
    // the small style from index 1 to 0.
    EXPECT_EQ(Style(Locked()->currentStyleIndex).pointSize, 10 << 16);
    // With this bit set, the 30 point style added next survives although no run or insertion style
    // uses it: the 2 records left above become 3.
    Locked()->attributes2 |= kAttr2KeepUnusedRecords;
    AddSizedStyle(30);
    CompactRuns(Doc(), kStyleRunList);
    EXPECT_EQ(StyleCount(), 3);
}

TEST_F(RunsTest, TidyingDropsTrailingStyleRunsAtTheTextEnd) {
    // The run at 10 begins where the text ends and so covers no character. Once it is dropped, the
    // sentinel takes record 1 from the run at 4 and not record 2.
    SetStyleRuns(10,
                 {{0, 0}, {4, static_cast<std::uint16_t>(mSmall)}, {10, static_cast<std::uint16_t>(mLarge)}});
    Locked()->attributes2 |= kAttr2KeepUnusedRecords;
    CompactRuns(Doc(), kStyleRunList);
    EXPECT_EQ(StyleRuns(), (std::vector<RunSpec>{{0, 0}, {4, 1}, {12, 1}}));
    ExpectTidy();
}

TEST_F(RunsTest, ALastParagraphRunAtTheTextEndGoesUnlessKept) {
    const std::int64_t indented = AddIndentedParagraph(20);
    SetStyleRuns(10, {{0, 0}});
    for (bool keep : {false, true}) {
        SetParagraphRuns(10, {{0, 0}, {10, static_cast<std::uint16_t>(indented)}});
        // The extra bit in the keep case is what saves the run at 10: three runs with the
        // sentinel, against two without it. The unused-records bit is set in both rounds, because
        // the first round drops the only run of the indented paragraph and the second still needs
        // its record.
        Locked()->attributes2 = keep ? 0x1000000 | kAttr2KeepUnusedRecords : kAttr2KeepUnusedRecords;
        CompactRuns(Doc(), kParagraphRunList);
        EXPECT_EQ(ParagraphRuns().size(), keep ? 3u : 2u) << "keep " << keep;
        ExpectTidy();
    }
}

TEST_F(RunsTest, UseCountsStayExactOverAChainOfChanges) {
    const std::int64_t third = AddSizedStyle(20);
    SetStyleRuns(40, {{0, 0}});
    Locked()->currentStyleIndex = 0;
    // A small generator with a fixed start gives the same chain of changes in each run; unsigned
    // arithmetic wraps by definition, so the overflow in the product is harmless. A bound must be
    // at least 1.
    std::uint32_t seed = 12345;
    auto next = [&seed](std::uint32_t bound) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % bound;
    };
    for (int step = 0; step < 60; ++step) {
        const std::int64_t start = next(41);
        // The bound keeps end within the text: from a start of 30, next(11) gives at most 10 and
        // end at most 40. At a start of 40 the bound is still 1 and the range is empty.
        const std::int64_t end = start + next(static_cast<std::uint32_t>(41 - start));
        // The count is read anew at each step, since the tidy after an earlier change may have
        // dropped styles and the answer must name one that exists.
        const auto answer = static_cast<std::uint16_t>(next(static_cast<std::uint32_t>(StyleCount())));
        ChangeStyles(start, end, answer);
        SCOPED_TRACE("step " + std::to_string(step));
        ExpectTidy();
    }
    (void)third;
}

// Runs set over a range in one step stand as a change of each run's range in turn leaves them,
// once tidied: starts, records, the further values splits carry, and the uses; over lists long
// enough to have chunk bases, in both lists.
TEST_F(RunsTest, RunsSetInOneStepStandAsChangingEachRunsRangeInTurnLeavesThem) {
    Locked()->attributes2 |= kAttr2KeepUnusedRecords;  // both passes start from the same tables
    AddSizedStyle(18);
    AddSizedStyle(24);
    AddIndentedParagraph(10);
    AddIndentedParagraph(20);
    // What one way of setting the runs leaves behind, gathered so that the two ways can be
    // compared part by part.
    struct Outcome {
        std::vector<RunSpec> runs;
        std::vector<std::int32_t> values;
        std::vector<std::int64_t> uses;
    };
    std::mt19937 random(50);
    for (int trial = 0; trial < 300; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const RunKind kind = trial % 2 ? RunKind::kParagraph : RunKind::kStyle;
        const auto records = static_cast<int>(kind == RunKind::kStyle ? StyleCount() : ParagraphCount());
        const auto pick = [&](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random); };
        // Two trials in three use a text of 20 to 119 units, the third one of up to 919, which
        // gives a much longer list.
        const std::int64_t length = 20 + pick(trial % 3 ? 100 : 900);
        std::vector<RunSpec> existing{{0, static_cast<std::uint16_t>(pick(records))}};
        // Each start is at least 1 past the one before, so the existing list holds no equal
        // starts.
        for (std::int64_t at = 1 + pick(8); at < length; at += 1 + pick(8))
            existing.push_back({at, static_cast<std::uint16_t>(pick(records))});
        std::vector<std::int32_t> values;
        // One value more than there are existing runs, because the sentinel gets one too.
        for (std::size_t i = 0; i <= existing.size(); ++i) values.push_back(pick(1000));
        const std::int64_t start = pick(static_cast<int>(length));
        std::vector<FormatRun> given{{start, static_cast<std::uint16_t>(pick(records)), 0, 0}};
        // At least 1 and at most length - start is added to start, so the range is never empty and
        // never passes the text's end. The given starts below rise and stay under end, as the
        // first of them sits on start itself.
        std::int64_t end = start + 1 + pick(static_cast<int>(length - start));
        for (std::int64_t at = given.back().offset + 1 + pick(12); at < end; at += 1 + pick(12))
            given.push_back({at, static_cast<std::uint16_t>(pick(records)), 0, 0});
        // Makes about a quarter of the trials reach the text's end, which random ends would seldom
        // do in a long text.
        if (pick(4) == 0) end = length;

        const auto prepare = [&] {
            MemoryRef list = kind == RunKind::kStyle ? Locked()->styleRuns : Locked()->paragraphRuns;
            // The list not under test is put back to a single run as well, so that both passes
            // begin with the same use counts.
            if (kind == RunKind::kStyle) {
                SetParagraphRuns(length, {{0, 0}});
                SetStyleRuns(length, existing);
            } else {
                SetStyleRuns(length, {{0, 0}});
                SetParagraphRuns(length, existing);
            }
            // The values go in after the runs have been laid down, into the records now standing
            // in the list. The lock is held only for this loop and is gone before a change may
            // grow the list.
            MemoryLock lock(list);
            for (std::size_t i = 0; i < values.size(); ++i) lock.As<FormatRun>()[i].value32 = values[i];
        };
        const auto outcome = [&] {
            CompactRunsNear(Doc(), kind == RunKind::kStyle ? kStyleRunList : kParagraphRunList,
                            OffsetRange{start, end});
            Outcome result;
            for (const FormatRun& run : CopyRunList(Locked(), kind)) {
                result.runs.push_back({run.offset, run.recordIndex});
                result.values.push_back(run.value32);
            }
            // Read after the tidy, because runs it removes give up their uses.
            result.uses = kind == RunKind::kStyle ? StyleUses() : ParagraphUses();
            return result;
        };

        prepare();
        for (std::size_t i = 0; i < given.size(); ++i) {
            std::uint16_t answer = given[i].recordIndex;
            RunChangeContext context;
            context.document = Doc();
            context.kind = kind;
            context.data = &answer;
            // Each given run reaches to the start of the next and the last one to end: starts 3
            // and 7 with an end of 12 are set as 3..7 and then 7..12.
            const std::int64_t to = i + 1 < given.size() ? given[i + 1].offset : end;
            ChangeRuns(kind == RunKind::kStyle ? Locked()->styleRuns : Locked()->paragraphRuns, &context,
                       &AnswerFromData, given[i].offset, to);
        }
        const Outcome oneByOne = outcome();

        // Everything random was drawn before the first pass, so this brings back exactly the same
        // starting list for the second.
        prepare();
        SetRunsOver(Doc(), kind, given, end);
        const Outcome inOneStep = outcome();
        EXPECT_EQ(inOneStep.runs, oneByOne.runs);
        EXPECT_EQ(inOneStep.values, oneByOne.values);
        EXPECT_EQ(inOneStep.uses, oneByOne.uses);
        ExpectTidy();
    }
}

TEST_F(RunsTest, StartRunsAtTakesOrInsertsTheStyleAndGivesBackUnusedUses) {
    SetStyleRuns(10, {{0, 0}, {5, static_cast<std::uint16_t>(mLarge)}});
    // Makes the whole text one paragraph, so the paragraph's start is 0, where a paragraph run
    // already stands.
    Locked()->hooks.paragraphRangeProc = [](Document*, OffsetRange* range) -> std::int64_t {
        range->start = 0;
        range->end = 10;
        return 1;
    };
    const std::vector<std::int64_t> uses = StyleUses();
    ChangeRunUse(Locked(), RunKind::kStyle, kNoRecord, mSmall);  // the caller's counted uses
    ChangeRunUse(Locked(), RunKind::kParagraph, kNoRecord, 0);
    // A run starts at 5 already, so it takes record 1 in place and no run is added. No tidy
    // follows, which is why the sentinel still shows record 2.
    StartRunsAt(Doc(), mSmall, 0, 5);
    EXPECT_EQ(StyleRuns(), (std::vector<RunSpec>{{0, 0}, {5, 1}, {12, 2}}));
    EXPECT_EQ(ParagraphRuns().size(), 2u);  // a run starts at the paragraph's start already
    EXPECT_EQ(ParagraphUses(), ExpectedParagraphUses());
    ChangeRunUse(Locked(), RunKind::kStyle, kNoRecord, mLarge);
    // Offset 3 lies inside the first run, so a run is inserted there. With -1 for the paragraph,
    // only a style use is counted beforehand.
    StartRunsAt(Doc(), mLarge, -1, 3);
    EXPECT_EQ(StyleRuns(), (std::vector<RunSpec>{{0, 0}, {3, 2}, {5, 1}, {12, 2}}));
    // Taken before the caller's use is counted, so finding the same number afterwards shows that
    // StartRunsAt gave that use back.
    const std::int64_t before = StyleUses()[mSmall];
    ChangeRunUse(Locked(), RunKind::kStyle, kNoRecord, mSmall);
    StartRunsAt(Doc(), mSmall, -1, 10);  // at the end: nothing changes
    EXPECT_EQ(StyleUses()[mSmall], before);
    (void)uses;
}

// A run of the format already in force where it would start is not made (the tidy after an edit
// would only remove it again): both lists stand as they were and the caller's uses are given back,
// inside a run, at a paragraph's start and at its end.
TEST_F(RunsTest, StartRunsAtMakesNoRunOfTheFormatInForceThere) {
    SetStyleRuns(10, {{0, 0}, {5, static_cast<std::uint16_t>(mLarge)}});
    // Splits the text into paragraphs 0..4 and 4..10. The range is both question and answer, so
    // its start must be read before either field is overwritten.
    Locked()->hooks.paragraphRangeProc = [](Document*, OffsetRange* range) -> std::int64_t {
        const bool first = range->start < 4;
        range->start = first ? 0 : 4;
        range->end = first ? 4 : 10;
        return 1;
    };
    const std::vector<RunSpec> styles = StyleRuns();
    const std::vector<RunSpec> paragraphs = ParagraphRuns();
    const std::vector<std::int64_t> styleUses = StyleUses();
    const std::vector<std::int64_t> paragraphUses = ParagraphUses();
    // The offsets fall inside the first paragraph, on the second one's start, inside the second
    // style run and at the text's end.
    for (const std::int64_t offset : {2, 4, 7, 10}) {
        SCOPED_TRACE("at " + std::to_string(offset));
        const std::int64_t style = offset < 5 ? 0 : mLarge;
        ChangeRunUse(Locked(), RunKind::kStyle, kNoRecord, style);  // the caller's counted uses
        ChangeRunUse(Locked(), RunKind::kParagraph, kNoRecord, 0);
        StartRunsAt(Doc(), style, 0, offset);
        EXPECT_EQ(StyleRuns(), styles);
        EXPECT_EQ(ParagraphRuns(), paragraphs);
        EXPECT_EQ(StyleUses(), styleUses);
        EXPECT_EQ(ParagraphUses(), paragraphUses);
    }
}

TEST_F(RunsTest, FormatsAtCountsAUseOfTheStyleAndItsParagraph) {
    SetStyleRuns(10, {{0, 0}, {5, static_cast<std::uint16_t>(mSmall)}});
    std::int64_t style = -1;
    std::int64_t paragraph = -1;
    const std::int64_t before = StyleUses()[mSmall];
    // Offset 7 falls in the run from 5, and kYes adds one use to its style. The later call with
    // kNo and no place for the paragraph must leave that count alone.
    FormatsAt(Doc(), 7, &style, &paragraph, CountUse::kYes);
    EXPECT_EQ(style, mSmall);
    EXPECT_EQ(paragraph, 0);
    EXPECT_EQ(StyleUses()[mSmall], before + 1);
    FormatsAt(Doc(), 7, &style, nullptr, CountUse::kNo);
    EXPECT_EQ(StyleUses()[mSmall], before + 1);
}

TEST_F(RunsTest, RenumberRunsLowersLargerIndexesAndClampsToTheNewCount) {
    SetStyleRuns(10, {{0, 0}, {2, 3}, {4, 5}, {6, kNoRecord}, {8, 1}});
    // Indexes above 1 go down by one and are then held under the count of 3. The run on 1 itself
    // and the one on kNoRecord stay as they are.
    RenumberRuns(Locked()->styleRuns, 1, 3);
    std::vector<RunSpec> runs = StyleRuns();
    EXPECT_EQ(runs[0].index, 0);
    EXPECT_EQ(runs[1].index, 2);
    EXPECT_EQ(runs[2].index, 2);  // 5 -> 4, not below 3 -> 2
    EXPECT_EQ(runs[3].index, kNoRecord);
    EXPECT_EQ(runs[4].index, 1);
}

TEST_F(RunsTest, SplitRunsCarryTheFurtherValuesOfTheRunTheyCameFrom) {
    SetStyleRuns(10, {{0, 0}});
    {
        // The inner block gives up this lock before ChangeRuns has to insert into the same list.
        MemoryLock runs(Locked()->styleRuns);
        runs.As<FormatRun>()[0].value32 = 77;
        runs.As<FormatRun>()[0].value16 = -3;
    }
    std::uint16_t answer = static_cast<std::uint16_t>(mSmall);
    RunChangeContext context;
    context.document = Doc();
    context.data = &answer;
    ChangeRuns(Locked()->styleRuns, &context, &AnswerFromData, 2, 5);
    // The records are read raw, with no tidy in between: run 0, the changed piece from 2, the
    // remainder from 5 and the sentinel. Both new runs came out of run 0 and carry its values,
    // while only the piece from 2 has the new record.
    MemoryLock runs(Locked()->styleRuns);
    const FormatRun* records = runs.As<FormatRun>();
    ASSERT_EQ(GetRecordCount(Locked()->styleRuns), 4);
    for (int i : {1, 2}) {
        EXPECT_EQ(records[i].value32, 77) << i;
        EXPECT_EQ(records[i].value16, -3) << i;
    }
    EXPECT_EQ(records[1].recordIndex, mSmall);
    EXPECT_EQ(records[2].recordIndex, 0);
}

TEST_F(RunsTest, ParagraphChangesCountParagraphUsesAndDropUnusedParagraphs) {
    const std::int64_t indented = AddIndentedParagraph(36);
    SetStyleRuns(20, {{0, 0}});
    // Two runs of one record, split at 8. Both get the indented paragraph, and the finishing tidy
    // then joins them into the single run expected below.
    SetParagraphRuns(20, {{0, 0}, {8, 0}});
    std::uint16_t answer = static_cast<std::uint16_t>(indented);
    RunChangeContext context;
    context.document = Doc();
    context.kind = RunKind::kParagraph;
    context.data = &answer;
    ChangeRuns(Locked()->paragraphRuns, &context, &AnswerFromData, 0, 20);
    MemoryRef temporary = NewMemory(Memory(), 8, 4, 0, ClearMode::kClear);
    FinishFormatChange(Doc(), &context, temporary, InvalidateChange::kYes, 1);
    EXPECT_EQ(ParagraphCount(), 1);  // record 0 lost its uses and went; the indented one is now 0
    EXPECT_EQ(Paragraph(0).leftIndent, 36);
    EXPECT_EQ(ParagraphRuns(), (std::vector<RunSpec>{{0, 0}, {22, 0}}));
    CompactRuns(Doc(), kStyleRunList);  // the two spare styles of the fixture go too
    ExpectTidy();
}

TEST_F(RunsTest, ForEachRunVisitsTheRunsOverlappingTheRange) {
    SetStyleRuns(20, {{0, 0}, {4, 1}, {8, 2}, {12, 1}});
    std::vector<std::int64_t> seen;
    // Captures nothing; the numbers are collected through the context pointer that ForEachRun
    // passes on.
    auto visit = [](void* context, FormatRun*, std::int64_t number) {
        static_cast<std::vector<std::int64_t>*>(context)->push_back(number);
    };
    // The range is half open: the run at 4 counts because it reaches past 5, while the one at 12
    // starts just where the range ends.
    ForEachRun(Locked(), RunKind::kStyle, &seen, visit, 5, 12);
    EXPECT_EQ(seen, (std::vector<std::int64_t>{1, 2}));
    seen.clear();
    ForEachRun(Locked(), RunKind::kStyle, &seen, visit, 0, 100);
    EXPECT_EQ(seen, (std::vector<std::int64_t>{0, 1, 2, 3}));  // never the sentinel
}

// A change that must grow the run list and finds no memory leaves the runs and uses as they
// were: a split of one run, and runs set over a range in one step.
TEST_F(RunsTest, OutOfMemoryWhileSplittingLeavesRunsAndUsesAsTheyWere) {
    // Each entry must need more records than the list has, the first by splitting one run and the
    // second by setting three runs at once.
    const std::function<void()> changes[] = {
        [&] {
            std::uint16_t answer = static_cast<std::uint16_t>(mLarge);
            RunChangeContext context;
            context.document = Doc();
            context.data = &answer;
            ChangeRuns(Locked()->styleRuns, &context, &AnswerFromData, 1, 2);
        },
        [&] {
            const auto large = static_cast<std::uint16_t>(mLarge);
            const FormatRun runs[] = {{1, large, 0, 0}, {3, 0, 0, 0}, {5, large, 0, 0}};
            SetRunsOver(Doc(), RunKind::kStyle, runs, 8);
        },
    };
    for (std::size_t c = 0; c < std::size(changes); ++c) {
        SCOPED_TRACE(c);
        // A run list filled to its allocation, so that the change must grow the block.
        SetStyleRuns(40, {{0, 0}});
        // The loop makes room - 1 runs and the sentinel takes the last place, so not one more
        // record fits. The assertion below stops the test if laying the runs down altered the
        // allocation, since the change might then succeed without growing.
        const std::int64_t room = GetHeader(Locked()->styleRuns)->allocated;
        std::vector<RunSpec> full;
        for (std::int64_t i = 0; i + 1 < room; ++i)
            full.push_back({i * 2, static_cast<std::uint16_t>(i % 2)});
        SetStyleRuns(40, full);
        ASSERT_EQ(GetRecordCount(Locked()->styleRuns), GetHeader(Locked()->styleRuns)->allocated);
        const std::vector<RunSpec> before = StyleRuns();
        const std::vector<std::int64_t> uses = StyleUses();
        // The change fails partway and is left through Protect, so a lock it took on the list must
        // have been given back by then.
        const std::uint16_t locks = GetLockCount(Locked()->styleRuns);
        Status status = kNoFailure;
        {
            // The limit lasts only for this block, so that reading the lists back afterwards can
            // allocate again.
            AllocationLimit limit(0);
            status = Protect(Memory(), changes[c]);
        }
        EXPECT_EQ(status, kOutOfMemory);
        EXPECT_EQ(StyleRuns(), before);
        EXPECT_EQ(StyleUses(), uses);
        EXPECT_EQ(GetLockCount(Locked()->styleRuns), locks);
    }
}

// ---- Walker ----------------------------------------------------------------------------------

class WalkerTest : public RunsTest {
protected:
    // Styles of 12, 10 and 14 points start at 0, 4 and 8, and an indented paragraph starts at 6.
    // The style and paragraph borders differ, so each kind of move can be told from the other.
    void SetUp() override {
        RunsTest::SetUp();
        SetStyleRuns(
            12, {{0, 0}, {4, static_cast<std::uint16_t>(mSmall)}, {8, static_cast<std::uint16_t>(mLarge)}});
        const std::int64_t indented = AddIndentedParagraph(30);
        SetParagraphRuns(12, {{0, 0}, {6, static_cast<std::uint16_t>(indented)}});
    }
    std::int64_t PointsOf(const RunWalker& walker) { return walker.style->pointSize >> 16; }
};

TEST_F(WalkerTest, MovesRunByRunAndReportsChanges) {
    RunWalker walker;
    OpenRunWalker(Doc(), 1, &walker, WalkerParagraphs::kWith);
    EXPECT_EQ(PointsOf(walker), 12);
    EXPECT_EQ(walker.paragraph->leftIndent, 0);
    // The answer tells whether a format changed, not whether the walker moved: 1 and 3 lie in the
    // same runs.
    EXPECT_FALSE(MoveRunWalker(&walker, 3));
    EXPECT_TRUE(NextStyleRun(&walker));
    EXPECT_EQ(walker.offset, 4);
    EXPECT_EQ(PointsOf(walker), 10);
    EXPECT_TRUE(NextParagraphRun(&walker));
    EXPECT_EQ(walker.offset, 6);
    EXPECT_EQ(walker.paragraph->leftIndent, 30);
    EXPECT_TRUE(StepRunWalker(&walker, 3));
    EXPECT_EQ(PointsOf(walker), 14);
    EXPECT_FALSE(NextStyleRun(&walker));  // the next run is the sentinel, past the text
    // Going back lands on the last unit of the previous run, 7, and not on its start at 4.
    EXPECT_TRUE(PreviousStyleRun(&walker));
    EXPECT_EQ(walker.offset, 7);
    EXPECT_EQ(PointsOf(walker), 10);
    // A step past the front is held at 0 and still reports a change, since the format there
    // differs from that at 7.
    EXPECT_TRUE(StepRunWalker(&walker, -100));
    EXPECT_EQ(walker.offset, 0);
    EXPECT_FALSE(PreviousStyleRun(&walker));  // the run starts at 0
    EXPECT_TRUE(MoveRunWalker(&walker, 500));
    EXPECT_EQ(PointsOf(walker), 14);  // the last real run, never the sentinel
    CloseRunWalker(&walker);
}

// Far moves search rather than walk; they must land where a run-by-run walk lands.
TEST_F(RunsTest, FarMovesLandOnTheRunAFindAnswers) {
    std::vector<RunSpec> runs;
    for (std::int64_t offset = 0; offset < 300; offset += 3)
        runs.push_back({offset, static_cast<std::uint16_t>(runs.size() % 2 == 0 ? mSmall : mLarge)});
    // A run at 150 already sits at index 50; this one goes in before it, so the older run becomes
    // the later of the two, at index 51.
    runs.insert(runs.begin() + 50, {150, 0});  // equal starts: the later one is in force
    SetStyleRuns(300, runs);
    RunWalker walker;
    OpenRunWalker(Doc(), 0, &walker, WalkerParagraphs::kWithout);
    // The walker stands at offset 0, so this points at the first record, and the distance from it
    // gives a run's index. That holds only while the walker stays open and the list unchanged.
    const FormatRun* first = walker.styleRun;
    // The jumps alternate between both ends, touch each side of the doubled start at 150 and pass
    // the text's end with 1000.
    for (std::int64_t offset : {299, 0, 150, 151, 149, 2, 298, 4, 155, 1000, 1, 152}) {
        MoveRunWalker(&walker, offset);
        std::int64_t expected = -1;
        FindStyleRun(Doc(), offset, &expected);
        EXPECT_EQ(walker.styleRun - first, expected) << "offset " << offset;
        EXPECT_EQ(walker.nextStyleRun, walker.styleRun + 1) << "offset " << offset;
    }
    CloseRunWalker(&walker);
}

TEST_F(WalkerTest, OpenAndCloseLeaveEveryLockAsItWas) {
    const auto locks = [this] {
        return std::vector<std::uint16_t>{GetLockCount(Doc()),
                                          GetLockCount(Locked()->styles),
                                          GetLockCount(Locked()->fonts),
                                          GetLockCount(Locked()->styleRuns),
                                          GetLockCount(Locked()->paragraphRuns),
                                          GetLockCount(Locked()->paragraphs),
                                          GetLockCount(Locked()->linkSources)};
    };
    const std::vector<std::uint16_t> before = locks();
    for (WalkerParagraphs paragraphs : {WalkerParagraphs::kWith, WalkerParagraphs::kWithout}) {
        RunWalker walker;
        OpenRunWalker(Doc(), 5, &walker, paragraphs);
        // Shows that the open walker really holds a lock; without this, equal counts at the end
        // would prove nothing.
        EXPECT_GT(GetLockCount(Locked()->styles), before[1]);
        // Called with no walker, this gives back the locks of the open above, so CloseRunWalker is
        // not called here. It gets the same paragraphs choice as that open.
        OpenRunWalker(Doc(), 0, nullptr, paragraphs);
        EXPECT_EQ(locks(), before);
    }
}

TEST_F(WalkerTest, FontMinusOneAndDamagedIndexesReadRecordZero) {
    {
        MemoryLock styles(Locked()->styles);
        styles.As<StyleRecord>()[mSmall].fontIndex = -1;
        styles.As<StyleRecord>()[mLarge].fontIndex = 99;
        MemoryLock runs(Locked()->paragraphRuns);
        runs.As<FormatRun>()[1].recordIndex = 500;
    }
    RunWalker walker;
    OpenRunWalker(Doc(), 5, &walker, WalkerParagraphs::kWith);
    EXPECT_EQ(walker.font, walker.fonts);
    // The font falls back to record 0, but the index is remembered as stored, -1 and not 0.
    EXPECT_EQ(walker.lastFontIndex, -1);
    // Moving to 9 crosses both the style run at 8 and the paragraph run at 6, so font index 99 and
    // paragraph index 500 are met in one move.
    MoveRunWalker(&walker, 9);
    EXPECT_EQ(walker.font, walker.fonts);
    EXPECT_EQ(walker.paragraph, walker.paragraphs);
    CloseRunWalker(&walker);
}

TEST_F(WalkerTest, LinkSourceImposesItsStyleInsideTheLinkOnly) {
    {
        MemoryLock styles(Locked()->styles);
        styles.As<StyleRecord>()[0].SetSlot(kSlotLinkStyle, 4);
    }
    LinkRecord link;
    link.start = 1;
    link.end = 3;
    link.currentStyle = 7;
    // The new record goes in at 0 and pushes the end marker to links[1], whose position is then
    // set for this text. InsertRecords leaves the table locked, hence the unlock below.
    auto* links = static_cast<LinkRecord*>(InsertRecords(Locked()->linkSources, 0, 1));
    links[0] = link;
    links[1].start = links[1].end = 12 + kLinkEndMarkerExtra;  // the end marker follows the text
    UnlockMemory(Locked()->linkSources);
    RunWalker walker;
    OpenRunWalker(Doc(), 0, &walker, WalkerParagraphs::kWithout);
    EXPECT_EQ(walker.linkStyle, 4);
    EXPECT_EQ(walker.currentSource, nullptr);
    // Offsets 0, 2 and 3 share the style run 0..4, so the change reported comes from the link
    // alone. The link covers 1..3 without its end: at 2 its style 7 is in force, at 3 the style's
    // own 4 is back.
    EXPECT_TRUE(MoveRunWalker(&walker, 2));
    EXPECT_EQ(walker.linkStyle, 7);
    EXPECT_NE(walker.currentSource, nullptr);
    EXPECT_TRUE(MoveRunWalker(&walker, 3));
    EXPECT_EQ(walker.linkStyle, 4);
    CloseRunWalker(&walker);
}

}  // namespace
}  // namespace TextEngine::Testing
