// The other writers' carets in a shared script's view, as pictures: each participant's mark shows
// where its selection starts, in its colour; when marks move, only the boxes they left and reach
// are repainted, and the screen is then a fresh drawing of the view.
#include <gtest/gtest.h>

#include <QImage>
#include <QMainWindow>
#include <QTest>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVDialogUtils.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "collab/Session/KVCollabController.h"
#include "collab/Text/KVCollabParticipantMarks.h"
#include "collab/Text/KVSPTextCollabCommandDelegate.h"
#include "platform/Graphics/KMColor.h"
#include "script/Document/KVSPDocument.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/app/support/APCollabDoubles.h"
#include "tests/app/support/APEngineDrawing.h"
#include "tests/app/support/APPixels.h"
#include "tests/app/support/APStandInShell.h"
#include "tests/script/support/SCElementParagraphs.h"

namespace {

using Rect = KVGenericRect<int>;
using ScriptTesting::SCParagraph;
using namespace ScriptTesting::ElementShorthands;

constexpr KVColor kBlue{0, 0, 0xFFFF};
constexpr KVColor kGreen{0, 0xC000, 0};
constexpr KVColor kRed{0xFFFF, 0, 0};

std::vector<SCParagraph> Scenes() {
    return ScriptTesting::RoomScenes(4, 4);
}

using apptest::DescribeDifference;

class KMParticipantMarksTest : public ::testing::Test {
protected:
    void SetUp() override {
        mPrevious = KVDialogUtils::SetPresenter([](const KVAlertRequest&) { return 0; });
        mShell = std::make_unique<apptest::StandInShell>();
        ScriptTesting::FillParagraphs(*mShell->GetDocument().GetScript(), Scenes());
        ASSERT_TRUE(mShell->ShowActive());

        mController = std::make_shared<KVCollabController>();
        mController->SetLocalName("Ann");
        for (const auto& [id, name, color] :
             {std::tuple{5u, "Bob", kBlue}, std::tuple{6u, "Cy", kGreen}, std::tuple{7u, "Di", kRed}})
            apptest::AddParticipant(*mController, id, name, color);
        mDelegate = std::make_unique<KVSPTextCollabCommandDelegate>(mController);
        mDelegate->AttachToText(Text());
    }
    void TearDown() override {
        mDelegate.reset();
        mController.reset();
        mShell.reset();
        KVDialogUtils::SetPresenter(mPrevious);
    }

    KVSPText& Text() { return *mShell->GetDocument().GetText(); }
    KMFolioTextView& View() { return mShell->GetView(); }
    QImage Screen() { return apptest::ScreenOf(View()); }
    QImage Fresh() { return apptest::EngineDrawingOf(View()); }
    // The mark's box in the view's pixels.
    QRect PixelBox(int position) {
        const Rect box = Text().ScaleRectToView(KVCollabParticipantMarks::MarkBox(Text(), position));
        return QRect(box.x, box.y, box.width, box.height);
    }
    void Move(std::uint64_t id, KVGenericRange<int> range) {
        mDelegate->SetParticipantRange(id, range);
        apptest::SettlePaints();
    }

    std::shared_ptr<KVCollabController> mController;
    std::unique_ptr<KVSPTextCollabCommandDelegate> mDelegate;
    std::unique_ptr<apptest::StandInShell> mShell;
    KVDialogUtils::Presenter mPrevious;
};

TEST_F(KMParticipantMarksTest, AParticipantsMarkShowsAtTheStartOfItsSelectionInItsColour) {
    const QImage before = Screen();
    const int start = ScriptTesting::ParagraphStarts(Scenes())[1] + 10;
    Move(5, {start, start + 12});
    const QImage screen = Screen();
    // KORVEL_MARKS_PICTURE names a file that receives the picture, to look at.
    if (const char* picture = std::getenv("KORVEL_MARKS_PICTURE"))
        screen.save(QString::fromLocal8Bit(picture));
    EXPECT_EQ(DescribeDifference(screen, Fresh()), "");
    const QRect box = PixelBox(start);
    ASSERT_FALSE(box.isEmpty());
    EXPECT_GE(box.height(), 8);
    EXPECT_EQ(screen.pixelColor(box.center()), KMColor::ToQColor(kBlue)) << box.x() << "," << box.y();
    // The mark is all that changed, and it lies in its box.
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            if (screen.pixel(x, y) != before.pixel(x, y)) {
                ASSERT_TRUE(box.adjusted(-1, -1, 1, 1).contains(x, y)) << x << "," << y;
            }
    // A participant with no selection known has no mark.
    EXPECT_EQ(mDelegate->GetParticipantMarks().size(), 1u);
}

// Seeded random moves of three marks, on and off the screen, some gone: each leaves the screen
// a fresh drawing, repainting only boxes of marks, never the whole view.
TEST_F(KMParticipantMarksTest, MovedMarksRepaintOnlyTheirBoxesAndLeaveAFreshDrawing) {
    const int length = Text().GetTextLength();
    for (const unsigned seed : {301u, 302u, 303u}) {
        std::mt19937 random(seed);
        for (int step = 0; step < 25; ++step) {
            const std::uint64_t id = 5 + random() % 3;
            KVGenericRange<int> range;  // none: the participant's selection is not known
            if (random() % 6 != 0) {
                const int start = static_cast<int>(random() % static_cast<unsigned>(length));
                range = {start, std::min(length, start + static_cast<int>(random() % 30))};
            }
            View().ResetRepaintStats();
            Move(id, range);
            const std::string where = "seed " + std::to_string(seed) + " step " + std::to_string(step);
            ASSERT_EQ(DescribeDifference(Screen(), Fresh()), "") << where;
            EXPECT_EQ(View().GetRepaintStats().wholeViewPaints, 0) << where;
            // At most the box a mark left and the box it reached, each grown by a pixel.
            EXPECT_LE(View().GetRepaintStats().pixels, 2 * (PixelBox(0).width() + 4) * 64) << where;
        }
    }
}

// At the session's end the marks go from the screen with the delegate.
TEST_F(KMParticipantMarksTest, TheMarksGoWhenTheTextIsDetached) {
    const QImage plain = Screen();
    Move(5, {40, 40});
    Move(6, {400, 410});
    ASSERT_NE(DescribeDifference(Screen(), plain), "");
    mDelegate->WillEndSession(*mController, false, false);
    apptest::SettlePaints();
    EXPECT_EQ(DescribeDifference(Screen(), plain), "");
}

}  // namespace

namespace {

constexpr KVColor kOrange{0xFFFF, 0x8000, 0};

// The pixels of the colour in the box.
int PixelsOf(const QImage& picture, const QRect& box, const QColor& color) {
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (picture.valid(x, y) && picture.pixel(x, y) == color.rgb()) ++count;
    return count;
}

// The local participant's own caret shows in its colour while the session lasts, and in the
// engine's own colour after. Before, it was always drawn black.
TEST_F(KMParticipantMarksTest, TheLocalCaretShowsInTheLocalParticipantsColour) {
    const int at = ScriptTesting::ParagraphStarts(Scenes())[1] + 6;
    const auto caretAt = [&] {
        Text().SetSelection(KVRangeSpec(at), KVFolioText::CaretDisplay::kShown);
        View().GetDisplayPane()->UpdateAll();
        apptest::SettlePaints();
        return Screen();
    };
    // The caret's column: the middle of a mark's box there.
    const QRect mark = PixelBox(at);
    const QRect box(mark.x() + mark.width() / 2, mark.y(), 1, mark.height());
    ASSERT_FALSE(box.isEmpty());
    const QColor black(Qt::black);
    const QColor orange = KMColor::ToQColor(kOrange);
    // No colour of its own yet: the engine's caret.
    EXPECT_GT(PixelsOf(caretAt(), box, black), 0);

    // The host gives the local participant its colour (as the admission does).
    mController->GetParticipants().at(0)->color = kOrange;
    mDelegate->AttachToText(Text());
    QImage screen = caretAt();
    // KORVEL_MARKS_PICTURE names a file that receives the picture, to look at.
    if (const char* picture = std::getenv("KORVEL_MARKS_PICTURE"))
        screen.save(QString::fromLocal8Bit(picture));
    EXPECT_GE(PixelsOf(screen, box, orange), box.height() / 2) << box.x() << "," << box.y();
    EXPECT_EQ(PixelsOf(screen, box, black), 0);
    EXPECT_EQ(DescribeDifference(screen, Fresh()), "");

    mDelegate->WillEndSession(*mController, false, false);
    screen = caretAt();
    EXPECT_EQ(PixelsOf(screen, box, orange), 0);
    EXPECT_GT(PixelsOf(screen, box, black), 0);
}

}  // namespace
