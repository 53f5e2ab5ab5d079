// The ruler of a script window as the writer sees it: shown over the page, its left-indent
// marker over the caret's paragraph, and on screen what a fresh drawing shows, after each zoom
// and horizontal scroll of a page wider than the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>

#include <string>

#include "Common/Prefs/KVPreferenceNames.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Display/KVZoomSteps.h"
#include "FolioText/Ruler/KVRulerMarginMarker.h"
#include "app/platform/Views/KMFolioScrollFrame.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Views/KMFolioTextViewController.h"
#include "app/platform/Views/KMRuler.h"
#include "app/platform/Views/KMRulerView.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "tests/app/support/APActiveScriptWindow.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/app/support/APEngineDrawing.h"
#include "tests/app/support/APPixels.h"
#include "tests/app/support/APShortScene.h"

namespace {

// Climbs from the view itself through its parents and gives the first controller met. The result
// is null when the chain ends without one, or when the view is null, so the caller asserts on it
// before use.
KMFolioTextViewController* ControllerOf(QWidget* view) {
    for (QWidget* w = view; w; w = w->parentWidget())
        if (auto* controller = qobject_cast<KMFolioTextViewController*>(w)) return controller;
    return nullptr;
}

class KMRulerInWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The old value is read before the write below, so that TearDown can put it back and later
        // tests do not inherit a shown ruler.
        KVPreferences().GetBool(KVPreferenceNames::kRulerShown, mWasShown);
        KVPreferences().SetBool(KVPreferenceNames::kRulerShown, true);
    }
    void TearDown() override { KVPreferences().SetBool(KVPreferenceNames::kRulerShown, mWasShown); }

    // Built before SetUp and destroyed after TearDown, so both preference writes happen while the
    // environment stands.
    apptest::DocumentEnvironment mEnvironment;
    bool mWasShown = false;
};

TEST_F(KMRulerInWindowTest, TheMarkersStandOverTheCaretsParagraphAndTheScreenIsFreshAfterEachZoomAndScroll) {
    KMScriptWindowController& window = apptest::OpenActiveScriptWindow();
    KMFolioTextView& view = *window.GetTextView();
    apptest::TypeShortScene(view);
    window.GetWindow()->resize(640, 700);
    apptest::SettlePaints();
    KMFolioTextViewController* controller = ControllerOf(&view);
    ASSERT_NE(nullptr, controller);
    KMRulerView& ruler = controller->GetRulerView();
    ASSERT_FALSE(ruler.isHidden());
    KMRuler* strip = ruler.GetRuler();
    ASSERT_NE(nullptr, strip);
    KVSPText& text = *window.GetKVSPDocument()->GetText();
    // The caret stands in the last paragraph, the dialogue.
    const int caret = text.GetSelection().start;
    QScrollBar& bar = controller->GetHorizontalScroller();
    // Two steps in and three out take the ruler through both directions of zoom.
    for (const std::int32_t command :
         {KVZoomSteps::kZoomInCommand, KVZoomSteps::kZoomInCommand, KVZoomSteps::kZoomOutCommand,
          KVZoomSteps::kZoomOutCommand, KVZoomSteps::kZoomOutCommand}) {
        window.PerformCommand(command);
        apptest::SettlePaints();
        // The first pass checks what the zoom alone left on screen. The others go to the far
        // right, one page back, then to the left end, where the next zoom begins.
        for (const auto action : {QAbstractSlider::SliderNoAction, QAbstractSlider::SliderToMaximum,
                                  QAbstractSlider::SliderPageStepSub, QAbstractSlider::SliderToMinimum}) {
            SCOPED_TRACE("zoom " + std::to_string(text.GetDisplayZoom()) + " action " +
                         std::to_string(action));
            if (action != QAbstractSlider::SliderNoAction) bar.triggerAction(action);
            apptest::SettlePaints();
            // The rectangle below is found by counting back from the caret, so neither zoom nor
            // scroll may move it.
            ASSERT_EQ(caret, text.GetSelection().start);
            // The check needs a character standing at the paragraph's left indent. Text of another
            // length at the end of the typed scene would need another offset.
            const KVGenericRect<int> box = text.GetCharacterRect(KVRangeSpec(caret - 6));
            // Turns the view's x into the strip's: with the view at 10 and the strip at 4 in the
            // window, 6 is added.
            const int viewInStrip = view.mapTo(window.GetWindow(), QPoint(0, 0)).x() -
                                    ruler.mapTo(window.GetWindow(), QPoint(0, 0)).x();
            const KVRulerMarginMarker* left = strip->GetMarker(KVRulerMarginMarker::kLeftIndent);
            ASSERT_NE(nullptr, left);
            // The marker's position is in inches from the ruler's origin: 2.5 inches at 72 pixels
            // per inch with an origin offset of -30 gives 180 - 30 = 150.
            const int marker = strip->GetOriginOffset() + strip->GetScale().ToPixels(left->GetPosition());
            // Text and ruler reach whole pixels separately, so one pixel of difference is allowed.
            EXPECT_NEAR(box.x + viewInStrip, marker, 1);
            // The grab paints the strip anew, so pixels left stale on screen by a partial redraw
            // show up as differences.
            const QImage fresh = ruler.grab().toImage().convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(0, apptest::CountDifferentPixels(apptest::ScreenOf(ruler), fresh));
        }
    }
}

}  // namespace
