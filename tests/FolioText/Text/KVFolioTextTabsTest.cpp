#include <gtest/gtest.h>

#include <vector>

#include "Common/Events/KVTextEvent.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVStyleRunInfo.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Display/KVTextEventPosting.h"
#include "FolioText/Display/KVTextListener.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Utils/KVOwnedEngineBlock.h"
#include "engine/format/TEParagraphRanges.h"
#include "tests/FolioText/support/FTEditingFixture.h"
#include "tests/FolioText/support/FTFormatSnapshot.h"

namespace {

using Tab = KVStyleRunInfo;
using KVFolioTextTabsTest = FolioTesting::FTEditingFixture;

// The undo group a formatting command opens around the edit.
constexpr int kCommandAction = 20;

class EventRecorder : public KVTextListener {
public:
    void OnTextEvent(const KVTextEvent& event) override { flags.push_back(event.GetValue()); }
    std::vector<int> flags;
};

TEST_F(KVFolioTextTabsTest, ASetTabIsReadBackFromItsParagraphOnly) {
    mText->SetTab(Tab(72, Tab::kRightTab, true), KVRangeSpec(5, 6));
    EXPECT_EQ(std::vector<Tab>{Tab(72, Tab::kRightTab, true)}, mText->GetTabs(KVRangeSpec(4, 8)));
    EXPECT_EQ(std::vector<Tab>{}, mText->GetTabs(KVRangeSpec(0, 3)));
    EXPECT_EQ(std::vector<Tab>{}, mText->GetTabs(KVRangeSpec(9, 9)));
}

TEST_F(KVFolioTextTabsTest, AStopIsCommonOnlyWhenEveryParagraphWithStopsHasIt) {
    mText->SetTab(Tab(72, Tab::kLeftTab, true), KVRangeSpec(0, 8));
    mText->SetTab(Tab(144, Tab::kCenterTab, true), KVRangeSpec(1, 1));
    const std::vector<Tab> expected{Tab(72, Tab::kLeftTab, true), Tab(144, Tab::kCenterTab, false)};
    EXPECT_EQ(expected, mText->GetTabs(KVRangeSpec(0, 8)));
}

struct TabTypeCase {
    int given;
    std::vector<Tab> read;
};

class KVFolioTextTabTypeTest : public KVFolioTextTabsTest,
                               public ::testing::WithParamInterface<TabTypeCase> {};

TEST_P(KVFolioTextTabTypeTest, KnownTypesAreKeptAndOthersSetNoStop) {
    mText->SetTab(Tab(36, GetParam().given, true), KVRangeSpec(0, 0));
    EXPECT_EQ(GetParam().read, mText->GetTabs(KVRangeSpec(0, 0)));
}

INSTANTIATE_TEST_SUITE_P(Types, KVFolioTextTabTypeTest,
                         ::testing::Values(TabTypeCase{1, {Tab(36, 1, true)}},
                                           TabTypeCase{2, {Tab(36, 2, true)}},
                                           TabTypeCase{3, {Tab(36, 3, true)}},
                                           TabTypeCase{4, {Tab(36, 4, true)}}, TabTypeCase{0, {}},
                                           TabTypeCase{5, {}}, TabTypeCase{-3, {}}));

TEST_F(KVFolioTextTabsTest, TypeZeroRemovesTheStopAtItsPosition) {
    mText->SetTab(Tab(72, Tab::kLeftTab, true), KVRangeSpec(0, 0));
    mText->SetTab(Tab(144, Tab::kLeftTab, true), KVRangeSpec(0, 0));
    mText->SetTab(Tab(72, 0, true), KVRangeSpec(0, 0));
    EXPECT_EQ(std::vector<Tab>{Tab(144, Tab::kLeftTab, true)}, mText->GetTabs(KVRangeSpec(0, 0)));
}

TEST_F(KVFolioTextTabsTest, SettingATabIsUndoneAndRedone) {
    const FolioTesting::FTFormatSnapshot before = FolioTesting::TakeFormatSnapshot(*mText);
    {
        const KVUndoScope group(mText->GetUndoable(), kCommandAction);
        mText->SetTab(Tab(90, Tab::kDecimalTab, true), KVRangeSpec(4, 8));
    }
    FolioTesting::ExpectUndoAndRedo(mUndo, *mText, before);
    EXPECT_EQ(std::vector<Tab>{Tab(90, Tab::kDecimalTab, true)}, mText->GetTabs(KVRangeSpec(5, 5)));
}

TEST_F(KVFolioTextTabsTest, TheChangeIsPostedAsTouchingTheSelectionOnlyWhenItIsTheSelection) {
    EventRecorder listener;
    mText->SetTextListener(&listener);
    Select(4, 8);
    mText->SetTab(Tab(72, Tab::kLeftTab, true), KVRangeSpec(4, 8));
    mText->PostTextEvent(0, KVFolioText::EventPosting::kFlush);
    mText->SetTab(Tab(72, Tab::kLeftTab, true), KVRangeSpec(0, 2));
    mText->PostTextEvent(0, KVFolioText::EventPosting::kFlush);
    EXPECT_EQ((std::vector<int>{65, 1}), listener.flags);
    mText->SetTextListener(nullptr);
}

TEST_F(KVFolioTextTabsTest, TheDefaultTabSpacingIsGivenInInches) {
    EXPECT_DOUBLE_EQ(24.0 / 72.0, mText->GetDefaultTabSpacing(KVRangeSpec(0, 0)));
    TextEngine::ParagraphRecord record;
    TextEngine::ParagraphRecord mask;
    record.defaultTabSpacing = 36;
    mask.defaultTabSpacing = -1;
    const auto ranges = KVFolioUtils::KVOwnedEngineBlock::RangeList(mText->GetEngineRef(), {4, 8});
    TextEngine::ApplyParagraphFormats(mText->GetEngineRef(), ranges.Get(), &record, &mask, 0);
    EXPECT_DOUBLE_EQ(0.5, mText->GetDefaultTabSpacing(KVRangeSpec(5, 6)));
    EXPECT_DOUBLE_EQ(24.0 / 72.0, mText->GetDefaultTabSpacing(KVRangeSpec(9, 10)));
}

}  // namespace
