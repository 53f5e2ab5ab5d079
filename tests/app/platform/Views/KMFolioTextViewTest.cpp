// The Qt text view and its pane over the stand-in's new screenplay: the view's picture against
// the engine's own drawing, drawing outside the paint event, typing, clicking and resizing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Common/Graphics/KVGraphics.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVObserver.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Display/StSetDisplayPane.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Utils/KVExternalDrawingScope.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "platform/Events/KMKeyTranslator.h"
#include "platform/Graphics/KMGraphicsImp.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "tests/FolioText/support/FTNotificationCounter.h"
#include "tests/app/support/APEngineDrawing.h"
#include "tests/app/support/APPixels.h"
#include "tests/app/support/APStandInShell.h"

namespace {

using Range = KVGenericRange<int>;
using Rect = KVGenericRect<int>;

// Counts the paint events of a widget and the messages Qt writes while it lives.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget& widget) {
        widget.installEventFilter(this);
        Messages().clear();
        mPrevious = qInstallMessageHandler(&Record);
    }
    ~PaintWatch() override { qInstallMessageHandler(mPrevious); }

    int paints = 0;
    QRegion painted;
    static std::vector<std::string>& Messages() {
        static std::vector<std::string> messages;
        return messages;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }

private:
    static void Record(QtMsgType, const QMessageLogContext&, const QString& message) {
        Messages().push_back(message.toStdString());
    }
    QtMessageHandler mPrevious = nullptr;
};

using PostCounter = FolioTesting::FTNotificationCounter;

class KMFolioTextViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        mShell.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mShell.GetWindow()));
        mShell.GetWindow().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&mShell.GetWindow()));
        ASSERT_TRUE(View().hasFocus());
    }

    KMFolioTextView& View() { return mShell.GetView(); }
    KMFolioTextPP& Pane() { return *View().GetDisplayPane(); }
    KVSPText& Text() { return *mShell.GetDocument().GetText(); }
    std::string AllText() { return Text().GetText(KVDocumentRangeSpec(), false, false).ToStdString(); }
    Range Selection() { return Text().GetRange(KVSelectionRangeSpec()); }

    // The engine's drawing of the text, as the view's paint event asks for it, into an image of
    // the view's size over the window's background.
    QImage EngineDrawing() { return apptest::EngineDrawingOf(View()); }

    // The deferred notifications, then every event and repaint they cause.
    static void Settle() { apptest::SettlePaints(); }

    // What the window shows of the view now, as the paints left it.
    QImage Screen() { return apptest::ScreenOf(View()); }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&View(), key, modifiers);
    }

    // A point of the view inside the character at the offset.
    QPoint PointAt(int offset) {
        const Rect box = Text().GetCharacterRect(KVRangeSpec(offset));
        return QPoint(box.x + 1, box.y + box.height / 2);
    }

    apptest::StandInShell mShell;
};

using apptest::CountDifferentPixels;
using apptest::IsInk;

TEST_F(KMFolioTextViewTest, TheViewShowsExactlyTheEnginesDrawingOfThePage) {
    QTest::keyClicks(&View(), "INT. HOUSE");
    const QImage grabbed = View().grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage drawn = EngineDrawing();
    ASSERT_EQ(drawn.size(), grabbed.size());
    EXPECT_EQ(0, CountDifferentPixels(drawn, grabbed));
    // The page is drawn at the screenplay's screen size, its margins in the page colour and the
    // desk beside it in another.
    const double scale = Text().GetDisplayZoom() / static_cast<double>(KVFolioText::kDefaultZoom);
    const QRgb page = grabbed.pixel(10, 10);
    EXPECT_EQ(page, grabbed.pixel(static_cast<int>(600 * scale), 10));
    EXPECT_NE(page, grabbed.pixel(static_cast<int>(620 * scale), 10));
    const QPoint text = PointAt(0);
    int inked = 0;
    for (int x = text.x(); x < PointAt(9).x() + 8; ++x)
        for (int y = text.y() - 6; y < text.y() + 6; ++y) inked += IsInk(grabbed.pixel(x, y)) ? 1 : 0;
    EXPECT_GT(inked, 50);
}

TEST_F(KMFolioTextViewTest, AMovedCaretRepaintsOnlyItsOldAndNewPlaces) {
    QTest::keyClicks(&View(), "INT");
    Settle();
    const Rect before = Text().GetCharacterRect(KVRangeSpec(3));
    const Rect after = Text().GetCharacterRect(KVRangeSpec(2));
    const PaintWatch watch(View());
    Key(Qt::Key_Left);
    Settle();
    ASSERT_GT(watch.paints, 0);
    // Each caret's column, with a pixel or two around it for the rounding of its edges at the
    // zoom and against antialiasing: not the view, not the line.
    for (const Rect& caret : {before, after}) {
        const QRegion place = watch.painted.intersected(QRect(caret.x - 4, caret.y - 4, 8, caret.height + 8));
        EXPECT_FALSE(place.isEmpty()) << caret.x;
    }
    EXPECT_LE(watch.painted.boundingRect().height(), before.height + 4);
    long long pixels = 0;
    for (const QRect& area : watch.painted) pixels += static_cast<long long>(area.width()) * area.height();
    EXPECT_LE(pixels, 2 * 6 * (before.height + 4));
    EXPECT_EQ(std::vector<std::string>{}, PaintWatch::Messages());
}

TEST_F(KMFolioTextViewTest, TheCaretBlinkRepaintsOnlyTheCaretsPlace) {
    QTest::keyClicks(&View(), "INT. HOUSE");
    // The work typing leaves for idle time (a third of a second after the last key: the scene
    // list, the marks) is done before the blink is watched.
    QTest::qWait(500);
    Pane().Perform();
    Settle();
    const Rect box = Text().GetCharacterRect(KVRangeSpec(10));
    const auto caretShown = [&] {
        // What the window shows, without painting the view again.
        const QImage shown = Screen();
        for (int y = box.y; y < box.y + box.height; ++y)
            if (IsInk(shown.pixel(box.x, y))) return true;
        return false;
    };
    const bool before = caretShown();
    PaintWatch watch(View());
    // The engine's blink clock decides when a tick flips the caret.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            Pane().Perform();
            Settle();
            return caretShown() != before;
        },
        5000));
    ASSERT_GT(watch.paints, 0);
    const QRect area = watch.painted.boundingRect();
    EXPECT_LE(area.width(), 8);
    EXPECT_LE(area.height(), box.height + 4);
    EXPECT_TRUE(area.contains(box.x, box.y + box.height / 2));
}

TEST_F(KMFolioTextViewTest, TypedCharactersReachTheText) {
    QTest::keyClicks(&View(), "INT. HOUSE - DAY");
    EXPECT_EQ("INT. HOUSE - DAY", AllText());
    EXPECT_EQ(Range(16, 16), Selection());
    EXPECT_EQ(Range(16, 16), Pane().GetSelection());
    QTest::keyClick(&View(), Qt::Key_Backspace);
    EXPECT_EQ("INT. HOUSE - DA", AllText());
}

TEST_F(KMFolioTextViewTest, AClickPlacesTheCaret) {
    QTest::keyClicks(&View(), "INT. HOUSE");
    for (const int offset : {3, 0, 7}) {
        QTest::mouseClick(&View(), Qt::LeftButton, {}, PointAt(offset));
        EXPECT_EQ(Range(offset, offset), Selection()) << offset;
        EXPECT_EQ(Range(offset, offset), Pane().GetSelection()) << offset;
    }
    QTest::keyClicks(&View(), "X");
    EXPECT_EQ("INT. HOXUSE", AllText());
}

TEST_F(KMFolioTextViewTest, ThePanesBoundsFollowAResize) {
    // The view shares the window with its scroll bars.
    for (const QSize size : {QSize(500, 400), QSize(1000, 300)}) {
        const QSize before = View().size();
        mShell.GetWindow().resize(size);
        ASSERT_TRUE(QTest::qWaitFor([&] { return View().size() != before; }));
        const QSize view = View().size();
        EXPECT_EQ((Rect{0, 0, view.width(), view.height()}), Pane().GetViewBounds());
        QTest::keyClicks(&View(), "A");
        EXPECT_EQ((Rect{0, 0, view.width(), view.height()}), Text().GetSurfaceBounds());
    }
}

TEST_F(KMFolioTextViewTest, SettingTheScrollPositionPostsWithThePaneAsSender) {
    const PostCounter fromPane(KVTextDisplay::kScrollPositionChanged,
                               static_cast<const KVDisplayPane&>(Pane()).GetSubjectSender());
    Pane().SetScrollPosition({0, 40});
    EXPECT_EQ(1, fromPane.count);
    EXPECT_EQ((KVGenericPoint<int>{0, 40}), Pane().GetScrollPosition());
}

TEST_F(KMFolioTextViewTest, TheTextWidthIsTheZoomedViewRectangleCentredInTheView) {
    const Rect r = Text().GetViewRect();
    const int zoom = Pane().GetDisplayZoomLevel();
    const int width = (r.width * zoom + 500) / 1000;
    const Rect answer = Pane().GetTextWidth();
    EXPECT_EQ(width, answer.width);
    EXPECT_EQ(std::max(0, View().width() / 2 - width / 2), answer.x);
}

TEST_F(KMFolioTextViewTest, ADisabledViewTakesNoClickButStillTakesKeys) {
    QTest::keyClicks(&View(), "INT. HOUSE");
    View().DisableInteraction();
    QTest::mouseClick(&View(), Qt::LeftButton, {}, PointAt(3));
    EXPECT_EQ(Range(10, 10), Selection());
    QTest::keyClicks(&View(), "S");
    EXPECT_EQ("INT. HOUSES", AllText());
    View().EnableInteraction();
    QTest::mouseClick(&View(), Qt::LeftButton, {}, PointAt(3));
    EXPECT_EQ(Range(3, 3), Selection());
}

TEST_F(KMFolioTextViewTest, ThePaneKeepsItsSelectionWhileTheViewHasNoFocus) {
    QTest::keyClicks(&View(), "INT. HOUSE");
    QTest::mouseClick(&View(), Qt::LeftButton, {}, PointAt(4));
    const PostCounter deactivated(KMFolioTextPP::kPaneDeactivated,
                                  static_cast<const KVDisplayPane&>(Pane()).GetSubjectSender());
    View().clearFocus();
    EXPECT_EQ(1, deactivated.count);
    EXPECT_EQ(nullptr, Text().GetPane());
    EXPECT_FALSE(Pane().HasFocus());
    // Something else moves the text's selection meanwhile.
    Text().SetSelection(KVRangeSpec(8), false);
    const PostCounter activated(KVTextDisplay::kPaneActivated,
                                static_cast<const KVDisplayPane&>(Pane()).GetSubjectSender());
    View().setFocus();
    EXPECT_EQ(1, activated.count);
    EXPECT_TRUE(Pane().HasFocus());
    EXPECT_EQ(Range(4, 4), Selection());
    QTest::keyClicks(&View(), "X");
    EXPECT_EQ("INT.X HOUSE", AllText());
}

TEST_F(KMFolioTextViewTest, TheSecondFunctionKeyCutsTheSelection) {
    QTest::keyClicks(&View(), "INT. HOUSE");
    Text().SetSelection(KVRangeSpec(0, 4), false);
    Pane().UpdateSelection();
    QTest::keyClick(&View(), Qt::Key_F2);
    EXPECT_EQ(" HOUSE", AllText());
}

TEST_F(KMFolioTextViewTest, SyncingToTheDisplayGivesTheTextThePanesScrollPosition) {
    for (int line = 0; line < 80; ++line) {
        QTest::keyClicks(&View(), "HELLO");
        QTest::keyClick(&View(), Qt::Key_Return);
    }
    const PostCounter switched(KMFolioTextView::kSwitchDocumentPane,
                               static_cast<const KVDisplayPane&>(Pane()).GetSubjectSender());
    const KVGenericPoint<int> start = Text().GetScrollPosition();
    View().SyncToDisplay();  // the same position: nothing
    EXPECT_EQ(0, switched.count);
    const KVGenericPoint<int> lower{start.x, start.y + 96};
    Pane().SetScrollPosition(lower);
    View().clearFocus();
    View().SyncToDisplay();
    EXPECT_EQ(1, switched.count);
    EXPECT_EQ(lower, Text().GetScrollPosition());
}

TEST_F(KMFolioTextViewTest, KeepingASelectionSetsTheTextsSelection) {
    QTest::keyClicks(&View(), "INT. HOUSE");
    View().KeepSelection(Range(2, 6));
    EXPECT_EQ(Range(2, 6), Selection());
}

// A text that outlived a view it had typed in kept the view's surface, whose engine port went
// with the view.
TEST_F(KMFolioTextViewTest, ATextOutlivingItsViewKeepsNothingOfIt) {
    auto other = std::make_unique<KMFolioTextView>();
    other->SetTheFolioText(mShell.GetDocument().GetSharedText());
    other->resize(400, 300);
    other->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(other.get()));
    QTest::keyClicks(other.get(), "AB");
    ASSERT_NE(nullptr, std::as_const(Text()).GetPaintSurface());
    ASSERT_EQ(other.get(), std::as_const(Text()).GetPaintSurface()->GetView());
    const QWidget* gone = other.get();
    other.reset();
    EXPECT_NE(gone, std::as_const(Text()).GetPaintSurface()->GetView());
    QTest::keyClicks(&View(), "C");
    EXPECT_EQ("ABC", AllText());
}

TEST_F(KMFolioTextViewTest, AViewWithoutATextDrawsNothingAndDetachingLeavesTheTextWithoutAPane) {
    KMFolioTextView empty;
    EXPECT_EQ(nullptr, empty.GetFolioText());
    empty.resize(50, 40);
    const QImage picture = empty.grab().toImage();
    EXPECT_EQ(picture.pixel(25, 20), QImage(picture).pixel(0, 0));  // one background colour
    QTest::keyClicks(&View(), "A");
    ASSERT_EQ(static_cast<KVDisplayPane*>(&Pane()), Text().GetPane());
    View().SetTheFolioText(std::weak_ptr<KVFolioText>());
    EXPECT_EQ(nullptr, View().GetFolioText());
    EXPECT_EQ(nullptr, Text().GetPane());
    View().SetTheFolioText(mShell.GetDocument().GetSharedText());
    EXPECT_EQ(&Text(), View().GetFolioText());
}

// A pane whose text has gone answers its empty values and takes no key.
TEST(KMFolioTextPPTest, APaneWithoutALiveTextTakesNoKey) {
    apptest::StandInShell shell;  // the platform services and the text engine
    KMFolioTextPP pane;
    auto text = std::make_shared<KVFolioText>();
    pane.Attach(text);
    EXPECT_EQ(text.get(), pane.GetFolioText());
    text.reset();
    EXPECT_EQ(nullptr, pane.GetFolioText());
    EXPECT_FALSE(pane.HandleKey(KMKeyTranslator::TranslateKey(Qt::Key_A, 0, "a"), Qt::NoModifier));
    EXPECT_EQ(0, pane.GetZoomLevel());
    EXPECT_EQ(Rect(), pane.GetViewBounds());
    EXPECT_EQ(Rect(), pane.GetTextWidth());
    EXPECT_FALSE(pane.IsReadOnly());
}

}  // namespace
