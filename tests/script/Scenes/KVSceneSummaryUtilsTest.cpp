/*
 * Moves scene summaries from paragraph runs into embedded references and back, the form a text
 * takes while it is written. SetUp puts plain, formatted and unplaceable summaries on the headings
 * and remembers the plain content. The tests then call SummariesToEmbeddedRefs, in some cases
 * write the text and read it into a new script, and call EmbeddedRefsToSummaries on the original
 * or the copy. Between the two moves every offset behind a reference is two higher per reference,
 * so the helpers based on mStarts fit only a text without references, unless the caller adds that
 * shift.
 */
#include "script/Scenes/KVSceneSummaryUtils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVAttributedString.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Utils/KVTextEngineStart.h"
#include "engine/embed/TEEmbedObject.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Scenes/KVScene.h"
#include "script/Scenes/KVSceneSummaryEmbedRef.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using ScriptTesting::SCParagraph;
using ScriptTesting::SCScriptFixture;
namespace Types = KVElementTypes;

// Three scenes with summaries, a heading too short to carry one and a heading without a run.
const std::vector<SCParagraph> kScript = {
    {"INT. HOUSE - DAY", Types::kSceneHeading},  // 0: "Bob arrives."
    {"BOB", Types::kCharacter},                  // 1
    {"Hello.", Types::kDialogue},                // 2
    {"EXT. ROAD", Types::kSceneHeading},         // 3: a formatted summary
    {"Cars pass.", Types::kAction},              // 4
    {"INT. CAR", Types::kSceneHeading},          // 5: "They drive."
    {"They drive.", Types::kAction},             // 6
    {"EX", Types::kSceneHeading},                // 7: "Too short."
    {"INT. END", Types::kSceneHeading},          // 8: no run
    {"The end.", Types::kAction},                // 9
};

// Pairs a paragraph index in kScript with the plain text of its summary.
struct Summarised {
    std::size_t paragraph;
    std::string summary;
};
// Has to stay in text order, because ExpectedRefs derives each shift from the number of entries
// before it. Paragraph 7 is left out on purpose: it has a summary but gets no reference.
const std::vector<Summarised> kSummaries = {{0, "Bob arrives."}, {3, "Cars pass."}, {5, "They drive."}};
constexpr std::size_t kShortHeading = 7;
constexpr std::size_t kHeadingWithoutRun = 8;

// A summary with a bold first word, which a summary reference cannot carry.
KVAttributedString FormattedSummary(const std::string& text) {
    // The first four characters are bold and the rest is plain: "Cars" and " pass.". The text
    // needs at least four characters, or substr(4) throws.
    KVAttributedString summary;
    summary.Clear();
    summary.Append(text.substr(0, 4), KVFontDesc::MakeAllStyles(KVFontSpec::kBold));
    summary.Append(text.substr(4), KVFontDesc());
    return summary;
}

// Where and what each summary reference of the text is.
struct FoundRef {
    int offset;
    std::string summary;
    bool operator==(const FoundRef&) const = default;
};

// GoogleTest finds this by argument lookup and uses it to show an offset and a summary when two
// lists differ.
void PrintTo(const FoundRef& found, std::ostream* out) {
    *out << found.offset << " \"" << found.summary << "\"";
}

// Owns one script whose content is 90 characters long, with the three summarised headings starting
// at 0, 28 and 49.
class KVSceneSummaryUtilsTest : public SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        mScript = MakeScript();
        ScriptTesting::FillParagraphs(*mScript, kScript);
        mText = mScript->GetText();
        mStarts = ScriptTesting::ParagraphStarts(kScript);
        for (const Summarised& s : kSummaries) Scene(s.paragraph).SetSummaryText(s.summary);
        // Replaces the plain summary that the loop just gave paragraph 3. The characters are the
        // same, so comparisons by text still hold and only the formatting differs.
        Scene(3).SetSummary(FormattedSummary("Cars pass."));
        Scene(kShortHeading).SetSummaryText("Too short.");
        // Taken before any reference exists, so it is what the text must equal again after a move
        // out.
        mContent = ScriptTesting::ContentOf(*mText);
    }
    // The script is released before the base fixture it was made from is torn down.
    void TearDown() override {
        mScript.reset();
        SCScriptFixture::TearDown();
    }

    // Uses offsets of the text without references, as SetUp needs them.
    KVScene Scene(std::size_t paragraph) const { return KVScene(mStarts[paragraph], mText); }

    // Where the references go: the end of each summarised heading, moved by the ones before.
    std::vector<FoundRef> ExpectedRefs() const {
        std::vector<FoundRef> expected;
        for (const Summarised& s : kSummaries) {
            const int end = mStarts[s.paragraph] + static_cast<int>(kScript[s.paragraph].text.size());
            // The headings end at 16, 37 and 57. With two positions for each earlier reference,
            // the expected offsets are 16, 39 and 61.
            expected.push_back({end + 2 * static_cast<int>(expected.size()), s.summary});
        }
        return expected;
    }

    // Lists the references in the order the search reports them, and the tests compare that order
    // too. Each summary is decoded from its engine record, so a damaged record cannot be inspected
    // this way.
    static std::vector<FoundRef> RefsOf(KVSPText& text) {
        std::vector<FoundRef> found;
        text.FindEmbeddedRef(
            kSceneSummaryType, KVRangeSpec(0, text.GetTextLength()),
            [&found](const KVEmbeddedObjectRef& object) {
                found.push_back(
                    {object.GetOffset(), KVSceneSummaryEmbedRef(object.GetEngineObject()).GetSummary()});
            });
        return found;
    }

    // Returns null where the paragraph has no run. The pointer belongs to the text's paragraph
    // data and may go stale once a move or an erase changes the runs.
    static KVSPParagraphRun* RunAt(KVSPText& text, int offset) {
        return text.GetParagraphDataMgr()->GetRunAt(KVPositionSpec(offset));
    }

    // The summary of the paragraph's run; "(no run)" without one.
    std::string SummaryTextAt(KVSPText& text, std::size_t paragraph) const {
        const KVSPParagraphRun* run = RunAt(text, mStarts[paragraph]);
        return run ? run->GetSummaryText() : "(no run)";
    }

    // The text written in its data-stream form, read into a new script's text.
    std::unique_ptr<KVScript> WriteAndReadBack() { return ReadBackInNewScript(*mText); }

    // The text's summaries after the move out: each summarised heading's run holds its summary.
    void ExpectSummariesInRuns(KVSPText& text) const {
        // Compares plain text only, which is why the formatting of paragraph 3 is checked
        // separately below.
        for (const Summarised& s : kSummaries) EXPECT_EQ(SummaryTextAt(text, s.paragraph), s.summary);
        const KVSPParagraphRun* formatted = RunAt(text, mStarts[3]);
        // A failing ASSERT leaves only this helper, not the test that called it, but it does keep
        // the next line from following a null pointer.
        ASSERT_NE(formatted, nullptr);
        EXPECT_EQ(formatted->GetSummary(), FormattedSummary("Cars pass."));
        EXPECT_EQ(SummaryTextAt(text, kShortHeading), "Too short.");
    }

    // Replaces the serialized bytes of the engine record.
    static void ReplaceRecordBytes(TextEngine::MemoryRef record, const std::vector<std::uint8_t>& bytes) {
        // Held to the end of the function, because both the old and the new data are reached
        // through it.
        const TextEngine::EmbedLock lock(record);
        // The old bytes are released here, as the assignment below overwrites the only handle to
        // them in the record.
        TextEngine::DisposeMemoryIfAny(lock->data);
        // An empty list leaves the object in the text with no data at all, which differs from a
        // record of length zero.
        lock->data = bytes.empty()
                         ? nullptr
                         : TextEngine::NewMemoryFromBytes(TextEngine::GetMemoryGlobals(record), bytes.data(),
                                                          1, static_cast<std::int64_t>(bytes.size()));
    }

    std::unique_ptr<KVScript> mScript;
    KVSPText* mText = nullptr;
    std::vector<int> mStarts;
    std::string mContent;
};

}  // namespace

TEST_F(KVSceneSummaryUtilsTest, TheFixtureHasNoRunOnTheLastHeading) {
    // The test on missing runs and the comment in kScript rely on this: filling the text alone
    // makes no run for a heading, a summary does.
    EXPECT_EQ(RunAt(*mText, mStarts[kHeadingWithoutRun]), nullptr);
}

TEST_F(KVSceneSummaryUtilsTest, MovingInPutsAReferenceAtTheEndOfEachSummarisedHeading) {
    mText->SummariesToEmbeddedRefs();
    EXPECT_EQ(RefsOf(*mText), ExpectedRefs());
    // The runs keep their summaries meanwhile.
    for (const Summarised& s : kSummaries) {
        // The entry's index in kSummaries, found from its address, times two. This needs s to be a
        // reference into the vector; a copy would give a meaningless distance. The third heading
        // is looked up at 49 + 4 = 53.
        const int shift = 2 * static_cast<int>(&s - kSummaries.data());
        EXPECT_EQ(RunAt(*mText, mStarts[s.paragraph] + shift)->GetSummaryText(), s.summary);
    }
    // Three references of two positions each: 90 becomes 96. The short heading's summary adds
    // nothing.
    EXPECT_EQ(mText->GetTextLength(), static_cast<int>(mContent.size()) + 6);
}

TEST_F(KVSceneSummaryUtilsTest, MovingOutAfterWritingGivesBackTheTextAndKeepsTheFormattedSummaries) {
    // Characters 30 to 33 lie within "EXT. ROAD", behind the first reference and ahead of the
    // second. The two positions that come and go at 16 must therefore cancel out in the selection.
    mText->ChangeSelection(KVRangeSpec(30, 33), KVFolioText::CaretDisplay::kShown);
    const std::size_t undoSteps = mDocument->GetUndoCount();
    mText->SummariesToEmbeddedRefs();
    // The copy is dropped at once. The call is here because writing the text must not disturb what
    // the move out finds in it.
    WriteAndReadBack();
    mText->EmbeddedRefsToSummaries();
    EXPECT_EQ(ScriptTesting::ContentOf(*mText), mContent);
    EXPECT_TRUE(RefsOf(*mText).empty());
    // A reference carries plain text only. The bold "Cars" survives because the run already holds
    // a summary with the same characters and is left as it is.
    ExpectSummariesInRuns(*mText);
    EXPECT_EQ(mText->GetSelection(), (KVGenericRange<int>{30, 33}));
    // Saving is not an edit the user could undo.
    EXPECT_EQ(mDocument->GetUndoCount(), undoSteps);
}

TEST_F(KVSceneSummaryUtilsTest, AReadTextCarriesTheReferencesAndMovesThemBackIntoItsRuns) {
    mText->SummariesToEmbeddedRefs();
    std::unique_ptr<KVScript> copy = WriteAndReadBack();
    KVSPText& read = *copy->GetText();
    // The references are checked before the move out, which shows that they came through the
    // stream themselves and were not made anew from the runs.
    EXPECT_EQ(RefsOf(read), ExpectedRefs());
    read.EmbeddedRefsToSummaries();
    EXPECT_EQ(ScriptTesting::ContentOf(read), mContent);
    EXPECT_TRUE(RefsOf(read).empty());
    ExpectSummariesInRuns(read);
    const KVSPParagraphRun* heading = RunAt(read, mStarts[5]);
    // While the references were in, this heading was two positions longer. Its run must shrink
    // back to 49 to 58, which includes the closing \r.
    EXPECT_EQ(heading->GetRange(), (KVGenericRange<int>{mStarts[5], mStarts[6]}));
}

// A file whose runs do not hold the summaries still gives them from its references.
TEST_F(KVSceneSummaryUtilsTest, TheReferencesSummaryReplacesADifferentOneAndMakesMissingRuns) {
    mText->SummariesToEmbeddedRefs();
    std::unique_ptr<KVScript> copy = WriteAndReadBack();
    KVSPText& read = *copy->GetText();
    KVSPParagraphDataMgr& runs = *read.GetParagraphDataMgr();
    // The run ending first after offset 0 is that of the first heading. It is erased directly,
    // leaving its reference at 16 as the sole source of that summary.
    const int first =
        runs.GetRunIndexAt(KVPositionSpec(0), KVAbstractParagraphDataMgr::RunSearch::kFirstEndingAfter);
    runs.GetRuns().erase(runs.GetRuns().begin() + first);
    // Offset 39 is where the second reference sits, still inside its heading, so this reaches the
    // heading's run without working out the shifted start. The text now differs from the
    // reference, which is the case where the reference wins.
    RunAt(read, ExpectedRefs()[1].offset)->SetSummaryText("Stale.");
    read.EmbeddedRefsToSummaries();
    EXPECT_EQ(RunAt(read, 0)->GetSummaryText(), "Bob arrives.");
    // The new run has to cover the whole heading paragraph, 0 to 17, and not just the spot where
    // the reference stood.
    EXPECT_EQ(RunAt(read, 0)->GetRange(), (KVGenericRange<int>{0, mStarts[1]}));
    EXPECT_EQ(RunAt(read, mStarts[3])->GetSummaryText(), "Cars pass.");
    EXPECT_EQ(ScriptTesting::ContentOf(read), mContent);
}

TEST_F(KVSceneSummaryUtilsTest, TheMovesKeepTheRevisionModeAndAnEmptyTextStaysEmpty) {
    // Tracked changes would mark the inserted and removed references as revisions, so content and
    // mode are both checked after the round trip.
    mText->GetTextData().GetRevisionMgr().SetRevisionMode(true);
    mText->SummariesToEmbeddedRefs();
    mText->EmbeddedRefsToSummaries();
    EXPECT_TRUE(mText->GetTextData().GetRevisionMgr().GetRevisionMode());
    EXPECT_EQ(ScriptTesting::ContentOf(*mText), mContent);

    // With no paragraphs left there is no heading to carry a reference, so the length must stay
    // zero.
    mText->RemoveRange(KVRangeSpec(0, mText->GetTextLength()));
    mText->SummariesToEmbeddedRefs();
    EXPECT_EQ(mText->GetTextLength(), 0);
}

TEST_F(KVSceneSummaryUtilsTest, ADamagedReferenceFailsAsCorruptedAndChangesNothing) {
    mText->SummariesToEmbeddedRefs();
    const std::string withRefs = ScriptTesting::ContentOf(*mText);
    // The last of the three is damaged, so a move that took references out one by one from the
    // front would already have changed the text when it failed. The record's length of 28 is
    // honest: 4 + 8 + 8 + 4 + 4. Only the count, 0x7F000000, overshoots the four letters left.
    const KVEmbeddedObjectRef last = mText->GetEmbeddedRefAt(ExpectedRefs().back().offset);
    // A summary count far past the record's end.
    ReplaceRecordBytes(last.GetEngineObject(), {0, 0, 0, 28, 0, 0, 0, 7, 0,    0, 0, 0, 0,   0,   0,   0,
                                                0, 0, 0, 0,  0, 0, 0, 0, 0x7F, 0, 0, 0, 'a', 'b', 'c', 'd'});
    try {
        mText->EmbeddedRefsToSummaries();
        FAIL() << "the damaged reference was read";
    } catch (const KVException& error) {
        EXPECT_EQ(error.GetMessage(), "Corrupted file");
    }
    EXPECT_EQ(ScriptTesting::ContentOf(*mText), withRefs);
    int objects = 0;
    // Counts the objects without decoding them, since RefsOf would try to read the damaged record.
    mText->FindEmbeddedRef(kSceneSummaryType, KVRangeSpec(0, mText->GetTextLength()),
                           [&objects](const KVEmbeddedObjectRef&) { ++objects; });
    EXPECT_EQ(objects, 3);
}

// An object of the summary kind without a summary record leaves the text, and the run keeps its
// summary.
TEST_F(KVSceneSummaryUtilsTest, AReferenceWithoutARecordLeavesTheRunsSummaryAlone) {
    mText->SummariesToEmbeddedRefs();
    // This is the reference at 16. Having no data is not treated as corruption: the object is
    // removed like the others, but it has no summary to hand over.
    ReplaceRecordBytes(mText->GetEmbeddedRefAt(ExpectedRefs().front().offset).GetEngineObject(), {});
    mText->EmbeddedRefsToSummaries();
    EXPECT_EQ(ScriptTesting::ContentOf(*mText), mContent);
    EXPECT_EQ(RunAt(*mText, 0)->GetSummaryText(), "Bob arrives.");
}
