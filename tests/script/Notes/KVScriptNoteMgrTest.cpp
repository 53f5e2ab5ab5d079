// The script notes of a screenplay text: ids, anchoring to paragraphs, the announcements and the
// record.

#include "script/Notes/KVScriptNoteMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVTestSupport.h"

using ScriptTesting::FillParagraphs;
using ScriptTesting::SCNotificationRecorder;
using ScriptTesting::SCOpenScriptFixture;
namespace Types = KVElementTypes;
using Anchoring = KVScriptNoteMgr::Anchoring;

namespace {

kvtest::Bytes RecordOf(KVScriptNoteMgr& manager) {
    KVMemObject block(0, 256);
    {
        KVOStream out(block);
        out.WriteObject(manager);
    }
    const auto* bytes = static_cast<const std::uint8_t*>(block.GetData());
    return kvtest::Bytes(bytes, bytes + block.GetLength());
}

void ReadRecord(const kvtest::Bytes& record, KVScriptNoteMgr& manager) {
    KVMemObject block(0, 256);
    {
        KVOStream out(block);
        out.WriteBytes(record.data(), static_cast<int>(record.size()));
    }
    KVIStream in(block);
    in.ReadObject(manager);
}

// Notes shown, one note {1, anchored at 11, ""}.
constexpr const char* kGoldenAnchoredAt11 =
    "00000014"
    "0000"
    "0000"
    "00000001"
    "00000001"
    "0000000b"
    "00000000";

class KVScriptNoteMgrTest : public SCOpenScriptFixture {
protected:
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        // Paragraphs at 0 ("INT. HOUSE"), 11 ("nods") and 16 ("smiles").
        FillParagraphs(
            *mScript,
            {{"INT. HOUSE", Types::kSceneHeading}, {"nods", Types::kAction}, {"smiles", Types::kAction}});
    }

    KVScriptNoteMgr& Notes() { return mText->GetScriptNoteMgr(); }
    std::vector<int> IDsAt(int offset) {
        const KVSPParagraphRun* run = mText->GetParagraphDataMgr()->GetRunAt(KVPositionSpec(offset));
        return run ? run->GetScriptNoteIDs() : std::vector<int>{};
    }
};

// Before, each script counted its own ids from its highest, so a note pasted or made in another
// open script could take an id already in use.
TEST_F(KVScriptNoteMgrTest, IDsAreFreshInTheWholeProcessAndTakenIDsAreNotReused) {
    const std::int32_t first = Notes().CreateNote(Anchoring::kGeneral, KVScriptNoteMgr::kNewID, 0);
    EXPECT_GT(first, 0);
    // An id from outside (another writer's) is kept, and no later id repeats it.
    const std::int32_t outside = first + 10;
    EXPECT_EQ(Notes().CreateNote(Anchoring::kGeneral, outside, 0), outside);
    const std::int32_t next = Notes().CreateNote(Anchoring::kGeneral, KVScriptNoteMgr::kNewID, 0);
    EXPECT_GT(next, outside);
    const std::int32_t retaken = Notes().CreateNote(Anchoring::kGeneral, outside, 0);
    EXPECT_GT(retaken, next);
    EXPECT_GT(Notes().CreateNote(Anchoring::kGeneral, 0, 0), retaken);
    EXPECT_EQ(Notes().GetNoteCount(), 5);

    // Another open script draws from the same counter.
    const std::unique_ptr<KVScript> other = MakeScript();
    FillParagraphs(*other, {{"EXT. YARD", Types::kSceneHeading}});
    KVScriptNoteMgr& otherNotes = other->GetText()->GetScriptNoteMgr();
    const std::int32_t elsewhere = otherNotes.CreateNote(Anchoring::kGeneral, KVScriptNoteMgr::kNewID, 0);
    for (const KVScriptNote* note : Notes().GetNotesInIDOrder()) EXPECT_NE(note->id, elsewhere);
    EXPECT_NE(otherNotes.CreateNote(Anchoring::kGeneral, KVScriptNoteMgr::kNewID, 0), elsewhere);
}

TEST_F(KVScriptNoteMgrTest, GetNoteAnswersNullForMinusOneAndUnknownIDs) {
    const std::int32_t id = Notes().CreateNote(Anchoring::kGeneral, KVScriptNoteMgr::kNewID, 0);
    ASSERT_NE(Notes().GetNote(id), nullptr);
    EXPECT_EQ(Notes().GetNote(id)->id, id);
    EXPECT_EQ(Notes().GetNote(-1), nullptr);
    EXPECT_EQ(Notes().GetNote(id + 1), nullptr);
}

TEST_F(KVScriptNoteMgrTest, TheSwitchesStartOffAndAreIndependent) {
    EXPECT_FALSE(Notes().IsHidden());
    EXPECT_FALSE(Notes().AreOmittedScenesHidden());
    Notes().SetHidden(true);
    EXPECT_TRUE(Notes().IsHidden());
    EXPECT_FALSE(Notes().AreOmittedScenesHidden());
    Notes().SetOmittedScenesHidden(true);
    Notes().SetHidden(false);
    EXPECT_TRUE(Notes().AreOmittedScenesHidden());
}

TEST_F(KVScriptNoteMgrTest, AnAnchoredNoteHangsOnTheParagraphAtThePosition) {
    const std::int32_t id = Notes().CreateNote(Anchoring::kAnchored, KVScriptNoteMgr::kNewID, 13);
    EXPECT_EQ(Notes().GetNote(id)->anchor, 11);
    EXPECT_EQ(IDsAt(11), std::vector<int>{id});
    EXPECT_TRUE(IDsAt(0).empty());
    EXPECT_TRUE(IDsAt(16).empty());
}

TEST_F(KVScriptNoteMgrTest, AnchoringANoteWithoutAnIDGivesItOne) {
    Notes().CreateNote(Anchoring::kGeneral, 4, 0);
    KVScriptNote note;
    ASSERT_TRUE(Notes().AnchorNote(note, 17));
    EXPECT_GT(note.id, 4);
    EXPECT_EQ(note.anchor, 16);
    EXPECT_EQ(IDsAt(16), std::vector<int>{note.id});
}

TEST_F(KVScriptNoteMgrTest, AnchoringAgainMovesTheNote) {
    const std::int32_t id = Notes().CreateNote(Anchoring::kAnchored, KVScriptNoteMgr::kNewID, 0);
    ASSERT_TRUE(Notes().AnchorNote(*Notes().GetNote(id), 16));
    EXPECT_TRUE(IDsAt(0).empty());
    EXPECT_EQ(IDsAt(16), std::vector<int>{id});
}

TEST_F(KVScriptNoteMgrTest, APositionOutsideTheTextAnchorsNothing) {
    KVScriptNote note;
    EXPECT_FALSE(Notes().AnchorNote(note, 100));
    EXPECT_FALSE(Notes().AnchorNote(note, -1));
    EXPECT_FALSE(note.IsAnchored());
}

TEST_F(KVScriptNoteMgrTest, UnanchoringDetachesTheNoteAndKeepsIt) {
    const std::int32_t id = Notes().CreateNote(Anchoring::kAnchored, KVScriptNoteMgr::kNewID, 12);
    const std::int32_t other = Notes().CreateNote(Anchoring::kAnchored, KVScriptNoteMgr::kNewID, 12);
    Notes().UnanchorNote(*Notes().GetNote(id));
    EXPECT_EQ(Notes().GetNote(id)->anchor, -1);
    EXPECT_EQ(IDsAt(11), std::vector<int>{other});
    EXPECT_EQ(Notes().GetNoteCount(), 2);
}

TEST_F(KVScriptNoteMgrTest, DeletingDetachesRemovesAndAnnounces) {
    const std::int32_t id = Notes().CreateNote(Anchoring::kAnchored, KVScriptNoteMgr::kNewID, 0);
    SCNotificationRecorder recorder({KVScriptNoteMgr::kNoteDataUpdated});
    Notes().DeleteNote(*Notes().GetNote(id));
    EXPECT_EQ(Notes().GetNote(id), nullptr);
    EXPECT_TRUE(IDsAt(0).empty());
    ASSERT_EQ(recorder.Count(KVScriptNoteMgr::kNoteDataUpdated), 1);
    EXPECT_EQ(recorder.senders.front(), &Notes());
}

TEST_F(KVScriptNoteMgrTest, CreatingAnnounces) {
    SCNotificationRecorder recorder({KVScriptNoteMgr::kNoteDataUpdated});
    Notes().CreateNote(Anchoring::kGeneral, KVScriptNoteMgr::kNewID, 0);
    EXPECT_EQ(recorder.Count(KVScriptNoteMgr::kNoteDataUpdated), 1);
}

TEST_F(KVScriptNoteMgrTest, AnAnchorMovesWithItsParagraph) {
    const std::int32_t id = Notes().CreateNote(Anchoring::kAnchored, KVScriptNoteMgr::kNewID, 16);
    mText->SetSelection(KVRangeSpec(0), KVFolioText::CaretDisplay::kHidden);
    mText->TypeText(KVString("AB"));
    EXPECT_EQ(Notes().GetNoteAnchor(id), 18);
    Notes().UnanchorNote(*Notes().GetNote(id));
    EXPECT_TRUE(IDsAt(18).empty());
    EXPECT_EQ(Notes().GetNoteAnchor(id), -1);
}

// The one walk over the paragraphs answers for every note what a walk per note answers.
TEST_F(KVScriptNoteMgrTest, AllAnchorsAtOnceAreEachNotesAnchor) {
    std::vector<std::int32_t> ids;
    for (const int at : {0, 16, 11, 16})
        ids.push_back(Notes().CreateNote(Anchoring::kAnchored, KVScriptNoteMgr::kNewID, at));
    ids.push_back(Notes().CreateNote(Anchoring::kGeneral, KVScriptNoteMgr::kNewID, 0));
    mText->SetSelection(KVRangeSpec(0), KVFolioText::CaretDisplay::kHidden);
    mText->TypeText(KVString("AB"));
    // A note no run lists keeps its last offset.
    mText->GetParagraphDataMgr()->GetRunAt(KVPositionSpec(13))->RemoveScriptNoteID(ids[2]);
    const std::map<std::int32_t, int> anchors = Notes().GetNoteAnchors();
    EXPECT_EQ(anchors.size(), 4u);
    for (const std::int32_t id : ids) {
        SCOPED_TRACE(id);
        const auto found = anchors.find(id);
        EXPECT_EQ(found == anchors.end() ? -1 : found->second, Notes().GetNoteAnchor(id));
    }
    EXPECT_EQ(anchors.at(ids[1]), 18);
}

TEST_F(KVScriptNoteMgrTest, WritingStoresTheMovedAnchor) {
    const std::int32_t id = Notes().CreateNote(Anchoring::kAnchored, KVScriptNoteMgr::kNewID, 11);
    mText->DeleteText(KVRangeSpec(0, 4));
    KVScriptNoteMgr read(*mText);
    ReadRecord(RecordOf(Notes()), read);
    EXPECT_EQ(read.GetNote(id)->anchor, 7);
}

TEST_F(KVScriptNoteMgrTest, ReadingListsEachAnchoredNoteInItsParagraphsRun) {
    KVScriptNoteMgr read(*mText);
    ReadRecord(kvtest::HexBytes(kGoldenAnchoredAt11), read);
    EXPECT_EQ(IDsAt(11), std::vector<int>{1});
    EXPECT_EQ(read.GetNoteAnchor(1), 11);
}

TEST_F(KVScriptNoteMgrTest, ANoteWhoseParagraphWentStaysInTheText) {
    const std::int32_t id = Notes().CreateNote(Anchoring::kAnchored, KVScriptNoteMgr::kNewID, 16);
    mText->GetParagraphDataMgr()->GetRunAt(KVPositionSpec(16))->RemoveScriptNoteID(id);
    mText->DeleteText(KVRangeSpec(10, mText->GetTextLength()));
    Notes().RebuildAnchors();
    EXPECT_EQ(Notes().GetNoteAnchor(id), 0);
    EXPECT_EQ(IDsAt(0), std::vector<int>{id});
}

// Hidden, omitted scenes shown, two notes: {1, anchored at 11, "Hi"} and {2, general, ""}.
constexpr const char* kGolden =
    "00000022"
    "0001"
    "0000"
    "00000002"
    "00000001"
    "0000000b"
    "00000002"
    "4869"
    "00000002"
    "ffffffff"
    "00000000";

TEST_F(KVScriptNoteMgrTest, TheRecordIsWrittenAsExpected) {
    const std::int32_t id = Notes().CreateNote(Anchoring::kAnchored, 1, 11);
    Notes().GetNote(id)->text = "Hi";
    Notes().CreateNote(Anchoring::kGeneral, 2, 0);
    Notes().SetHidden(true);
    EXPECT_EQ(kvtest::ToHex(RecordOf(Notes())), kvtest::ToHex(kvtest::HexBytes(kGolden)));
}

TEST_F(KVScriptNoteMgrTest, TheRecordReadsBack) {
    KVScriptNoteMgr read(*mText);
    ReadRecord(kvtest::HexBytes(kGolden), read);
    EXPECT_TRUE(read.IsHidden());
    EXPECT_FALSE(read.AreOmittedScenesHidden());
    ASSERT_EQ(read.GetNoteCount(), 2);
    EXPECT_EQ(read.GetNote(1)->anchor, 11);
    EXPECT_EQ(read.GetNote(1)->text, "Hi");
    EXPECT_FALSE(read.GetNote(2)->IsAnchored());
    EXPECT_EQ(kvtest::ToHex(RecordOf(read)), kvtest::ToHex(kvtest::HexBytes(kGolden)));
}

struct DamageCase {
    const char* label;
    const char* record;
};

class KVScriptNoteMgrDamageTest : public KVScriptNoteMgrTest,
                                  public ::testing::WithParamInterface<DamageCase> {};

// A damaged record changes nothing.
TEST_P(KVScriptNoteMgrDamageTest, IsRefused) {
    const std::int32_t id = Notes().CreateNote(Anchoring::kGeneral, KVScriptNoteMgr::kNewID, 0);
    EXPECT_THROW(ReadRecord(kvtest::HexBytes(GetParam().record), Notes()), KVException);
    EXPECT_EQ(Notes().GetNoteCount(), 1);
    EXPECT_NE(Notes().GetNote(id), nullptr);
    EXPECT_FALSE(Notes().IsHidden());
}

INSTANTIATE_TEST_SUITE_P(Records, KVScriptNoteMgrDamageTest,
                         ::testing::Values(DamageCase{"CountPastTheRecord",
                                                      "0000000800010000"
                                                      "7fffffff"},
                                           DamageCase{"NegativeCount",
                                                      "0000000800010000"
                                                      "ffffffff"},
                                           DamageCase{"TruncatedNote",
                                                      "0000000c00010000"
                                                      "00000001"
                                                      "00000001"},
                                           DamageCase{"TextPastTheRecord",
                                                      "0000001400010000"
                                                      "00000001"
                                                      "00000001"
                                                      "00000063"
                                                      "00000063"},
                                           DamageCase{"MissingFlags", "000000020001"}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace

namespace {

// Each run's range and note ids, in order.
std::vector<std::pair<std::pair<int, int>, std::vector<int>>> RunsOf(KVSPText& text) {
    std::vector<std::pair<std::pair<int, int>, std::vector<int>>> runs;
    for (const KVSPParagraphRun& run : text.GetParagraphDataMgr()->GetRuns())
        runs.push_back({{run.GetRange().start, run.GetRange().end}, run.GetScriptNoteIDs()});
    return runs;
}

}  // namespace

// Seeded scripts, some paragraphs empty and some with runs already, notes anchored at random
// places (the text's end among them): the runs are those that setting a run on each paragraph
// without one, then listing the note in the run there, leaves, in a twin script.
TEST_F(KVScriptNoteMgrTest, SeededAnchorsLeaveTheRunsThatSettingARunLeaves) {
    const KVElementTypeID types[] = {Types::kSceneHeading, Types::kAction, Types::kCharacter,
                                     Types::kDialogue};
    for (unsigned seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 random(seed);
        std::vector<ScriptTesting::SCParagraph> paragraphs;
        const int count = 1 + static_cast<int>(random() % 12);
        for (int p = 0; p < count; ++p)
            paragraphs.push_back(
                {random() % 4 == 0 ? std::string() : "words " + std::to_string(p), types[random() % 4]});
        std::unique_ptr<KVScript> twin = MakeScript();
        FillParagraphs(*mScript, paragraphs);
        FillParagraphs(*twin, paragraphs);
        KVSPText& other = *twin->GetText();
        ASSERT_EQ(mText->GetTextLength(), other.GetTextLength());
        for (KVSPText* text : {mText, &other}) text->GetParagraphDataMgr()->GetRuns().clear();
        for (int step = 0; step < 20; ++step) {
            const int at = static_cast<int>(random() % (mText->GetTextLength() + 1));
            if (random() % 4 == 0) {
                for (KVSPText* text : {mText, &other})
                    text->GetParagraphDataMgr()->SetRunAt(KVSPParagraphRun(), at);
                continue;
            }
            KVScriptNote note;
            const bool anchored = Notes().AnchorNote(note, at);
            KVSPParagraphDataMgr& runs = *other.GetParagraphDataMgr();
            if (!runs.GetRunAt(KVPositionSpec(at))) runs.SetRunAt(KVSPParagraphRun(), at);
            // No run holds the text's end after a last paragraph that is not empty.
            KVSPParagraphRun* run = runs.GetRunAt(KVPositionSpec(at));
            ASSERT_EQ(anchored, run != nullptr) << "at " << at;
            if (run) {
                run->AddScriptNoteID(note.id);
                EXPECT_EQ(note.anchor, run->GetRange().start);
            }
            ASSERT_EQ(RunsOf(*mText), RunsOf(other)) << "step " << step << " at " << at;
        }
    }
}

// Seeded runs of notes made, deleted, anchored, put back from copies and read from a record: after
// each step every id finds the note the notes' own order gives it (the first holding it), a gone
// id none, and the notes in id order are the notes sorted by id.
TEST_F(KVScriptNoteMgrTest, SeededChangesKeepEveryIDFindingItsNote) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 random(seed);
        Notes().SetNoteCopies({});
        KVScriptNoteMgr::NoteCopies undo;
        for (int step = 0; step < 40; ++step) {
            SCOPED_TRACE(testing::Message() << "step " << step);
            const KVScriptNoteMgr::NoteCopies now = Notes().GetNoteCopies();
            const int position = static_cast<int>(random() % (mText->GetTextLength() + 1));
            switch (random() % 6) {
                case 0:
                case 1: {
                    // A new id, or one asked for (taken or not).
                    const std::int32_t asked = random() % 2 == 0 || now.empty()
                                                   ? KVScriptNoteMgr::kNewID
                                                   : now[random() % now.size()].id + (random() % 3 == 0);
                    const std::int32_t id = Notes().CreateNote(
                        random() % 2 == 0 ? Anchoring::kAnchored : Anchoring::kGeneral, asked, position);
                    Notes().GetNote(id)->text = "made " + std::to_string(step);
                    break;
                }
                case 2:
                    if (!now.empty()) Notes().DeleteNote(*Notes().GetNote(now[random() % now.size()].id));
                    break;
                case 3:
                    if (!now.empty())
                        Notes().AnchorNote(*Notes().GetNote(now[random() % now.size()].id), position);
                    break;
                case 4:
                    // An undo step: the notes as they were some steps back.
                    if (random() % 2 == 0) {
                        undo = now;
                    } else {
                        Notes().SetNoteCopies(undo);
                    }
                    break;
                default:
                    ReadRecord(RecordOf(Notes()), Notes());
                    break;
            }
            const KVScriptNoteMgr::NoteCopies after = Notes().GetNoteCopies();
            std::map<std::int32_t, std::string> first;
            for (const KVScriptNote& note : after) first.emplace(note.id, note.text);
            for (const auto& [id, text] : first) {
                const KVScriptNote* found = Notes().GetNote(id);
                ASSERT_NE(found, nullptr) << "id " << id;
                EXPECT_EQ(found->id, id);
                EXPECT_EQ(found->text, text) << "id " << id;
            }
            for (const KVScriptNote& note : now)
                if (!first.contains(note.id)) {
                    EXPECT_EQ(Notes().GetNote(note.id), nullptr) << "id " << note.id;
                }
            std::vector<std::int32_t> ordered;
            for (const KVScriptNote* note : Notes().GetNotesInIDOrder()) ordered.push_back(note->id);
            std::vector<std::int32_t> sorted;
            for (const KVScriptNote& note : after) sorted.push_back(note.id);
            std::stable_sort(sorted.begin(), sorted.end());
            EXPECT_EQ(ordered, sorted);
        }
    }
}
