/*
 * Builds a document on fake style and paragraph procedures, writes run lists straight into its
 * tables, and works out independently which use counts those runs imply. Setting a run list also
 * rewrites the stored use counts, so a test starts from a consistent state; ExpectTidy later
 * compares the stored counts with freshly computed ones. The verb log and the init counter are
 * shared by all tests and reset in SetUp.
 */
#include "tests/engine/support/TEFormatTestSupport.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocumentOps.h"

namespace TextEngine::Testing {

std::vector<std::int64_t>& MessageVerbs() {
    static std::vector<std::int64_t> verbs;
    return verbs;
}

int& InitCalls() {
    static int calls = 0;
    return calls;
}

namespace {

void FakeInit(Document*, StyleRecord* style, const FontRecord* font) {
    ++InitCalls();
    // The point size is fixed point with 16 fraction bits: 12 << 16 gives an ascent of 12.
    style->ascent = static_cast<std::int16_t>(static_cast<std::int32_t>(style->pointSize) >> 16);
    // A descent of -1 shows a test that init ran without a font record.
    style->descent = font ? font->fontValue1 : -1;
}

void FakeStyleMessage(Document*, StyleRecord*, std::int64_t verb, void*) {
    MessageVerbs().push_back(verb);
}

void FakeParagraphMessage(Document*, ParagraphRecord*, std::int64_t verb, void*) {
    MessageVerbs().push_back(verb);
}

void NoFontLookup(Document*, FontRecord*) {}

template <class T>
std::vector<std::int64_t> Uses(MemoryRef table) {
    MemoryLock lock(table);
    std::vector<std::int64_t> uses;
    for (std::int64_t i = 0; i < GetRecordCount(table); ++i) uses.push_back(lock.As<T>()[i].useCount);
    return uses;
}

}  // namespace

void FormatFixture::SetUp() {
    EngineFixture::SetUp();
    // The fakes go into the engine's defaults before NewDocument runs, so that the document is
    // made with them in place.
    Globals()->defaultStyle.procs.init = &FakeInit;
    Globals()->defaultStyle.procs.message = &FakeStyleMessage;
    Globals()->defaultParagraph.procs.message = &FakeParagraphMessage;
    Globals()->defaultHooks.initFontProc = &NoFontLookup;
    mDoc = NewDocument(Globals(), kBorrowDefaultPort, nullptr, nullptr, nullptr, 0);
    ASSERT_NE(mDoc, nullptr);
    mLocked = Lock<Document>(mDoc);
    // Making the document may already have called the fakes, so the log and counter start over
    // here.
    MessageVerbs().clear();
    InitCalls() = 0;
}

void FormatFixture::TearDown() {
    if (mDoc) {
        // The lock taken in SetUp is given back before the document is disposed of.
        UnlockMemory(mDoc);
        DisposeDocument(mDoc);
    }
    EngineFixture::TearDown();
}

// Writes specs as the whole of one run list and adds the sentinel. The specs must not be empty,
// since the sentinel repeats the last one's index. For length 10 and runs {0, 0}, {4, 1}, the list
// becomes three records ending in {12, 1}. Use counts are left stale until the caller recounts
// them.
void FormatFixture::SetRuns(MemoryRef runs, std::int64_t textLength, const std::vector<RunSpec>& specs) {
    // The records are written as they are given, tidy or not.
    SettleRunStarts(mLocked);
    mLocked->tidyRunLists = 0;
    mLocked->textLength = textLength;
    // The list is resized before it is locked, with one record more than the specs for the
    // sentinel.
    SetRecordCount(runs, static_cast<std::int64_t>(specs.size()) + 1);
    MemoryLock lock(runs);
    FormatRun* records = lock.As<FormatRun>();
    for (std::size_t i = 0; i < specs.size(); ++i)
        records[i] = FormatRun{specs[i].offset, specs[i].index, 0, 0};
    records[specs.size()] = FormatRun{textLength + kSentinelExtra, specs.back().index, 0, 0};
    // The other list's sentinel follows the new length.
    for (MemoryRef list : {mLocked->styleRuns, mLocked->paragraphRuns}) {
        // Both lists describe the same text, so both sentinels must move. For the list just
        // written this stores the same offset again.
        MemoryLock other(list);
        other.As<FormatRun>()[GetRecordCount(list) - 1].offset = textLength + kSentinelExtra;
    }
}

void FormatFixture::SetStyleRuns(std::int64_t textLength, const std::vector<RunSpec>& runs) {
    SetRuns(mLocked->styleRuns, textLength, runs);
    RecountUses();
}

void FormatFixture::SetParagraphRuns(std::int64_t textLength, const std::vector<RunSpec>& runs) {
    SetRuns(mLocked->paragraphRuns, textLength, runs);
    RecountUses();
}

std::vector<RunSpec> FormatFixture::Runs(MemoryRef runs) {
    std::vector<RunSpec> specs;
    // Reads through CopyRunList rather than the raw records. The handle only selects which kind to
    // copy, so one that isn't the style list is read as the paragraph list. The sentinel is part
    // of the result.
    for (const FormatRun& run :
         CopyRunList(mLocked, runs == mLocked->styleRuns ? RunKind::kStyle : RunKind::kParagraph))
        specs.push_back({run.offset, run.recordIndex});
    return specs;
}

std::vector<RunSpec> FormatFixture::StyleRuns() {
    return Runs(mLocked->styleRuns);
}
std::vector<RunSpec> FormatFixture::ParagraphRuns() {
    return Runs(mLocked->paragraphRuns);
}

std::int64_t FormatFixture::AddSizedStyle(std::int64_t points) {
    StyleRecord style = Style(0);
    // Whole points move into the upper bits of the fixed-point size: 18 is stored as 18 << 16.
    style.pointSize = points << 16;
    return AddStyle(mDoc, nullptr, 9, &style);
}

std::int64_t FormatFixture::AddIndentedParagraph(std::int64_t leftIndent) {
    ParagraphRecord paragraph = Paragraph(0);
    paragraph.leftIndent = leftIndent;
    return AddParagraph(mDoc, nullptr, 9, &paragraph);
}

StyleRecord FormatFixture::Style(std::int64_t index) {
    StyleRecord style;
    GetStyleRecord(mDoc, index, &style);
    return style;
}

ParagraphRecord FormatFixture::Paragraph(std::int64_t index) {
    MemoryLock lock(mLocked->paragraphs);
    return lock.As<ParagraphRecord>()[index];
}

std::int64_t FormatFixture::StyleCount() {
    return GetRecordCount(mLocked->styles);
}
std::int64_t FormatFixture::ParagraphCount() {
    return GetRecordCount(mLocked->paragraphs);
}

// Counts one use for each run, the sentinel included, and one for a named record; then each style
// passes its total on to its small-capitals companion. A lone run naming style 0 therefore gives
// it 2 uses, one from the run and one from the sentinel.
std::vector<std::int64_t> FormatFixture::ExpectedStyleUses() {
    std::vector<std::int64_t> uses(static_cast<std::size_t>(StyleCount()), 0);
    for (const RunSpec& run : StyleRuns()) {
        // An index beyond the table is left out of the counts instead of writing past the vector;
        // ExpectTidy reports such a run separately.
        if (run.index < uses.size()) ++uses[run.index];
    }
    MemoryLock lock(mLocked->styles);
    const StyleRecord* styles = lock.As<StyleRecord>();
    for (std::size_t i = 0; i < uses.size(); ++i) {
        if (styles[i].recordFlags & kRecordNamed) ++uses[i];
    }
    // Companion uses are added to a copy, so the totals passed on are those from before any
    // companion was counted and the table order doesn't matter. If style 1 has 3 uses and names
    // companion 2, which has 1 of its own, style 2 ends with 4.
    std::vector<std::int64_t> withCompanions = uses;
    for (std::size_t i = 0; i < uses.size(); ++i) {
        const auto companion = static_cast<std::size_t>(styles[i].smallCapsStyleIndex);
        // Slot 0 means there is no companion; a style that names itself adds nothing.
        if (styles[i].Slot(kSlotSmallCaps) != 0 && companion < uses.size() && companion != i) {
            withCompanions[companion] += uses[i];
        }
    }
    return withCompanions;
}

std::vector<std::int64_t> FormatFixture::ExpectedParagraphUses() {
    std::vector<std::int64_t> uses(static_cast<std::size_t>(ParagraphCount()), 0);
    for (const RunSpec& run : ParagraphRuns()) {
        if (run.index < uses.size()) ++uses[run.index];
    }
    MemoryLock lock(mLocked->paragraphs);
    for (std::size_t i = 0; i < uses.size(); ++i) {
        if (lock.As<ParagraphRecord>()[i].recordFlags & kRecordNamed) ++uses[i];
    }
    return uses;
}

std::vector<std::int64_t> FormatFixture::StyleUses() {
    return Uses<StyleRecord>(mLocked->styles);
}
std::vector<std::int64_t> FormatFixture::ParagraphUses() {
    return Uses<ParagraphRecord>(mLocked->paragraphs);
}

void FormatFixture::RecountUses() {
    // Both expectations come from runs, flags and companions, never from the stored counts, so
    // they can be computed before those are overwritten.
    const std::vector<std::int64_t> styles = ExpectedStyleUses();
    const std::vector<std::int64_t> paragraphs = ExpectedParagraphUses();
    {
        MemoryLock lock(mLocked->styles);
        for (std::size_t i = 0; i < styles.size(); ++i) lock.As<StyleRecord>()[i].useCount = styles[i];
    }
    MemoryLock lock(mLocked->paragraphs);
    for (std::size_t i = 0; i < paragraphs.size(); ++i)
        lock.As<ParagraphRecord>()[i].useCount = paragraphs[i];
}

namespace {

void ExpectTidyList(const std::vector<RunSpec>& runs, std::int64_t textLength, std::int64_t tableCount) {
    // The smallest list is one real run and its sentinel. A failed ASSERT leaves only this helper,
    // so the caller's later checks still run.
    ASSERT_GE(runs.size(), 2u);
    EXPECT_EQ(runs.front().offset, 0);
    EXPECT_EQ(runs.back().offset, textLength + kSentinelExtra);
    EXPECT_EQ(runs.back().index, runs[runs.size() - 2].index);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_LT(runs[i].index, tableCount) << "run " << i;
        // The sentinel is exempt from the neighbour checks because it must repeat the index before
        // it; its offset was checked above.
        if (i == 0 || i + 1 == runs.size()) continue;
        EXPECT_GT(runs[i].offset, runs[i - 1].offset) << "run " << i;
        EXPECT_NE(runs[i].index, runs[i - 1].index) << "run " << i;
    }
}

}  // namespace

void FormatFixture::ExpectTidy() {
    ExpectTidyList(StyleRuns(), mLocked->textLength, StyleCount());
    ExpectTidyList(ParagraphRuns(), mLocked->textLength, ParagraphCount());
    EXPECT_EQ(StyleUses(), ExpectedStyleUses());
    EXPECT_EQ(ParagraphUses(), ExpectedParagraphUses());
    // With this attribute set, records without uses may stay in the tables, so the checks for
    // nonzero counts don't apply.
    if (mLocked->attributes2 & kAttr2KeepUnusedRecords) return;
    const std::vector<std::int64_t> styles = StyleUses();
    for (std::size_t i = 0; i < styles.size(); ++i) {
        // The current style may have no run naming it, so a count of zero is accepted for it.
        if (static_cast<std::int64_t>(i) != mLocked->currentStyleIndex) {
            EXPECT_GT(styles[i], 0) << "style " << i;
        }
    }
    for (std::int64_t uses : ParagraphUses()) EXPECT_GT(uses, 0);
}

}  // namespace TextEngine::Testing
