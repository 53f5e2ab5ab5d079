// The text's cast-list processor: made with the text, and its passes rebuild the cast lists of the
// scenes that edits touched, through the script's scene list.

#include "script/Commands/KVAutoCastListProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVTextProcessorRegistry.h"
#include "Common/Undo/KVUndoScope.h"
#include "script/Characters/KVCastListUtils.h"
#include "script/Paragraphs/KVCastMember.h"
#include "script/Paragraphs/KVCastMemberList.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using ScriptTesting::SCOpenScriptFixture;
using ScriptTesting::SCScriptFixture;
using Strings = std::vector<std::string>;

// The undo action of a plain edit.
constexpr int kPlainEdit = 16;

class KVAutoCastListProcessorTest : public SCOpenScriptFixture {
protected:
    KVAutoCastListProcessor& Processor() { return *mText->GetAutoCastListProcessor(); }
};

TEST_F(KVAutoCastListProcessorTest, TheTextMakesItEnabledAndRegistered) {
    ASSERT_NE(nullptr, mText->GetAutoCastListProcessor());
    EXPECT_TRUE(Processor().IsEnabled());
    EXPECT_EQ(static_cast<KVTextInterface*>(mText), &Processor().GetText());
    EXPECT_TRUE(KVTextProcessorRegistry::GetInstance().IsRegistered(Processor()));
}

TEST_F(KVAutoCastListProcessorTest, APassRebuildsTheCastListsAroundAnEdit) {
    mText->SetText(KVString("INT. HOUSE - DAY\rJOHN\rHi."), KVRangeSpec(0, 0));
    while (Processor().IsReady()) Processor().Perform();
    mSceneCalls->clear();
    mText->SetText(KVString("MARY"), KVRangeSpec(17, 21));
    ASSERT_TRUE(Processor().IsReady());
    Processor().Perform();
    // The text's own report of the deletion, then one pass over the deletion and the insertion,
    // two characters wider on each side, as one range, on the scene list brought up to the text.
    EXPECT_EQ((Strings{"deleted 17 -4 0", "rebuild", "cast lists: 15-23"}), *mSceneCalls);
    EXPECT_FALSE(Processor().IsReady());
}

// A script pasted in whole: one pass rebuilds every scene's cast list in one walk and leaves
// nothing pending (before, each pass took 600 characters and rebuilt the scenes they touched, and
// the passes went on long after the paste); a later edit goes back to the scenes it touched.
TEST_F(KVAutoCastListProcessorTest, OnePassRebuildsEverySceneOfAWholePastedScript) {
    std::string content;
    for (int scene = 0; scene < 20; ++scene)
        content += "INT. HOUSE " + std::to_string(scene) + " - DAY\rJOHN\rA line long enough to count.\r";
    mText->SetText(KVString(content), KVRangeSpec(0, 0));
    mSceneCalls->clear();
    ASSERT_TRUE(Processor().IsPendingWorkBroad());
    Processor().Perform();
    // The scene list is brought up to date with the pasted text first.
    EXPECT_EQ((Strings{"rebuild", "cast lists: all"}), *mSceneCalls);
    EXPECT_FALSE(Processor().IsReady());
    mSceneCalls->clear();
    mText->SetText(KVString("MARY"), KVRangeSpec(17, 21));
    while (Processor().IsReady()) Processor().Perform();
    EXPECT_EQ((Strings{"deleted 17 -4 0", "rebuild", "cast lists: 15-23"}), *mSceneCalls);
}

// Over a script with its own scene list: seeded random edits (typing, deletions, pastes of whole
// scenes, element changes, scenes omitted and brought back, undo and redo; some scenes store
// non-speaking members), each followed by the processor's passes, chunked or in one walk as the
// dirty span asks, leave every scene's cast list as a rebuild of them all gives; the passes run on
// a scene list the program's idle rebuild has brought up to the text (whose entries give the
// scenes' ranges) or on one still naming the text before the edit.
class KVAutoCastListProcessorSceneListTest : public SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        mScript = MakeScriptWithSceneList();
        mText = mScript->GetText();
    }
    void TearDown() override {
        mScript.reset();
        SCScriptFixture::TearDown();
    }

    // Each scene's heading offset and cast, as its heading's run holds it.
    Strings CastListsNow() const {
        Strings lists;
        for (const KVScene& scene : mScript->CollectAllScenes()) {
            std::string list = std::to_string(scene.GetOffset()) + ":";
            if (const KVSPParagraphRun* run = scene.GetParagraphRun()) {
                const KVCastMemberList cast = run->GetCastList();
                for (const KVCastMember& member : cast.GetMembers()) list += " " + member.name;
            }
            lists.push_back(list);
        }
        return lists;
    }

    std::unique_ptr<KVScript> mScript;
    KVSPText* mText = nullptr;
};

TEST_F(KVAutoCastListProcessorSceneListTest, ThePassesAfterRandomEditsLeaveTheCastListsARebuildGives) {
    using namespace KVElementTypes;
    KVAutoCastListProcessor& processor = *mText->GetAutoCastListProcessor();
    const Strings names{"JOHN", "MARY", "PETE"};
    std::string block;
    for (int i = 0; i < 12; ++i)
        block += "\rINT. ROOM " + std::to_string(i) + " - DAY\r" + names[static_cast<std::size_t>(i % 3)] +
                 "\rA line.";
    const std::vector<KVElementTypeID> kinds{kCharacter, kDialogue, kSceneHeading, kAction};
    KVCastListUtils utils(*mScript);
    for (const unsigned seed : {31u, 32u, 33u, 34u, 35u, 36u, 37u, 38u}) {
        std::mt19937 random(seed);
        std::vector<ScriptTesting::SCParagraph> paragraphs;
        for (int i = 0, count = 30 + static_cast<int>(random() % 50); i < count; ++i) {
            const unsigned kind = random() % 5;
            if (kind == 0 || i == 0)
                paragraphs.push_back({"INT. ROOM " + std::to_string(i) + " - DAY", kSceneHeading});
            else if (kind < 3)
                paragraphs.push_back({names[random() % names.size()], kCharacter});
            else
                paragraphs.push_back({"Line " + std::to_string(i) + ".", kDialogue});
        }
        ScriptTesting::FillParagraphs(*mScript, paragraphs);
        mScript->RebuildSceneCastLists();
        // Some scenes store non-speaking members beside their speakers.
        for (const KVScene& scene : mScript->CollectAllScenes())
            if (random() % 3 == 0)
                utils.AddNonSpeakingCharacter("EXTRA " + std::to_string(random() % 3), scene);
        mScript->RebuildSceneCastLists();
        for (int step = 0; step < 25; ++step) {
            const int length = mText->GetTextLength();
            const int at = static_cast<int>(random() % static_cast<unsigned>(length + 1));
            const unsigned edit = random() % 8;
            std::string what;
            const std::vector<KVScene> scenes = mScript->CollectAllScenes();
            if (edit >= 6 && !scenes.empty()) {
                const KVScene& scene = scenes[random() % scenes.size()];
                if (scene.IsOmitted())
                    scene.Unomit();
                else
                    scene.Omit();
                what = "omitted or back at " + std::to_string(scene.GetOffset());
            } else if (edit == 4 && mDocument->CanUndo()) {
                mDocument->Undo();
                what = "undo";
            } else if (edit == 5 && mDocument->CanRedo()) {
                mDocument->Redo();
                what = "redo";
            } else {
                KVUndoScope scope(mText, kPlainEdit);
                if (edit == 0) {
                    mText->SetText(KVString(random() % 2 ? "MARY" : "x"), KVRangeSpec(at, at));
                    what = "typing at " + std::to_string(at);
                } else if (edit == 1) {
                    mText->DeleteText(
                        KVRangeSpec(at, std::min(length, at + 1 + static_cast<int>(random() % 40))));
                    what = "deletion at " + std::to_string(at);
                } else if (edit == 2) {
                    mText->SetText(KVString(block), KVRangeSpec(at, at));
                    what = "paste at " + std::to_string(at);
                } else {
                    mScript->ApplyElementOfType(kinds[random() % kinds.size()], KVRangeSpec(at),
                                                KVScript::ElementFixups::kNone, KVScript::Restyle::kYes);
                    what = "element at " + std::to_string(at);
                }
            }
            if (random() % 2) mScript->UpdateSceneList();
            for (int pass = 0; pass < 200 && processor.IsReady(); ++pass) processor.Perform();
            ASSERT_FALSE(processor.IsReady());
            const Strings passes = CastListsNow();
            mScript->RebuildSceneCastLists();
            ASSERT_EQ(CastListsNow(), passes) << "seed " << seed << ", step " << step << ": " << what;
        }
        mDocument->ClearAll();
    }
}

class KVAutoCastListProcessorAloneTest : public SCScriptFixture {};

TEST_F(KVAutoCastListProcessorAloneTest, ATextWithoutScriptIsLeftAlone) {
    KVSPText text(nullptr);
    text.SetText(KVString("JOHN\rHi."), KVRangeSpec(0, 0));
    ASSERT_TRUE(text.GetAutoCastListProcessor()->IsReady());
    text.GetAutoCastListProcessor()->Perform();
    EXPECT_TRUE(mSceneCalls->empty());
    EXPECT_EQ(nullptr, text.GetAutoContinuedsProcessor());
}

}  // namespace
