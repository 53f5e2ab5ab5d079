// The scene-number manager's per-paragraph texts and scene-heading lookups over a script text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Text/KVPositionSpec.h"
#include "script/Elements/KVElementList.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using ScriptTesting::SCNotificationRecorder;
using ScriptTesting::SCParagraph;
namespace Types = KVElementTypes;

// An action, a heading numbered 7, an action, headings numbered 17 and 12.1 (set in SetUp).
const std::vector<SCParagraph> kParagraphs = {{"Start.", Types::kAction},
                                              {"INT. ROOM", Types::kSceneHeading},
                                              {"Waits.", Types::kAction},
                                              {"EXT. STREET", Types::kSceneHeading},
                                              {"INT. CAR", Types::kSceneHeading}};

class KVSceneNumberMgrParagraphsTest : public ScriptTesting::SCOpenScriptFixture {
protected:
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        ScriptTesting::FillParagraphs(*mScript, kParagraphs);
        mStarts = ScriptTesting::ParagraphStarts(kParagraphs);
        Numbers().SetParagraphDataText(KVSceneNumberMgr::kSceneNumberKind, "7", At(1));
        Numbers().SetParagraphDataText(KVSceneNumberMgr::kSceneNumberKind, "17", At(3));
        Numbers().SetParagraphDataText(KVSceneNumberMgr::kSceneNumberKind, "12.1", At(4));
    }
    KVSceneNumberMgr& Numbers() { return *mText->GetTextData().GetSceneNumberMgr(); }
    KVPositionSpec At(std::size_t paragraph, int into = 0) const {
        return KVPositionSpec(mStarts[paragraph] + into);
    }
    int Start(std::size_t paragraph) const { return mStarts[paragraph]; }

    std::vector<int> mStarts;
};

}  // namespace

TEST_F(KVSceneNumberMgrParagraphsTest, SearchesFindTheNumberedParagraphFromInsideItEitherWay) {
    const int kind = KVSceneNumberMgr::kSceneNumberKind;
    using Direction = KVParDataInfo::Direction;
    const KVParDataInfo forward(Numbers(), kind, At(1, 4), Direction::kForward);
    EXPECT_EQ(forward.GetOffset(), Start(1));
    EXPECT_EQ(forward.GetText(), "7");
    const KVParDataInfo backward(Numbers(), kind, At(1, 8), Direction::kBackward);
    EXPECT_EQ(backward.GetOffset(), Start(1));
    const KVParDataInfo fromAction(Numbers(), kind, At(2), Direction::kForward);
    EXPECT_EQ(fromAction.GetText(), "17");
    const KVParDataInfo none(Numbers(), kind, At(0), Direction::kBackward);
    EXPECT_EQ(none.GetOffset(), -1);
    EXPECT_EQ(none.GetText(), "");
}

TEST_F(KVSceneNumberMgrParagraphsTest, AFilterThatMatchesNoParagraphFindsNothing) {
    const KVElement& dialogue = mScript->GetElements().GetDialogueElement();
    const KVElement& heading = mScript->GetElements().GetSceneHeadingElement();
    using Direction = KVParDataInfo::Direction;
    EXPECT_EQ(KVParDataInfo(Numbers(), 0, At(0), Direction::kForward, &dialogue).GetOffset(), -1);
    EXPECT_EQ(KVParDataInfo(Numbers(), 0, At(0), Direction::kForward, &heading).GetOffset(), Start(1));
}

TEST_F(KVSceneNumberMgrParagraphsTest, OnlyANonEmptyTextMakesARunCoveringTheParagraph) {
    const int runs = mText->GetParagraphDataMgr()->GetRunCount();
    Numbers().SetParagraphDataText(KVSceneNumberMgr::kBookmarkKind, "", At(2));
    EXPECT_EQ(mText->GetParagraphDataMgr()->GetRunCount(), runs);
    Numbers().SetParagraphDataText(KVSceneNumberMgr::kBookmarkKind, "here", At(2, 3));
    ASSERT_EQ(mText->GetParagraphDataMgr()->GetRunCount(), runs + 1);
    EXPECT_EQ(Numbers().GetParagraphDataText(KVSceneNumberMgr::kBookmarkKind, At(2, 1)), "here");
    EXPECT_EQ(mText->GetParagraphDataMgr()->GetRunAt(At(2))->GetRange(), mText->GetParagraphRange(Start(2)));
}

TEST_F(KVSceneNumberMgrParagraphsTest, UnknownKindsReadEmptyAndAreNeverPresent) {
    EXPECT_TRUE(Numbers().HasParagraphData(KVSceneNumberMgr::kSceneNumberKind));
    EXPECT_FALSE(Numbers().HasParagraphData(5));
    EXPECT_EQ(Numbers().GetParagraphDataText(5, At(1)), "");
    Numbers().SetParagraphDataText(5, "x", At(0));
    EXPECT_FALSE(Numbers().HasParagraphData(5));
}

TEST_F(KVSceneNumberMgrParagraphsTest, FindingByTextComparesThePartBeforeTheLastDot) {
    const int kind = KVSceneNumberMgr::kSceneNumberKind;
    EXPECT_EQ(Numbers().FindParagraphByText(kind, "7"), Start(1));
    EXPECT_EQ(Numbers().FindParagraphByText(kind, "17"), Start(3));
    EXPECT_EQ(Numbers().FindParagraphByText(kind, "12.4"), Start(4));
    EXPECT_EQ(Numbers().FindParagraphByText(kind, "1"), -1);
}

TEST_F(KVSceneNumberMgrParagraphsTest, CollectingListsTheNumberedParagraphsInOrder) {
    std::vector<std::string> texts;
    for (const KVParDataInfo& info : Numbers().CollectParagraphData(KVSceneNumberMgr::kSceneNumberKind))
        texts.push_back(info.GetText());
    EXPECT_EQ(texts, (std::vector<std::string>{"7", "17", "12.1"}));
}

TEST_F(KVSceneNumberMgrParagraphsTest, SceneNumbersAreFoundThroughTheirHeading) {
    EXPECT_EQ(Numbers().FindSceneParagraph(At(0, 2)), -1);
    EXPECT_EQ(Numbers().FindSceneParagraph(At(2, 3)), Start(1));
    EXPECT_EQ(Numbers().GetSceneNumberAt(At(2, 3)), "7");
    Numbers().SetSceneNumberAt("8", At(2));
    EXPECT_EQ(Numbers().GetSceneNumberAt(At(1)), "8");
    Numbers().SetSceneNumberAt("1", At(0));
    EXPECT_EQ(Numbers().GetParagraphDataText(KVSceneNumberMgr::kSceneNumberKind, At(0)), "");
}

TEST_F(KVSceneNumberMgrParagraphsTest, ClearingSceneNumbersAnnouncesIt) {
    SCNotificationRecorder recorder({KVScript::kSceneNumbersChanged});
    const KVElement& action = mScript->GetElements().GetActionElement();
    Numbers().ClearSceneNumbers(&action);
    EXPECT_TRUE(Numbers().HasParagraphData(KVSceneNumberMgr::kSceneNumberKind));
    Numbers().ClearSceneNumbers();
    EXPECT_FALSE(Numbers().HasParagraphData(KVSceneNumberMgr::kSceneNumberKind));
    EXPECT_EQ(recorder.Count(KVScript::kSceneNumbersChanged), 2);
}

TEST_F(KVSceneNumberMgrParagraphsTest, TheNextSceneHeadingFollowsTheParagraphOfThePosition) {
    int offset = 0;
    EXPECT_FALSE(Numbers().FindNextSceneHeading(offset, At(0, 2)));
    EXPECT_EQ(offset, Start(1));
    EXPECT_FALSE(Numbers().FindNextSceneHeading(offset, At(1, 2)));
    EXPECT_EQ(offset, Start(3));
    EXPECT_TRUE(Numbers().FindNextSceneHeading(offset, At(4, 2)));
    EXPECT_EQ(offset, -1);
}
