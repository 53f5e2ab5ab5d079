// The notes' table (each note's number, page and scene) of a script just opened, and after each of
// a seeded run of notes added, moved and deleted, equals a fresh rebuild of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Common/Events/KVKey.h"
#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Document/KVSPDocument.h"
#include "script/Notes/KVScriptNote.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/xml/Document/XMLDocumentFixture.h"
#include "tests/xml/support/XMLOpenedText.h"
#include "xml/Document/KVFolioXMLFile.h"

namespace {

struct NoteRow {
    std::int32_t id = 0;
    int number = 0;
    std::string page;
    std::string scene;
    bool operator==(const NoteRow&) const = default;
};

void PrintTo(const NoteRow& row, std::ostream* out) {
    *out << "{" << row.id << " #" << row.number << " p" << row.page << " s" << row.scene << "}";
}

std::vector<NoteRow> TableOf(KVScriptNoteMgr& notes) {
    std::vector<NoteRow> rows;
    for (const KVScriptNote* note : notes.GetNotesInIDOrder())
        rows.push_back({note->id, note->number, note->page, note->scene});
    return rows;
}

// Each numbered note's page and scene asked for on their own, one walk back for each.
void ExpectEachRowAsAskedAlone(KVSPText& text) {
    KVScriptNoteMgr& notes = text.GetScriptNoteMgr();
    KVSceneNumberMgr& numbers = *text.GetTextData().GetSceneNumberMgr();
    for (const KVScriptNote* note : notes.GetNotesInIDOrder()) {
        if (note->number < 0) continue;
        const int anchor = notes.GetNoteAnchor(note->id);
        SCOPED_TRACE(anchor);
        EXPECT_EQ(note->scene, numbers.GetSceneNumberAt(KVPositionSpec(anchor)));
        EXPECT_EQ(
            note->page,
            text.GetPageLabelAt(KVRangeSpec(anchor), KVFolioText::PageLayout::kAsLaidOut).ToStdString());
    }
}

// The table rebuilt from nothing kept: what anything the notes depend on changing gives.
std::vector<NoteRow> FreshTableOf(KVScriptNoteMgr& notes) {
    const std::vector<NoteRow> kept = TableOf(notes);
    for (KVScriptNote* note : notes.GetNotesInIDOrder()) {
        note->number = -7;
        note->page = "stale";
        note->scene = "stale";
    }
    KVNotificationCenter::GetInstance().PostNotification(KVScriptNoteMgr::kUndoOccurred);
    notes.Perform();
    std::vector<NoteRow> fresh = TableOf(notes);
    // The fresh rebuild is the test's own: the kept rows come back as they were.
    for (KVScriptNote* note : notes.GetNotesInIDOrder())
        for (const NoteRow& row : kept)
            if (row.id == note->id) {
                note->number = row.number;
                note->page = row.page;
                note->scene = row.scene;
            }
    return fresh;
}

int RandomOffset(KVSPText& text, std::mt19937& random) {
    return static_cast<int>(random() % static_cast<unsigned>(std::max(1, text.GetTextLength())));
}

// Numbers every scene heading, some of them with a letter.
void NumberScenes(KVSPText& text) {
    KVSceneNumberMgr& numbers = *text.GetTextData().GetSceneNumberMgr();
    int scene = 0;
    int offset = 0;
    while (numbers.FindNextSceneHeading(offset, KVPositionSpec(offset)), offset >= 0) {
        ++scene;
        numbers.SetSceneNumberAt(std::to_string(scene) + (scene % 3 ? "" : "A"), KVPositionSpec(offset));
        if (offset >= text.GetTextLength()) break;
    }
}

class KVXMLOpenedNoteTableTest : public xmltest::XMLDocumentFixture {};

TEST_F(KVXMLOpenedNoteTableTest, TheTableOfAnOpenedScriptAndOfEachEditAfterIsAFreshOne) {
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        KVSPDocument& made = MakeScreenplay();
        ScriptTesting::FillParagraphs(*made.GetScript(), xmltest::RandomParagraphs(random, 160));
        NumberScenes(*made.GetText());
        KVScriptNoteMgr& madeNotes = made.GetText()->GetScriptNoteMgr();
        for (int n = 0; n < 20; ++n)
            madeNotes.CreateNote(
                n % 5 ? KVScriptNoteMgr::Anchoring::kAnchored : KVScriptNoteMgr::Anchoring::kGeneral,
                KVScriptNoteMgr::kNewID, RandomOffset(*made.GetText(), random));
        const std::string path = PathOf("notes-" + std::to_string(seed) + ".kvx");
        KVFolioXMLFile::WriteXMLFile(made, KVFileSpec(path));

        KVSPDocument& opened = MakeScreenplay();
        ASSERT_TRUE(KVFolioXMLFile::OpenXMLFile(opened, KVFile(KVFileSpec(path))));
        KVSPText& text = *opened.GetText();
        KVScriptNoteMgr& notes = text.GetScriptNoteMgr();
        ASSERT_EQ(notes.GetNoteCount(), 20);
        EXPECT_EQ(TableOf(notes), FreshTableOf(notes)) << "just opened";
        ExpectEachRowAsAskedAlone(text);
        int withScene = 0;
        for (const NoteRow& row : TableOf(notes)) withScene += !row.scene.empty();
        EXPECT_GT(withScene, 0);

        for (int step = 0; step < 30; ++step) {
            const std::vector<KVScriptNote*> all = notes.GetNotesInIDOrder();
            const unsigned choice = random() % 4;
            if (choice == 0 || all.empty()) {
                notes.CreateNote(KVScriptNoteMgr::Anchoring::kAnchored, KVScriptNoteMgr::kNewID,
                                 RandomOffset(text, random));
            } else if (choice == 1) {
                notes.DeleteNote(*all[random() % all.size()]);
            } else if (choice == 2) {
                notes.AnchorNote(*all[random() % all.size()], RandomOffset(text, random));
            } else {
                notes.UnanchorNote(*all[random() % all.size()]);
            }
            SCOPED_TRACE(step);
            EXPECT_EQ(TableOf(notes), FreshTableOf(notes));
            ExpectEachRowAsAskedAlone(text);
        }
    }
}

// What the writer does to a script just opened before anything asks for its notes.
enum class FirstAction { kNone, kTyping, kNewParagraph, kDeleting, kTypingUndone };

struct FirstActionCase {
    const char* name;
    FirstAction action;
    // Whether the action may change the notes (a deleted paragraph's note moves, an undo puts the
    // notes back), which makes their table at once.
    bool mayChangeNotes;
};

// The table of a script just opened is made when its notes are first asked for: that query, after
// whatever the writer typed first, sees what a fresh rebuild then gives, by each query that hands
// out notes; after a deletion or an undo that made the table, the periodic pass does.
TEST_F(KVXMLOpenedNoteTableTest, TheFirstQueryAfterTheOpenSeesAFreshTable) {
    const FirstActionCase actions[] = {
        {"nothing", FirstAction::kNone, false},
        {"typing", FirstAction::kTyping, false},
        {"a new paragraph", FirstAction::kNewParagraph, false},
        {"deleting", FirstAction::kDeleting, true},
        {"typing undone", FirstAction::kTypingUndone, true},
    };
    using Query = std::vector<NoteRow> (*)(KVSPText&);
    const std::pair<const char*, Query> queries[] = {
        {"notes in id order", [](KVSPText& text) { return TableOf(text.GetScriptNoteMgr()); }},
        {"a note by id",
         [](KVSPText& text) {
             // The id of the last note listed in the text, read from the runs, not the manager.
             std::int32_t id = KVScriptNoteMgr::kNewID;
             for (const KVSPParagraphRun& run : text.GetParagraphDataMgr()->GetRuns())
                 for (const int listed : run.GetScriptNoteIDs()) id = listed;
             const KVScriptNote* note = text.GetScriptNoteMgr().GetNote(id);
             if (!note) return std::vector<NoteRow>{};
             return std::vector<NoteRow>{{note->id, note->number, note->page, note->scene}};
         }},
        {"the first note",
         [](KVSPText& text) {
             const KVScriptNote* note = text.GetScriptNoteMgr().GetFirstNote();
             return std::vector<NoteRow>{{note->id, note->number, note->page, note->scene}};
         }},
        {"the n-th note",
         [](KVSPText& text) {
             KVScriptNoteMgr& notes = text.GetScriptNoteMgr();
             const KVScriptNote* note = notes.GetNoteAt(notes.GetNoteCount() / 2);
             return std::vector<NoteRow>{{note->id, note->number, note->page, note->scene}};
         }},
    };
    std::uint32_t seed = 20;
    for (const FirstActionCase& action : actions) {
        for (const auto& [queryName, query] : queries) {
            SCOPED_TRACE(testing::Message() << "after " << action.name << ", " << queryName);
            std::mt19937 random(++seed);
            KVSPDocument& made = MakeScreenplay();
            ScriptTesting::FillParagraphs(*made.GetScript(), xmltest::RandomParagraphs(random, 120));
            NumberScenes(*made.GetText());
            KVScriptNoteMgr& madeNotes = made.GetText()->GetScriptNoteMgr();
            for (int n = 0; n < 12; ++n)
                madeNotes.CreateNote(
                    n % 4 ? KVScriptNoteMgr::Anchoring::kAnchored : KVScriptNoteMgr::Anchoring::kGeneral,
                    KVScriptNoteMgr::kNewID, RandomOffset(*made.GetText(), random));
            const std::string path = PathOf("first-" + std::to_string(seed) + ".kvx");
            KVFolioXMLFile::WriteXMLFile(made, KVFileSpec(path));

            KVSPDocument& opened = MakeScreenplay();
            ASSERT_TRUE(KVFolioXMLFile::OpenXMLFile(opened, KVFile(KVFileSpec(path))));
            KVSPText& text = *opened.GetText();
            KVScriptNoteMgr& notes = text.GetScriptNoteMgr();
            EXPECT_TRUE(notes.IsNoteTableDeferred()) << "the open made the table";
            AfterAction(text);
            // Early in the text, so that the notes' pages and numbers after it can change.
            SelectClamped(text, RandomOffset(text, random) / 4, 0);
            switch (action.action) {
                case FirstAction::kNone:
                    break;
                case FirstAction::kTyping:
                    for (const char c : std::string("Words typed. "))
                        PressKey(text, KVKey(static_cast<char32_t>(c), 0));
                    break;
                case FirstAction::kNewParagraph:
                    for (int key = 0; key < 30; ++key) PressKey(text, KVKey(KVKey::kEnter));
                    break;
                case FirstAction::kDeleting:
                    SelectClamped(text, RandomOffset(text, random) / 4, 400);
                    PressKey(text, KVKey(KVKey::kDelete));
                    break;
                case FirstAction::kTypingUndone:
                    for (const char c : std::string("Typed\r\r\r"))
                        PressKey(text, c == '\r' ? KVKey(KVKey::kEnter) : KVKey(static_cast<char32_t>(c), 0));
                    ASSERT_TRUE(opened.CanUndo());
                    opened.Undo();
                    AfterAction(text);
                    break;
            }
            // A table made by the action is brought up to the text laid out after it by the
            // periodic pass, as after any rebuild.
            if (action.mayChangeNotes) {
                if (!notes.IsNoteTableDeferred() && notes.IsReady()) notes.Perform();
            } else {
                EXPECT_TRUE(notes.IsNoteTableDeferred()) << "the action made the table";
            }
            const std::vector<NoteRow> first = query(text);
            ASSERT_FALSE(first.empty());
            EXPECT_FALSE(notes.IsNoteTableDeferred());
            const std::vector<NoteRow> fresh = FreshTableOf(notes);
            for (const NoteRow& row : first) {
                const auto same = std::find_if(fresh.begin(), fresh.end(),
                                               [&row](const NoteRow& f) { return f.id == row.id; });
                ASSERT_NE(same, fresh.end());
                EXPECT_EQ(row, *same);
            }
            EXPECT_EQ(TableOf(notes), fresh);
            ExpectEachRowAsAskedAlone(text);
        }
    }
}

}  // namespace
