// Items made from titles, and showing through the platform menu.
#include "Common/UI/KVContextMenu.h"

#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/UI/KVContextMenuFactory.h"
#include "Common/UI/KVContextMenuImp.h"

namespace {

struct ItemSummary {
    std::string title;
    std::int32_t id;
    bool marked;
    bool operator==(const ItemSummary&) const = default;
};

void PrintTo(const ItemSummary& s, std::ostream* os) {
    *os << s.title << "/" << s.id << (s.marked ? "/marked" : "");
}

std::vector<ItemSummary> Summarize(const KVContextMenuItem::ItemList& items) {
    std::vector<ItemSummary> out;
    for (const auto& item : items) {
        EXPECT_TRUE(item->enabled);
        EXPECT_TRUE(item->extra1.empty() && item->extra2.empty() && item->subItems.empty());
        out.push_back({item->title, item->commandID, item->marked});
    }
    return out;
}

struct MakeItemsCase {
    const char* label;
    std::vector<bool> marks;
    std::vector<ItemSummary> expected;
};

void PrintTo(const MakeItemsCase& c, std::ostream* os) {
    *os << c.label;
}

class KVContextMenuMakeItemsTest : public ::testing::TestWithParam<MakeItemsCase> {};

TEST_P(KVContextMenuMakeItemsTest, IdsCountDownFromMinusTwoAndMarksNeedOneFlagPerTitle) {
    const std::vector<std::string> titles{"Cut", "Copy", "Paste"};
    EXPECT_EQ(GetParam().expected, Summarize(KVContextMenu::MakeItems(titles, GetParam().marks)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KVContextMenuMakeItemsTest,
    ::testing::Values(
        MakeItemsCase{"OneFlagEach",
                      {false, true, false},
                      {{"Cut", -2, false}, {"Copy", -3, true}, {"Paste", -4, false}}},
        MakeItemsCase{
            "TwoFlags", {true, true}, {{"Cut", -2, false}, {"Copy", -3, false}, {"Paste", -4, false}}},
        MakeItemsCase{"FourFlags",
                      {true, true, true, true},
                      {{"Cut", -2, false}, {"Copy", -3, false}, {"Paste", -4, false}}},
        MakeItemsCase{"NoFlags", {}, {{"Cut", -2, false}, {"Copy", -3, false}, {"Paste", -4, false}}}),
    [](const ::testing::TestParamInfo<MakeItemsCase>& info) { return std::string(info.param.label); });

TEST(KVContextMenuTest, IdsMapBackToTitlePositions) {
    EXPECT_EQ(0, KVContextMenu::PositionForItemID(-2));
    EXPECT_EQ(2, KVContextMenu::PositionForItemID(-4));
    EXPECT_EQ(-1, KVContextMenu::PositionForItemID(0));  // the empty item
    EXPECT_EQ(-1, KVContextMenu::PositionForItemID(11));
    EXPECT_TRUE(KVContextMenu::MakeItems({}).empty());
}

// A platform menu that "chooses" a fixed position, or nothing.
class FakeMenu : public KVContextMenuImp {
public:
    explicit FakeMenu(int choose) : mChoose(choose) {}
    KVContextMenuItem Show(const KVContextMenuItem::ItemList& items, KVGenericPoint<int> point,
                           bool flag) override {
        shownAt = point;
        shownFlag = flag;
        if (mChoose < 0 || mChoose >= static_cast<int>(items.size())) return KVContextMenuItem();
        return *items[mChoose];
    }
    KVGenericPoint<int> shownAt;
    bool shownFlag = false;

private:
    int mChoose;
};

class FakeFactory : public KVContextMenuFactory {
public:
    std::unique_ptr<KVContextMenuImp> CreateContextMenuImp() override {
        return std::make_unique<FakeMenu>(1);
    }
};

TEST(KVContextMenuTest, ShowAnswersTheChosenItemOrTheEmptyItem) {
    auto chooser = std::make_unique<FakeMenu>(1);
    FakeMenu* fake = chooser.get();
    KVContextMenu menu(std::move(chooser));
    const auto items = KVContextMenu::MakeItems({"A", "B"});
    const KVContextMenuItem chosen = menu.Show(items, {40, 70}, true);
    EXPECT_EQ("B", chosen.title);
    EXPECT_EQ(-3, chosen.commandID);
    EXPECT_EQ((KVGenericPoint<int>{40, 70}), fake->shownAt);
    EXPECT_TRUE(fake->shownFlag);

    KVContextMenu dismissed(std::make_unique<FakeMenu>(-1));
    EXPECT_TRUE(dismissed.Show(items, {0, 0}).IsEmpty());
}

TEST(KVContextMenuTest, TheDefaultMenuComesFromTheFactory) {
    KVContextMenuFactory::Reset();
    KVContextMenuFactory::SetCreator({});
    EXPECT_THROW(KVContextMenu(), KVException);
    KVContextMenuFactory::SetInstance(std::make_unique<FakeFactory>());
    KVContextMenu menu;
    EXPECT_EQ(-3, menu.Show(KVContextMenu::MakeItems({"A", "B"}), {0, 0}).commandID);
    KVContextMenuFactory::Reset();
}

}  // namespace
