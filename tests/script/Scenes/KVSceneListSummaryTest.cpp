// The scene summary a screenplay text writes after its data: the length of the text before the
// first heading and of every scene, and the page label of every heading, over several pages, with
// and without locked pages.

#include "script/Scenes/KVSceneList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/engine/port/TEPortTestFonts.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVLetterPrintFactory.h"

namespace {

using ScriptTesting::SCParagraph;
namespace Types = KVElementTypes;
using Strings = std::vector<std::string>;

constexpr int kScenes = 24;

// A title line, then scenes of growing length: a heading, a few one-line action paragraphs (the
// action column holds 60 characters), every third scene a short exchange and every fourth blank
// lines at its end; about five pages in all.
std::vector<SCParagraph> SceneParagraphs() {
    std::vector<SCParagraph> paragraphs{{"Written by nobody", Types::kAction}};
    for (int scene = 0; scene < kScenes; ++scene) {
        paragraphs.push_back({"INT. ROOM " + std::to_string(scene) + " - DAY", Types::kSceneHeading});
        for (int line = 0; line <= scene % 5; ++line)
            paragraphs.push_back({"Someone crosses the room and looks out at the rain.", Types::kAction});
        if (scene % 3 == 0) {
            paragraphs.push_back({"BOB", Types::kCharacter});
            paragraphs.push_back({"Not again.", Types::kDialogue});
        }
        if (scene % 4 == 1) {
            // Trailing blanks and blank lines, which a trimmed scene leaves out.
            paragraphs.push_back({"Silence. \t", Types::kAction});
            paragraphs.push_back({"", Types::kAction});
            paragraphs.push_back({"", Types::kAction});
        }
    }
    return paragraphs;
}

class KVSceneListSummaryTest : public ScriptTesting::SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        KORVEL_REQUIRE_SCREENPLAY_FACES();
        KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
        KVPrintAreaInfo::Invalidate();
        mScript = MakeScriptWithSceneList();
        mText = mScript->GetText();
        mText->SetPageView();
        ScriptTesting::FillParagraphs(*mScript, SceneParagraphs());
        mScript->ScriptChanged();
    }
    void TearDown() override {
        mScript.reset();
        KVPrintFactory::Reset();
        KVPrintAreaInfo::Invalidate();
        SCScriptFixture::TearDown();
    }

    // What each scene answers of itself, asked one by one.
    Strings LabelsOfEachScene() const {
        Strings labels;
        for (const KVScene& scene : mScript->GetSceneList().GetScenes())
            labels.push_back(scene.GetPageLabel());
        return labels;
    }
    Strings LengthsOfEachScene() const {
        Strings lengths;
        for (const KVScene& scene : mScript->GetSceneList().GetScenes())
            lengths.push_back(scene.GetLengthText());
        return lengths;
    }
    // The summary's lengths without the text before the first heading.
    Strings SummarySceneLengths() const {
        const Strings lengths = mScript->GetSceneList().GetSummaryLengths();
        return Strings(lengths.begin() + 1, lengths.end());
    }

    std::unique_ptr<KVScript> mScript;
    KVSPText* mText = nullptr;
};

TEST_F(KVSceneListSummaryTest, LabelsAndLengthsOfEveryScene) {
    KVScriptScenes& scenes = mScript->GetSceneList();
    ASSERT_EQ(scenes.GetScenes().size(), static_cast<std::size_t>(kScenes));
    EXPECT_EQ(scenes.GetSummaryPageLabels(),
              (Strings{"1", "1", "1", "1", "1", "2", "2", "2", "2", "2", "3", "3",
                       "3", "3", "4", "4", "4", "4", "4", "5", "5", "5", "5", "5"}));
    EXPECT_EQ(
        scenes.GetSummaryLengths(),
        (Strings{"1/8", "2/8", "2/8", "2/8", "3/8", "2/8", "2/8", "2/8", "2/8", "2/8", "3/8", "1/8", "2/8",
                 "2/8", "2/8", "2/8", "2/8", "2/8", "2/8", "2/8", "2/8", "1/8", "2/8", "2/8", "2/8"}));
    EXPECT_EQ(scenes.GetSummaryPageLabels(), LabelsOfEachScene());
    EXPECT_EQ(SummarySceneLengths(), LengthsOfEachScene());
}

TEST_F(KVSceneListSummaryTest, ATextNotYetLaidOutGivesTheLabelsOfItsLayout) {
    KVScriptScenes& scenes = mScript->GetSceneList();
    const Strings labels = scenes.GetSummaryPageLabels();
    // Fresh lines for every block: the summary lays out what it reads.
    mText->InsertTextAt(KVString("More rain.\r"), KVRangeSpec(1));
    mText->InsertTextAt(KVString("More rain.\r"), KVRangeSpec(mText->GetTextLength() - 1));
    mScript->ScriptChanged();
    EXPECT_EQ(scenes.GetSummaryPageLabels(), LabelsOfEachScene());
    EXPECT_EQ(SummarySceneLengths(), LengthsOfEachScene());
    EXPECT_NE(scenes.GetSummaryPageLabels(), Strings());
    EXPECT_EQ(labels.size(), scenes.GetSummaryPageLabels().size());
}

TEST_F(KVSceneListSummaryTest, LockedPagesGiveTheirLabels) {
    KVLockedPageMgr& locked = mText->GetTextData().GetLockedPageMgr();
    ASSERT_TRUE(locked.LockPages());
    // Lines added early push later headings onto A-pages.
    std::string more;
    for (int i = 0; i < 30; ++i) more += "More rain.\r";
    mText->InsertTextAt(KVString(more), KVRangeSpec(1));
    mScript->ScriptChanged();
    const Strings labels = mScript->GetSceneList().GetSummaryPageLabels();
    EXPECT_EQ(labels, LabelsOfEachScene());
    EXPECT_NE(std::find(labels.begin(), labels.end(), "1A"), labels.end());
}

}  // namespace
