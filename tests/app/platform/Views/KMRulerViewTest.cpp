// The ruler strip over the stand-in's screenplay: its scale drawn into a picture at two zooms,
// markers and tabs dragged with the mouse changing the paragraph (one undo step each, undo
// restoring), redraws only when the selection's format changed, and the strip's mouse events.
#include "app/platform/Views/KMRulerView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "Common/App/KVTimeHandler.h"
#include "Common/Events/KVMouseEvent.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/Undo/KVUndoMgr.h"
#include "FolioText/Display/KVFolioUndo.h"
#include "FolioText/Ruler/KVRulerMarginMarker.h"
#include "FolioText/Ruler/KVRulerTab.h"
#include "FolioText/Ruler/KVRulerTabWell.h"
#include "app/platform/SplitView/KMRTView.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Views/KMFolioTextViewController.h"
#include "app/platform/Views/KMRTViewController.h"
#include "app/platform/Views/KMRuler.h"
#include "app/platform/Views/KMScriptViewController.h"
#include "platform/Graphics/KMGraphicsImp.h"
#include "script/Document/KVSPDocument.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/app/support/APStandInShell.h"
#include "tests/script/support/SCElementParagraphs.h"

namespace {

using Marker = KVRulerMarginMarker;
using namespace ScriptTesting::ElementShorthands;

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

class KMRulerViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        mShell.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mShell.GetWindow()));
        ScriptTesting::FillParagraphs(*mShell.GetDocument().GetScript(),
                                      {{"The door opens.", A}, {"BOB", C}, {"Hello there, all of you.", D}});
        mShell.GetController().ShowRuler();
        Text().SetDisplayZoom(1000);  // 72 pixels per inch
        Select(2);
        Text().GetUndoMgr()->ClearAll();
    }

    KVSPText& Text() { return *mShell.GetDocument().GetText(); }
    KMFolioTextPP& Pane() { return *mShell.GetView().GetDisplayPane(); }
    KMRulerView& Strip() { return mShell.GetController().GetRulerView(); }
    KMRuler& Ruler() { return *Strip().GetRuler(); }
    KVUndoMgr& Undo() { return *Text().GetUndoMgr(); }
    KVParagraphSpec Format() { return Pane().GetParagraphSpec(KVSelectionRangeSpec()); }
    void Settle() {
        KVNotificationCenter::GetInstance().Perform();
        QApplication::processEvents();
    }
    void Select(int offset) {
        Pane().SetSelection(KVRangeSpec(offset), true);
        Settle();
    }
    // A point of the text view in the strip's pixels.
    QPoint ViewToStrip(QPoint point) {
        QWidget* window = &mShell.GetWindow();
        return mShell.GetView().mapTo(window, point) - Strip().mapTo(window, QPoint(0, 0));
    }
    // The strip's pixel of a ruler point.
    QPoint InStrip(KVGenericPoint<int> point) { return {point.x + Ruler().GetOriginOffset(), point.y}; }
    QPoint CentreOf(const KVRulerObject& object) {
        const auto bounds = object.GetBounds();
        return InStrip({bounds.x + bounds.width / 2, bounds.y + bounds.height / 2});
    }
    // A press, moves through the points and the release, as the mouse sends them.
    void Drag(QPoint from, const std::vector<QPoint>& through) {
        QTest::mousePress(&Strip(), Qt::LeftButton, Qt::NoModifier, from);
        for (const QPoint& point : through) {
            QMouseEvent move(QEvent::MouseMove, point, Strip().mapToGlobal(point), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&Strip(), &move);
        }
        QTest::mouseRelease(&Strip(), Qt::LeftButton, Qt::NoModifier,
                            through.empty() ? from : through.back());
        Settle();
    }
    int TopUndoType() {
        auto* undo = dynamic_cast<KVFolioUndo*>(Undo().GetTopUndo());
        return undo ? undo->GetUndoType() : -1;
    }
    // The ruler drawn into a picture of the strip's size.
    QImage Picture() {
        QImage image(Strip().size(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        KVGraphics graphics(std::make_unique<KMGraphicsImp>(
            painter, KVGraphicsImp::Rect{0, 0, image.width(), image.height()}));
        Ruler().Draw(graphics, Ruler().GetRulerRect());
        return image;
    }

    apptest::StandInShell mShell;
};

TEST_F(KMRulerViewTest, TheRulerServesThePaneAndFollowsItsParagraph) {
    ASSERT_NE(nullptr, Strip().GetRuler());
    EXPECT_EQ(&Pane(), Strip().GetClient());
    EXPECT_EQ(&Pane(), Ruler().GetClient());
    EXPECT_EQ(72, Ruler().GetScale().GetPixelsPerInch());
    const KVParagraphSpec format = Format();
    EXPECT_DOUBLE_EQ(format.GetLeftIndent() / 72.0, Ruler().GetMarker(Marker::kLeftIndent)->GetPosition());
    EXPECT_DOUBLE_EQ(format.GetRightIndent() / 72.0, Ruler().GetMarker(Marker::kRightIndent)->GetPosition());
    // The zero point stands over the left edge of the page: the paragraph's first character lies
    // at its left indent from it.
    const KVGenericRect<int> box = static_cast<KVTextInterface&>(Text()).GetCharacterRect(KVPositionSpec(0));
    const QPoint character = ViewToStrip(QPoint(box.x, 0));
    EXPECT_EQ(character.x(), Ruler().GetOriginOffset() + format.GetLeftIndent());
    // A zoom change comes from the text.
    Text().SetDisplayZoom(2000);
    Settle();
    EXPECT_EQ(144, Ruler().GetScale().GetPixelsPerInch());
}

// A tick at every eighth of an inch (truncate(ppi × eighths / 8)), the inch numbers over the ticks
// of whole inches, a tab stop's glyph over its position: at 93 pixels per inch the number 1 stands
// over a tab stop at 1 inch (a whole-pixel step of 11 drew it 5 pixels short).
TEST_F(KMRulerViewTest, TheScaleIsDrawnAtEachZoom) {
    struct Case {
        int zoom;
        int ppi;
        int one;  // the x of the number 1
        int tab;  // the x of a tab stop at 1 inch
    };
    Text().SetTab({72, KVStyleRunInfo::kLeftTab, true}, KVSelectionRangeSpec());
    // A window narrower than the page: the page stands at the strip's left edge, not centred.
    mShell.GetWindow().resize(560, 700);
    Settle();
    for (const Case& c : {Case{1000, 72, 72, 72}, Case{1285, 93, 93, 93}}) {
        Text().SetDisplayZoom(c.zoom);
        Text().SetScrollPosition({0, 0});
        Pane().SyncScrollPosition();
        Settle();
        ASSERT_EQ(0, Ruler().GetOriginOffset()) << c.zoom;
        const QImage image = Picture();
        const KVGenericRect<int>& content = Ruler().GetScale().GetContentRect();
        const QRgb text = qRgb(0, 0, 0);
        const auto inkIn = [&](int x, int top, int bottom) {
            for (int y = top; y < bottom; ++y)
                if (image.pixel(x, y) == text) return true;
            return false;
        };
        // The ticks of the first inch's left part.
        std::vector<int> ticks;
        const int wellEnd = KVRulerTabWell::kLeftGap + KVRulerTabWell::kWidth;
        ASSERT_EQ(c.ppi, Ruler().GetScale().GetPixelsPerInch()) << c.zoom;
        for (int x = wellEnd; x < c.ppi * 6 / 8; ++x)
            if (inkIn(x, content.y, content.Bottom())) ticks.push_back(x);
        std::vector<int> expected;
        for (int k = 1; k < 6; ++k)
            if (c.ppi * k / 8 >= wellEnd) expected.push_back(c.ppi * k / 8);
        EXPECT_EQ(expected, ticks) << c.zoom;
        // The number 1 is drawn around its tick: smoothed, its stem is dark but, in some faces at
        // this size, never wholly black.
        const auto darkIn = [&](int x, int top, int bottom) {
            for (int y = top; y < bottom; ++y)
                if (qGray(image.pixel(x, y)) < 128) return true;
            return false;
        };
        int left = image.width();
        int right = -1;
        const int reach = c.ppi / 8 - 1;  // short of the neighbouring ticks
        for (int x = c.one - reach; x <= c.one + reach; ++x)
            if (darkIn(x, content.y, content.Bottom() - 7))
                left = std::min(left, x), right = std::max(right, x);
        ASSERT_LE(left, right) << c.zoom;
        EXPECT_NEAR(c.one, (left + right) / 2.0, 1.5) << c.zoom;
        // The tab's glyph: its stem takes the two columns either side of the stop's pixel.
        ASSERT_EQ(1u, Ruler().GetTabs().size()) << c.zoom;
        const KVGenericRect<int> glyph = Ruler().GetTabs().front()->GetBounds();
        EXPECT_EQ(c.tab, glyph.x + glyph.width / 2) << c.zoom;
        EXPECT_EQ(text, image.pixel(c.tab - 1, glyph.y + 1)) << c.zoom;
        EXPECT_EQ(text, image.pixel(c.tab, glyph.y + 1)) << c.zoom;
        EXPECT_NE(text, image.pixel(c.tab - 2, glyph.y + 1)) << c.zoom;
    }
}

// Each drag through the strip changes the selection's paragraph in one undo step, which undo
// takes back.
TEST_F(KMRulerViewTest, DraggingMarkersAndTabsChangesTheParagraph) {
    struct Case {
        const char* what;
        int undoType;
    };
    const KVParagraphSpec before = Format();
    const auto check = [&](const char* what, int undoType, auto changed) {
        EXPECT_EQ(1u, Undo().GetUndoCount()) << what;
        EXPECT_EQ(undoType, TopUndoType()) << what;
        EXPECT_TRUE(changed()) << what;
        Undo().Undo();
        Settle();
        EXPECT_EQ(before, Format()) << what;
        EXPECT_TRUE(Pane().GetTabStops(KVSelectionRangeSpec()).empty()) << what;
        EXPECT_EQ(KMFolioTextPP::kNoGuide, Pane().GetGuidePosition()) << what;
        Undo().ClearAll();
    };

    // The right indent to 5 inches.
    const Marker& right = *Ruler().GetMarker(Marker::kRightIndent);
    Drag(CentreOf(right), {InStrip({300, 10}), InStrip({360, 10})});
    check("right indent", KVRuler::kIndentsUndo, [&] { return Format().GetRightIndent() == 360; });

    // The left indent by its point: the first line stays where it was.
    const Marker& left = *Ruler().GetMarker(Marker::kLeftIndent);
    const QPoint point = InStrip({left.GetBounds().x + 4, left.GetBounds().y + 2});
    Drag(point, {InStrip({180, 10})});
    check("left indent", KVRuler::kIndentsUndo, [&] {
        return Format().GetLeftIndent() == 180 && Format().GetFirstIndent() == before.GetLeftIndent() - 180;
    });

    // A new left tab from the lower half of the tab area, at 4 inches.
    const KVGenericRect<int>& area = Ruler().GetScale().GetTabArea();
    Drag(InStrip({400, area.Bottom() - 1}), {InStrip({288, area.Bottom() - 1})});
    check("new tab", KVRuler::kTabAddedUndo, [&] {
        return Pane().GetTabStops(KVSelectionRangeSpec()) == std::vector<KVStyleRunInfo>{{288, 1, true}};
    });

    // That tab moved to 5 inches.
    Drag(InStrip({400, area.Bottom() - 1}), {InStrip({288, area.Bottom() - 1})});
    Undo().ClearAll();
    ASSERT_EQ(1u, Ruler().GetTabs().size());
    Drag(CentreOf(*Ruler().GetTabs().front()), {InStrip({360, area.Bottom() - 1})});
    EXPECT_EQ((std::vector<KVStyleRunInfo>{{360, 1, true}}), Pane().GetTabStops(KVSelectionRangeSpec()));
    EXPECT_EQ(1u, Undo().GetUndoCount());
    EXPECT_EQ(KVRuler::kTabMovedUndo, TopUndoType());
    Undo().Undo();
    Settle();
    EXPECT_EQ((std::vector<KVStyleRunInfo>{{288, 1, true}}), Pane().GetTabStops(KVSelectionRangeSpec()));

    // And dragged off the ruler.
    Undo().ClearAll();
    Drag(CentreOf(*Ruler().GetTabs().front()), {InStrip({300, area.Bottom() - 1}), InStrip({300, 60})});
    EXPECT_TRUE(Pane().GetTabStops(KVSelectionRangeSpec()).empty());
    EXPECT_EQ(KVRuler::kTabRemovedUndo, TopUndoType());
    EXPECT_TRUE(Ruler().GetTabs().empty());
}

TEST_F(KMRulerViewTest, TheGuideFollowsADragAndGoesWithTheDrop) {
    const Marker& right = *Ruler().GetMarker(Marker::kRightIndent);
    QTest::mousePress(&Strip(), Qt::LeftButton, Qt::NoModifier, CentreOf(right));
    QMouseEvent move(QEvent::MouseMove, InStrip({360, 10}), Strip().mapToGlobal(InStrip({360, 10})),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Strip(), &move);
    const QPoint guide = ViewToStrip(QPoint(Pane().GetGuidePosition(), 0));
    EXPECT_EQ(InStrip({360, 0}).x(), guide.x());
    QTest::mouseRelease(&Strip(), Qt::LeftButton, Qt::NoModifier, InStrip({360, 10}));
    EXPECT_EQ(KMFolioTextPP::kNoGuide, Pane().GetGuidePosition());
}

TEST_F(KMRulerViewTest, TheRightButtonDragsNothing) {
    const Marker& right = *Ruler().GetMarker(Marker::kRightIndent);
    QTest::mousePress(&Strip(), Qt::RightButton, Qt::NoModifier, CentreOf(right));
    EXPECT_FALSE(Ruler().IsDragging());
    QTest::mouseRelease(&Strip(), Qt::RightButton, Qt::NoModifier, CentreOf(right));
    // A Meta-click is the right button for the ruler, but a press all the same.
    QTest::mousePress(&Strip(), Qt::LeftButton, Qt::MetaModifier, CentreOf(right));
    EXPECT_TRUE(Ruler().IsDragging());
    QTest::mouseRelease(&Strip(), Qt::LeftButton, Qt::MetaModifier, CentreOf(right));
    EXPECT_FALSE(Ruler().IsDragging());
    EXPECT_EQ(0u, Undo().GetUndoCount());
}

TEST_F(KMRulerViewTest, AReadOnlyTextIgnoresTheRuler) {
    Text().SetReadOnly(true);
    const Marker& right = *Ruler().GetMarker(Marker::kRightIndent);
    const KVParagraphSpec before = Format();
    Drag(CentreOf(right), {InStrip({360, 10})});
    EXPECT_EQ(before, Format());
    EXPECT_EQ(0u, Undo().GetUndoCount());
    Text().SetReadOnly(false);
}

// Typing and moving the caret inside paragraphs of one format leaves the ruler as it is; a
// paragraph of another format redraws it.
TEST_F(KMRulerViewTest, TheRulerRedrawsOnlyWhenTheSelectionsFormatChanges) {
    Settle();
    PaintCounter painted(Strip());
    const int rebuilds = Ruler().GetTabRebuildCount();
    for (int offset : {3, 5, 8, 1}) Select(offset);
    EXPECT_EQ(0, painted.paints);
    EXPECT_EQ(rebuilds, Ruler().GetTabRebuildCount());
    // The Character paragraph has other indents.
    Select(static_cast<int>(std::string("The door opens.").size()) + 2);
    EXPECT_LT(0, painted.paints);
}

// Before: the rich-text panel repainted its ruler on every idle pass.
TEST_F(KMRulerViewTest, TheRichTextPanelsIdlePassesRepaintItsRulerOnlyAfterAChange) {
    auto* controller = new KMRTViewController(mShell.GetDocument().GetSharedText());
    KMRTView panel(controller);
    controller->resize(600, 400);
    controller->show();
    controller->ShowRuler();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(controller));
    KVTimeHandler::ProcessAll();
    QTest::qWait(50);
    Settle();
    PaintCounter painted(controller->GetRulerView());
    // Each pass waits for the panel's handler to be due.
    const auto pass = [&] {
        QTest::qWait(5);
        KVTimeHandler::ProcessAll();
        Settle();
    };
    const int rebuilds = controller->GetRulerView().GetRuler()->GetTabRebuildCount();
    for (int i = 0; i < 5; ++i) pass();
    EXPECT_EQ(0, painted.paints);
    EXPECT_EQ(rebuilds, controller->GetRulerView().GetRuler()->GetTabRebuildCount());
    // Another paragraph's format is shown at the next pass.
    controller->GetTextView().GetDisplayPane()->GetFolioText()->SetSelection(
        KVRangeSpec(static_cast<int>(std::string("The door opens.").size()) + 2),
        KVFolioText::CaretDisplay::kHidden);
    pass();
    EXPECT_LT(0, painted.paints);
}

TEST_F(KMRulerViewTest, AHiddenRulerIsBroughtUpToDateWhenShownAgain) {
    mShell.GetController().HideRuler();
    Select(static_cast<int>(std::string("The door opens.").size()) + 2);
    const KVParagraphSpec character = Format();
    mShell.GetController().ShowRuler();
    QImage unused = Picture();
    EXPECT_DOUBLE_EQ(character.GetLeftIndent() / 72.0, Ruler().GetMarker(Marker::kLeftIndent)->GetPosition());
}

// Before: the script's controller set its ruler up a second time after the first had hidden it,
// took that hidden strip's no height for the ruler's, and showed the ruler with no height.
TEST_F(KMRulerViewTest, AScriptsRulerShowsAtItsHeight) {
    KMScriptViewController controller(mShell.GetDocument().GetSharedText());
    controller.HideRuler();
    controller.ShowRuler();
    EXPECT_EQ(KMRulerView::kHeight, controller.GetRulerView().maximumHeight());
    EXPECT_FALSE(controller.GetRulerView().AreTabsEnabled());
    EXPECT_EQ(nullptr, controller.GetRulerView().GetRuler()->GetTabWell());
    // A text document's ruler offers tab stops.
    KMRTViewController text(mShell.GetDocument().GetSharedText());
    EXPECT_TRUE(text.GetRulerView().AreTabsEnabled());
    EXPECT_NE(nullptr, text.GetRulerView().GetRuler()->GetTabWell());
}

// A strip left without a ruler client draws nothing and takes no clicks.
TEST(KMRulerViewAlone, AStripNeverSetUpIsInert) {
    KMRulerView strip;
    strip.resize(300, KMRulerView::kHeight);
    QImage image(strip.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    strip.render(&image);
    EXPECT_EQ(qRgb(255, 0, 255), image.pixel(150, 12));
    QTest::mouseClick(&strip, Qt::LeftButton, Qt::NoModifier, QPoint(100, 12));
    EXPECT_EQ(nullptr, strip.GetRuler());
    EXPECT_EQ(nullptr, strip.GetClient());
}

// A pane without a text answers the ruler its empty values and edits nothing.
TEST(KMRulerViewAlone, APaneWithoutATextIsAnEmptyClient) {
    KMFolioTextPP pane;
    KVRulerClient& client = pane;
    EXPECT_EQ(KVParagraphSpec(), client.GetParagraphSpec(KVSelectionRangeSpec()));
    EXPECT_TRUE(client.GetTabStops(KVSelectionRangeSpec()).empty());
    EXPECT_EQ(0.0, client.GetDefaultTabSpacing(KVSelectionRangeSpec()));
    EXPECT_EQ(0, client.GetDisplayZoomLevel());
    EXPECT_EQ((KVGenericRect<int>{}), client.GetTextWidth());
    EXPECT_FALSE(client.IsRulerRedrawNeeded());
    EXPECT_FALSE(client.IsReadOnly());
    EXPECT_EQ(nullptr, client.GetRulerTextSender());
    EXPECT_EQ(nullptr, client.GetRulerUndoable());
    client.SetTabStop({72, 1, true}, KVSelectionRangeSpec());
    client.SetParagraphDesc(KVParagraphDesc::MakeLeftIndent(72), KVSelectionRangeSpec());
    // A strip set up with it makes a ruler that takes no press.
    KMRulerView strip;
    strip.resize(300, KMRulerView::kHeight);
    strip.SetupWithClient(&pane, true);
    QTest::mouseClick(&strip, Qt::LeftButton, Qt::NoModifier, QPoint(150, 20));
    EXPECT_FALSE(strip.GetRuler()->IsDragging());
    EXPECT_TRUE(strip.GetRuler()->GetTabs().empty());
}

// What the strip hands its ruler: the right button for a Meta-click, the exit just outside.
TEST(KMRulerViewAlone, TheStripsMouseEventsForTheRuler) {
    KMRulerView strip;
    strip.resize(300, KMRulerView::kHeight);
    struct Case {
        QPoint at;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        int clicks;
        bool exited;
        KVGenericPoint<int> location;
        bool right;
        bool command;
    };
    const int h = KMRulerView::kHeight;
    for (const Case& c : {
             Case{{40, 5}, Qt::LeftButton, Qt::MetaModifier, 1, false, {40, 5}, true, false},
             Case{{40, 5}, Qt::RightButton, Qt::NoModifier, 1, false, {40, 5}, true, false},
             Case{{40, 5}, Qt::LeftButton, Qt::ControlModifier, 2, false, {40, 5}, false, true},
             Case{{40, 0}, Qt::NoButton, Qt::NoModifier, 0, true, {40, -1}, false, false},
             Case{{40, -3}, Qt::NoButton, Qt::NoModifier, 0, true, {40, -1}, false, false},
             Case{{40, h}, Qt::NoButton, Qt::NoModifier, 0, true, {40, h + 1}, false, false},
             Case{{-2, 9}, Qt::NoButton, Qt::NoModifier, 0, true, {-2, 9}, false, false},
         }) {
        const KVMouseEvent event = strip.MakeMouseEvent(c.at, c.button, c.modifiers, c.clicks, c.exited);
        EXPECT_EQ(c.location, event.GetLocation()) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(c.right, event.IsRightButton()) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(c.clicks, event.GetClickCount());
        EXPECT_EQ(c.command, event.IsCommandDown());
    }
}

}  // namespace
