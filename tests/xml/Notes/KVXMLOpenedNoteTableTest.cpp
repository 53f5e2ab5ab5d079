// The notes' table (each note's number, page and scene) of a script just opened, and after each of
// a seeded run of notes added, moved and deleted, equals a fresh rebuild of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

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

}  // namespace
