// A revision mark set right after text was put in without undo: the mark is one undo step of its
// own, which undo takes away and redo gives back, and the text stays as it was put in.
#include <gtest/gtest.h>

#include <string>

#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Undo/KVUndoScope.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Revisions/KVRevisionObject.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

class KVSPRevisionMarksUndoTest : public ScriptTesting::SCOpenScriptFixture {
protected:
    int MarkOf(int start, int end) {
        int mark = -1;
        EXPECT_TRUE(mText->GetRevisionMark(KVRangeSpec(start, end), mark));
        return mark;
    }
};

// InsertTextAt records no undo step: counted as one, it made the mark set after it look lost.
TEST_F(KVSPRevisionMarksUndoTest, TheFirstMarkAfterAnInsertIsItsOwnUndoStep) {
    ScriptTesting::FillParagraphs(*mScript, {{"Rain falls.", KVElementTypes::kAction}});
    KVRevisionMgr& revisions = mText->GetTextData().GetRevisionMgr();
    revisions.SetRevisions({KVRevisionObject("Blue", KVColor::Blue, 5)});
    revisions.SetActiveIndex(0);
    mDocument->ClearAll();
    mText->InsertTextAt(KVString("Cold "), KVRangeSpec(0));
    EXPECT_EQ(0U, mDocument->GetUndoCount());
    {
        const KVUndoScope group(mText->GetUndoable(), 1);
        mText->SetRevisionMark(5, KVRangeSpec(0, 4));
    }
    EXPECT_EQ(1U, mDocument->GetUndoCount());
    EXPECT_EQ(5, MarkOf(0, 4));
    mDocument->Undo();
    EXPECT_EQ(0, MarkOf(0, 4));
    EXPECT_EQ("Cold Rain falls.", mText
                                      ->GetText(KVRangeSpec(0, 16), KVFolioText::CaseMapping::kAsStored,
                                                KVFolioText::EmbeddedMarks::kKeep)
                                      .StdString());
    mDocument->Redo();
    EXPECT_EQ(5, MarkOf(0, 4));
    // Marking text beside it is a further step of its own.
    {
        const KVUndoScope group(mText->GetUndoable(), 1);
        mText->SetRevisionMark(5, KVRangeSpec(5, 9));
    }
    EXPECT_EQ(2U, mDocument->GetUndoCount());
    mDocument->Undo();
    EXPECT_EQ(5, MarkOf(0, 4));
    EXPECT_EQ(0, MarkOf(5, 9));
}

}  // namespace
