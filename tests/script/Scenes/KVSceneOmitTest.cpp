// Folding a scene into its omitted-scene marker and restoring it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Print/KVPrintFactory.h"
#include "Common/Strings/KVStringIDs.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Embedded/KVEmbeddedOmittedScene.h"
#include "FolioText/Paragraphs/KVAbstractParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCElementStrings.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVLetterPrintFactory.h"

namespace {

using ScriptTesting::SCParagraph;
namespace Types = KVElementTypes;
using Result = KVScene::EditResult;

// Joined by \r, these paragraphs make 48 characters and start at 0, 17, 21, 28 and 38. One scene
// therefore has another scene behind it and the other runs to the end of the text, so both ways a
// fold can end are covered.
const std::vector<SCParagraph> kScript = {
    {"INT. HOUSE - DAY", Types::kSceneHeading},  // 0: scene 0
    {"BOB", Types::kCharacter},                  // 1
    {"Hello.", Types::kDialogue},                // 2
    {"EXT. ROAD", Types::kSceneHeading},         // 3: scene 1
    {"Cars pass.", Types::kAction},              // 4
};

class KVSceneOmitTest : public ScriptTesting::SCScriptFixture {
protected:
    // An omitted scene's heading reads as the localized omitted-scene text.
    const sctest::LocalizedTexts mTexts{{{&KVStrings::Korvel::kOmittedSceneText, "OMITTED"}}};
    void SetUp() override {
        // The base fixture goes first because the script and document used below come from it. The
        // print factory must be in place before FillParagraphs, which is what writes the text.
        SCScriptFixture::SetUp();
        // Writing the text measures its scenes on the page.
        KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
        mScript = MakeScriptWithSceneList();
        ScriptTesting::FillParagraphs(*mScript, kScript);
        // The paragraphs were written behind the scene list's back, so the script is told about
        // them before a test asks for a scene.
        mScript->ScriptChanged();
        mText = mScript->GetText();
        mStarts = ScriptTesting::ParagraphStarts(kScript);
        // Drops whatever undo steps filling the text left, so a test can count its own steps from
        // zero.
        mDocument->ClearAll();
    }
    void TearDown() override {
        // The script goes first, while the print factory and the base fixture it was built with
        // still exist. The factory is shared by the whole process, so without the Reset later
        // tests would measure with the letter factory.
        mScript.reset();
        KVPrintFactory::Reset();
        SCScriptFixture::TearDown();
    }

    // Takes a paragraph index, not a scene number: Scene(3) is the second scene, at offset 28. The
    // offsets come from the unfolded kScript, so they hold only while the text before that
    // paragraph has its original length. Scene(0) stays usable after any fold, and Scene(3) after
    // folding the last scene, but not after folding the first.
    KVScene Scene(int paragraph) const {
        return KVScene(mStarts[static_cast<std::size_t>(paragraph)], mText);
    }
    std::vector<SCParagraph> Paragraphs() const { return ScriptTesting::ParagraphsOf(*mScript); }
    std::string Content() const { return ScriptTesting::ContentOf(*mText); }

    std::unique_ptr<KVScript> mScript;
    // Borrowed from mScript, so it is valid only until TearDown resets the script.
    KVSPText* mText = nullptr;
    std::vector<int> mStarts;
};

TEST_F(KVSceneOmitTest, OmittingFoldsTheSceneIntoAMarkerInItsHeadingParagraphAsOneUndoStep) {
    // The number and the title sit on the heading's run, not in its characters, so they would be
    // lost if the fold replaced the heading paragraph instead of reusing it.
    Scene(0).GetParagraphRunForEdit()->SetSceneNumber("12");
    Scene(0).SetTitle("Home");
    const std::string before = Content();
    ASSERT_EQ(Result::kDone, Scene(0).Omit());
    // Characters 0 to 27 give way to the marker, shown as [], and its text. The \r that ended
    // "Hello." stays and now ends the heading paragraph.
    EXPECT_EQ("[]OMITTED\rEXT. ROAD\rCars pass.", Content());
    EXPECT_EQ(Types::kSceneHeading, Paragraphs()[0].type);
    EXPECT_TRUE(Scene(0).IsOmitted());
    EXPECT_EQ("12", Scene(0).GetSceneNumber());
    EXPECT_EQ("Home", Scene(0).GetTitle());
    const KVEmbeddedOmittedScene marker(mText->GetEmbeddedRefAt(0).GetEngineObject());
    // The marker carries the folded paragraphs without their last \r, since that one is still in
    // the script's text.
    EXPECT_EQ("INT. HOUSE - DAY\rBOB\rHello.",
              marker.GetText()
                  ->GetText(KVRangeSpec(0, marker.GetText()->GetTextLength()),
                            KVFolioText::CaseMapping::kAsStored, KVFolioText::EmbeddedMarks::kKeep)
                  .StdString());
    // Counted from the ClearAll in SetUp, so this also requires that setting the number and the
    // title records no step.
    EXPECT_EQ(1U, mDocument->GetUndoCount());
    mDocument->Undo();
    EXPECT_EQ(before, Content());
    EXPECT_EQ("12", Scene(0).GetSceneNumber());
    EXPECT_FALSE(Scene(0).IsOmitted());
}

TEST_F(KVSceneOmitTest, RestoringPutsTextHeadingNumberElementsAndRunsBackAsOneUndoStep) {
    Scene(0).GetParagraphRunForEdit()->SetSceneNumber("12");
    const std::vector<SCParagraph> before = Paragraphs();
    ASSERT_EQ(Result::kDone, Scene(0).Omit());
    mScript->ScriptChanged();
    // Forgets the step made by Omit, so the count below belongs to Unomit alone and a single Undo
    // leads back to the folded scene.
    mDocument->ClearAll();
    ASSERT_EQ(Result::kDone, Scene(0).Unomit());
    EXPECT_EQ(before, Paragraphs());
    EXPECT_EQ("INT. HOUSE - DAY", Scene(0).GetHeading());
    EXPECT_EQ("12", Scene(0).GetSceneNumber());
    EXPECT_FALSE(Scene(0).IsOmitted());
    // No other paragraph took the heading's data.
    for (int paragraph : {1, 2}) {
        // A body paragraph may have no run or an empty one. What must not happen is that splitting
        // the heading back into three paragraphs copies its run, number included, onto the new
        // ones.
        const KVSPParagraphRun* run =
            KVScene(mStarts[static_cast<std::size_t>(paragraph)], mText).GetParagraphRun();
        EXPECT_TRUE(run == nullptr || run->IsEmpty()) << paragraph;
    }
    EXPECT_EQ(1U, mDocument->GetUndoCount());
    mDocument->Undo();
    EXPECT_EQ("[]OMITTED\rEXT. ROAD\rCars pass.", Content());
    EXPECT_TRUE(Scene(0).IsOmitted());
}

TEST_F(KVSceneOmitTest, TheLastSceneFoldsToTheEndOfTheText) {
    // No \r follows this scene, so its end has to be taken from the end of the text rather than
    // from a next heading.
    ASSERT_EQ(Result::kDone, Scene(3).Omit());
    EXPECT_EQ("INT. HOUSE - DAY\rBOB\rHello.\r[]OMITTED", Content());
    ASSERT_EQ(Result::kDone, Scene(3).Unomit());
    EXPECT_EQ(kScript, Paragraphs());
}

TEST_F(KVSceneOmitTest, WhatCannotBeFoldedOrRestoredChangesNothing) {
    const std::string before = Content();
    EXPECT_EQ(Result::kNotAvailable, Scene(0).Unomit()) << "no marker";
    EXPECT_EQ(Result::kNotAvailable, KVScene().Omit());
    // The text is 48 long, so this scene starts at 51, past the end.
    EXPECT_EQ(Result::kNotAvailable, KVScene(mText->GetTextLength() + 3, mText).Omit());
    // A body paragraph with a label of its own: the marker could not keep it.
    KVSPParagraphRun* run = KVScene(mStarts[2], mText).GetParagraphRunForEdit();
    ASSERT_NE(nullptr, run);
    run->SetLabel("kept");
    EXPECT_EQ(Result::kNotAvailable, Scene(0).Omit());
    EXPECT_EQ(before, Content());
    // Neither the refused calls nor SetLabel may leave a step behind.
    EXPECT_EQ(0U, mDocument->GetUndoCount());
    // Already omitted.
    ASSERT_EQ(Result::kDone, Scene(3).Omit());
    const std::string omitted = Content();
    // Scene 0 is still blocked by its label while this scene folded, so the refusal looks at the
    // scene's own paragraphs. A second fold would put a marker inside a marker.
    EXPECT_EQ(Result::kNotAvailable, Scene(3).Omit());
    EXPECT_EQ(omitted, Content());
}

TEST_F(KVSceneOmitTest, AnOmittedSceneSurvivesTheTextsStream) {
    ASSERT_EQ(Result::kDone, Scene(0).Omit());
    // The new script owns the text read below, so it must live to the end of the test. Unomit then
    // has only what the stream carried to rebuild text and element types from.
    const std::unique_ptr<KVScript> read = ReadBackInNewScript(*mText);
    KVSPText* text = read->GetText();
    const KVScene scene(0, text);
    EXPECT_TRUE(scene.IsOmitted());
    ASSERT_EQ(Result::kDone, scene.Unomit());
    EXPECT_EQ(kScript, ScriptTesting::ParagraphsOf(*read));
}

}  // namespace
