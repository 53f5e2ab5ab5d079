/*
 * Exercises copying, storing and pasting screenplay text between two scripts. A range of the
 * source script is copied to a scrap, turned into record bytes, and either read back into a new
 * scrap or pasted into the target script, whose paragraphs, runs and elements are then compared.
 * Other tests build scraps by hand, to pin the byte layout or to apply runs and user data
 * directly. The byte helpers read and patch big-endian words inside a record, so damaged and
 * altered records start from a real copy. The fixture refills both scripts before each test.
 */
#include "script/Scrap/KVSPScrapText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Document/KVUserDataCollection.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPSmartRange.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVStreamBytes.h"
#include "tests/support/KVTestSupport.h"

namespace {

namespace Types = KVElementTypes;
using kvtest::Bytes;
using Range = KVGenericRange<int>;
using ScriptTesting::SCParagraph;
using ScriptTesting::SCScriptFixture;

// With its return, each paragraph but the last is one character longer than its text, so the
// paragraphs span 0..17, 17..29, 29..34 and 34..46. The offsets in the tests below are taken from
// these spans and must be worked out again if a text changes.
const std::vector<SCParagraph> kSource = {
    {"INT. HOUSE - DAY", Types::kSceneHeading},
    {"Rain falls.", Types::kAction},
    {"JOHN", Types::kCharacter},
    {"Hello there.", Types::kDialogue},
};
// The first two paragraphs with their returns.
constexpr Range kFirstTwo{0, 29};

// Puts the highest byte first, as the records do: 14 becomes 00 00 00 0E, and -1 becomes FF FF FF
// FF.
void AppendInt32(Bytes& bytes, std::int32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Builds the word in an unsigned value, so that a set top bit shifts without signed overflow and
// turns negative only in the final cast. There is no bounds check: the caller must make sure that
// four bytes exist from the given position.
std::int32_t Int32At(const Bytes& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | bytes[at + i];
    return static_cast<std::int32_t>(value);
}

// Overwrites four bytes in place and leaves the size as it is, so lengths stored elsewhere in the
// record still hold after a patch. All four bytes must already exist.
void PutInt32At(Bytes& bytes, std::size_t at, std::int32_t value) {
    Bytes word;
    AppendInt32(word, value);
    std::copy(word.begin(), word.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

// Gives the bytes to the paste as a memory block. The position goes back to 0 so that reading
// starts at the first byte and not behind the last one written; no bytes at all give an empty
// block.
KVMemObject BlockOf(const Bytes& bytes) {
    KVMemObject block;
    if (!bytes.empty()) block.Write(bytes.data(), static_cast<int>(bytes.size()));
    block.SetPosition(0);
    return block;
}

class KVSPScrapTextTest : public SCScriptFixture {
protected:
    // The source gets runs on its heading and action only; the cue and the dialogue have none
    // until a test adds them. The target holds one action paragraph of nine characters, so offset
    // 9 is the end of its text.
    void SetUp() override {
        SCScriptFixture::SetUp();
        mSource = MakeScript();
        ScriptTesting::FillParagraphs(*mSource, kSource);
        KVSPParagraphDataMgr& runs = *mSource->GetText()->GetParagraphDataMgr();
        KVSPParagraphRun heading;
        heading.SetSceneNumber("12");
        heading.SetTitle("The house");
        runs.SetRunAt(heading, 0);
        KVSPParagraphRun action;
        action.SetLabel("storm");
        // 17 is the first character of the action paragraph, after the 16 characters of the
        // heading and its return.
        runs.SetRunAt(action, 17);
        mTarget = MakeScript();
        ScriptTesting::FillParagraphs(*mTarget, {{"Old text.", Types::kAction}});
    }
    // Both scripts go before the base fixture is torn down, since they were made through it.
    void TearDown() override {
        mTarget.reset();
        mSource.reset();
        SCScriptFixture::TearDown();
    }

    // The copy of the range as the clipboard carries it: the scrap's record.
    Bytes CopiedRecord(Range range) {
        std::unique_ptr<KVFolioScrapText> scrap = mSource->GetText()->CopyToNewScrap(KVRangeSpec(range));
        return kvtest::RecordOf(*scrap);
    }

    // Takes the same route for good and damaged records. The result is the range the paste
    // reports, which is 0..0 for a record that is refused.
    KVGenericRange<int> Paste(const Bytes& record, int offset) {
        KVMemObject block = BlockOf(record);
        return mTarget->GetText()->PasteScrapMemory(block, KVRangeSpec(offset));
    }

    // Null where no run covers the offset, which several tests use to show that nothing was added.
    const KVSPParagraphRun* TargetRunAt(int offset) {
        return mTarget->GetText()->GetParagraphDataMgr()->GetRunAt(KVPositionSpec(offset));
    }

    std::unique_ptr<KVScript> mSource;
    std::unique_ptr<KVScript> mTarget;
};

}  // namespace

TEST_F(KVSPScrapTextTest, CopyingTwoParagraphsCapturesTheirRunsAndTheElements) {
    std::unique_ptr<KVFolioScrapText> made = mSource->GetText()->CopyToNewScrap(KVRangeSpec(kFirstTwo));
    // The copy comes back typed as the plain styled scrap; the cast proves that a screenplay text
    // makes the derived kind.
    auto* scrap = dynamic_cast<KVSPScrapText*>(made.get());
    ASSERT_NE(nullptr, scrap);
    EXPECT_EQ(KVSPScrapText::kScreenplayScrap, scrap->GetTypeCode());
    // The whole element list travels with the copy, although these two paragraphs use just two of
    // its elements.
    EXPECT_EQ(mSource->GetElements().GetElements().size(), scrap->GetElements().GetElements().size());
    // A speaker is stored for a part of dialogue; here the copy is a heading and an action.
    EXPECT_EQ("", scrap->GetCharacterName());
    const std::vector<KVSPParagraphRun>& runs = *scrap->GetParagraphRuns();
    ASSERT_EQ(2u, runs.size());
    // Run ranges count from the start of the copy. This copy starts at 0, so they happen to equal
    // the source offsets.
    EXPECT_EQ((Range{0, 17}), runs[0].GetRange());
    EXPECT_EQ("12", runs[0].GetSceneNumber());
    EXPECT_EQ((Range{17, 29}), runs[1].GetRange());
    EXPECT_EQ("storm", runs[1].GetLabel());
}

TEST_F(KVSPScrapTextTest, TwoParagraphsPastedIntoAnotherScriptKeepTheirRunsAndElements) {
    // The copy ends with a return, so pasting it at 0 leaves the target's own text as a third
    // paragraph.
    Paste(CopiedRecord(kFirstTwo), 0);

    const std::vector<SCParagraph> expected = {
        {"INT. HOUSE - DAY", Types::kSceneHeading},
        {"Rain falls.", Types::kAction},
        {"Old text.", Types::kAction},
    };
    EXPECT_EQ(expected, ScriptTesting::ParagraphsOf(*mTarget));
    const KVSPParagraphRun* heading = TargetRunAt(0);
    ASSERT_NE(nullptr, heading);
    EXPECT_EQ("12", heading->GetSceneNumber());
    EXPECT_EQ("The house", heading->GetTitle());
    EXPECT_EQ((Range{0, 17}), heading->GetRange());
    // The second pasted paragraph starts at 17 here as well, since the paste went in at 0.
    const KVSPParagraphRun* action = TargetRunAt(17);
    ASSERT_NE(nullptr, action);
    EXPECT_EQ("storm", action->GetLabel());
}

TEST_F(KVSPScrapTextTest, APartOfDialogueCarriesItsSpeakerAndPastesUnderACue) {
    const Range fragment{34, 39};  // "Hello"
    std::unique_ptr<KVFolioScrapText> made = mSource->GetText()->CopyToNewScrap(KVRangeSpec(fragment));
    auto* scrap = dynamic_cast<KVSPScrapText*>(made.get());
    ASSERT_NE(nullptr, scrap);
    EXPECT_EQ("JOHN", scrap->GetCharacterName());

    // Offset 9 is the end of the action text. Dialogue cannot join that paragraph as speech, so
    // the paste adds a cue with the stored speaker before it.
    Paste(kvtest::RecordOf(*scrap), 9);

    const std::vector<SCParagraph> expected = {
        {"Old text.", Types::kAction},
        {"JOHN", Types::kCharacter},
        {"Hello", Types::kDialogue},
    };
    // The first two paragraphs are compared with text and element, the third by its text alone.
    const std::vector<SCParagraph> pasted = ScriptTesting::ParagraphsOf(*mTarget);
    ASSERT_EQ(3u, pasted.size());
    EXPECT_EQ(expected[0], pasted[0]);
    EXPECT_EQ(expected[1], pasted[1]);
    EXPECT_EQ("Hello", pasted[2].text);
}

TEST_F(KVSPScrapTextTest, DialogueWhoseSpeakerSearchCrossesActionStoresNoName) {
    ScriptTesting::FillParagraphs(
        *mSource,
        {{"JOHN", Types::kCharacter}, {"Rain falls.", Types::kAction}, {"Hello there.", Types::kDialogue}});
    // With the cue taking 0..5 and the action 5..17, this range is the word "Hello" of the speech.
    // Looking backwards from there meets the action before the cue, so JOHN does not count as the
    // speaker.
    std::unique_ptr<KVFolioScrapText> made = mSource->GetText()->CopyToNewScrap(KVRangeSpec(Range{17, 22}));
    auto* scrap = dynamic_cast<KVSPScrapText*>(made.get());
    ASSERT_NE(nullptr, scrap);
    EXPECT_EQ("", scrap->GetCharacterName());
}

TEST_F(KVSPScrapTextTest, AnActionFragmentPastedInsideActionGoesInline) {
    // "falls" into "Old text.", with the space the copy's word edge asks for.
    Paste(CopiedRecord({22, 27}), 3);
    EXPECT_EQ("Old falls text.", ScriptTesting::ContentOf(*mTarget->GetText()));
}

// The section after the styled-text scrap: stream id -1, the table length, then fields 0, 1, 3
// and 4, each with its id and length.
TEST_F(KVSPScrapTextTest, TheRecordIsTheStyledScrapThenTheNumberedFields) {
    KVSPScrapText scrap;
    // The scraps that these tests build by hand and then write are given a text first; those that
    // are only applied to a target go without.
    scrap.SetText(std::make_shared<KVFolioText>());
    scrap.Capture(KVRangeSpec(Range{0, 0}), *mSource);  // the elements alone: an empty range
    KVSPParagraphRun run;
    run.SetRange({0, 5});
    run.SetSceneNumber("7");
    scrap.GetParagraphRuns()->push_back(run);
    KVFolioText embedded;
    scrap.AddEmbeddedText(3, embedded);

    KVMemObject baseBlock;
    {
        KVOStream out(baseBlock);
        // The qualified call passes by the override and writes just the styled part, whose length
        // tells where the screenplay section begins.
        scrap.KVFolioScrapText::Write(out);
    }
    const Bytes runRecord = kvtest::RecordOf(run);
    // Written from a temporary copy of the stored text.
    KVFolioText written(*scrap.GetEmbeddedTexts()[0].text);
    const Bytes embeddedRecord = kvtest::RecordOf(written);
    // These are the fields without the record's leading length word, so position 0 is the type
    // code. Positions found here are four lower than in a full record.
    const Bytes all = kvtest::FieldsOf(scrap);
    const auto baseLength = static_cast<std::size_t>(baseBlock.GetLength());
    ASSERT_GT(all.size(), baseLength);
    EXPECT_EQ(KVSPScrapText::kScreenplayScrap, Int32At(all, 0));

    std::size_t at = baseLength;
    EXPECT_EQ(-1, Int32At(all, at));
    const std::int32_t table = Int32At(all, at + 4);
    // The table length counts what follows it, so the stream id and the length word itself, eight
    // bytes, are left out.
    EXPECT_EQ(static_cast<std::int32_t>(all.size() - baseLength - 8), table);
    at += 8;
    EXPECT_EQ(0, Int32At(all, at));  // element vector: its record
    const std::int32_t elementsLength = Int32At(all, at + 4);
    // The elements are stored as a record inside the field, and that record's own length word is
    // not part of the length it states. A field of 104 bytes would hold a record length of 100.
    EXPECT_EQ(elementsLength - 4, Int32At(all, at + 8));
    at += 8 + static_cast<std::size_t>(elementsLength);
    // The element field was checked by its lengths alone. From here on each byte is compared, with
    // the fields numbered 1 to 5 in rising order.
    Bytes rest(all.begin() + static_cast<std::ptrdiff_t>(at), all.end());
    Bytes expected;
    AppendInt32(expected, 1);  // character name: empty
    AppendInt32(expected, 4);
    AppendInt32(expected, 0);
    AppendInt32(expected, 2);  // script-note items: an empty vector's record
    // Eight bytes: a record length of 4, then a count of 0. The runs, embedded texts and user data
    // below have no such inner record length and begin with their count.
    AppendInt32(expected, 8);
    AppendInt32(expected, 4);
    AppendInt32(expected, 0);
    AppendInt32(expected, 3);  // runs: one
    // The 4 is the count word in front of the single run record.
    AppendInt32(expected, static_cast<std::int32_t>(4 + runRecord.size()));
    AppendInt32(expected, 1);
    expected.insert(expected.end(), runRecord.begin(), runRecord.end());
    AppendInt32(expected, 4);  // embedded texts: one at offset 3
    // The 8 covers the count and the offset that stand before the embedded text's record.
    AppendInt32(expected, static_cast<std::int32_t>(8 + embeddedRecord.size()));
    AppendInt32(expected, 1);
    AppendInt32(expected, 3);
    expected.insert(expected.end(), embeddedRecord.begin(), embeddedRecord.end());
    AppendInt32(expected, 5);  // user-data items: none
    AppendInt32(expected, 4);
    AppendInt32(expected, 0);
    // Comparing as hex text makes a mismatch readable in the failure message.
    EXPECT_EQ(kvtest::ToHex(expected), kvtest::ToHex(rest));
}

// The styled part of a screenplay scrap's record is the plain scrap's, with type code 2: the
// text record, the 14-byte state (the copy of two whole paragraphs from the text's start: every
// flag but the separator after it and the leading break), the paste mode; then the section.
TEST_F(KVSPScrapTextTest, TheStyledPartIsThePlainScrapsFieldsWithTypeCode2) {
    std::unique_ptr<KVFolioScrapText> made = mSource->GetText()->CopyToNewScrap(KVRangeSpec(kFirstTwo));
    const Bytes fields = kvtest::FieldsOf(*made);
    EXPECT_EQ(2, Int32At(fields, 0));
    // Type code and text length take eight bytes, and the text record follows; the state's length
    // word comes right after it.
    const std::size_t state = 8 + static_cast<std::size_t>(Int32At(fields, 4));
    ASSERT_EQ(14, Int32At(fields, state));
    const Bytes flags(fields.begin() + static_cast<std::ptrdiff_t>(state + 4),
                      fields.begin() + static_cast<std::ptrdiff_t>(state + 18));
    EXPECT_EQ("00 01 00 01 00 01 00 00 00 01 00 00 00 01", kvtest::ToHex(flags));
    // The paste mode lies behind the state's length word and its 14 bytes, hence 18. The section
    // starts one word later, at 22.
    EXPECT_EQ(1, Int32At(fields, state + 18));
    EXPECT_EQ(-1, Int32At(fields, state + 22));  // the section's stream id
}

TEST_F(KVSPScrapTextTest, ReadingAndWritingAgainGivesTheSameBytes) {
    // The three ranges take different paths through the copy: whole paragraphs with runs, a word
    // of action, and a word of dialogue that also stores its speaker.
    for (const Range range : {kFirstTwo, Range{22, 27}, Range{34, 39}}) {
        std::unique_ptr<KVFolioScrapText> made = mSource->GetText()->CopyToNewScrap(KVRangeSpec(range));
        const Bytes record = kvtest::RecordOf(*made);
        KVSPScrapText back;
        kvtest::ReadRecord(record, back);
        EXPECT_EQ(kvtest::ToHex(record), kvtest::ToHex(kvtest::RecordOf(back)))
            << range.start << ".." << range.end;
    }
}

// A scrap of paste mode 2 (only ever read from a stream) goes in as paragraphs of its own: a
// break typed at the paste offset, the text pasted after it. Any other mode pastes the text there.
TEST_F(KVSPScrapTextTest, PasteMode2TypesABreakAndPastesTheTextAfterIt) {
    struct Case {
        std::int32_t mode;
        const char* content;
    };
    // 1 is the mode a copy writes, 2 the one that adds a break, and 7 shows that a number with no
    // case of its own acts like 1.
    for (const Case& c :
         {Case{1, "Old text.falls"}, Case{2, "Old text.\rfalls"}, Case{7, "Old text.falls"}}) {
        // Each paste changes the target, so it is refilled for every mode.
        ScriptTesting::FillParagraphs(*mTarget, {{"Old text.", Types::kAction}});
        std::unique_ptr<KVFolioScrapText> made =
            mSource->GetText()->CopyToNewScrap(KVRangeSpec(Range{22, 27}));
        Bytes record = kvtest::RecordOf(*made);
        const Bytes fields(record.begin() + 4, record.end());
        // Counted in the full record: its length word (4), the type code and text length (8), the
        // text record, then the state's length word and bytes (18).
        const std::size_t mode = 4 + 8 + static_cast<std::size_t>(Int32At(fields, 4)) + 18;
        // Finding the 1 that the copy wrote shows that the position is right before the word is
        // patched.
        ASSERT_EQ(1, Int32At(record, mode));
        PutInt32At(record, mode, c.mode);
        Paste(record, 9);
        EXPECT_EQ(c.content, ScriptTesting::ContentOf(*mTarget->GetText())) << "mode " << c.mode;
    }
}

TEST_F(KVSPScrapTextTest, AWrittenScrapReadsBackWithEveryField) {
    std::unique_ptr<KVFolioScrapText> made = mSource->GetText()->CopyToNewScrap(KVRangeSpec(kFirstTwo));
    auto* scrap = dynamic_cast<KVSPScrapText*>(made.get());
    ASSERT_NE(nullptr, scrap);
    KVFolioText embedded;
    // The copy has no embedded text or notes of its own. They are added by hand so that these
    // fields, too, have something to carry through the record.
    scrap->AddEmbeddedText(4, embedded);
    const auto note = [](std::int32_t id, std::int32_t anchor, const char* text) {
        KVScriptNote made;
        made.id = id;
        made.anchor = anchor;
        made.text = text;
        return made;
    };
    scrap->AddScriptNoteItem(KVSPScrapNoteScrapItem(note(3, 17, "Check the rain.")));
    // Inserted in front of the note added just before, so the order to be kept is id 2, then id 3.
    // Two notes added in plain sequence would not show whether an insert position is respected.
    scrap->InsertScriptNoteItem(0, KVSPScrapNoteScrapItem(note(2, 0, "Which house?")));
    KVSPScrapText back;
    kvtest::ReadRecord(kvtest::RecordOf(*scrap), back);
    EXPECT_EQ(scrap->GetElements().GetElements().size(), back.GetElements().GetElements().size());
    ASSERT_EQ(2u, back.GetParagraphRuns()->size());
    EXPECT_EQ("storm", (*back.GetParagraphRuns())[1].GetLabel());
    EXPECT_EQ((Range{17, 29}), (*back.GetParagraphRuns())[1].GetRange());
    ASSERT_EQ(1u, back.GetEmbeddedTexts().size());
    EXPECT_EQ(4, back.GetEmbeddedTexts()[0].offset);
    EXPECT_EQ(scrap->GetText()->GetTextSize(), back.GetText()->GetTextSize());
    const std::vector<KVSPScrapNoteScrapItem> notes = back.GetScriptNoteItems();
    ASSERT_EQ(2u, notes.size());
    EXPECT_EQ("Which house?", notes[0].GetNote().text);
    EXPECT_EQ(3, notes[1].GetNote().id);
    EXPECT_EQ(17, notes[1].GetNote().anchor);
}

// A record cut short (with its length made to fit) or with a count beyond its field is refused
// with "Corrupted file", and the text it was pasted into stays as it was.
TEST_F(KVSPScrapTextTest, ADamagedScrapIsRefusedAndTheTextStaysUnchanged) {
    // Every damaged case is made from this one valid record, so each differs from a good scrap in
    // a single respect.
    const Bytes record = CopiedRecord(kFirstTwo);
    // Where the screenplay section starts: after the length word and the styled-text scrap.
    KVMemObject baseBlock;
    {
        std::unique_ptr<KVFolioScrapText> scrap = mSource->GetText()->CopyToNewScrap(KVRangeSpec(kFirstTwo));
        KVOStream out(baseBlock);
        scrap->KVFolioScrapText::Write(out);
    }
    // The 4 is the record's length word, which the styled part written on its own does not have.
    const auto section = 4 + static_cast<std::size_t>(baseBlock.GetLength());
    // The runs field: its count follows its id and length.
    std::size_t runsCount = 0;
    // Starts behind the section's stream id and table length and steps from field to field: eight
    // bytes of id and length, then the stated number of bytes. The field is thus found by its id,
    // whatever the length of the fields before it.
    for (std::size_t at = section + 8; at + 8 <= record.size();
         at += 8 + static_cast<std::size_t>(Int32At(record, at + 4))) {
        if (Int32At(record, at) == KVSPScrapText::kRunsField) {
            runsCount = at + 8;
            break;
        }
    }
    // 0 means that no runs field was found. A real position cannot be 0, as the length word stands
    // there.
    ASSERT_NE(0u, runsCount);
    ASSERT_EQ(2, Int32At(record, runsCount));

    struct Case {
        const char* name;
        Bytes bytes;
    };
    std::vector<Case> cases;
    const auto cutAt = [&](const char* name, std::size_t length) {
        Bytes cut(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(length));
        // The length word is brought into line with the shortened bytes, so the refusal has to
        // come from reading the contents and not from a wrong total. For 100 bytes kept it says
        // 96.
        PutInt32At(cut, 0, static_cast<std::int32_t>(length - 4));
        cases.push_back({name, cut});
    };
    cutAt("inside the styled text", section / 2);
    // Ends exactly after a complete styled part: a screenplay scrap without its section is refused
    // as well.
    cutAt("before the section", section);
    // Six bytes keep the stream id and half of the table length.
    cutAt("inside the section header", section + 6);
    // Ten bytes keep the count and the first six bytes of the first run's record.
    cutAt("inside the runs", runsCount + 10);
    cutAt("one byte short", record.size() - 1);
    // The field still holds two runs, so the third would have to be read from beyond its end.
    Bytes oneMore = record;
    PutInt32At(oneMore, runsCount, 3);
    cases.push_back({"one run more than the field holds", oneMore});
    Bytes huge = record;
    // The largest signed 32-bit count. It must be refused like the count of 3, although storage
    // for that many runs could never be filled from the field.
    PutInt32At(huge, runsCount, 0x7FFFFFFF);
    cases.push_back({"a huge run count", huge});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one target, which works because each must leave it untouched. The
        // refusal shows as an empty range; no exception leaves the paste.
        EXPECT_EQ(Range(0, 0), Paste(c.bytes, 0));
        EXPECT_EQ("Old text.", ScriptTesting::ContentOf(*mTarget->GetText()));
        EXPECT_EQ(nullptr, TargetRunAt(0));
    }
}

TEST_F(KVSPScrapTextTest, APastedRunOverAnExistingOneKeepsItsNotesAlternatesAndRange) {
    KVSPParagraphRun existing;
    existing.SetScriptNoteIDs({4});
    existing.SetAltIDs({1, 2, 3});
    existing.SetCurrentAlt(3);
    KVSPParagraphDataMgr& manager = *mTarget->GetText()->GetParagraphDataMgr();
    manager.SetRunAt(existing, 0);
    KVSPScrapText scrap;
    KVSPParagraphRun pasted;
    // Deliberately shorter than the target's paragraph, so that the range check at the end can
    // tell which of the two ranges was kept.
    pasted.SetRange({0, 3});
    pasted.SetLabel("new");
    pasted.SetAltIDs({9});
    scrap.GetParagraphRuns()->push_back(pasted);

    // Applies the runs alone, without pasting text, so the target's single paragraph is the one
    // that receives the pasted run.
    scrap.ApplyParagraphRuns(0, manager);

    const KVSPParagraphRun* run = TargetRunAt(0);
    ASSERT_NE(nullptr, run);
    EXPECT_EQ("new", run->GetLabel());
    EXPECT_EQ((std::vector<int>{4}), run->GetScriptNoteIDs());
    EXPECT_EQ((std::vector<int>{1, 2, 3}), run->GetAltIDs());
    // Clamped against the run's own three alternates, not the pasted run's one.
    EXPECT_EQ(3, run->GetCurrentAlt());
    // The nine characters of the target's paragraph, not the 0..3 of the pasted run.
    EXPECT_EQ((Range{0, 9}), run->GetRange());
}

// Pastes into speech: the copy's first paragraph decides whether it joins the speech or breaks
// it, with the cue repeated after a paragraph that is not speech. (The pasted last paragraph
// lands in the paragraph made for it and takes that paragraph's element.)
TEST_F(KVSPScrapTextTest, PastesIntoSpeechBreakItAsTheCopysFirstParagraphAsks) {
    struct Case {
        const char* name;
        Range copied;
        int offset;
        std::vector<std::string> paragraphs;
    };
    // In the target the cue takes 0..5 and the speech starts at 5. Offset 10 is therefore just
    // after "Hello", and offset 4 is the end of the cue, before its return.
    const Case cases[] = {
        {"dialogue into dialogue goes inline", {34, 39}, 10, {"JOHN", "Hello Hello there."}},
        {"an action paragraph after a cue goes before a repeated cue",
         {17, 29},
         4,
         {"JOHN", "Rain falls.", "JOHN", "Hello there."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptTesting::FillParagraphs(*mTarget,
                                      {{"JOHN", Types::kCharacter}, {"Hello there.", Types::kDialogue}});
        Paste(CopiedRecord(c.copied), c.offset);
        std::vector<std::string> texts;
        for (const SCParagraph& paragraph : ScriptTesting::ParagraphsOf(*mTarget))
            texts.push_back(paragraph.text);
        EXPECT_EQ(c.paragraphs, texts);
        // The paragraph in front of the paste must still be a cue in both cases.
        EXPECT_EQ(Types::kCharacter, mTarget->GetElementTypeAt(KVPositionSpec(0)));
    }
}

// The item's collection replaces the user data of the run at its paragraph; a paragraph without
// a run gets one over the paragraph. The item travels through the record unchanged.
TEST_F(KVSPScrapTextTest, PastedUserDataGoesIntoTheRunOfItsParagraph) {
    ScriptTesting::FillParagraphs(*mTarget, {{"Old text.", Types::kAction}, {"More.", Types::kAction}});
    std::shared_ptr<KVUserDataCollection> collection = KVUserDataCollection::Create();
    collection->SetValue("mood", "grim");
    KVSPScrapText written;
    written.SetText(std::make_shared<KVFolioText>());
    // Offset 0 counts from the start of the pasted text, so applying the scrap at 10 below aims at
    // the target's paragraph 10..15.
    written.AddUserDataItem(KVXMLUserDataCollectionScrapItem(*collection, 0, {0, 5}));
    KVSPScrapText scrap;
    kvtest::ReadRecord(kvtest::RecordOf(written), scrap);

    scrap.ApplyUserData(10, *mTarget->GetText()->GetParagraphDataMgr());

    const KVSPParagraphRun* run = TargetRunAt(10);
    ASSERT_NE(nullptr, run);
    EXPECT_EQ((Range{10, 15}), run->GetRange());
    EXPECT_EQ("grim", run->GetUserData()->GetValue("mood"));
    // The first paragraph had no run before and must not gain one.
    EXPECT_EQ(nullptr, TargetRunAt(0));
}

// A scrap pasted straight from its copy, and twice: each paragraph's user data stays its own.
TEST_F(KVSPScrapTextTest, PastedRunsHaveUserDataOfTheirOwn) {
    // Set before the copy is made, so the scrap's run carries the value.
    mSource->GetText()
        ->GetParagraphDataMgr()
        ->GetRunAt(KVPositionSpec(0))
        ->GetUserData()
        ->SetValue("mood", "calm");
    std::unique_ptr<KVFolioScrapText> scrap = mSource->GetText()->CopyToNewScrap(KVRangeSpec(Range{0, 17}));
    mTarget->GetText()->PasteScrap(*scrap, KVRangeSpec(0));
    // Goes in front of the first paste and pushes it back by the 17 characters of the heading. The
    // run at 0 then comes from this second paste and the run at 17 from the first.
    mTarget->GetText()->PasteScrap(*scrap, KVRangeSpec(0));
    KVSPParagraphRun* first = mTarget->GetText()->GetParagraphDataMgr()->GetRunAt(KVPositionSpec(0));
    KVSPParagraphRun* second = mTarget->GetText()->GetParagraphDataMgr()->GetRunAt(KVPositionSpec(17));
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    ASSERT_NE(first, second);
    EXPECT_EQ("calm", second->GetUserData()->GetValue("mood"));

    // Changing one run's data would show up in the other paste or in the source if any of them
    // shared a collection.
    first->GetUserData()->SetValue("mood", "grim");

    EXPECT_EQ("calm", second->GetUserData()->GetValue("mood"));
    EXPECT_EQ("calm", mSource->GetText()
                          ->GetParagraphDataMgr()
                          ->GetRunAt(KVPositionSpec(0))
                          ->GetUserData()
                          ->GetValue("mood"));
}

TEST_F(KVSPScrapTextTest, DialogueRunsAreTheRunsOfTheRangesDialogueParagraphs) {
    KVSPParagraphDataMgr& runs = *mSource->GetText()->GetParagraphDataMgr();
    KVSPParagraphRun cue;
    cue.SetLabel("cue");
    runs.SetRunAt(cue, 29);
    KVSPParagraphRun speech;
    speech.SetLabel("speech");
    runs.SetRunAt(speech, 34);
    KVSPScrapText scrap;
    // The range covers the action, the cue and the speech, and each of them has a run. Just the
    // speech's run is taken.
    scrap.CaptureDialogueRuns(KVSPSmartRange(*mSource, KVRangeSpec(Range{17, 46})));
    ASSERT_EQ(1u, scrap.GetParagraphRuns()->size());
    EXPECT_EQ("speech", (*scrap.GetParagraphRuns())[0].GetLabel());
    // Relative to the start of the range: 34..46 less 17.
    EXPECT_EQ((Range{17, 29}), (*scrap.GetParagraphRuns())[0].GetRange());
}

// Before, the scrap's text kept a new text's 100-point view, narrower than the screenplay's
// indents, and writing it laid out one character per line.
TEST_F(KVSPScrapTextTest, AWrittenScrapOfAPageLaysOutLinesAsTheSourceDoes) {
    std::vector<SCParagraph> page;
    for (int i = 0; i < 20; ++i) {
        page.push_back({"INT. A LONG CORRIDOR IN THE OLD HOUSE - NIGHT", Types::kSceneHeading});
        page.push_back(
            {"The rain beats on the windows while the lights flicker and go out.", Types::kAction});
    }
    ScriptTesting::FillParagraphs(*mSource, page);
    KVSPText& source = *mSource->GetText();
    const int size = source.GetTextSize();
    std::unique_ptr<KVFolioScrapText> scrap = source.CopyToNewScrap(KVRangeSpec(0, size));
    // The bytes are not needed; the call is there because writing the scrap lays its text out.
    kvtest::RecordOf(*scrap);
    // Some 40 paragraphs of one or two lines each; a line per character is over a hundred times that.
    const int lineHeight = source
                               .GetLineRect(KVFolioText::RectOrigin::kDocument,
                                            KVFolioText::RectUnits::kDocument, KVRangeSpec(0))
                               .height;
    ASSERT_GT(lineHeight, 0);
    // The 20 pairs have 45 and 66 characters, about 2220 lines at one character each, while one or
    // two lines per paragraph give 40 to 80. The limit of 200 lies well between the two.
    EXPECT_LT(scrap->GetText()->GetDocumentHeight() / lineHeight, 200);
    EXPECT_EQ(source.GetPageRect().width, scrap->GetText()->GetViewRect().width);
}
