// The script's pages on the desk of its scroll frame, as the writer sees them: centred, framed,
// nothing but the desk around and between them at every window width and zoom; clicks, the
// ruler and the caret on the shifted page; the scroll bars' knobs the view's part of the text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Display/KVScalingMenuCommand.h"
#include "FolioText/Ruler/KVRulerMarginMarker.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/platform/Views/KMFolioScrollFrame.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Views/KMFolioTextViewController.h"
#include "app/platform/Views/KMRuler.h"
#include "app/platform/Views/KMRulerView.h"
#include "platform/Graphics/KMColor.h"
#include "script/Document/KVSPDocument.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/app/support/APEngineDrawing.h"
#include "tests/app/support/APPixels.h"
#include "tests/app/support/APStandInShell.h"
#include "tests/script/support/SCElementParagraphs.h"

namespace {

using Rect = KVGenericRect<int>;
using ScriptTesting::SCParagraph;
using namespace ScriptTesting::ElementShorthands;

// Enough scenes for several pages.
std::vector<SCParagraph> SomePages() {
    std::vector<SCParagraph> paragraphs;
    for (int scene = 0; scene < 12; ++scene) {
        paragraphs.push_back({"INT. ROOM " + std::to_string(scene) + " - NIGHT", SH});
        paragraphs.push_back({ScriptTesting::RepeatedSentence("The rain beats on the window.", 6), A});
        paragraphs.push_back({"MARA", C});
        paragraphs.push_back({ScriptTesting::RepeatedSentence("We should have left before dark.", 8), D});
        paragraphs.push_back({"She waits.", A});
    }
    return paragraphs;
}

class KMFolioScrollFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        mShell.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mShell.GetWindow()));
        mShell.GetWindow().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&mShell.GetWindow()));
        Settle();
    }

    void Fill() {
        ScriptTesting::FillParagraphs(*mShell.GetDocument().GetScript(), SomePages());
        Text().SetSelection(KVRangeSpec(0), KVFolioText::CaretDisplay::kShown);
        Pane().UpdateAll();
        Settle();
    }

    KMFolioTextView& View() { return mShell.GetView(); }
    KMFolioTextPP& Pane() { return *View().GetDisplayPane(); }
    KVSPText& Text() { return *mShell.GetDocument().GetText(); }
    KMFolioScrollFrame& Frame() { return mShell.GetScrollFrame(); }
    double Scale() { return Text().GetDisplayZoom() / static_cast<double>(KVFolioText::kDefaultZoom); }

    void Settle() { apptest::SettlePaints(); }

    void Zoom(int level) {
        KVScalingMenuCommand(Pane(), level).Execute();
        Settle();
    }

    void Resize(int width, int height) {
        mShell.GetWindow().resize(width, height);
        Settle();
    }

    // The text's units (at zoom 1000) as view pixels, and back.
    int ToPixels(double units) { return static_cast<int>(std::floor(units * Scale())); }

    // Page index's top and bottom in view pixels as the text stands scrolled now.
    std::pair<int, int> PageRows(int index) {
        const Rect page = Text().GetViewRect();
        const int top = page.y + index * (page.height + Text().GetDocumentOption());
        const int scroll = Text().GetScrollPosition().y;
        return {ToPixels(top - scroll), ToPixels(top + page.height - scroll)};
    }

    int Pages() { return Text().GetPageCount(KVFolioText::PageLayout::kAsLaidOut); }

    // The vertical bar's action, as a click on it runs it.
    void Bar(QAbstractSlider::SliderAction action) {
        Frame().GetVerticalBar().triggerAction(action);
        Settle();
    }

    // Around the pages in the picture of the frame as it paints now: beside the view only the desk
    // and the pages' side frames; in the view (the pages' columns and the room right of them),
    // rows where no page stands hold no paper, each page ends in a frame row and shows its side
    // frames; counts the gaps between pages seen.
    void ExpectDeskAroundThePages(const QRect& view, const QRect& pages, int desk, int& gaps) {
        const QImage picture = Picture();
        // The frames are a unit of the text wide, a whole number of pixels.
        const int frame = std::max(1, static_cast<int>(std::lround(Scale())));
        for (int y = 0; y < view.height(); ++y) {
            for (int x = 0; x < desk; ++x) {
                if (x < view.left() - frame || x > view.right() + frame) {
                    ASSERT_EQ(Desk(), QColor(picture.pixel(x, y))) << x << "," << y;
                }
            }
        }
        // The page's left margin holds no text: paper on a page, the desk between pages.
        const int margin = pages.left() + 3;
        const auto kind = [&](int y) { return QColor(picture.pixel(margin, y)); };
        int lastBorder = -10;
        for (int y = 0; y < view.height(); ++y) {
            const QColor here = kind(y);
            if (here == Border()) lastBorder = y;
            if (here == Desk()) {
                for (int x = view.left(); x <= view.right(); ++x) {
                    ASSERT_NE(Paper(), QColor(picture.pixel(x, y))) << x << "," << y;
                }
                // A page above ends in its frame (below 100% a frame a unit wide may fall between
                // the pixel rows).
                if (y > 0 && kind(y - 1) != Desk()) {
                    if (Scale() >= 1) {
                        EXPECT_GE(lastBorder, y - 3) << "no frame at the page's end above " << y;
                    }
                    if (y < view.height() - 1) ++gaps;
                }
            } else if (here == Paper() && y > 2 && y < view.height() - 3) {
                EXPECT_EQ(Border(), QColor(picture.pixel(pages.left() - 1, y))) << "left side at " << y;
                // The text draws the right side in the view; below 100% its unit-wide line falls between
                // pixel columns, rounded as the text's lines are.
                if (Scale() >= 1) {
                    EXPECT_EQ(Border(), QColor(picture.pixel(pages.right() + 1, y))) << "right side at " << y;
                }
                for (int x = pages.right() + 2; x <= view.right(); ++x)
                    ASSERT_EQ(Desk(), QColor(picture.pixel(x, y))) << "beside the page at " << x << "," << y;
            }
        }
    }

    // The scroll frame as it paints, its desk and the view in it.
    QImage Picture() { return Frame().grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QRect ViewInFrame() { return QRect(View().mapTo(&Frame(), QPoint(0, 0)), View().size()); }
    QColor Desk() { return KMColor::ToQColor(Text().GetWindowBackgroundColor()); }
    QColor Border() { return KMColor::ToQColor(Text().GetBorderColor()); }
    QColor Paper() { return KMColor::ToQColor(Text().GetBackgroundColor()); }

    apptest::StandInShell mShell;
};

struct Place {
    int width, height, zoom;
};

std::string Name(const Place& place) {
    return std::to_string(place.width) + "x" + std::to_string(place.height) + " at " +
           std::to_string(place.zoom);
}

// The pages stood at the view's left edge with no edge of their own; right of them lay a strip of
// the desk and a block of the page colour, and at zooms below 100% a strip the view never painted.
TEST_F(KMFolioScrollFrameTest, ThePagesStandCentredOnTheDeskWithTheirEdgesShown) {
    Fill();
    ASSERT_GE(Pages(), 3);
    for (const Place& place : {Place{900, 700, 1000}, Place{1400, 900, 714}, Place{1400, 900, 1571},
                               Place{1300, 800, 1285}, Place{1100, 1000, 857}}) {
        SCOPED_TRACE(Name(place));
        Resize(place.width, place.height);
        Zoom(place.zoom);
        const QRect view = ViewInFrame();
        const int desk = Frame().width() - Frame().GetVerticalBar().width();
        ASSERT_LT(view.width(), desk);
        // The pages centred, the view as wide as they are and the room right of them.
        const QRect pages(view.left(), view.top(),
                          static_cast<int>(std::ceil(Text().GetViewRect().Right() * Scale())), view.height());
        EXPECT_GT(view.width(), pages.width());
        EXPECT_NEAR(pages.left(), desk - 1 - pages.right(), 1);
        EXPECT_FALSE(Frame().GetHorizontalBar().isEnabled());
        EXPECT_EQ(0, Text().GetMaxScrollPosition().x);
        Bar(QAbstractSlider::SliderToMinimum);
        int gaps = 0;
        for (int step = 0; step < 40; ++step) {
            SCOPED_TRACE(step);
            ExpectDeskAroundThePages(view, pages, desk, gaps);
            if (Frame().GetVerticalBar().value() == Frame().GetVerticalBar().maximum()) break;
            Bar(QAbstractSlider::SliderPageStepAdd);
        }
        EXPECT_GE(gaps, Pages() - 1);
        EXPECT_EQ(Frame().GetVerticalBar().maximum(), Frame().GetVerticalBar().value());
    }
}

TEST_F(KMFolioScrollFrameTest, AWindowNarrowerThanThePageScrollsItAcross) {
    Fill();
    Resize(600, 700);
    const QRect view = ViewInFrame();
    EXPECT_EQ(0, view.left());
    EXPECT_EQ(Frame().width() - Frame().GetVerticalBar().width(), view.width());
    EXPECT_TRUE(Frame().GetHorizontalBar().isEnabled());
    EXPECT_GT(Text().GetMaxScrollPosition().x, 0);
    // Widened again, the page comes back to the middle, unscrolled.
    Resize(1200, 700);
    EXPECT_GT(ViewInFrame().left(), 0);
    EXPECT_EQ(0, Pane().GetScrollPosition().x);
    EXPECT_FALSE(Frame().GetHorizontalBar().isEnabled());
}

TEST_F(KMFolioScrollFrameTest, TheWheelOverTheDeskScrollsTheText) {
    Fill();
    Resize(1300, 700);
    const QPoint at(ViewInFrame().left() / 2, 200);
    ASSERT_GT(at.x(), 0);
    QWidget* desk = Frame().childAt(at);
    ASSERT_NE(nullptr, desk);
    ASSERT_NE(&View(), desk);
    const int before = Pane().GetScrollPosition().y;
    QWheelEvent wheel(QPointF(at - desk->mapTo(&Frame(), QPoint(0, 0))), QPointF(desk->mapToGlobal(at)),
                      QPoint(0, -30), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(desk, &wheel);
    Settle();
    EXPECT_GT(Pane().GetScrollPosition().y, before);
}

// Offsets go to points and clicks there come back to the offsets on the centred page; the caret
// stands on it and the ruler's origin at its left edge.
TEST_F(KMFolioScrollFrameTest, ClicksTheCaretAndTheRulerFollowTheCentredPage) {
    Fill();
    Resize(1400, 800);
    for (const int zoom : {1000, 1571, 714}) {
        SCOPED_TRACE(zoom);
        Zoom(zoom);
        Bar(QAbstractSlider::SliderToMinimum);
        const QRect view = ViewInFrame();
        ASSERT_GT(view.left(), 0);
        const int length = Text().GetTextLength();
        for (const int offset : {1, 37, 120, 250, length / 3}) {
            if (offset >= length) continue;
            const Rect box = Text().GetCharacterRect(KVRangeSpec(offset));
            if (box.y + box.height >= View().height()) continue;
            const QPoint inView(box.x + 1, box.y + box.height / 2);
            EXPECT_EQ(&View(), Frame().childAt(inView + view.topLeft())) << offset;
            QTest::mouseClick(&View(), Qt::LeftButton, Qt::NoModifier, inView);
            Settle();
            EXPECT_EQ(offset, Text().GetSelection().start) << offset;
            const Rect caret = Text().GetCharacterRect(KVRangeSpec(Text().GetSelection().start));
            EXPECT_GE(caret.x, 0);
            EXPECT_LT(caret.x + caret.width, View().width());
        }
        KMRulerView& ruler = mShell.GetController().GetRulerView();
        if (KMRuler* strip = ruler.GetRuler()) {
            const int pageLeft = View().mapTo(&mShell.GetWindow(), QPoint(0, 0)).x() -
                                 ruler.mapTo(&mShell.GetWindow(), QPoint(0, 0)).x();
            EXPECT_EQ(pageLeft, strip->GetOriginOffset());
        }
    }
}

// Where the ruler's left-indent marker stands in its strip, and where the caret's paragraph
// begins in the text view as seen from the strip: they must be one place at every zoom and
// horizontal scroll of a page wider than the window.
TEST_F(KMFolioScrollFrameTest, TheRulersMarkersStandOverTheCaretsParagraphAtEveryZoomAndScroll) {
    Fill();
    Resize(600, 700);
    KMRulerView& ruler = mShell.GetController().GetRulerView();
    mShell.GetController().ShowHideRuler(true);
    Settle();
    KMRuler* strip = ruler.GetRuler();
    ASSERT_NE(nullptr, strip);
    // The second paragraph, Action, and the fourth, Dialogue: each indented its own way.
    const int length = Text().GetTextLength();
    const std::vector<int> starts = ScriptTesting::ParagraphStarts(SomePages());
    for (const int zoom : {1000, 1500, 2000, 714}) {
        Zoom(zoom);
        QScrollBar& bar = Frame().GetHorizontalBar();
        for (const auto action : {QAbstractSlider::SliderToMinimum, QAbstractSlider::SliderPageStepAdd,
                                  QAbstractSlider::SliderToMaximum}) {
            bar.triggerAction(action);
            Settle();
            for (const int paragraph : {1, 3}) {
                SCOPED_TRACE(std::to_string(zoom) + " scroll " +
                             std::to_string(Pane().GetScrollPosition().x) + " paragraph " +
                             std::to_string(paragraph));
                const int start = starts[static_cast<std::size_t>(paragraph)];
                ASSERT_LT(start, length);
                // The writer clicks into the paragraph, just right of its first character's left edge.
                const Rect first = Text().GetCharacterRect(KVRangeSpec(start));
                QTest::mouseClick(&View(), Qt::LeftButton, Qt::NoModifier,
                                  QPoint(first.x + 1, first.y + first.height / 2));
                Settle();
                const Rect box = Text().GetCharacterRect(KVRangeSpec(start));
                const int viewInStrip = View().mapTo(&mShell.GetWindow(), QPoint(0, 0)).x() -
                                        ruler.mapTo(&mShell.GetWindow(), QPoint(0, 0)).x();
                const KVRulerMarginMarker* left = strip->GetMarker(KVRulerMarginMarker::kLeftIndent);
                ASSERT_NE(nullptr, left);
                const int marker = strip->GetOriginOffset() + strip->GetScale().ToPixels(left->GetPosition());
                EXPECT_NEAR(box.x + viewInStrip, marker, 1);
            }
        }
    }
}

// What the window shows of the ruler after each zoom and horizontal scroll equals a fresh drawing
// of it: the strip moves with the page, without a click to bring it along.
TEST_F(KMFolioScrollFrameTest, TheRulerOnScreenFollowsEachZoomAndScroll) {
    Fill();
    Resize(600, 700);
    KMRulerView& ruler = mShell.GetController().GetRulerView();
    mShell.GetController().ShowHideRuler(true);
    Settle();
    const std::vector<int> starts = ScriptTesting::ParagraphStarts(SomePages());
    const Rect first = Text().GetCharacterRect(KVRangeSpec(starts[3]));
    QTest::mouseClick(&View(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(first.x + 1, first.y + first.height / 2));
    Settle();
    QScrollBar& bar = Frame().GetHorizontalBar();
    for (const int zoom : {1500, 2000, 714, 1000}) {
        Zoom(zoom);
        for (const auto action : {QAbstractSlider::SliderNoAction, QAbstractSlider::SliderToMaximum,
                                  QAbstractSlider::SliderPageStepSub, QAbstractSlider::SliderToMinimum}) {
            SCOPED_TRACE(std::to_string(zoom) + " action " + std::to_string(action));
            if (action != QAbstractSlider::SliderNoAction) bar.triggerAction(action);
            Settle();
            const QImage fresh = ruler.grab().toImage().convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(0, apptest::CountDifferentPixels(apptest::ScreenOf(ruler), fresh));
        }
    }
}

// The knob stood for the view's pixels over the text's units: too large at every zoom above
// 100% and too small below.
TEST_F(KMFolioScrollFrameTest, TheScrollBarKnobsAreTheViewsPartOfTheText) {
    Fill();
    const auto knob = [](const QScrollBar& bar) {
        return static_cast<double>(bar.pageStep()) / (bar.maximum() - bar.minimum() + bar.pageStep());
    };
    for (const Place& place : {Place{900, 700, 1000}, Place{900, 700, 2000}, Place{1200, 900, 714},
                               Place{600, 500, 1571}, Place{500, 900, 1000}}) {
        SCOPED_TRACE(Name(place));
        Resize(place.width, place.height);
        Zoom(place.zoom);
        Bar(QAbstractSlider::SliderToMinimum);
        // How far the text moves, in pixels, from the top to the bottom of its scroll range.
        const int atTop = Text().GetCharacterRect(KVRangeSpec(0)).y;
        Bar(QAbstractSlider::SliderToMaximum);
        const int travel = atTop - Text().GetCharacterRect(KVRangeSpec(0)).y;
        ASSERT_GT(travel, 0);
        const QScrollBar& vertical = Frame().GetVerticalBar();
        EXPECT_TRUE(vertical.isEnabled());
        EXPECT_NEAR(static_cast<double>(View().height()) / (View().height() + travel), knob(vertical), 0.005);
        EXPECT_EQ(vertical.maximum(), vertical.value());
        const QScrollBar& horizontal = Frame().GetHorizontalBar();
        const int across = Text().GetMaxScrollPosition().x;
        EXPECT_EQ(across > 0, horizontal.isEnabled());
        if (across > 0) {
            const double shown = View().width() / (View().width() + across * Scale());
            EXPECT_NEAR(shown, knob(horizontal), 0.005);
        }
    }
}

// A Return at the end of the last page drew the caret on the desk below it.
TEST_F(KMFolioScrollFrameTest, AReturnAtTheEndOfTheLastPageLeavesTheCaretOnAPage) {
    Resize(900, 1000);
    Zoom(714);
    View().setFocus();
    const auto check = [&](const std::string& step) {
        Settle();
        const Rect caret = Text().GetCharacterRect(KVRangeSpec(Text().GetSelection().start));
        int index = -1;
        for (int page = 0; page < Pages(); ++page) {
            const auto [top, bottom] = PageRows(page);
            if (caret.y >= top && caret.y + caret.height <= bottom) index = page;
        }
        EXPECT_GE(index, 0) << step << ": the caret at " << caret.y << " on no page of " << Pages();
        // What the paints left on screen is a fresh drawing, the paper around the caret too.
        const QImage screen = apptest::ScreenOf(View());
        EXPECT_EQ(0, apptest::CountDifferentPixels(screen, apptest::EngineDrawingOf(View()))) << step;
        const QPoint beside(caret.x + 6, caret.y + caret.height / 2);
        if (QRect(QPoint(), screen.size()).contains(beside)) {
            EXPECT_EQ(Paper(), QColor(screen.pixel(beside))) << step;
        }
    };
    for (int line = 0; line < 80 && Pages() < 3; ++line) {
        QTest::keyClicks(&View(), "Line " + QString::number(line) + ".");
        QTest::keyClick(&View(), Qt::Key_Return);
        check("line " + std::to_string(line));
    }
    EXPECT_EQ(3, Pages());
}

}  // namespace

namespace {

// A zoom resizes the view: the keys, the wheel and the bar then scroll from where the text
// stands, and the bar shows it.
TEST_F(KMFolioScrollFrameTest, AfterAZoomTheKeysTheWheelAndTheBarFollowTheText) {
    Fill();
    Resize(1300, 800);
    View().setFocus();
    for (const int zoom : {714, 1571, 1000}) {
        SCOPED_TRACE(zoom);
        Zoom(zoom);
        QTest::keyClick(&View(), Qt::Key_End, Qt::ControlModifier);
        Settle();
        const int end = Text().GetScrollPosition().y;
        EXPECT_GT(end, 0);
        EXPECT_EQ(end, Pane().GetScrollPosition().y);
        QWheelEvent wheel(QPointF(100, 100), QPointF(View().mapToGlobal(QPoint(100, 100))), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&View(), &wheel);
        Settle();
        EXPECT_LT(Text().GetScrollPosition().y, end);
        EXPECT_EQ(Text().GetScrollPosition().y, Pane().GetScrollPosition().y);
        const int max = Text().GetMaxScrollPosition().y;
        EXPECT_NEAR(
            static_cast<double>(Text().GetScrollPosition().y) / max,
            static_cast<double>(Frame().GetVerticalBar().value()) / Frame().GetVerticalBar().maximum(),
            0.001);
        Bar(QAbstractSlider::SliderToMinimum);
        EXPECT_EQ(0, Text().GetScrollPosition().y);
    }
}

}  // namespace
