#include "engine/format/detail/TERunList.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentOps.h"
#include "engine/draw/TEDrawRecords.h"
#include "engine/edit/TEDeleteText.h"
#include "engine/edit/TEInsertText.h"
#include "engine/format/TEFormatRanges.h"
#include "engine/format/TEParagraphRanges.h"
#include "engine/format/detail/TERuns.h"
#include "engine/text/detail/TETextBlocks.h"
#include "tests/engine/support/TEEditFixture.h"
#include "tests/engine/support/TEFormatTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace TextEngine::Testing {
namespace {

// ---- The chunked starts against a plain list of starts ---------------------------------------

class RunListTest : public FormatFixture {
protected:
    static constexpr std::int64_t kChunk = 4;

    void SetUp() override {
        FormatFixture::SetUp();
        Globals()->runChunk = kChunk;
    }
    // A tidy-looking list of count runs, 10 units apart, alternating two records.
    void SetEvenRuns(std::int64_t count) {
        std::vector<RunSpec> runs;
        for (std::int64_t i = 0; i < count; ++i) runs.push_back({i * 10, static_cast<std::uint16_t>(i % 2)});
        SetStyleRuns(count * 10, runs);
        mModel.clear();
        for (const RunSpec& run : StyleRuns()) mModel.push_back(run.offset);
    }
    std::vector<std::int64_t> Starts() {
        std::vector<std::int64_t> starts;
        for (const FormatRun& run : CopyRunList(Locked(), RunKind::kStyle)) starts.push_back(run.offset);
        return starts;
    }
    std::vector<std::int64_t> StoredOffsets() {
        MemoryLock lock(Locked()->styleRuns);
        const FormatRun* records = lock.As<FormatRun>();
        std::vector<std::int64_t> offsets;
        for (std::int64_t i = 0; i < GetRecordCount(Locked()->styleRuns); ++i)
            offsets.push_back(records[i].offset);
        return offsets;
    }
    // The walker reads every start as the list gives it.
    void ExpectWalkerAgrees(std::mt19937& random) {
        RunWalker walker;
        OpenRunWalker(Doc(), 0, &walker, WalkerParagraphs::kWithout);
        for (int k = 0; k < 20; ++k) {
            const std::int64_t offset = std::uniform_int_distribution<std::int64_t>(0, mModel.back())(random);
            MoveRunWalker(&walker, offset);
            std::int64_t index = 0;
            FindStyleRun(Doc(), offset, &index);
            EXPECT_EQ(walker.styleRunStart, mModel[static_cast<std::size_t>(index)]) << "offset " << offset;
            EXPECT_EQ(walker.nextStyleRunStart, mModel[static_cast<std::size_t>(index) + 1])
                << "offset " << offset;
        }
        CloseRunWalker(&walker);
    }

    std::vector<std::int64_t> mModel;  // the starts, the sentinel's last
};

// Moves, insertions (one run or several together) and erasures at random places of a list of many
// chunks: every start read back, by the list, the walker and after settling, is the start kept in
// a plain list.
TEST_F(RunListTest, ChunkedStartsFollowAPlainListOverSeededRandomChanges) {
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 random(seed);
        SetEvenRuns(40);
        for (int step = 0; step < 300; ++step) {
            const auto count = static_cast<std::int64_t>(mModel.size());
            const int kind = std::uniform_int_distribution<int>(0, 4)(random);
            RunList list(Locked(), RunKind::kStyle);
            if (kind <= 1) {
                // A move from a random run on, as an insertion (up) or a deletion (down, held at floor).
                const std::int64_t first = std::uniform_int_distribution<std::int64_t>(1, count - 1)(random);
                const std::int64_t delta = kind == 0
                                               ? std::uniform_int_distribution<std::int64_t>(1, 25)(random)
                                               : -std::uniform_int_distribution<std::int64_t>(1, 25)(random);
                const std::int64_t floor = mModel[static_cast<std::size_t>(first - 1)];
                list.MoveStarts(first, delta, floor);
                for (std::int64_t i = first; i < count; ++i) {
                    auto& start = mModel[static_cast<std::size_t>(i)];
                    start = std::max(start + delta, floor);
                }
            } else if (kind == 2 || count < 6) {
                // A run between two others.
                const std::int64_t at = std::uniform_int_distribution<std::int64_t>(1, count - 1)(random);
                const std::int64_t start = mModel[static_cast<std::size_t>(at - 1)];
                list.Insert(at, FormatRun{start, 1, 0, 0});
                mModel.insert(mModel.begin() + at, start);
            } else if (kind == 4) {
                // A few runs together between two others, with the list chunked or not yet.
                const std::int64_t at = std::uniform_int_distribution<std::int64_t>(1, count - 1)(random);
                const std::int64_t start = mModel[static_cast<std::size_t>(at - 1)];
                const std::int64_t room = mModel[static_cast<std::size_t>(at)] - start;
                std::vector<FormatRun> runs;
                for (int n = std::uniform_int_distribution<int>(1, 6)(random); n > 0; --n)
                    runs.push_back(FormatRun{
                        start + std::min<std::int64_t>(static_cast<std::int64_t>(runs.size()), room), 1, 0,
                        0});
                list.InsertAll(at, runs);
                for (std::size_t i = 0; i < runs.size(); ++i)
                    mModel.insert(mModel.begin() + at + static_cast<std::ptrdiff_t>(i), runs[i].offset);
            } else {
                const std::int64_t at = std::uniform_int_distribution<std::int64_t>(1, count - 2)(random);
                const std::int64_t erased = std::uniform_int_distribution<std::int64_t>(
                    1, std::min<std::int64_t>(5, count - 1 - at))(random);
                list.Erase(at, erased);
                mModel.erase(mModel.begin() + at, mModel.begin() + at + erased);
            }
            ASSERT_EQ(list.Count(), static_cast<std::int64_t>(mModel.size())) << "step " << step;
            for (std::int64_t i = 0; i < list.Count(); ++i)
                ASSERT_EQ(list.Start(i), mModel[static_cast<std::size_t>(i)])
                    << "step " << step << " run " << i;
        }
        ExpectWalkerAgrees(random);
        EXPECT_EQ(Starts(), mModel);
        SettleRunStarts(Locked());
        EXPECT_EQ(Locked()->styleRunBases, nullptr);
        EXPECT_EQ(StoredOffsets(), mModel);
    }
}

// An edit near the start of a long list rewrites the stored offsets of its own chunk alone.
TEST_F(RunListTest, AShiftRewritesTheOffsetsOfOneChunk) {
    SetEvenRuns(300);
    const std::vector<std::int64_t> before = StoredOffsets();
    ShiftRunOffsets(Locked(), RunKind::kStyle, 15, 4, RunShift::kAtOrAfter);
    const std::vector<std::int64_t> after = StoredOffsets();
    std::int64_t rewritten = 0;
    for (std::size_t i = 0; i < before.size(); ++i) rewritten += before[i] != after[i] ? 1 : 0;
    EXPECT_LE(rewritten, kChunk);
    std::vector<std::int64_t> expected = mModel;
    for (std::size_t i = 2; i < expected.size(); ++i) expected[i] += 4;
    EXPECT_EQ(Starts(), expected);
}

// ---- Runs after engine edits against the same edits tidied whole ---------------------------

// One document edited as text is: inserted, deleted, restyled and reindented, through the engine.
class EditedDocument {
public:
    EditedDocument(EngineGlobals* globals, MemoryRef like) : mRef(NewDefaultDocument(globals)) {
        mDoc = Lock<Document>(mRef);
        // The fixed-width style procedures of the fixture's document.
        StyleRecord model;
        GetRecord(Lock<Document>(like)->styles, 0, &model);
        UnlockMemory(like);
        MemoryLock styles(mDoc->styles);
        styles.As<StyleRecord>()[0].procs = model.procs;
    }
    ~EditedDocument() {
        UnlockMemory(mRef);
        DisposeDocument(mRef);
    }
    EditedDocument(const EditedDocument&) = delete;
    EditedDocument& operator=(const EditedDocument&) = delete;

    Document* Doc() const { return mDoc; }
    MemoryRef Ref() const { return mRef; }

    // Every run (its start and record), the record tables' sizes and use counts, and the text length.
    std::vector<std::int64_t> State() const {
        std::vector<std::int64_t> state{mDoc->textLength, GetRecordCount(mDoc->styles),
                                        GetRecordCount(mDoc->paragraphs)};
        for (const RunKind kind : {RunKind::kStyle, RunKind::kParagraph}) {
            for (const FormatRun& run : CopyRunList(mDoc, kind)) {
                state.push_back(run.offset);
                state.push_back(run.recordIndex);
            }
        }
        for (std::int64_t i = 0; i < GetRecordCount(mDoc->styles); ++i) {
            StyleRecord style;
            GetRecord(mDoc->styles, i, &style);
            state.push_back(style.useCount);
        }
        for (std::int64_t i = 0; i < GetRecordCount(mDoc->paragraphs); ++i) {
            ParagraphRecord paragraph;
            GetRecord(mDoc->paragraphs, i, &paragraph);
            state.push_back(paragraph.useCount);
        }
        return state;
    }

private:
    MemoryRef mRef;
    Document* mDoc;
};

// An edit drawn from the seed: what, where and with what.
struct Edit {
    int kind = 0;  // 0 insert, 1 delete, 2 point size, 3 left indent
    std::int64_t start = 0;
    std::int64_t end = 0;
    std::int64_t value = 0;
};

Edit DrawEdit(std::mt19937& random, std::int64_t length) {
    Edit edit;
    edit.kind = std::uniform_int_distribution<int>(0, 3)(random);
    edit.start = std::uniform_int_distribution<std::int64_t>(0, length)(random);
    const std::int64_t reach = std::uniform_int_distribution<int>(0, 5)(random) == 0 ? 60 : 6;
    edit.end = std::min(length, edit.start + std::uniform_int_distribution<std::int64_t>(0, reach)(random));
    edit.value = std::uniform_int_distribution<std::int64_t>(0, 3)(random);
    return edit;
}

void Apply(EngineGlobals* globals, EditedDocument& document, const Edit& edit) {
    const OffsetRange range{edit.start, edit.end};
    switch (edit.kind) {
        case 0: {
            const std::u16string text =
                edit.value == 0 ? u"x\ry" : std::u16string(static_cast<std::size_t>(edit.value), u'a');
            InsertText(document.Ref(), text.data(), static_cast<std::int64_t>(text.size()), edit.start,
                       kInsertBulk, 0, 0);
            break;
        }
        case 1:
            DeleteRanges(document.Ref(), &range, kDrawLayoutOnly);
            break;
        case 2:
            SetPointSize(document.Ref(), static_cast<std::int16_t>(10 + edit.value), &range, false);
            break;
        default: {
            MemoryRef ranges = NewMemoryFromBytes(globals->memory, &range, sizeof(OffsetRange), 1);
            SetParagraphIndents(document.Ref(), ranges, ParagraphIndents{edit.value * 10, 0, 0},
                                ParagraphIndents{-1, 0, 0}, 0);
            DisposeMemory(ranges);
            break;
        }
    }
}

class RunEditTest : public EditFixture {};

// Seeded random edits go to two documents alike: one keeps its starts in chunks of two runs and
// tidies only where an edit changed runs, the other settles every start and tidies whole before
// each edit, as every edit did before chunks. After every edit both hold the same runs, records
// and use counts.
TEST_F(RunEditTest, IncrementalRunsEqualThoseOfWholeTidying) {
    const std::u16string start = u"INT. HALL\rShe waits.\rMARA\rHello there.\rEXT. ROAD\rRain.\rHe runs.\r";
    for (const unsigned seed : {11u, 12u, 13u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        EditedDocument incremental(Globals(), DocRef());
        EditedDocument whole(Globals(), DocRef());
        for (EditedDocument* document : {&incremental, &whole}) {
            for (int copy = 0; copy < 8; ++copy)
                InsertText(document->Ref(), start.data(), static_cast<std::int64_t>(start.size()), -1,
                           kInsertBulk, 0, 0);
        }
        std::mt19937 random(seed);
        for (int step = 0; step < 300; ++step) {
            const Edit edit = DrawEdit(random, incremental.Doc()->textLength);
            Globals()->runChunk = 2;
            Apply(Globals(), incremental, edit);
            Globals()->runChunk = 1 << 30;
            whole.Doc()->tidyRunLists = 0;
            Apply(Globals(), whole, edit);
            SettleRunStarts(whole.Doc());
            ASSERT_EQ(incremental.State(), whole.State())
                << "step " << step << ": edit " << edit.kind << " over " << edit.start << ".." << edit.end;
        }
        EXPECT_NE(incremental.Doc()->styleRunBases, nullptr);
        Globals()->runChunk = 0;
    }
}

}  // namespace
}  // namespace TextEngine::Testing
