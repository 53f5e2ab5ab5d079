// The notes of an opened script are listed in their paragraphs' runs once the bulk read has put
// the paragraphs in (all of them in one pass): each paragraph lists the notes it was saved with,
// in their order, whether the paragraphs were read in bulk or one by one, and a note that waits
// to be listed is found where it was read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVObserver.h"
#include "Common/Text/KVGenericRange.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Document/KVSPDocument.h"
#include "script/Notes/KVScriptNote.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/xml/Document/XMLDocumentFixture.h"
#include "tests/xml/support/XMLOpenedText.h"
#include "xml/Document/KVFolioXMLFile.h"

namespace {

// Each run that lists notes: its paragraph's start and the texts of its notes in list order.
using Listing = std::map<int, std::vector<std::string>>;

Listing ListingOf(KVSPText& text) {
    Listing listing;
    KVScriptNoteMgr& notes = text.GetScriptNoteMgr();
    for (const KVSPParagraphRun& run : text.GetParagraphDataMgr()->GetRuns())
        for (const int id : run.GetScriptNoteIDs())
            if (const KVScriptNote* note = notes.GetNote(id))
                listing[run.GetRange().start].push_back(note->text);
    return listing;
}

// Each anchored note's text with its anchor, as the manager answers them; the general notes' texts.
std::multimap<std::string, int> AnchorsOf(KVSPText& text) {
    std::multimap<std::string, int> anchors;
    KVScriptNoteMgr& notes = text.GetScriptNoteMgr();
    for (const KVScriptNote* note : notes.GetNotesInIDOrder())
        anchors.emplace(note->text, notes.GetNoteAnchor(note->id));
    return anchors;
}

// No run of the text shares its paragraph with another.
void ExpectOneRunAParagraph(KVSPText& text) {
    const auto& runs = text.GetParagraphDataMgr()->GetRuns();
    for (std::size_t i = 1; i < runs.size(); ++i) EXPECT_NE(runs[i - 1].GetRange(), runs[i].GetRange()) << i;
}

// Counts the posts of one name while it lives.
class NotificationCounter : public KVObserver {
public:
    explicit NotificationCounter(const char* name) {
        KVNotificationCenter::GetInstance().AddObserver(this, name);
    }
    ~NotificationCounter() override { KVNotificationCenter::GetInstance().RemoveObserver(this); }
    NotificationCounter(const NotificationCounter&) = delete;
    NotificationCounter& operator=(const NotificationCounter&) = delete;
    void Notify(const KVNotification&) override { ++mCount; }
    int Count() const { return mCount; }

private:
    int mCount = 0;
};

// How the opened file is read.
enum class Reading { kInBulk, kParagraphByParagraph };

struct ListingCase {
    const char* name;
    Reading reading;
    int notes;
    // Notes put on paragraphs that have one already, so that a paragraph lists several.
    int doubled;
};

const ListingCase kCases[] = {
    {"bulk, one note a paragraph", Reading::kInBulk, 30, 0},
    {"bulk, several notes a paragraph", Reading::kInBulk, 30, 15},
    {"bulk, one note", Reading::kInBulk, 1, 0},
    {"paragraph by paragraph", Reading::kParagraphByParagraph, 30, 15},
};

class KVXMLListedNotesTest : public xmltest::XMLDocumentFixture,
                             public ::testing::WithParamInterface<ListingCase> {};

TEST_P(KVXMLListedNotesTest, EveryParagraphListsTheNotesItWasSavedWith) {
    const ListingCase& param = GetParam();
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        KVSPDocument& made = MakeScreenplay();
        ScriptTesting::FillParagraphs(*made.GetScript(), xmltest::RandomParagraphs(random, 120));
        KVSPText& madeText = *made.GetText();
        KVScriptNoteMgr& madeNotes = madeText.GetScriptNoteMgr();
        std::vector<int> anchored;
        for (int n = 0; n < param.notes + param.doubled; ++n) {
            const bool again = n >= param.notes && !anchored.empty();
            const int at = again
                               ? anchored[random() % anchored.size()]
                               : static_cast<int>(random() % static_cast<unsigned>(madeText.GetTextLength()));
            const std::int32_t id =
                madeNotes.CreateNote(KVScriptNoteMgr::Anchoring::kAnchored, KVScriptNoteMgr::kNewID, at);
            madeNotes.GetNote(id)->text = "Note " + std::to_string(n) + ".";
            anchored.push_back(at);
        }
        madeNotes.CreateNote(KVScriptNoteMgr::Anchoring::kGeneral, KVScriptNoteMgr::kNewID, 0);
        const Listing expected = ListingOf(madeText);
        const std::multimap<std::string, int> expectedAnchors = AnchorsOf(madeText);
        const std::string path = PathOf("listed-" + std::to_string(seed) + ".kvx");
        KVFolioXMLFile::WriteXMLFile(made, KVFileSpec(path));

        KVSPDocument& opened = MakeScreenplay();
        {
            std::optional<xmltest::ParagraphByParagraph> oneByOne;
            if (param.reading == Reading::kParagraphByParagraph) oneByOne.emplace();
            ASSERT_TRUE(KVFolioXMLFile::OpenXMLFile(opened, KVFile(KVFileSpec(path))));
        }
        KVSPText& text = *opened.GetText();
        EXPECT_EQ(text.GetScriptNoteMgr().GetNoteCount(), param.notes + param.doubled + 1);
        EXPECT_EQ(ListingOf(text), expected);
        EXPECT_EQ(AnchorsOf(text), expectedAnchors);
        ExpectOneRunAParagraph(text);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, KVXMLListedNotesTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ListingCase>& info) {
                             std::string name = info.param.name;
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

class KVXMLUnlistedNotesTest : public xmltest::XMLDocumentFixture {};

// A note added to be listed later is found in its paragraph before the listing and is listed by
// the first query of the anchors, in the order the notes were added, beside a run of its own.
TEST_F(KVXMLUnlistedNotesTest, TheFirstQueryListsTheNotesWhereTheyWereRead) {
    std::mt19937 random(7);
    KVSPDocument& document = MakeScreenplay();
    ScriptTesting::FillParagraphs(*document.GetScript(), xmltest::RandomParagraphs(random, 20));
    KVSPText& text = *document.GetText();
    KVScriptNoteMgr& notes = text.GetScriptNoteMgr();
    const KVGenericRange<int> second = text.GetParagraphRange(text.GetParagraphRange(0).end);
    const KVGenericRange<int> last = text.GetParagraphRange(text.GetTextLength());
    // A run after the notes' paragraphs, so that they wait for the listing.
    text.GetParagraphDataMgr()->InsertParagraphRunAt(last.start);
    KVScriptNote read;
    read.text = "first";
    const std::int32_t first = notes.AddReadNoteListedLater(read, second);
    read.text = "second";
    const std::int32_t next = notes.AddReadNoteListedLater(read, second);
    read.text = "outside";
    const int length = text.GetTextLength();
    const std::int32_t outside = notes.AddReadNoteListedLater(read, {length + 5, length + 6});
    read.text = "last";
    const std::int32_t atEnd = notes.AddReadNoteListedLater(read, last);
    EXPECT_TRUE(ListingOf(text).empty());

    EXPECT_EQ(notes.LocateNoteParagraph(*notes.GetNote(first)), second.start);
    EXPECT_EQ(notes.LocateNoteParagraph(*notes.GetNote(outside)), -1);
    EXPECT_EQ(notes.GetNoteAnchor(first), second.start);
    EXPECT_EQ(notes.GetNoteAnchor(next), second.start);
    EXPECT_EQ(notes.GetNoteAnchor(atEnd), last.start);
    EXPECT_EQ(notes.GetNoteAnchor(outside), KVScriptNote::kNoAnchor);
    const Listing listing = ListingOf(text);
    EXPECT_EQ(listing.at(second.start), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(listing.at(last.start), (std::vector<std::string>{"last"}));
    EXPECT_EQ(notes.LocateNoteParagraph(*notes.GetNote(next)), second.start);
    ExpectOneRunAParagraph(text);
}

// Notes read in text order are listed in their runs as they are added, each run made once at the
// end or found there, and the listing that follows announces them once.
TEST_F(KVXMLUnlistedNotesTest, NotesReadInTextOrderAreListedAtOnceAndAnnouncedOnce) {
    std::mt19937 random(11);
    KVSPDocument& document = MakeScreenplay();
    ScriptTesting::FillParagraphs(*document.GetScript(), xmltest::RandomParagraphs(random, 20));
    KVSPText& text = *document.GetText();
    KVScriptNoteMgr& notes = text.GetScriptNoteMgr();
    text.GetParagraphDataMgr()->GetRuns().clear();
    const KVGenericRange<int> first = text.GetParagraphRange(0);
    const KVGenericRange<int> third = text.GetParagraphRange(text.GetParagraphRange(first.end).end);
    KVScriptNote read;
    read.text = "a";
    notes.AddReadNoteListedLater(read, first);
    read.text = "b";
    notes.AddReadNoteListedLater(read, third);
    read.text = "c";
    notes.AddReadNoteListedLater(read, third);
    const Listing expected{{first.start, {"a"}}, {third.start, {"b", "c"}}};
    EXPECT_EQ(ListingOf(text), expected);
    EXPECT_EQ(text.GetParagraphDataMgr()->GetRunCount(), 2);

    NotificationCounter announced(KVScriptNoteMgr::kNoteDataUpdated);
    notes.ListReadNotes();
    notes.ListReadNotes();
    EXPECT_EQ(announced.Count(), 1);
    EXPECT_EQ(ListingOf(text), expected);
    ExpectOneRunAParagraph(text);
}

}  // namespace
