// The Linux command UI objects over QActions, button groups and plain Booleans.
#include <gtest/gtest.h>

#include <ostream>

#include <QAction>
#include <QButtonGroup>
#include <QPushButton>

#include <memory>
#include <string>

#include "Common/UI/KVCommandUIObject.h"
#include "platform/UI/KMCommandBOOLImp.h"
#include "platform/UI/KMCommandEmptyImp.h"
#include "platform/UI/KMCommandMenuItemImp.h"
#include "platform/UI/KMCommandSegmentedImp.h"
#include "platform/UI/KMCommandToolbarItemImp.h"

namespace {

constexpr int kOff = KVCommandUIObjectImp::kStateOff;
constexpr int kOn = KVCommandUIObjectImp::kStateOn;
constexpr int kMixed = KVCommandUIObjectImp::kStateMixed;

TEST(KMCommandMenuItemTest, TitleEnabledStateAndTagLiveOnTheAction) {
    QAction action("Bold");
    action.setData(42);
    KVCommandUIObject item(new KMCommandMenuItemImp(&action));
    EXPECT_EQ(42, item.GetTag());
    EXPECT_EQ("Bold", item.GetTitle());
    item.SetTitle("Gras");
    EXPECT_EQ("Gras", action.text().toStdString());
    item.SetEnabled(false);
    EXPECT_FALSE(action.isEnabled());
    EXPECT_FALSE(item.IsToolbarItem());
}

struct StateCase {
    int state;
    bool checked;
};

void PrintTo(const StateCase& c, std::ostream* os) {
    *os << "state " << c.state;
}

class KMCommandMenuItemStateTest : public ::testing::TestWithParam<StateCase> {};

TEST_P(KMCommandMenuItemStateTest, StateShowsAsTheCheck) {
    QAction action("Italic");
    KVCommandUIObject item(new KMCommandMenuItemImp(&action));
    item.SetState(GetParam().state);
    EXPECT_EQ(GetParam().checked, action.isChecked());
    EXPECT_EQ(GetParam().state, KMCommandMenuItemImp::GetState(action));
}

INSTANTIATE_TEST_SUITE_P(States, KMCommandMenuItemStateTest,
                         ::testing::Values(StateCase{kOff, false}, StateCase{kOn, true},
                                           StateCase{kMixed, true}));

TEST(KMCommandMenuItemTest, MarkedSetsAndClearsTheCheck) {
    QAction action("Ruler");
    KVCommandUIObject item(new KMCommandMenuItemImp(&action));
    item.SetMarked(true);
    EXPECT_TRUE(action.isChecked());
    item.SetMarked(false);
    EXPECT_FALSE(action.isChecked());
}

TEST(KMCommandMenuItemTest, ADeletedActionIsIgnored) {
    auto action = std::make_unique<QAction>("Gone");
    KVCommandUIObject item(new KMCommandMenuItemImp(action.get()));
    action.reset();
    item.SetTitle("x");
    item.SetState(kOn);
    EXPECT_EQ("", item.GetTitle());
    EXPECT_EQ(0, item.GetTag());
}

TEST(KMCommandToolbarItemTest, KeepsItsOwnTitleAndPicksTheSelectedImage) {
    QAction action;
    action.setData(7);
    KVCommandUIObject item(new KMCommandToolbarItemImp(&action, "NightMode"));
    EXPECT_TRUE(item.IsToolbarItem());
    EXPECT_EQ(7, item.GetTag());
    item.SetTitle("Night");
    EXPECT_EQ("Night", item.GetTitle());
    EXPECT_TRUE(action.text().isEmpty());
    item.SetState(kOn);
    EXPECT_EQ("NightModeSelected", action.property(KMCommandToolbarItemImp::kImageProperty).toString());
    item.SetState(kOff);
    EXPECT_EQ("NightMode", action.property(KMCommandToolbarItemImp::kImageProperty).toString());
    item.SetEnabled(false);
    EXPECT_FALSE(action.isEnabled());
}

TEST(KMCommandToolbarItemTest, ACheckableButtonShowsTheStateByItsCheck) {
    QAction action;
    action.setCheckable(true);
    KVCommandUIObject item(new KMCommandToolbarItemImp(&action, "Tags"));
    item.SetState(kOn);
    EXPECT_TRUE(action.isChecked());
    EXPECT_FALSE(action.property(KMCommandToolbarItemImp::kImageProperty).isValid());
    item.SetState(kOff);
    EXPECT_FALSE(action.isChecked());
}

TEST(KMCommandSegmentedTest, EnablesTheControlAndSelectsItsSegment) {
    QButtonGroup group;
    QPushButton left("L"), right("R");
    left.setCheckable(true);
    right.setCheckable(true);
    group.addButton(&left, 0);
    group.addButton(&right, 1);
    KVCommandUIObject rightItem(new KMCommandSegmentedImp(&group, 1, 300));
    EXPECT_EQ(300, rightItem.GetTag());
    rightItem.SetState(kOn);
    EXPECT_EQ(1, group.checkedId());
    rightItem.SetState(kOff);
    EXPECT_EQ(-1, group.checkedId());
    EXPECT_TRUE(group.exclusive());
    rightItem.SetEnabled(false);
    EXPECT_FALSE(left.isEnabled());
    EXPECT_FALSE(right.isEnabled());
}

TEST(KMCommandBOOLTest, WritesOnlyTheValidationAnswer) {
    bool enabled = false;
    KVCommandUIObject item(new KMCommandBOOLImp(enabled, 11));
    item.SetEnabled(true);
    item.SetTitle("ignored");
    item.SetState(kOn);
    EXPECT_TRUE(enabled);
    EXPECT_EQ("", item.GetTitle());
    EXPECT_EQ(11, item.GetTag());
    EXPECT_FALSE(item.IsToolbarItem());
}

TEST(KMCommandEmptyTest, RecordsTheAnswerWithTagZeroAndNoTitle) {
    auto empty = std::make_shared<KMCommandEmptyImp>();
    KVCommandUIObject item(empty);
    item.SetTitle("ignored");
    item.SetEnabled(true);
    EXPECT_TRUE(empty->IsEnabled());
    EXPECT_EQ(0, item.GetTag());
    EXPECT_EQ("", item.GetTitle());
}

}  // namespace
