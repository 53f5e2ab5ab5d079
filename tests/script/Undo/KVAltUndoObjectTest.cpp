// The alternates commands' undo record: its names, the changes it keeps and its fallback.

#include "script/Undo/KVAltUndoObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Undo/KVUndoScope.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

namespace Types = KVElementTypes;

class KVAltUndoObjectTest : public ScriptTesting::SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        mScript = MakeScript();
        mText = mScript->GetText();
        ScriptTesting::FillParagraphs(*mScript, {{"JOHN", Types::kCharacter}, {"I stay.", Types::kDialogue}});
        // Empties the undo history after the text is filled in, so that an undo in a test meets
        // the test's own edit first.
        mDocument->ClearAll();
    }
    void TearDown() override {
        mScript.reset();
        SCScriptFixture::TearDown();
    }

    std::unique_ptr<KVScript> mScript;
    // Points into mScript and is not owned; it dangles once TearDown resets the script.
    KVSPText* mText = nullptr;
};

struct NameCase {
    int undoType;
    std::string name;
};

}  // namespace

TEST_F(KVAltUndoObjectTest, TheCommandsHaveLiteralNamesAndOtherTypesTheScreenplayNames) {
    const NameCase cases[] = {
        {1034, "Add Alt"},     {1035, "Remove Alt"},     {1036, "Next Alt"}, {1037, "Previous Alt"},
        {1038, "Jump To Alt"}, {1008, "Element Change"}, {16, "Edit"},
    };
    for (const NameCase& entry : cases)
        EXPECT_EQ(KVAltUndoObject(entry.undoType, mText).GetName(), entry.name) << entry.undoType;
}

// The loop runs one type past each end, 1033 and 1039, to fix both limits of the range. The
// created object lasts just for the cast, so the result is kept as a bool and not as a pointer.
TEST_F(KVAltUndoObjectTest, TheScreenplayTextMakesItForTheAlternatesTypesOnly) {
    for (int type = 1033; type <= 1039; ++type) {
        const bool isAlt = dynamic_cast<KVAltUndoObject*>(mScript->CreateUndoObject(type).get()) != nullptr;
        EXPECT_EQ(isAlt, type >= 1034 && type <= 1038) << type;
    }
}

TEST_F(KVAltUndoObjectTest, ItKeepsTheParagraphTheIdAndTheShownIndexOnce) {
    KVSPParagraphDataMgr& runs = *mText->GetParagraphDataMgr();
    KVSPParagraphRun run;
    run.SetAltIDs({4, 9});
    run.SetCurrentAlt(2);
    runs.SetRunAt(run, 5);
    KVAltUndoObject record(KVAltUndoObject::kNextAlt, mText);
    // -1 stands for a value not yet recorded.
    EXPECT_EQ(record.GetParagraphStart(), -1);
    EXPECT_EQ(record.GetAltIndex(), -1);
    EXPECT_EQ(record.GetAltID(), -1);
    const int start = 5, end = 12, id = 9;
    record.RecordChange(KVAltUndoObject::kParagraphStart, &start);
    record.RecordChange(KVAltUndoObject::kParagraphEnd, &end);
    record.RecordChange(KVAltUndoObject::kAltID, &id);
    // The null argument carries no index, so the 2 expected below must come from the run at offset
    // 5.
    record.RecordChange(KVAltUndoObject::kCurrentIndex, nullptr);
    // With the run now showing 0, a second reading would replace the recorded 2 and be noticed.
    runs.GetRunAt(KVPositionSpec(5))->SetCurrentAlt(0);
    record.RecordChange(KVAltUndoObject::kCurrentIndex, nullptr);  // already set: kept
    EXPECT_EQ(record.GetParagraphStart(), 5);
    EXPECT_EQ(record.GetParagraphEnd(), 12);
    EXPECT_EQ(record.GetAltID(), 9);
    EXPECT_EQ(record.GetAltIndex(), 2);
}

// Without a recorded paragraph the record undoes as the screenplay record does.
TEST_F(KVAltUndoObjectTest, WithoutAParagraphUndoFallsBackToTheTextChange) {
    const std::string before = ScriptTesting::ContentOf(*mText);
    {
        KVUndoScope scope(mText, KVAltUndoObject::kAddAlt);
        mText->DeleteText(KVRangeSpec(5, 9));
    }
    const std::string after = ScriptTesting::ContentOf(*mText);
    // Stops here if the deletion changed nothing, since the comparisons after undo and redo would
    // then prove nothing.
    ASSERT_NE(before, after);
    mDocument->Undo();
    EXPECT_EQ(ScriptTesting::ContentOf(*mText), before);
    mDocument->Redo();
    EXPECT_EQ(ScriptTesting::ContentOf(*mText), after);
}
