// The list of seams: each declared seam is listed once, by name, and found open or filled as its
// query answers now.
#include "Common/Core/KVSeams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

bool gFilled = false;

const KVSeamDeclaration kFilledSeam("test.KVSeamsTest.AlwaysFilled", [] { return true; });
const KVSeamDeclaration kSwitchedSeam("test.KVSeamsTest.Switched", [] { return gFilled; });

constexpr char kSlotSeam[] = "test.KVSeamsTest.Slot";
using HookSlot = KVSeamSlot<std::function<void()>, kSlotSeam>;

std::vector<std::string> Names(const std::vector<KVSeams::Seam>& seams) {
    std::vector<std::string> names;
    for (const KVSeams::Seam& seam : seams) names.push_back(seam.name);
    return names;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

TEST(KVSeamsTest, ListsEveryDeclaredSeamOnceSortedByName) {
    const std::vector<std::string> names = Names(KVSeams::GetAll());
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(1, std::count(names.begin(), names.end(), "test.KVSeamsTest.AlwaysFilled"));
    EXPECT_EQ(1, std::count(names.begin(), names.end(), "test.KVSeamsTest.Switched"));
}

TEST(KVSeamsTest, ASeamIsOpenUntilItsQueryFindsItFilled) {
    gFilled = false;
    EXPECT_TRUE(Contains(KVSeams::GetUnfilled(), "test.KVSeamsTest.Switched"));
    EXPECT_FALSE(Contains(KVSeams::GetUnfilled(), "test.KVSeamsTest.AlwaysFilled"));
    gFilled = true;
    EXPECT_FALSE(Contains(KVSeams::GetUnfilled(), "test.KVSeamsTest.Switched"));
    const std::vector<std::string> open = KVSeams::GetUnfilled();
    EXPECT_TRUE(std::is_sorted(open.begin(), open.end()));
    gFilled = false;
}

// A slot's seam is listed from the start, before its value is first asked for, and is filled
// exactly while the slot holds a value.
TEST(KVSeamsTest, ASlotIsListedFromTheStartAndFilledWhileItHoldsAValue) {
    EXPECT_TRUE(Contains(Names(KVSeams::GetAll()), kSlotSeam));
    EXPECT_TRUE(Contains(KVSeams::GetUnfilled(), kSlotSeam));
    HookSlot::Get() = [] {};
    EXPECT_FALSE(Contains(KVSeams::GetUnfilled(), kSlotSeam));
    HookSlot::Get() = nullptr;
    EXPECT_TRUE(Contains(KVSeams::GetUnfilled(), kSlotSeam));
}
