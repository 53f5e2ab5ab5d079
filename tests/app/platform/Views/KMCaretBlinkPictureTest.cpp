// A caret blink draws the text under the caret from the picture the view keeps of it: whatever
// changed in the caret's rectangle in the same turn of the event loop as a blink (another
// participant's mark reaching or leaving it, a key, a caret move, a selection) shows as a fresh
// drawing of the view shows it.
#include <gtest/gtest.h>

#include <QImage>
#include <QMainWindow>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "Common/Core/KVClock.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVDialogUtils.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "collab/Session/KVCollabController.h"
#include "collab/Text/KVSPTextCollabCommandDelegate.h"
#include "script/Document/KVSPDocument.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/app/support/APCollabDoubles.h"
#include "tests/app/support/APEngineDrawing.h"
#include "tests/app/support/APPixels.h"
#include "tests/app/support/APStandInShell.h"
#include "tests/script/support/SCElementParagraphs.h"

namespace {

using ScriptTesting::SCParagraph;
using namespace ScriptTesting::ElementShorthands;

constexpr KVColor kBlue{0, 0, 0xFFFF};
constexpr KVColor kGreen{0, 0xC000, 0};
// A blink's interval on the program's clock and more.
constexpr std::uint64_t kBlinkStep = 600000;  // microseconds

std::vector<SCParagraph> Scenes() {
    return ScriptTesting::RoomScenes(3, 4);
}

using apptest::DescribeDifference;

class KMCaretBlinkPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        mPrevious = KVDialogUtils::SetPresenter([](const KVAlertRequest&) { return 0; });
        mShell = std::make_unique<apptest::StandInShell>();
        ScriptTesting::FillParagraphs(*mShell->GetDocument().GetScript(), Scenes());
        ASSERT_TRUE(mShell->ShowActive());

        mController = std::make_shared<KVCollabController>();
        mController->SetLocalName("Ann");
        for (const auto& [id, name, color] : {std::tuple{5u, "Bob", kBlue}, std::tuple{6u, "Cy", kGreen}})
            apptest::AddParticipant(*mController, id, name, color);
        mDelegate = std::make_unique<KVSPTextCollabCommandDelegate>(mController);
        mDelegate->AttachToText(Text());
        apptest::SettlePaints();
    }
    void TearDown() override {
        mDelegate.reset();
        mController.reset();
        mShell.reset();
        KVClock::Reset();
        KVDialogUtils::SetPresenter(mPrevious);
    }

    KVSPText& Text() { return *mShell->GetDocument().GetText(); }
    KMFolioTextView& View() { return mShell->GetView(); }
    QImage Screen() { return apptest::ScreenOf(View()); }
    QImage Fresh() { return apptest::EngineDrawingOf(View()); }

    std::shared_ptr<KVCollabController> mController;
    std::unique_ptr<KVSPTextCollabCommandDelegate> mDelegate;
    std::unique_ptr<apptest::StandInShell> mShell;
    KVDialogUtils::Presenter mPrevious;
};

// Seeded steps, each done in the turn of the event loop of the blink that follows it: a mark
// moved onto the caret, beside it or away, a key, a caret move, a short selection, or nothing.
// Before, the view kept pictures of the caret's rectangle for a key of the text's state that left
// the marks out, and a mark moved within the rectangle left its old picture on the screen.
TEST_F(KMCaretBlinkPictureTest, WhatChangesUnderTheCaretBeforeABlinkShowsAsAFreshDrawingDoes) {
    auto held = std::make_unique<KVManualClock>(KVClock::Now());
    KVManualClock& clock = *held;
    KVClock::SetInstance(std::move(held));
    KMFolioTextPP& pane = *View().GetDisplayPane();
    const int length = Text().GetTextLength();
    View().ResetRepaintStats();
    int blinks = 0;
    for (const unsigned seed : {901u, 902u, 903u}) {
        std::mt19937 random(seed);
        Text().SetSelection(KVRangeSpec(static_cast<int>(random() % static_cast<unsigned>(length))),
                            KVFolioText::CaretDisplay::kShown);
        apptest::SettlePaints();
        for (int step = 0; step < 40; ++step) {
            const int caret = Text().GetSelection().start;
            const std::uint64_t id = 5 + random() % 2;
            switch (random() % 8) {
                case 0:
                case 1:
                case 2:  // onto the caret or a character or two beside it
                {
                    const int at = std::clamp(caret + static_cast<int>(random() % 5) - 2, 0, length - 1);
                    mDelegate->SetParticipantRange(id, {at, at});
                    break;
                }
                case 3:  // away, or gone
                    mDelegate->SetParticipantRange(
                        id, random() % 2 ? KVGenericRange<int>{} : KVGenericRange<int>{0, 3});
                    break;
                case 4:
                    QTest::keyClick(&View(), random() % 2 ? Qt::Key_X : Qt::Key_Backspace, Qt::NoModifier);
                    break;
                case 5:
                    QTest::keyClick(&View(), random() % 2 ? Qt::Key_Left : Qt::Key_Right, Qt::NoModifier);
                    break;
                case 6:
                    if (random() % 4 == 0)
                        Text().SetSelection(KVRangeSpec(caret, std::min(length - 1, caret + 2)),
                                            KVFolioText::CaretDisplay::kShown);
                    break;
                default:
                    break;
            }
            if (Text().GetSelection().start != Text().GetSelection().end && random() % 2)
                Text().SetSelection(KVRangeSpec(Text().GetSelection().end),
                                    KVFolioText::CaretDisplay::kShown);
            const int times = 1 + static_cast<int>(random() % 3);
            for (int blink = 0; blink < times; ++blink) {
                clock.Advance(kBlinkStep);
                pane.Perform();
                ++blinks;
            }
            apptest::SettlePaints();
            ASSERT_EQ(DescribeDifference(Screen(), Fresh()), "") << "seed " << seed << " step " << step;
        }
    }
    // The kept picture was put back for a good part of the blinks, so the comparisons above judged it.
    EXPECT_GE(View().GetRepaintStats().keptBlinks, blinks / 4) << blinks << " blinks";
}

}  // namespace
