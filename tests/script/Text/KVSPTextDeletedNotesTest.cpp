/*
 * Puts a note on an action paragraph, deletes that paragraph inside one undo scope and takes the
 * step back. Afterwards the note must be found under its old id with its text, and the two records
 * of where it belongs, its anchor offset and the paragraph run's list of ids, must agree again.
 * The offsets hold only for the three paragraphs that the fixture fills in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Undo/KVUndoScope.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

namespace Types = KVElementTypes;

constexpr int kEditAction = 16;
// "Rain falls.\r" starts here and ends before the next paragraph.
constexpr int kActionStart = 17;
// The heading's 16 characters and its paragraph mark fill offsets 0 to 16; 11 characters and a
// mark from 17 end at 29.
constexpr int kActionEnd = 29;

class KVSPTextDeletedNotesTest : public ScriptTesting::SCOpenScriptFixture {
protected:
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        ScriptTesting::FillParagraphs(*mScript, {{"INT. HOUSE - DAY", Types::kSceneHeading},
                                                 {"Rain falls.", Types::kAction},
                                                 {"JOHN", Types::kCharacter}});
        mDocument->ClearAll();
    }
};

}  // namespace

// Deleting a range that holds a paragraph with a note and undoing the deletion brings the note
// back on its paragraph.
TEST_F(KVSPTextDeletedNotesTest, UndoingADeletionBringsBackTheNotesOfTheParagraphsItHeld) {
    KVScriptNoteMgr& notes = mText->GetScriptNoteMgr();
    const std::int32_t id = notes.CreateNote(KVScriptNoteMgr::Anchoring::kAnchored, 5, kActionStart);
    notes.GetNote(id)->text = "Louder";
    // Empties the history, so that the single Undo below takes back the deletion and not the
    // note's creation.
    mDocument->ClearAll();
    {
        KVUndoScope scope(mText, kEditAction);
        // Begins at the heading's own paragraph mark, offset 16, so the undo has to restore a
        // paragraph boundary as well as the text.
        mText->DeleteText(KVRangeSpec(kActionStart - 1, kActionEnd));
    }

    mDocument->Undo();

    const KVScriptNote* note = notes.GetNote(id);
    ASSERT_NE(nullptr, note);
    EXPECT_EQ("Louder", note->text);
    EXPECT_EQ(kActionStart, notes.GetNoteAnchor(id));
    const KVSPParagraphRun* run = mText->GetParagraphDataMgr()->GetRunAt(KVPositionSpec(kActionStart));
    ASSERT_NE(nullptr, run);
    EXPECT_EQ((std::vector<int>{id}), run->GetScriptNoteIDs());
}
