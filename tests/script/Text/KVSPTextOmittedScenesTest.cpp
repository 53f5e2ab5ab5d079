// The omitted-scene prompt of the screenplay text and Return on a selected marker.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Strings/KVStringIDs.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVDialogUtils.h"
#include "FolioText/Embedded/KVEmbeddedOmittedScene.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Scenes/KVOmittedScenePrompt.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/Common/fakes/KVFakeGraphics.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCElementStrings.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/script/support/SCTextWindows.h"
#include "tests/support/KVLetterPrintFactory.h"

namespace {

using ScriptTesting::SCParagraph;
namespace Types = KVElementTypes;

// Two scenes of one heading and one action each. Omitting scene 0 takes the first two paragraphs
// away, and a restore is checked by comparing the whole script with this list again.
const std::vector<SCParagraph> kScript = {
    {"INT. HOUSE - DAY", Types::kSceneHeading},
    {"Rain.", Types::kAction},
    {"EXT. ROAD", Types::kSceneHeading},
    {"Cars pass.", Types::kAction},
};
// The script with its first scene omitted: the marker, shown here as [], fills positions 0 to 2,
// so the word after it starts at 2 and position 4 lies inside that word.
const std::string kOmitted = "[]OMITTED\rEXT. ROAD\rCars pass.";

class KVSPTextOmittedScenesTest : public ScriptTesting::SCScriptFixture {
protected:
    // An omitted scene's heading reads as the localized omitted-scene text.
    const sctest::LocalizedTexts mTexts{{{&KVStrings::Korvel::kOmittedSceneText, "OMITTED"}}};
    void SetUp() override {
        SCScriptFixture::SetUp();
        KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
        mScript = MakeScriptWithSceneList();
        ScriptTesting::FillParagraphs(*mScript, kScript);
        mScript->ScriptChanged();
        mText = mScript->GetText();
        ASSERT_EQ(KVScene::EditResult::kDone, KVScene(0, mText).Omit());
        // The omission made just above is itself an edit. Clearing the document here lets the
        // tests count undo steps from zero.
        mDocument->ClearAll();
        // Answers each alert with mChoice instead of showing it, and keeps the request. Choice 0
        // restores the scene, 1 shows its text and 2 cancels. The presenter it replaces is kept
        // for TearDown.
        mPresenter = KVDialogUtils::SetPresenter([this](const KVAlertRequest& request) {
            mQuestions.push_back(request);
            return mChoice;
        });
        mSink = KVUsageAnalytics::SetSink([this](const KVUsageAnalytics::Event& event) {
            mEvents.push_back(event.name + "/" + event.category);
        });
    }
    // Both hooks capture this fixture, so the earlier ones are put back before it goes away. The
    // script is released while the print factory and the base fixture it was made under still
    // stand.
    void TearDown() override {
        KVUsageAnalytics::SetSink(mSink);
        KVDialogUtils::SetPresenter(mPresenter);
        mScript.reset();
        KVPrintFactory::Reset();
        SCScriptFixture::TearDown();
    }
    std::string Content() const { return ScriptTesting::ContentOf(*mText); }
    void PressReturn(KVGenericRange<int> selection) {
        mText->SetSelection(KVRangeSpec(selection), KVFolioText::CaretDisplay::kShown);
        KVKeyEvent event(false, false, false, 0, KVKey(KVKey::kEnter));
        mText->CharTyped(event);
    }

    std::unique_ptr<KVScript> mScript;
    KVSPText* mText = nullptr;
    int mChoice = 0;
    std::vector<KVAlertRequest> mQuestions;
    std::vector<std::string> mEvents;
    KVDialogUtils::Presenter mPresenter;
    KVUsageAnalytics::Sink mSink;
};

// The undo count of 1 shows that heading and action come back in a single step, so one Undo
// returns the omitted form.
TEST_F(KVSPTextOmittedScenesTest, TheFirstButtonRestoresTheSceneAsOneUndoStep) {
    mChoice = 0;
    KVOmittedScenePrompt(*mText).Ask(KVPositionSpec(0));
    ASSERT_EQ(1U, mQuestions.size());
    EXPECT_EQ("Unomit", mQuestions[0].identifier);
    const std::vector<std::string> titles = KVDialogUtils::GetButtonTitles(mQuestions[0]);
    ASSERT_EQ(3U, titles.size());
    EXPECT_EQ('&', titles[0][0]);
    EXPECT_EQ('&', titles[1][0]);
    EXPECT_EQ(kScript, ScriptTesting::ParagraphsOf(*mScript));
    EXPECT_EQ(1U, mDocument->GetUndoCount());
    EXPECT_EQ((std::vector<std::string>{"Unomit/OmitScene"}), mEvents);
    mDocument->Undo();
    EXPECT_EQ(kOmitted, Content());
}

// Viewing leaves the script as it is. The preview is hidden through a second prompt object, so the
// open window must be found from the text's note manager and not from the prompt that opened it.
TEST_F(KVSPTextOmittedScenesTest, TheSecondButtonOpensTheSceneTextInTheTextWindow) {
    mChoice = 1;
    const kvtest::ScopedGraphicsFactory graphics;  // the caret's place is measured
    ScriptTesting::SCTextWindows windows;
    KVOmittedScenePrompt(*mText).Ask(KVPositionSpec(0));
    EXPECT_EQ(kOmitted, Content());
    EXPECT_EQ((std::vector<std::string>{"View/OmitScene"}), mEvents);
    KVScriptNoteMgr& notes = mText->GetScriptNoteMgr();
    ASSERT_NE(nullptr, notes.GetTextWindow());
    EXPECT_EQ("INT. HOUSE - DAY\rRain.", ScriptTesting::TextOf(*notes.GetTextWindow()->GetText()));
    KVOmittedScenePrompt(*mText).HidePreview();
    EXPECT_EQ(nullptr, notes.GetTextWindow());
    EXPECT_EQ(1, windows.deleted);
}

// The choice is set back to 0 before the second call, so a question wrongly asked at position 4
// would restore the scene and fail the content check too.
TEST_F(KVSPTextOmittedScenesTest, CancelOrNoMarkerChangesNothing) {
    mChoice = 2;
    KVOmittedScenePrompt(*mText).Ask(KVPositionSpec(0));
    mChoice = 0;
    KVOmittedScenePrompt(*mText).Ask(KVPositionSpec(4));  // no marker there: nothing is asked
    EXPECT_EQ(1U, mQuestions.size());
    EXPECT_EQ(kOmitted, Content());
    EXPECT_EQ(0U, mDocument->GetUndoCount());
}

// A cancelled Return must not replace the selected marker as typing over a selection would. The
// same key with choice 0 then restores the scene.
TEST_F(KVSPTextOmittedScenesTest, ReturnOnASelectedMarkerAsksAboutIt) {
    mChoice = 2;
    PressReturn({0, 2});
    EXPECT_EQ(1U, mQuestions.size());
    EXPECT_EQ(kOmitted, Content());
    mChoice = 0;
    PressReturn({0, 2});
    EXPECT_EQ(kScript, ScriptTesting::ParagraphsOf(*mScript));
}

// The caret at 2 touches the end of the marker without selecting it, which is not enough to ask.
TEST_F(KVSPTextOmittedScenesTest, ReturnBesideTheMarkerAsksNothing) {
    PressReturn({2, 2});
    EXPECT_TRUE(mQuestions.empty());
}

}  // namespace
