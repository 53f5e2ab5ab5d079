// The colour list of the colour menus: its look-ups, the default colour, the context-menu items
// and the run of the colour context menu.
#include "app/Views/KVColorMenuMgr.h"

#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <string>
#include <vector>

#include "tests/app/support/APContextMenuDoubles.h"

namespace {

// The default colour is static state that outlives a test. It is reset both before and after each
// one, so neither an earlier test's pick nor this one's can leak into another, whatever order they
// run in.
class DefaultColorTest : public ::testing::Test {
protected:
    void SetUp() override { KVColorMenuMgr::ResetDefaultColor(); }
    void TearDown() override { KVColorMenuMgr::ResetDefaultColor(); }
};

// A colour that is not in the menu list, so a look-up by colour answers -1 for it.
const KVColor kCustom(0x1234, 0x5678, 0x9ABC);

TEST(KVColorMenuMgrTest, TheListHoldsTheThirteenColoursInMenuOrder) {
    const std::vector<std::string> names{"None", "Pink", "Red",  "Orange", "Yellow", "Lime", "Green",
                                         "Mint", "Aqua", "Blue", "Violet", "Purple", "Gray"};
    const auto entries = KVColorMenuMgr::GetNamedColors();
    // Both sizes are asserted before the loop because it uses the index of one list to read the
    // other two; a shorter list would be read past its end.
    ASSERT_EQ(names.size(), entries.size());
    ASSERT_EQ(names.size(), KVColorMenuMgr::GetMenuColors().size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The ids run without gaps in list order, so id and position convert by adding or
        // subtracting 1424: Gray at position 12 has the id 1436.
        EXPECT_EQ(1424 + static_cast<int>(i), entries[i].commandID);
        EXPECT_EQ(names[i], entries[i].name);
        EXPECT_EQ(entries[i].color, KVColorMenuMgr::GetMenuColors()[i]);
        EXPECT_EQ(names[i], KVColor::GetColorName(entries[i].color)) << "menu titles are the table's names";
    }
    EXPECT_EQ(KVColor::None, entries.front().color);
    EXPECT_EQ(KVColor::Gray, entries.back().color);
}

struct IdCase {
    int commandID;
    const char* name;
    KVColor color;
};

// GoogleTest finds this overload through the argument's type and uses it to show the parameter in
// its messages, where it would otherwise print the raw bytes of the struct.
void PrintTo(const IdCase& c, std::ostream* os) {
    *os << c.commandID;
}

class KVColorMenuMgrIdTest : public ::testing::TestWithParam<IdCase> {};

TEST_P(KVColorMenuMgrIdTest, NameAndColourOfTheId) {
    EXPECT_EQ(GetParam().name, KVColorMenuMgr::GetColorName(GetParam().commandID));
    EXPECT_EQ(GetParam().color, KVColorMenuMgr::GetColorForCommand(GetParam().commandID));
}

// 1423 and 1437 lie just outside the list's ids at either end. 1442 is the id of the "Custom..."
// item, which stands for no fixed colour and so counts as unknown here. The tests are named by
// index because a name may not hold the minus sign of -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, KVColorMenuMgrIdTest,
    ::testing::Values(IdCase{1424, "None", KVColor::None}, IdCase{1425, "Pink", KVColor::Pink},
                      IdCase{1430, "Green", KVColor::Green}, IdCase{1436, "Gray", KVColor::Gray},
                      // Unknown ids: no name and the unset colour.
                      IdCase{1423, "", KVColor::Unset}, IdCase{1437, "", KVColor::Unset},
                      IdCase{1442, "", KVColor::Unset}, IdCase{0, "", KVColor::Unset},
                      IdCase{-1, "", KVColor::Unset}),
    [](const ::testing::TestParamInfo<IdCase>& info) { return "Id" + std::to_string(info.index); });

TEST(KVColorMenuMgrTest, TheCommandOfAColourIsItsIdOrMinusOne) {
    EXPECT_EQ(1424, KVColorMenuMgr::GetCommandForColor(KVColor::None));
    EXPECT_EQ(1425, KVColorMenuMgr::GetCommandForColor(KVColor::Pink));
    EXPECT_EQ(1436, KVColorMenuMgr::GetCommandForColor(KVColor::Gray));
    EXPECT_EQ(-1, KVColorMenuMgr::GetCommandForColor(kCustom));
    EXPECT_EQ(-1, KVColorMenuMgr::GetCommandForColor(KVColor::Unset));
    // Black is a named constant of KVColor but not one of the menu's colours, so it has no
    // command, just like a custom colour.
    EXPECT_EQ(-1, KVColorMenuMgr::GetCommandForColor(KVColor::Black));
    // The way back for the whole list: a colour that appeared twice under two ids would fail here,
    // since one colour can answer only one command.
    for (const auto& entry : KVColorMenuMgr::GetNamedColors())
        EXPECT_EQ(entry.commandID, KVColorMenuMgr::GetCommandForColor(entry.color));
}

TEST_F(DefaultColorTest, TheDefaultColourIsPinkUntilAHighlightColourIsPicked) {
    EXPECT_EQ(KVColor::Pink, KVColorMenuMgr::GetDefaultColor());
    KVColorMenuMgr::SetDefaultColor(KVColor::Blue);
    EXPECT_EQ(KVColor::Blue, KVColorMenuMgr::GetDefaultColor());
    KVColorMenuMgr::SetDefaultColor(kCustom);
    EXPECT_EQ(kCustom, KVColorMenuMgr::GetDefaultColor());
}

// A failed look-up by name can't be told from a successful one by its result: the caller gets the
// default colour and no sign that the name was unknown.
TEST_F(DefaultColorTest, AnUnknownNameGivesTheDefaultColour) {
    EXPECT_EQ(KVColor::Pink, KVColorMenuMgr::GetColorByName("Pink"));
    EXPECT_EQ(KVColor::Pink, KVColorMenuMgr::GetColorByName("Chartreuse"));
    EXPECT_EQ(KVColor::Red, KVColorMenuMgr::GetColorByName("Red"));
    EXPECT_EQ(KVColor::None, KVColorMenuMgr::GetColorByName("None"));
    // Names match exactly: another letter case is unknown.
    EXPECT_EQ(KVColor::Pink, KVColorMenuMgr::GetColorByName("red"));
    // A new default changes the answer for unknown names only; "Red" still finds its own entry
    // below.
    KVColorMenuMgr::SetDefaultColor(KVColor::Mint);
    EXPECT_EQ(KVColor::Mint, KVColorMenuMgr::GetColorByName(""));
    EXPECT_EQ(KVColor::Red, KVColorMenuMgr::GetColorByName("Red"));
}

TEST(KVColorMenuMgrTest, PositionsInTheMenuColoursAndInAGivenList) {
    // Red stands in the list twice to show which position a search answers, and kCustom shows that
    // a given list may hold colours the menu does not have.
    const KVColorMenuMgr::ColorList list{KVColor::Red, kCustom, KVColor::Red};
    const KVColorMenuMgr::ColorList empty;
    EXPECT_EQ(13, KVColorMenuMgr::GetColorCount());
    EXPECT_EQ(3, KVColorMenuMgr::GetColorCount(&list));
    // An empty list is not the same as no list: without one the thirteen menu colours are used,
    // while an empty one counts 0 and finds nothing.
    EXPECT_EQ(0, KVColorMenuMgr::GetColorCount(&empty));

    EXPECT_EQ(KVColor::None, KVColorMenuMgr::GetColorAt(0));
    EXPECT_EQ(KVColor::Gray, KVColorMenuMgr::GetColorAt(12));
    // Positions run from 0 to 12, so 13 is the first one past the end. It and negative positions
    // answer the unset colour.
    EXPECT_EQ(KVColor::Unset, KVColorMenuMgr::GetColorAt(13));
    EXPECT_EQ(KVColor::Unset, KVColorMenuMgr::GetColorAt(-1));
    EXPECT_EQ(kCustom, KVColorMenuMgr::GetColorAt(1, &list));
    EXPECT_EQ(KVColor::Unset, KVColorMenuMgr::GetColorAt(3, &list));
    EXPECT_EQ(KVColor::Unset, KVColorMenuMgr::GetColorAt(0, &empty));

    EXPECT_EQ(0, KVColorMenuMgr::IndexOfColor(KVColor::None));
    EXPECT_EQ(12, KVColorMenuMgr::IndexOfColor(KVColor::Gray));
    EXPECT_EQ(-1, KVColorMenuMgr::IndexOfColor(kCustom));
    EXPECT_EQ(0, KVColorMenuMgr::IndexOfColor(KVColor::Red, &list)) << "the first of two";
    EXPECT_EQ(1, KVColorMenuMgr::IndexOfColor(kCustom, &list));
    // Red is a menu colour, yet it is not found: the search stays in the list it was given and
    // does not fall back to the menu's.
    EXPECT_EQ(-1, KVColorMenuMgr::IndexOfColor(KVColor::Red, &empty));
}

// ---- Context menu ----------------------------------------------------------------------------

struct CheckCase {
    const char* label;
    bool withSelection;
    KVColor selected;
    int checkedID;  // 0: nothing checked
};

void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.label;
}

class KVColorMenuMgrContextItemsTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(KVColorMenuMgrContextItemsTest, OneItemPerColourThenCustomWithTheCheckedOne) {
    // The selection is passed as a pointer, and null means that there is none, which differs from
    // pointing to the unset colour: the first checks no item, the second checks "Custom...".
    const KVContextMenuItem::ItemList items =
        KVColorMenuMgr::GetContextMenuItems(GetParam().withSelection ? &GetParam().selected : nullptr);
    ASSERT_EQ(14u, items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const KVContextMenuItem& item = *items[i];
        const bool custom = i == 13;
        // The custom item comes last, at position 13, and carries the hex text of None in extra2,
        // not that of the selected custom colour.
        const KVColor color = custom ? KVColor::None : KVColorMenuMgr::GetMenuColors()[i];
        EXPECT_EQ(custom ? std::string("Custom...") : KVColorMenuMgr::GetNamedColors()[i].name, item.title);
        EXPECT_EQ(custom ? 1442 : 1424 + static_cast<int>(i), item.commandID);
        EXPECT_TRUE(item.enabled);
        EXPECT_EQ("color", item.extra1);
        EXPECT_EQ(color.ToHexString(), item.extra2);
        EXPECT_TRUE(item.subItems.empty());
        // Checked for every item, so this also proves that no second one is marked. With a
        // checkedID of 0 no id matches and all must be unmarked.
        EXPECT_EQ(item.commandID == GetParam().checkedID, item.marked) << item.title;
    }
}

// Neither kCustom nor the unset colour is in the menu, so both end up at the "Custom..." item,
// 1442.
INSTANTIATE_TEST_SUITE_P(Cases, KVColorMenuMgrContextItemsTest,
                         ::testing::Values(CheckCase{"NoSelection", false, KVColor(), 0},
                                           CheckCase{"Pink", true, KVColor::Pink, 1425},
                                           CheckCase{"None", true, KVColor::None, 1424},
                                           CheckCase{"Gray", true, KVColor::Gray, 1436},
                                           CheckCase{"CustomColour", true, kCustom, 1442},
                                           CheckCase{"UnsetColour", true, KVColor::Unset, 1442}),
                         [](const ::testing::TestParamInfo<CheckCase>& info) {
                             return std::string(info.param.label);
                         });

// A manager whose custom colour panel answers as told and records its runs.
class FakeColorMenuMgr : public KVColorMenuMgr {
public:
    // The start colour is recorded before the answer is decided, so cancelled runs count as well.
    // On a cancel, chosen is left untouched and the caller must not rely on it.
    bool ChooseCustomColor(const KVColor& current, KVColor& chosen) override {
        panelStarts.push_back(current);
        if (!confirm) return false;
        chosen = picked;
        return true;
    }
    std::shared_ptr<KVContextMenuItem> MakeMenuItem(const std::string& title, int commandID,
                                                    bool checked) override {
        return std::make_shared<KVContextMenuItem>(title, commandID, true, checked);
    }

    bool confirm = false;
    KVColor picked;
    std::vector<KVColor> panelStarts;
};

// One run of the menu: what the user answers in the menu and in the colour panel, and what must
// come out of it.
struct RunCase {
    const char* label;
    std::int32_t answer;  // the command id chosen; 0: dismissed
    bool confirm;
    KVColor expected;
    int panelRuns;
};

void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.label;
}

class KVColorMenuMgrRunTest : public ::testing::TestWithParam<RunCase> {
protected:
    // Takes the answer that the menu run will get and keeps what was shown. It is declared before
    // the manager, so it is there first and goes last.
    apptest::ContextMenuRecorder mMenus;
    FakeColorMenuMgr mManager;
};

const KVColor kCurrent = KVColor::Lime;
const KVColor kPicked(0x0101, 0x0202, 0x0303);

TEST_P(KVColorMenuMgrRunTest, AnswersThePickedColourOrTheCurrentOne) {
    mMenus.answer = GetParam().answer;
    mManager.confirm = GetParam().confirm;
    mManager.picked = kPicked;
    EXPECT_EQ(GetParam().expected, mManager.RunColorContextMenu({40, 50}, kCurrent));
    ASSERT_EQ(1u, mMenus.shown.size());
    const apptest::ShownMenu& shown = mMenus.shown.front();
    EXPECT_EQ(40, shown.point.x);
    EXPECT_EQ(50, shown.point.y);
    EXPECT_FALSE(shown.flag);
    ASSERT_EQ(14u, shown.items.size());
    // The current colour is Lime, at position 5 of the list: None, Pink, Red, Orange, Yellow,
    // Lime.
    EXPECT_TRUE(shown.items[5]->marked) << "the current colour is checked";
    // The panel may open only for the custom command. The count is asserted first because front()
    // on an empty list is undefined.
    ASSERT_EQ(static_cast<std::size_t>(GetParam().panelRuns), mManager.panelStarts.size());
    if (GetParam().panelRuns) {
        EXPECT_EQ(kCurrent, mManager.panelStarts.front()) << "the panel starts at the colour";
    }
}

// 1433 is 1424 + 9, the position of Blue. Choosing None (1424) is a real choice and answers None,
// whereas 0, a dismissed menu, keeps the current colour, as does a cancelled panel. kPicked is set
// in each case but may come out only when the panel is confirmed.
INSTANTIATE_TEST_SUITE_P(Cases, KVColorMenuMgrRunTest,
                         ::testing::Values(RunCase{"ANamedColour", 1433, false, KVColor::Blue, 0},
                                           RunCase{"NoColour", 1424, false, KVColor::None, 0},
                                           RunCase{"NothingChosen", 0, false, kCurrent, 0},
                                           RunCase{"CustomConfirmed", 1442, true, kPicked, 1},
                                           RunCase{"CustomCancelled", 1442, false, kCurrent, 1}),
                         [](const ::testing::TestParamInfo<RunCase>& info) {
                             return std::string(info.param.label);
                         });

}  // namespace
