// What the note manager keeps of each note's place (number, page, scene), its announcement, the
// note setters' time stamps, note types, renaming in notes and the clipboard form of a note.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <boost/date_time/posix_time/posix_time.hpp>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVAttributedString.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Notes/KVSPScrapNoteScrapItem.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

using ScriptTesting::SCNotificationRecorder;
using ScriptTesting::SCOpenScriptFixture;
namespace Types = KVElementTypes;
using Anchoring = KVScriptNoteMgr::Anchoring;
using boost::posix_time::ptime;

namespace {

const ptime kLongAgo(boost::gregorian::date(2001, 2, 3));

// ---- The setters' stamps -------------------------------------------------------------------

struct SetterCase {
    const char* label;
    std::function<void(KVScriptNote&)> set;
    bool stamps;
};

class KVScriptNoteSetterTest : public ::testing::TestWithParam<SetterCase> {};

TEST_P(KVScriptNoteSetterTest, OnlyWhatTheWriterSeesStampsTheModificationTime) {
    KVScriptNote note;
    note.modified = kLongAgo;
    const ptime before = KVScriptNote::Now();
    GetParam().set(note);
    if (GetParam().stamps) {
        EXPECT_GE(note.modified, before);
    } else {
        EXPECT_EQ(note.modified, kLongAgo);
    }
}

const SetterCase kSetterCases[] = {
    {"Text", [](KVScriptNote& n) { n.SetText("t"); }, true},
    {"Color", [](KVScriptNote& n) { n.SetColor(KVColor::Red); }, true},
    {"Name", [](KVScriptNote& n) { n.SetName("n"); }, true},
    {"Author", [](KVScriptNote& n) { n.SetAuthor("a"); }, true},
    {"Type", [](KVScriptNote& n) { n.SetType("y"); }, true},
    {"Touch", [](KVScriptNote& n) { n.Touch(); }, true},
    {"ID", [](KVScriptNote& n) { n.SetID(4); }, false},
    {"Number", [](KVScriptNote& n) { n.SetNumber(2); }, false},
    {"Page", [](KVScriptNote& n) { n.SetPage("3"); }, false},
    {"Scene", [](KVScriptNote& n) { n.SetScene("4A"); }, false},
    {"Created", [](KVScriptNote& n) { n.SetDateCreated(kLongAgo); }, false},
    {"DefinitionID", [](KVScriptNote& n) { n.SetDefinitionID(2); }, false},
    {"Flags", [](KVScriptNote& n) { n.SetFlags(1); }, false},
};

INSTANTIATE_TEST_SUITE_P(Setters, KVScriptNoteSetterTest, ::testing::ValuesIn(kSetterCases),
                         [](const auto& info) { return std::string(info.param.label); });

// A copy made for an undo record or the clipboard keeps its own text: editing the note later
// does not reach into the copy.
TEST(KVScriptNoteTest, ACopyKeepsItsOwnText) {
    KVScriptNote note;
    note.SetText("Before");
    const KVScriptNote copy = note;
    note.SetText("After");
    note.SetName("Renamed");
    EXPECT_EQ(copy.text, "Before");
    EXPECT_EQ(copy.name, "");
}

// ---- The clipboard form --------------------------------------------------------------------

// A note went through the clipboard with its id, place and text only: the pasted note lost its
// colour, name, type, author and times.
TEST(KVSPScrapNoteScrapItemTest, TheClipboardFormKeepsTheNotesMetadata) {
    KVScriptNote note;
    note.id = 3;
    note.anchor = 17;
    note.text = "Check the rain.";
    note.color = KVColor::Blue;
    note.type = "Sound";
    note.name = "Rain";
    note.author = "Ada";
    note.created = kLongAgo;
    note.definitionID = 2;
    note.flags = 1;
    KVSPScrapNoteScrapItem item(note);
    KVMemObject block;
    {
        KVOStream out(block);
        item.Write(out);
    }
    block.SetPosition(0);
    KVIStream in(block);
    KVSPScrapNoteScrapItem back;
    back.Read(in);
    const KVScriptNote& read = back.GetNote();
    EXPECT_EQ(read.id, 3);
    EXPECT_EQ(read.anchor, 17);
    EXPECT_EQ(read.text, "Check the rain.");
    EXPECT_EQ(read.color, KVColor::Blue);
    EXPECT_EQ(read.type, "Sound");
    EXPECT_EQ(read.name, "Rain");
    EXPECT_EQ(read.author, "Ada");
    EXPECT_EQ(read.created, kLongAgo);
    EXPECT_TRUE(read.modified.is_not_a_date_time());
    EXPECT_EQ(read.definitionID, 2);
    EXPECT_EQ(read.flags, 1);
}

// ---- Numbers, pages and scenes -------------------------------------------------------------

// Paragraph starts: 0 heading, 11, 16, 23, 30 heading "INT. BARN", 40.
const std::vector<ScriptTesting::SCParagraph> kParagraphs = {
    {"INT. HOUSE", Types::kSceneHeading}, {"nods", Types::kAction},
    {"smiles", Types::kAction},           {"waves", Types::kAction},
    {"INT. BARN", Types::kSceneHeading},  {"sleeps", Types::kAction},
};

class KVScriptNoteTableTest : public SCOpenScriptFixture {
protected:
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        ScriptTesting::FillParagraphs(*mScript, kParagraphs);
        mStarts = ScriptTesting::ParagraphStarts(kParagraphs);
        KVSceneNumberMgr& numbers = *mText->GetTextData().GetSceneNumberMgr();
        numbers.SetSceneNumberAt("1", KVPositionSpec(mStarts[0]));
        numbers.SetSceneNumberAt("2A", KVPositionSpec(mStarts[4]));
    }

    KVScriptNoteMgr& Notes() { return mText->GetScriptNoteMgr(); }
    KVSPParagraphRun& RunAt(int paragraph) {
        KVSPParagraphDataMgr& runs = *mText->GetParagraphDataMgr();
        const int start = mStarts[static_cast<std::size_t>(paragraph)];
        if (!runs.GetRunAt(KVPositionSpec(start))) runs.SetRunAt(KVSPParagraphRun(), start);
        return *runs.GetRunAt(KVPositionSpec(start));
    }
    std::int32_t Anchored(int paragraph) {
        return Notes().CreateNote(Anchoring::kAnchored, KVScriptNoteMgr::kNewID,
                                  mStarts[static_cast<std::size_t>(paragraph)]);
    }

    std::vector<int> mStarts;
};

// Notes in paragraphs 2, 5 and 5 (two in one run, in list order) number 1, 2, 3; a run that names
// a note no longer there does not count, and a general note stays unnumbered.
TEST_F(KVScriptNoteTableTest, NotesAreNumberedInTextOrderWithTheirPageAndScene) {
    const std::int32_t general = Notes().CreateNote(Anchoring::kGeneral, KVScriptNoteMgr::kNewID, 0);
    RunAt(1).AddScriptNoteID(99);
    const std::int32_t second = Anchored(5);
    const std::int32_t third = Anchored(5);
    const std::int32_t first = Anchored(2);
    Notes().RebuildNoteTable();
    EXPECT_EQ(Notes().GetNote(first)->number, 1);
    EXPECT_EQ(Notes().GetNote(second)->number, 2);
    EXPECT_EQ(Notes().GetNote(third)->number, 3);
    EXPECT_EQ(Notes().GetNote(general)->number, -1);
    EXPECT_EQ(Notes().GetNote(general)->scene, "");
    EXPECT_EQ(Notes().GetNote(first)->scene, "1");
    EXPECT_EQ(Notes().GetNote(second)->scene, "2A");
    EXPECT_EQ(
        Notes().GetNote(first)->page,
        mText->GetPageLabelAt(KVRangeSpec(mStarts[2]), KVFolioText::PageLayout::kAsLaidOut).ToStdString());
    EXPECT_FALSE(Notes().GetNote(first)->page.empty());
    EXPECT_EQ(Notes().GetNote(general)->page, "");
}

// Every change the manager makes brings the numbers up to date at once.
TEST_F(KVScriptNoteTableTest, TheNumbersFollowEveryChangeOfTheNotes) {
    const std::int32_t late = Anchored(5);
    const std::int32_t early = Anchored(1);
    EXPECT_EQ(Notes().GetNote(early)->number, 1);
    EXPECT_EQ(Notes().GetNote(late)->number, 2);
    Notes().UnanchorNote(*Notes().GetNote(early));
    EXPECT_EQ(Notes().GetNote(early)->number, -1);
    EXPECT_EQ(Notes().GetNote(late)->number, 1);
    Notes().AnchorNote(*Notes().GetNote(early), mStarts[3]);
    EXPECT_EQ(Notes().GetNote(early)->number, 1);
    Notes().DeleteNote(*Notes().GetNote(early));
    EXPECT_EQ(Notes().GetNote(late)->number, 1);
}

// The first rebuild after an activation announces all note data once; later rebuilds do not,
// until the next activation.
TEST_F(KVScriptNoteTableTest, AllNoteDataIsAnnouncedOncePerActivation) {
    Notes().RebuildNoteTable();
    SCNotificationRecorder recorder({KVScriptNoteMgr::kAllNoteDataUpdated});
    Notes().RebuildNoteTable();
    Anchored(1);
    Notes().Perform();
    EXPECT_EQ(recorder.Count(KVScriptNoteMgr::kAllNoteDataUpdated), 0);
    KVNotificationCenter::GetInstance().PostNotification(KVScriptNoteMgr::kActiveDocumentChanged);
    EXPECT_TRUE(Notes().IsReady());
    Notes().Perform();
    Notes().Perform();
    Anchored(2);
    ASSERT_EQ(recorder.Count(KVScriptNoteMgr::kAllNoteDataUpdated), 1);
    EXPECT_EQ(recorder.senders.front(), mScript->GetSubjectSender());
    EXPECT_FALSE(Notes().IsReady());
}

// The periodic pass rebuilds only after something the notes depend on changed.
TEST_F(KVScriptNoteTableTest, ThePeriodicPassRebuildsOnlyAfterAChange) {
    const std::int32_t id = Anchored(2);
    Notes().Perform();
    Notes().GetNote(id)->number = 42;
    Notes().Perform();
    EXPECT_EQ(Notes().GetNote(id)->number, 42);
    KVNotificationCenter::GetInstance().PostNotification(KVScriptNoteMgr::kUndoOccurred);
    Notes().Perform();
    EXPECT_EQ(Notes().GetNote(id)->number, 1);
}

// Locating a note's paragraph leaves the selection alone, also when no paragraph lists it (the
// selection used to be asked to start at -1).
TEST_F(KVScriptNoteTableTest, LocatingANoteLeavesTheSelectionAlone) {
    const std::int32_t id = Anchored(3);
    const std::int32_t general = Notes().CreateNote(Anchoring::kGeneral, KVScriptNoteMgr::kNewID, 0);
    mText->SetSelection(KVRangeSpec(2, 5), KVFolioText::CaretDisplay::kHidden);
    EXPECT_EQ(Notes().LocateNoteParagraph(*Notes().GetNote(id)), mStarts[3]);
    EXPECT_EQ(Notes().LocateNoteParagraph(*Notes().GetNote(general)), -1);
    EXPECT_EQ(mText->GetSelection(), (KVGenericRange<int>{2, 5}));
}

TEST_F(KVScriptNoteTableTest, NoteTypesAreListedOnceInOrderOfFirstUse) {
    EXPECT_EQ(Notes().GetNoteTypes(), std::vector<std::string>{"None"});
    for (const char* type : {"Sound", "", "Props", "Sound"}) Notes().AddNoteType(type);
    EXPECT_EQ(Notes().GetNoteTypes(), (std::vector<std::string>{"None", "Sound", "Props"}));
    Notes().RemoveNoteType("Sound");
    EXPECT_EQ(Notes().GetNoteTypes(), (std::vector<std::string>{"None", "Props"}));
}

// Renaming a character used to rewrite every note: styles lost, quotes straightened and every
// note stamped. Now only the notes that name the character change.
TEST_F(KVScriptNoteTableTest, RenamingACharacterChangesOnlyTheNotesThatNameIt) {
    const std::int32_t naming = Notes().CreateNote(Anchoring::kGeneral, KVScriptNoteMgr::kNewID, 0);
    const std::int32_t other = Notes().CreateNote(Anchoring::kGeneral, KVScriptNoteMgr::kNewID, 0);
    KVScriptNote& named = *Notes().GetNote(naming);
    named.text = "BOB waits. Bob, hat. Bobby stays.";
    named.name = "About bob";
    named.modified = kLongAgo;
    KVScriptNote& untouched = *Notes().GetNote(other);
    untouched.text = "Ann\u2019s \u201cline\u201d.";
    untouched.modified = kLongAgo;
    EXPECT_EQ(Notes().ReplaceTextInNotes("Bob", "Rob"), 1);
    EXPECT_EQ(named.text, "ROB waits. Rob, hat. Bobby stays.");
    EXPECT_EQ(named.name, "About Rob");
    EXPECT_GT(named.modified, kLongAgo);
    EXPECT_EQ(untouched.text, "Ann\u2019s \u201cline\u201d.");
    EXPECT_EQ(untouched.modified, kLongAgo);
}

// A note with styled text keeps the runs of the text around the replaced name.
TEST_F(KVScriptNoteTableTest, RenamingKeepsTheStylesOfANotesText) {
    const std::int32_t id = Notes().CreateNote(Anchoring::kGeneral, KVScriptNoteMgr::kNewID, 0);
    KVScriptNote& note = *Notes().GetNote(id);
    auto styled = std::make_shared<KVFolioText>();
    styled->InsertTextAt(KVString("Call BOB now"), KVRangeSpec(0));
    KVFontDesc bold;
    bold.SetStyle(KVFontSpec::kBold);
    styled->SetFontDesc(bold, KVRangeSpec(9, 12), KVFolioText::UndoRecording::kNone);
    note.text = "Call BOB now";
    note.formatted = styled;
    const std::shared_ptr<KVFolioText> shared = styled;
    ASSERT_EQ(Notes().ReplaceTextInNotes("bob", "robert"), 1);
    EXPECT_EQ(note.text, "Call ROBERT now");
    ASSERT_NE(note.formatted, nullptr);
    EXPECT_NE(note.formatted, shared);
    KVFolioText& after = *note.formatted;
    EXPECT_EQ(after
                  .GetText(KVRangeSpec(0, after.GetTextLength()), KVFolioText::CaseMapping::kAsStored,
                           KVFolioText::EmbeddedMarks::kKeep)
                  .ToStdString(),
              "Call ROBERT now");
    EXPECT_TRUE(after.GetFontDesc(KVRangeSpec(12, 15)).GetStyle() & KVFontSpec::kBold);
    EXPECT_FALSE(after.GetFontDesc(KVRangeSpec(0, 4)).GetStyle() & KVFontSpec::kBold);
    // The text shared with copies made before is left as it was.
    EXPECT_EQ(shared->GetTextLength(), 12);
}

}  // namespace

// Before, a note went through the clipboard as plain text: a pasted copy of a note with a bold
// word lost the bold.
class KVSPScrapNoteStylesTest : public SCOpenScriptFixture {};

TEST_F(KVSPScrapNoteStylesTest, TheClipboardFormKeepsTheStylesOfTheNotesText) {
    KVAttributedString styled;
    styled.Clear();
    styled.Append("Rain", KVFontDesc::MakeAllStyles(KVFontSpec::kBold));
    styled.Append(" falls.", KVFontDesc());
    KVScriptNote note;
    note.text = "Rain falls.";
    note.formatted = std::make_shared<KVFolioText>();
    note.formatted->SetAttributedText(styled);
    const auto roundTrip = [](const KVScriptNote& source) {
        KVSPScrapNoteScrapItem item(source);
        KVMemObject block;
        {
            KVOStream out(block);
            item.Write(out);
        }
        block.SetPosition(0);
        KVIStream in(block);
        KVSPScrapNoteScrapItem back;
        back.Read(in);
        return back.GetNote();
    };
    const KVScriptNote read = roundTrip(note);
    EXPECT_EQ("Rain falls.", read.text);
    ASSERT_NE(nullptr, read.formatted);
    KVAttributedString shown;
    read.formatted->GetAttributedText(shown);
    KVAttributedString written;
    note.formatted->GetAttributedText(written);
    ASSERT_FALSE(written.GetRuns().empty());
    ASSERT_TRUE(written.GetRuns().front().font.GetStyle() & KVFontSpec::kBold) << "the note's text is styled";
    EXPECT_EQ(written, shown) << "the bold word stays bold";
    // A formatted text that no longer says what the note says is not carried.
    note.text = "Snow falls.";
    EXPECT_EQ(nullptr, roundTrip(note).formatted);
}
