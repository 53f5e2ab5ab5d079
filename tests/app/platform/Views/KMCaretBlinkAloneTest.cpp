// A blink while nothing moved since the blink before flips the caret alone: it repaints the
// caret's rectangle and nothing else, and the view then shows what a fresh drawing of it shows,
// the caret where the fresh drawing puts it, shown or hidden, after seeded random edits, caret
// moves, selections, clicks, scrolls and zooms between the blinks.
#include <gtest/gtest.h>

#include <QMainWindow>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "Common/Core/KVClock.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVDialogUtils.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "script/Document/KVSPDocument.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/app/support/APEngineDrawing.h"
#include "tests/app/support/APOwnPreferences.h"
#include "tests/app/support/APPixels.h"
#include "tests/app/support/APStandInShell.h"
#include "tests/script/support/SCElementParagraphs.h"

namespace {

// A blink's interval on the program's clock and more.
constexpr std::uint64_t kBlinkStep = 600000;  // microseconds
// The widest repaint of a caret's rectangle, a pixel around it.
constexpr int kWidestCaretRepaint = 16;
// The step that sets the selection as a command does, outside the view's focus.
constexpr int kSelectionSet = 8;

class KMCaretBlinkAloneTest : public ::testing::Test {
protected:
    void SetUp() override {
        mPrevious = KVDialogUtils::SetPresenter([](const KVAlertRequest&) { return 0; });
        mShell = std::make_unique<apptest::StandInShell>();
        ScriptTesting::FillParagraphs(*mShell->GetDocument().GetScript(), ScriptTesting::RoomScenes(4, 5));
        ASSERT_TRUE(mShell->ShowActive());
        auto held = std::make_unique<KVManualClock>(KVClock::Now());
        mClock = held.get();
        KVClock::SetInstance(std::move(held));
        apptest::SettlePaints();
    }
    void TearDown() override {
        mShell.reset();
        KVClock::Reset();
        KVDialogUtils::SetPresenter(mPrevious);
    }

    KVSPText& Text() { return *mShell->GetDocument().GetText(); }
    KMFolioTextView& View() { return mShell->GetView(); }

    // One edit or move of the seeded kinds, as the writer makes it.
    int Act(std::mt19937& random) {
        KMFolioTextPP& pane = *View().GetDisplayPane();
        const int length = Text().GetTextLength();
        const int kind = static_cast<int>(random() % 10);
        switch (kind) {
            case 0:
            case 1:
                QTest::keyClick(&View(), Qt::Key_X);
                break;
            case 2:
                QTest::keyClick(&View(), Qt::Key_Backspace);
                break;
            case 3:
                QTest::keyClick(&View(), random() % 2 ? Qt::Key_Left : Qt::Key_Down);
                break;
            case 4:
                QTest::keyClick(&View(), Qt::Key_Right, Qt::ShiftModifier);
                if (random() % 2) QTest::keyClick(&View(), Qt::Key_Right);
                break;
            case 5:
                QTest::mouseClick(
                    &View(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(60 + static_cast<int>(random() % 500), 20 + static_cast<int>(random() % 500)));
                break;
            case 6:
                pane.SetScrollCoordinate(true, std::min(static_cast<int>(random() % 900),
                                                        std::max(Text().GetMaxScrollPosition().y, 0)));
                break;
            case 7:
                Text().SetDisplayZoom(random() % 2 ? KVFolioText::kDefaultZoom
                                                   : KVFolioText::kDefaultZoom * 5 / 4);
                break;
            case kSelectionSet:
                Text().SetSelection(KVRangeSpec(static_cast<int>(random() % static_cast<unsigned>(length))),
                                    KVFolioText::CaretDisplay::kShown);
                break;
            default:
                QTest::keyClick(&View(), Qt::Key_Return);
                break;
        }
        return kind;
    }

    // The preferences the tests before left (alternates shown, say) are not this one's.
    apptest::OwnPreferences mPreferences;
    std::unique_ptr<apptest::StandInShell> mShell;
    KVManualClock* mClock = nullptr;
    KVDialogUtils::Presenter mPrevious;
};

TEST_F(KMCaretBlinkAloneTest, BlinksAfterAnEditShowTheCaretWhereAFreshDrawingPutsIt) {
    KMFolioTextPP& pane = *View().GetDisplayPane();
    View().ResetRepaintStats();
    int blinks = 0;
    int painted = 0;
    for (const unsigned seed : {71u, 72u, 73u}) {
        std::mt19937 random(seed);
        for (int step = 0; step < 25; ++step) {
            const int kind = Act(random);
            apptest::SettlePaints();
            // A selection set outside the view's focus shows from the next follow on, which the
            // first blink after it makes.
            if (kind != kSelectionSet) {
                ASSERT_EQ(
                    apptest::DescribeDifference(apptest::ScreenOf(View()), apptest::EngineDrawingOf(View())),
                    "")
                    << "seed " << seed << " step " << step << " before its blinks, after a step of kind "
                    << kind;
            }
            const int times = 2 + static_cast<int>(random() % 4);
            for (int blink = 0; blink < times; ++blink) {
                const KMFolioTextView::RepaintStats before = View().GetRepaintStats();
                mClock->Advance(kBlinkStep);
                pane.Perform();
                apptest::SettlePaints();
                ++blinks;
                const KMFolioTextView::RepaintStats after = View().GetRepaintStats();
                const std::string where = "seed " + std::to_string(seed) + " step " + std::to_string(step) +
                                          " blink " + std::to_string(blink);
                ASSERT_EQ(
                    apptest::DescribeDifference(apptest::ScreenOf(View()), apptest::EngineDrawingOf(View())),
                    "")
                    << where;
                // A blink alone painted the caret's rectangle once, or nothing with the caret
                // scrolled out of the view, and nothing else.
                if (after.aloneBlinks > before.aloneBlinks) {
                    EXPECT_LE(after.paints - before.paints, 1) << where;
                    painted += after.paints - before.paints;
                    EXPECT_LE(after.pixels - before.pixels,
                              static_cast<long long>(kWidestCaretRepaint) * View().height())
                        << where;
                }
            }
        }
    }
    // Most blinks found nothing moved since the blink before; the first after a move does not.
    EXPECT_GE(View().GetRepaintStats().aloneBlinks, blinks / 3) << blinks << " blinks";
    EXPECT_GE(painted, blinks / 4) << blinks << " blinks";
}

}  // namespace
