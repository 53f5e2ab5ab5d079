// Typing that makes the text's last block so long that it is split: the new last block waits for
// the idle layout, and while it does the window scrolls and the writer edits pages above it. Once
// the idle layout ran, the window's picture is a fresh drawing of the text.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "Common/App/KVPeriodicActionFactory.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVDialogUtils.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "engine/document/TEDocument.h"
#include "engine/memory/TEMemory.h"
#include "engine/text/TETextBlock.h"
#include "platform/App/KMPeriodicActionFactory.h"
#include "script/Document/KVSPDocument.h"
#include "script/Pages/KVMoreContinued.h"
#include "script/Text/KVSPText.h"
#include "tests/FolioText/support/FTSteppedIdleLayout.h"
#include "tests/app/support/APEngineDrawing.h"
#include "tests/app/support/APPixels.h"
#include "tests/app/support/APStandInShell.h"
#include "tests/script/support/SCElementParagraphs.h"

namespace {

// What the writer does while the split-off block waits: only scroll to a page's start, or also
// press a key a little above it.
struct WhileWaiting {
    const char* name;
    int page;     // whose start the view shows in its middle
    Qt::Key key;  // pressed 25 units before that start; Qt::Key_unknown for none
    int presses;
};

class KMFolioTextViewSplitLastBlockTest : public ::testing::TestWithParam<WhileWaiting> {
protected:
    void SetUp() override {
        mPrevious = KVDialogUtils::SetPresenter(
            [](const KVAlertRequest&) { return KVDialogUtils::kFirstShownAnswer; });
        mShell = std::make_unique<apptest::StandInShell>();
        // The idle layout's slices in the test's hand; the other timers run as the platform's.
        auto idle =
            std::make_unique<FolioTesting::FTSteppedIdleLayout>(std::make_unique<KMPeriodicActionFactory>());
        mIdle = idle.get();
        KVPeriodicActionFactory::SetInstance(std::move(idle));
        ScriptTesting::FillParagraphs(*mShell->GetDocument().GetScript(), ScriptTesting::RoomScenes(60, 11));
        // Every mark a page break can show: "(MORE)" and "(CONT'D)" around a speech it splits, the
        // continued scene's marks and number.
        KVMoreContinued marks = KVMoreContinued::StandardSettings();
        marks.SetSceneBottomOfPage(true);
        marks.SetSceneTopOfNext(true);
        marks.SetContinuedNumber(true);
        Text().SetMoreContinued(marks);
        ASSERT_TRUE(mShell->ShowActive());
        mIdle->RunToEnd();
        apptest::SettlePaints();
    }
    void TearDown() override {
        mShell.reset();
        mIdle = nullptr;
        KVPeriodicActionFactory::Reset();
        KVDialogUtils::SetPresenter(mPrevious);
    }

    KVSPText& Text() { return *mShell->GetDocument().GetText(); }
    KMFolioTextView& View() { return mShell->GetView(); }
    std::int64_t Blocks() {
        const TextEngine::MemoryLock lock(Text().GetEngineRef());
        return TextEngine::GetRecordCount(lock.As<TextEngine::Document>()->blocks);
    }
    // Where the text's last block begins.
    int LastBlockBegin() {
        const TextEngine::MemoryLock lock(Text().GetEngineRef());
        const TextEngine::MemoryRef blocks = lock.As<TextEngine::Document>()->blocks;
        const TextEngine::MemoryLock blocksLock(blocks);
        return static_cast<int>(
            blocksLock.As<TextEngine::TextBlock>()[TextEngine::GetRecordCount(blocks) - 1].begin);
    }
    // Where the screen differs from a fresh drawing once every paint ran; empty where it does not.
    std::string Stale() {
        apptest::SettlePaints();
        return apptest::DescribeDifference(apptest::ScreenOf(View()), apptest::EngineDrawingOf(View()));
    }
    // Scrolls the view to put the offset's line in its middle.
    void ShowInMiddle(int offset) {
        Text().ScrollRangeIntoView(KVScrollable::kRangeIntoMiddle, KVRangeSpec(offset));
        const int y = Text().GetCharacterRect(KVRangeSpec(offset)).y;
        KMFolioTextPP& pane = *View().GetDisplayPane();
        pane.SetScrollCoordinate(true, std::max(Text().GetScrollPosition().y + y - View().height() / 2, 0));
        pane.UpdateAll();
    }

    KVDialogUtils::Presenter mPrevious;
    std::unique_ptr<apptest::StandInShell> mShell;
    FolioTesting::FTSteppedIdleLayout* mIdle = nullptr;  // owned by the factory slot
};

TEST_P(KMFolioTextViewSplitLastBlockTest, TheWindowIsAFreshDrawingOnceTheIdleLayoutLaidOutTheSplitOffBlock) {
    const WhileWaiting& step = GetParam();
    // A page far above the end: typing in the last block moves none of the pages before it.
    const int pageStart = Text().GetPageStartOffset(step.page);
    const int lastBegin = LastBlockBegin();
    ASSERT_LT(pageStart, lastBegin);
    const int at = lastBegin + 3;
    Text().SetSelection(KVRangeSpec(at), KVFolioText::CaretDisplay::kShown);
    ShowInMiddle(at);
    ASSERT_EQ("", Stale());
    // Words typed at the last block's start until the block is split.
    const std::int64_t blocks = Blocks();
    for (int typed = 0; Blocks() == blocks && typed < 12000; typed += 4) QTest::keyClicks(&View(), "abc ");
    ASSERT_EQ(blocks + 1, Blocks());
    ASSERT_TRUE(mIdle->IsWaiting()) << "the split-off block waits for the idle layout";
    // The pages laid out still count while the new block waits, and start where they started:
    // before, the text counted one page, and the marks of a break drew nothing past the first.
    EXPECT_GT(Text().GetPageCount(KVFolioText::PageLayout::kAsLaidOut), step.page + 1);
    EXPECT_EQ(pageStart, Text().GetPageStartOffset(step.page));
    EXPECT_EQ("", Stale()) << "typed";
    ShowInMiddle(pageStart);
    EXPECT_EQ("", Stale()) << "scrolled to page " << step.page;
    const QImage waiting = apptest::ScreenOf(View());
    if (step.key != Qt::Key_unknown) {
        Text().SetSelection(KVRangeSpec(pageStart - 25), KVFolioText::CaretDisplay::kShown);
        for (int i = 0; i < step.presses; ++i) QTest::keyClick(&View(), step.key);
        EXPECT_EQ("", Stale()) << "pressed";
    }
    ASSERT_TRUE(mIdle->IsWaiting());
    mIdle->RunToEnd();
    EXPECT_EQ("", Stale()) << "the idle layout done";
    // Where the writer only scrolled, the layout of the block below moved nothing on the screen.
    if (step.key == Qt::Key_unknown) {
        EXPECT_EQ("", apptest::DescribeDifference(waiting, apptest::ScreenOf(View()))) << "scrolled only";
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, KMFolioTextViewSplitLastBlockTest,
                         ::testing::Values(WhileWaiting{"Scrolled", 2, Qt::Key_unknown, 0},
                                           WhileWaiting{"Return", 2, Qt::Key_Return, 1},
                                           WhileWaiting{"ReturnsOnALaterPage", 5, Qt::Key_Return, 3},
                                           WhileWaiting{"Backspaces", 3, Qt::Key_Backspace, 20},
                                           WhileWaiting{"Letters", 4, Qt::Key_X, 12}),
                         [](const ::testing::TestParamInfo<WhileWaiting>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
