/*
 * Checks the scrap that carries copied scenes from one script to another, by pasting, by its byte
 * record and by the clipboard. The fixture fills a source of three scenes and a target of two;
 * most tests copy the source's first two scenes and compare the target's paragraphs with a list
 * built by hand. The record tests write a scrap to bytes, read it back and compare scenes or
 * bytes, then damage single fields and expect a refusal that leaves the reading scrap unchanged.
 * The scripts must be filled before a copy is made, which SetUp sees to.
 */
#include "script/Scenes/KVSceneCopyScrap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVClipboardImp.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Scenes/KVScene.h"
#include "script/Scrap/KVSPScrapText.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVMemoryClipboard.h"
#include "tests/support/KVStreamBytes.h"

namespace {

namespace Types = KVElementTypes;
using kvtest::Bytes;
using ScriptTesting::SCParagraph;

// Writes the high byte first, so 2 becomes 00 00 00 02. The cast keeps the low eight bits of each
// shift, so -1 becomes FF FF FF FF.
void AppendInt32(Bytes& bytes, std::int32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Overwrites four bytes in the same order as AppendInt32 and never grows the vector, so at + 3
// must lie inside it. With at 4 and value 3, bytes 4 to 7 become 00 00 00 03.
void PutInt32At(Bytes& bytes, std::size_t at, std::int32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// The headings are picked from the paragraphs, not from the scene list. The list is updated as
// well, and the paste test goes on to ask it for counts and ranges.
std::vector<std::string> HeadingsOf(KVScript& script) {
    script.UpdateSceneList();
    std::vector<std::string> headings;
    for (const SCParagraph& paragraph : ScriptTesting::ParagraphsOf(script))
        if (paragraph.type == Types::kSceneHeading) headings.push_back(paragraph.text);
    return headings;
}

std::string TextOf(KVFolioText& text) {
    return text
        .GetText(KVRangeSpec(0, text.GetTextSize()), KVFolioText::CaseMapping::kAsStored,
                 KVFolioText::EmbeddedMarks::kStrip)
        .StdString();
}

// The same indices, each with the same text and paragraph runs.
void ExpectSameScenes(const KVSceneCopyScrap& expected, const KVSceneCopyScrap& actual) {
    // Equal counts, together with every expected index being found in the other scrap, mean that
    // both hold the same set of indices. A failed ASSERT leaves only this helper; the calling test
    // goes on.
    ASSERT_EQ(expected.GetSceneCount(), actual.GetSceneCount());
    for (const auto& [index, scrap] : expected.GetScenes()) {
        SCOPED_TRACE(index);
        ASSERT_TRUE(actual.GetScenes().contains(index));
        KVSPScrapText& other = *actual.GetScenes().at(index);
        EXPECT_EQ(TextOf(*scrap->GetText()), TextOf(*other.GetText()));
        // Must stop here on a difference, as the loop below indexes both run lists by the size of
        // the first.
        ASSERT_EQ(scrap->GetParagraphRuns()->size(), other.GetParagraphRuns()->size());
        for (std::size_t i = 0; i < scrap->GetParagraphRuns()->size(); ++i) {
            EXPECT_EQ((*scrap->GetParagraphRuns())[i].GetRange(), (*other.GetParagraphRuns())[i].GetRange());
            EXPECT_EQ((*scrap->GetParagraphRuns())[i].GetLabel(), (*other.GetParagraphRuns())[i].GetLabel());
        }
    }
}

class KVSceneCopyScrapTest : public ScriptTesting::SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        // A clipboard in memory stands in for the real one, so the tests do not depend on what the
        // system clipboard holds.
        KVClipboardImp::SetInstance(std::make_unique<kvtest::MemoryClipboard>());
        mSource = MakeScriptWithSceneList();
        ScriptTesting::FillParagraphs(*mSource, {{"INT. HOUSE", Types::kSceneHeading},
                                                 {"Rain.", Types::kAction},
                                                 {"EXT. ROAD", Types::kSceneHeading},
                                                 {"MARY", Types::kCharacter},
                                                 {"Hello.", Types::kDialogue},
                                                 {"INT. SHED", Types::kSceneHeading},
                                                 {"Dust.", Types::kAction}});
        mSource->ScriptChanged();
        KVSPParagraphRun heading;
        heading.SetLabel("storm");
        // Puts a labelled run on the first heading, at offset 0, so that a paste can be seen to
        // bring paragraph runs along and not just text.
        mSource->GetText()->GetParagraphDataMgr()->SetRunAt(heading, 0);
        mTarget = MakeScriptWithSceneList();
        ScriptTesting::FillParagraphs(*mTarget, kTargetParagraphs);
        mTarget->ScriptChanged();
        mDocument->ClearAll();
    }
    void TearDown() override {
        // Both scripts go before the clipboard is reset and the base fixture is torn down, the
        // reverse of SetUp.
        mTarget.reset();
        mSource.reset();
        KVClipboardImp::Reset();
        SCScriptFixture::TearDown();
    }

    // The source's first two scenes.
    std::unique_ptr<KVSceneCopyScrap> CopyFirstTwo() {
        // The scenes are handed over as 1, then 0. The tests still expect scene 0 first, so the
        // order must come from the scene indices and not from this list.
        return std::make_unique<KVSceneCopyScrap>(
            *mSource, std::vector<KVScene>{mSource->GetScene(1), mSource->GetScene(0)});
    }

    // Takes a paragraph position, not a scene index: 2 puts the five copied paragraphs between
    // "Phones." and "EXT. BEACH", and 4, the number of target paragraphs, puts them at the end.
    // Larger values are out of range.
    std::vector<SCParagraph> TargetWithFirstTwoAt(std::size_t paragraph) {
        std::vector<SCParagraph> expected = kTargetParagraphs;
        expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(paragraph), kFirstTwo.begin(),
                        kFirstTwo.end());
        return expected;
    }

    // Initialised when the fixture is constructed, so SetUp can already fill the target from it.
    const std::vector<SCParagraph> kTargetParagraphs = {{"INT. OFFICE", Types::kSceneHeading},
                                                        {"Phones.", Types::kAction},
                                                        {"EXT. BEACH", Types::kSceneHeading},
                                                        {"Waves.", Types::kAction}};
    const std::vector<SCParagraph> kFirstTwo = {{"INT. HOUSE", Types::kSceneHeading},
                                                {"Rain.", Types::kAction},
                                                {"EXT. ROAD", Types::kSceneHeading},
                                                {"MARY", Types::kCharacter},
                                                {"Hello.", Types::kDialogue}};
    std::unique_ptr<KVScript> mSource;
    std::unique_ptr<KVScript> mTarget;
};

}  // namespace

TEST_F(KVSceneCopyScrapTest, HoldsOneScreenplayScrapPerSceneByIndex) {
    const std::unique_ptr<KVSceneCopyScrap> scrap = CopyFirstTwo();

    ASSERT_EQ(2, scrap->GetSceneCount());
    EXPECT_EQ("INT. HOUSE\rRain.\r", ScriptTesting::ContentOf(*mSource->GetText()).substr(0, 17));
    // "INT. HOUSE" is 10 characters and "Rain." 5; with a return after each that makes 17.
    EXPECT_EQ(17, scrap->GetScenes().at(0)->GetText()->GetTextSize());
    // Three paragraphs of 9, 4 and 6 characters, each with its return: 10 + 5 + 7 = 22.
    EXPECT_EQ(22, scrap->GetScenes().at(1)->GetText()->GetTextSize());
    EXPECT_EQ(KVSceneCopyScrap::GetRecordID(), scrap->GetStreamID());
    EXPECT_EQ(0x53434E45, KVSceneCopyScrap::GetRecordID());
}

TEST_F(KVSceneCopyScrapTest, PastedScenesGoBeforeTheHeadingOfTheSceneAtTheIndex) {
    // Index 1 is the beach scene, whose heading is the target's third paragraph, hence position 2
    // in the expected list.
    CopyFirstTwo()->PasteIntoScript(*mTarget, 1);

    EXPECT_EQ(TargetWithFirstTwoAt(2), ScriptTesting::ParagraphsOf(*mTarget));
    EXPECT_EQ((std::vector<std::string>{"INT. OFFICE", "INT. HOUSE", "EXT. ROAD", "EXT. BEACH"}),
              HeadingsOf(*mTarget));
    ASSERT_EQ(4, mTarget->GetSceneCount());
    EXPECT_EQ(2, mTarget->FindSceneIndex(mTarget->GetSceneRange(2).start));
    // The copied heading's paragraph run came along with it.
    const int house = mTarget->GetSceneRange(1).start;
    const KVSPParagraphRun* run = mTarget->GetText()->GetParagraphDataMgr()->GetRunAt(KVPositionSpec(house));
    ASSERT_NE(nullptr, run);
    EXPECT_EQ("storm", run->GetLabel());
    // The run started at 0 in the source. Here it must start at the pasted heading, after "INT.
    // OFFICE" and "Phones." with their returns, 12 + 8 = 20 characters in.
    EXPECT_EQ(house, run->GetRange().start);
}

// The count and anything beyond it mean after the last scene; a negative index the first.
TEST_F(KVSceneCopyScrapTest, PastingAtOrBeyondTheCountAppendsAndBelowZeroPrepends) {
    struct Case {
        int index;
        std::size_t paragraph;
    };
    for (const Case c : {Case{2, 4}, Case{7, 4}, Case{0, 0}, Case{-3, 0}}) {
        SCOPED_TRACE(c.index);
        // The target is filled afresh for each case, or the scenes of earlier pastes would still
        // be there. With two scenes, indices 2 and 7 both land at paragraph 4, and -3 lands where
        // 0 does.
        ScriptTesting::FillParagraphs(*mTarget, kTargetParagraphs);
        mTarget->ScriptChanged();
        CopyFirstTwo()->PasteIntoScript(*mTarget, c.index);
        EXPECT_EQ(TargetWithFirstTwoAt(c.paragraph), ScriptTesting::ParagraphsOf(*mTarget));
    }
}

// A paste leaves the scrap as it was: the second paste brings the same scenes again.
TEST_F(KVSceneCopyScrapTest, AScrapPastesTheSameScenesEachTime) {
    const std::unique_ptr<KVSceneCopyScrap> scrap = CopyFirstTwo();
    const Bytes before = kvtest::RecordOf(*scrap);
    scrap->PasteIntoScript(*mTarget, 2);
    // The first paste raised the target from two scenes to four, so 4 is now the index that
    // appends. The expected text is the target followed by the two scenes twice.
    scrap->PasteIntoScript(*mTarget, 4);

    std::vector<SCParagraph> expected = TargetWithFirstTwoAt(4);
    expected.insert(expected.end(), kFirstTwo.begin(), kFirstTwo.end());
    EXPECT_EQ(expected, ScriptTesting::ParagraphsOf(*mTarget));
    EXPECT_EQ(before, kvtest::RecordOf(*scrap));
}

TEST_F(KVSceneCopyScrapTest, AnEmptyScrapPastesNothing) {
    const std::string before = ScriptTesting::ContentOf(*mTarget->GetText());
    KVSceneCopyScrap().PasteIntoScript(*mTarget, 1);
    EXPECT_EQ(before, ScriptTesting::ContentOf(*mTarget->GetText()));
    // With no scenes the fields are the four bytes of a zero count and nothing more.
    EXPECT_EQ(kvtest::HexBytes("00000000"), kvtest::FieldsOf(*std::make_unique<KVSceneCopyScrap>()));
}

// Count, then each scene's index and its scrap's record, in index order.
TEST_F(KVSceneCopyScrapTest, RecordHoldsTheCountThenEachIndexAndScrap) {
    const std::unique_ptr<KVSceneCopyScrap> scrap = CopyFirstTwo();
    Bytes expected;
    AppendInt32(expected, 2);
    for (const auto& [index, scene] : scrap->GetScenes()) {
        AppendInt32(expected, index);
        // The scene's full record goes in, its own length field included, which is what the damage
        // test below relies on for its offsets.
        const Bytes record = kvtest::RecordOf(*scene);
        expected.insert(expected.end(), record.begin(), record.end());
    }
    EXPECT_EQ(kvtest::ToHex(expected), kvtest::ToHex(kvtest::FieldsOf(*scrap)));

    KVSceneCopyScrap back;
    kvtest::ReadRecord(kvtest::RecordOf(*scrap), back);
    ExpectSameScenes(*scrap, back);
    // A second round trip shows that writing a scrap that was itself read gives stable bytes.
    KVSceneCopyScrap again;
    kvtest::ReadRecord(kvtest::RecordOf(back), again);
    EXPECT_EQ(kvtest::RecordOf(back), kvtest::RecordOf(again));
    back.PasteIntoScript(*mTarget, 1);
    EXPECT_EQ(TargetWithFirstTwoAt(2), ScriptTesting::ParagraphsOf(*mTarget));
}

// Cut short (its length made to fit), with a count beyond its bytes, or with indices no copy
// writes: refused with "Corrupted file", and the scrap read into keeps its scenes.
TEST_F(KVSceneCopyScrapTest, ADamagedRecordIsRefusedAndNothingIsKept) {
    const Bytes record = kvtest::RecordOf(*CopyFirstTwo());
    const auto firstScrapLength =
        static_cast<std::size_t>(kvtest::RecordOf(*CopyFirstTwo()->GetScenes().at(0)).size());
    // Skips the record's length, the count and the first index, four bytes each, then the first
    // scrap with its length field, and so points at the second scene's index.
    const std::size_t secondIndexAt = 4 + 4 + 4 + firstScrapLength;
    struct Case {
        std::string name;
        Bytes bytes;
    };
    std::vector<Case> cases;
    const auto cutAt = [&](const std::string& name, std::size_t length) {
        Bytes cut(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(length));
        // The leading length counts the bytes after itself. Cut to 6 bytes it says 2, so the outer
        // record looks whole and the failure must be noticed while its fields are read.
        PutInt32At(cut, 0, static_cast<std::int32_t>(length - 4));
        cases.push_back({name, cut});
    };
    cutAt("inside the count", 6);
    cutAt("after the count", 8);
    cutAt("inside the first index", 10);
    cutAt("after the first index", 12);
    cutAt("inside the first scrap's length", 14);
    cutAt("inside the first scrap", 12 + firstScrapLength / 2);
    cutAt("after the first scrap", secondIndexAt);
    cutAt("one byte short", record.size() - 1);
    // Changes one field and leaves the size alone. Offset 4 is the count, 8 the first index and 12
    // the length of the first scrap.
    const auto patched = [&](const std::string& name, std::size_t at, std::int32_t value) {
        Bytes bytes = record;
        PutInt32At(bytes, at, value);
        cases.push_back({name, bytes});
    };
    patched("a huge count", 4, 0x7FFFFFFF);
    patched("a negative count", 4, -1);
    patched("a count of one more", 4, 3);
    patched("a negative index", 8, -2);
    // The second scene's index is 1; made 0, it repeats the first one's.
    patched("a repeated index", secondIndexAt, 0);
    patched("a missing scrap record", 12, -1);
    patched("an empty scrap record", 12, 0);
    patched("a scrap longer than the record", 12, static_cast<std::int32_t>(record.size()));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case reads into a new scrap that already holds the third scene, so a reader that
        // cleared or half filled it before failing would change the bytes compared at the end.
        KVSceneCopyScrap scrap(*mSource, {mSource->GetScene(2)});
        const Bytes before = kvtest::RecordOf(scrap);
        try {
            kvtest::ReadRecord(c.bytes, scrap);
            // ADD_FAILURE records the failure without throwing, so the comparison after the catch
            // still runs.
            ADD_FAILURE() << "read without failing";
        } catch (const KVException& failure) {
            EXPECT_EQ("Corrupted file", failure.GetMessage());
        }
        EXPECT_EQ(before, kvtest::RecordOf(scrap));
    }
}

TEST_F(KVSceneCopyScrapTest, TheClipboardGivesBackTheScrapPutOnIt) {
    // Reading a clipboard with no scenes on it gives an empty scrap, not a null pointer.
    EXPECT_EQ(0, KVSceneCopyScrap::ReadFromClipboard()->GetSceneCount());
    const std::unique_ptr<KVSceneCopyScrap> scrap = CopyFirstTwo();
    scrap->PutOnClipboard();

    const std::unique_ptr<KVSceneCopyScrap> back = KVSceneCopyScrap::ReadFromClipboard();
    ExpectSameScenes(*scrap, *back);
    EXPECT_EQ("com.korvel.scrap.scenes", KVSceneCopyScrap::GetClipboardType().GetString().StdString());
}

TEST_F(KVSceneCopyScrapTest, DamagedClipboardDataIsRefused) {
    CopyFirstTwo()->PutOnClipboard();
    auto& clipboard = dynamic_cast<kvtest::MemoryClipboard&>(KVClipboardImp::GetInstance());
    // A reference to the stored bytes themselves, so shortening them changes what the next read
    // finds. Unlike the cuts above, no length is adjusted.
    std::string& bytes = clipboard.data[KVSceneCopyScrap::kClipboardTypeString];
    bytes.resize(bytes.size() / 2);
    EXPECT_THROW(KVSceneCopyScrap::ReadFromClipboard(), KVException);
}
