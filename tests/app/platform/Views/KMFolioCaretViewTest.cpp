// The drop caret: its display modes, its blink timing and what a blink repaints.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>
#include <QTest>
#include <QWidget>

#include <ostream>
#include <vector>

#include "app/platform/Views/KMFolioCaretView.h"

namespace {

// A mode to set, with the visibility and the timer state expected after it.
struct ModeCase {
    const char* name;
    int mode;
    bool hidden;
    bool blinking;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.name;
}

class KMFolioCaretViewModeTest : public ::testing::TestWithParam<ModeCase> {};

// Each mode set on a blinking caret.
TEST_P(KMFolioCaretViewModeTest, AModeDecidesVisibilityAndTimer) {
    QWidget parent;
    KMFolioCaretView caret(&parent);
    caret.SetDisplayMode(KMFolioCaretView::kBlinking);
    caret.Blink();  // hidden by the first toggle
    caret.SetDisplayMode(GetParam().mode);
    // The parent is not shown, so isVisible() would be false in each mode; isHidden() reads the
    // caret's own state.
    EXPECT_EQ(GetParam().hidden, caret.isHidden());
    EXPECT_EQ(GetParam().blinking, caret.IsBlinking());
}

// Each case starts hidden with the timer running. Steady must therefore show the caret and stop
// the timer, while the unknown mode 3 leaves both as they were: hidden and blinking.
INSTANTIATE_TEST_SUITE_P(
    Modes, KMFolioCaretViewModeTest,
    ::testing::Values(ModeCase{"blinking", 0, false, true}, ModeCase{"steady", 1, false, false},
                      ModeCase{"hidden", 2, true, false}, ModeCase{"unknown", 3, true, true}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

TEST(KMFolioCaretViewTest, BlinkingWaitsLongerBeforeTheFirstToggleThanBetweenToggles) {
    QWidget parent;
    KMFolioCaretView caret(&parent);
    EXPECT_TRUE(caret.isHidden());
    EXPECT_FALSE(caret.IsBlinking());
    caret.SetDisplayMode(KMFolioCaretView::kBlinking);
    EXPECT_FALSE(caret.isHidden());
    EXPECT_EQ(KMFolioCaretView::kFirstBlinkDelay, caret.GetNextBlinkDelay());
    caret.Blink();
    EXPECT_TRUE(caret.isHidden());
    EXPECT_EQ(KMFolioCaretView::kBlinkInterval, caret.GetNextBlinkDelay());
    caret.Blink();
    EXPECT_FALSE(caret.isHidden());
    EXPECT_EQ(KMFolioCaretView::kBlinkInterval, caret.GetNextBlinkDelay());
    // This third toggle hides the caret again, so that DelayBlink has something to show.
    caret.Blink();
    caret.DelayBlink();  // typing shows the caret for the longer delay again
    EXPECT_FALSE(caret.isHidden());
    EXPECT_EQ(KMFolioCaretView::kFirstBlinkDelay, caret.GetNextBlinkDelay());
}

TEST(KMFolioCaretViewTest, MovingIntoAnotherParentHidesItAndStopsBlinking) {
    QWidget first, second;
    KMFolioCaretView caret(&first);
    caret.SetDisplayMode(KMFolioCaretView::kBlinking);
    caret.setParent(&second);
    EXPECT_TRUE(caret.isHidden());
    EXPECT_FALSE(caret.IsBlinking());
    // Blinking is started again so that the next check judges the move to no parent, not the
    // earlier one.
    caret.SetDisplayMode(KMFolioCaretView::kBlinking);
    caret.setParent(nullptr);
    EXPECT_FALSE(caret.IsBlinking());
}

// Records the region of every paint event of the watched widgets, in the window's coordinates.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget& window) : mWindow(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* widget = static_cast<QWidget*>(watched);
            // A paint event's region is in its widget's own coordinates: the caret's (0, 0)
            // becomes (50, 40) in the window.
            regions.push_back(
                static_cast<QPaintEvent*>(event)->region().translated(widget->mapTo(&mWindow, QPoint())));
        }
        // False lets the event go on, so the widgets still paint.
        return false;
    }

    std::vector<QRegion> regions;

private:
    QWidget& mWindow;
};

// Delivers the pending repaints now, so that the updates of successive toggles don't merge into
// one paint.
void Flush() {
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents();
}

TEST(KMFolioCaretViewTest, ABlinkRepaintsOnlyTheCaretsRectangle) {
    QWidget window;
    window.resize(300, 200);
    KMFolioCaretView caret(&window);
    const QRect place(50, 40, 2, 14);
    caret.setGeometry(place);
    // Steady mode runs no timer, so the toggles come from the loop below.
    caret.SetDisplayMode(KMFolioCaretView::kSteady);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Paints from first showing the window are done before the recorder listens.
    Flush();
    PaintRecorder recorder(window);
    window.installEventFilter(&recorder);
    caret.installEventFilter(&recorder);
    // An even number of toggles leaves the caret shown as it began, which the black pixel at the
    // end relies on.
    for (int toggle = 0; toggle < 4; ++toggle) {
        caret.Blink();
        Flush();
    }
    // Without a recorded paint the loop over the regions would pass having checked nothing.
    ASSERT_FALSE(recorder.regions.empty());
    EXPECT_LE(recorder.regions.size(), 4u);  // one repaint a toggle at most
    // The union equals the caret's rectangle just when the region lies within it; a pixel at x 49
    // would widen it.
    for (const QRegion& region : recorder.regions) EXPECT_EQ(QRegion(place), QRegion(place).united(region));
    // grab() paints the window again, which the recorder also sees, so it follows the checks on
    // the regions.
    EXPECT_EQ(Qt::black, window.grab().toImage().pixelColor(51, 45));
}

}  // namespace
