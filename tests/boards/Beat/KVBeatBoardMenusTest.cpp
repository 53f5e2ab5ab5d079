// What the beat board's card menus do on the model: colours in one step, page goals removed and
// announced together, and beats and structure points converted into one another.
#include "boards/Beat/KVBeatDisplayBoard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Common/Graphics/KVColor.h"
#include "Common/Notify/KVAttributeKeys.h"
#include "script/Lists/KVAttributeValueText.h"
#include "script/Lists/KVItem.h"
#include "script/Lists/KVListItem.h"
#include "script/Messages/KVBeatStatusChangedMessage.h"
#include "script/Paragraphs/KVSubordinateTo.h"
#include "script/Script/KVScript.h"
#include "tests/boards/support/BDBoardFixture.h"

namespace {

class KVBeatBoardMenusTest : public boardtest::BDBoardFixture {
protected:
    void SetUp() override {
        BDBoardFixture::SetUp();
        mScript = MakeLoadedScript();
        mBoard = &BeatBoardOf(*mScript);
    }
    void TearDown() override {
        mScript.reset();
        BDBoardFixture::TearDown();
    }
    KVUUID Card(int kind, KVGenericRect<int> rect) {
        const KVUUID id = mBoard->NewListItem({rect.x, rect.y}, kind);
        mBoard->SetItemRect(*mBoard->GetItem(id), rect);
        mBoard->GetItem(id)->ClearFocusArea();
        mBoard->UnSelectAll();
        return id;
    }
    KVColor ColorOf(const KVUUID& id) const {
        return mBoard->GetListItem(id)->FindValue(kColorAttributeKey)->GetValue();
    }

    std::unique_ptr<KVScript> mScript;
    KVBeatDisplayBoard* mBoard = nullptr;
};

TEST_F(KVBeatBoardMenusTest, AColourGoesToEverySelectedCard) {
    const KVUUID a = Card(0, {0, 0, 240, 100});
    const KVUUID b = Card(0, {400, 0, 240, 100});
    const KVUUID c = Card(0, {800, 0, 240, 100});
    mBoard->SelectItemByID(a);
    mBoard->SelectItemByID(b);
    const KVColor red(0xFFFF, 0, 0);
    mBoard->ApplyColorToSelection(red);
    EXPECT_EQ(red, ColorOf(a));
    EXPECT_EQ(red, ColorOf(b));
    EXPECT_EQ(KVColor::White, ColorOf(c));
    // A colour the cards already have changes nothing.
    mBoard->ApplyColorToSelection(red);
    EXPECT_EQ(red, ColorOf(a));
}

TEST_F(KVBeatBoardMenusTest, RemovingPageGoalsAnnouncesBothCardsInOneMessage) {
    const KVUUID a = Card(0, {0, 0, 240, 100});
    const KVUUID b = Card(0, {400, 0, 240, 100});
    const KVUUID c = Card(0, {800, 0, 240, 100});
    mScript->SetItemPageGoal(a, 2);
    mScript->SetItemPageGoal(b, 3);
    mBoard->SelectItemByID(c);
    EXPECT_FALSE(mBoard->HasSelectedPageGoal());
    for (const KVUUID& id : {a, b}) mBoard->SelectItemByID(id);
    EXPECT_TRUE(mBoard->HasSelectedPageGoal());
    boardtest::BDMessageRecorder recorder;
    mBoard->RemoveSelectedPageGoals();
    EXPECT_EQ(1, std::count(recorder.messages.begin(), recorder.messages.end(), KVBeatStatus::kSubToChanged));
    for (const KVUUID& id : {a, b}) {
        EXPECT_NE(KVSubordinateTo::kPageGoal, mBoard->GetListItem(id)->GetSubordinateTo().GetType());
        EXPECT_EQ(-1.0, mBoard->GetListItem(id)->FindValue(kPageGoalAttributeKey)->GetValue());
    }
    EXPECT_FALSE(mBoard->HasSelectedPageGoal());
}

TEST_F(KVBeatBoardMenusTest, ConvertingKeepsTheStructurePointAndReplacesTheBeat) {
    const KVUUID beat = Card(0, {100, 100, 300, 150});
    const KVUUID point = Card(2, {500, 100, 240, 100});
    mBoard->GetListItem(beat)->FindValue(kTitleAttributeKey)->SetValue(KVString("Midpoint"));
    mBoard->GetListItem(beat)->SetColor(KVColor(0, 0xFFFF, 0));
    mScript->SetItemPageGoal(beat, 2.5);
    mBoard->SelectItemByID(beat);
    mBoard->SelectItemByID(point);
    boardtest::BDMessageRecorder recorder;
    mBoard->ConvertSelection(2);
    EXPECT_EQ(nullptr, mBoard->GetListItem(beat));
    EXPECT_EQ(1, std::count(recorder.messages.begin(), recorder.messages.end(), KVBeatStatus::kRemoved));
    ASSERT_EQ(2, mBoard->GetSelectedCount());
    EXPECT_TRUE(mBoard->IsItemSelected(point));
    KVUUID made;
    for (const KVUUID& id : mBoard->GetSelectedItems())
        if (id != point) made = id;
    const std::shared_ptr<KVListItem> copy = mBoard->GetListItem(made);
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(2, copy->GetType());
    EXPECT_EQ("Midpoint", copy->FindValue(kTitleAttributeKey)->GetValue().StdString());
    EXPECT_EQ(KVColor(0, 0xFFFF, 0), copy->FindValue(kColorAttributeKey)->GetValue());
    EXPECT_EQ(2.5, copy->FindValue(kPageGoalAttributeKey)->GetValue());
    EXPECT_EQ(KVGenericRect<int>(100, 100, 300, 150), mBoard->GetItem(made)->GetRect());
    EXPECT_EQ(2, mBoard->GetItemCount());
}

}  // namespace
