// What a key typed in the script window repaints, over every widget of the window (the text, the
// desk beside the pages, the placards and labels of the status bar, the story map strip): only
// the rows of the paragraph the key changed, and what the window then shows is what a fresh paint
// of the whole window draws.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Common/Core/KVClock.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/Undo/KVUndoMgr.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "engine/port/TELinePictures.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/app/support/APBoardParts.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/app/support/APEngineDrawing.h"
#include "tests/app/support/APPixels.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCReferenceScript.h"

namespace {

// The part of the window its widgets painted, in the window's pixels, since the last Take.
class WindowDamage : public QObject {
public:
    explicit WindowDamage(const QWidget& window) : mWindow(window) { qApp->installEventFilter(this); }
    ~WindowDamage() override { qApp->removeEventFilter(this); }
    WindowDamage(const WindowDamage&) = delete;
    WindowDamage& operator=(const WindowDamage&) = delete;

    QRegion Take() {
        const QRegion painted = mPainted;
        mPainted = QRegion();
        return painted;
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() != QEvent::Paint || !object->isWidgetType()) return false;
        const auto* widget = static_cast<const QWidget*>(object);
        if (widget->window() != &mWindow) return false;
        mPainted +=
            static_cast<QPaintEvent*>(event)->region().translated(widget->mapTo(&mWindow, QPoint(0, 0)));
        return false;
    }

private:
    const QWidget& mWindow;
    QRegion mPainted;
};

using apptest::DescribeDifference;

class KMScriptWindowRepaintTest : public ::testing::Test {
protected:
    void SetUp() override {
        KMKorvelDocument* document =
            KMKorvelDocument::DocumentWithBlankScriptDoc(KMKorvelDocument::Show::kShown);
        ASSERT_NE(nullptr, document);
        mController = dynamic_cast<KMScriptWindowController*>(document->GetFirstWindowController());
        ASSERT_NE(nullptr, mController);
        const std::vector<ScriptTesting::SCParagraph>& paragraphs =
            ScriptTesting::ReferenceScriptParagraphs(24);
        ScriptTesting::FillParagraphs(*Text().GetScript(), paragraphs);
        Text().GetScript()->ScriptChanged();
        mController->GetKVSPDocument()->GetUndoMgr()->ClearAll();
        mController->ShowWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window()));
        Window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
        View().setFocus(Qt::OtherFocusReason);
        // The middle of the longest speech of the script's middle third.
        const std::vector<int> starts = ScriptTesting::ParagraphStarts(paragraphs);
        std::size_t longest = 0;
        for (std::size_t i = paragraphs.size() / 3; i < 2 * paragraphs.size() / 3; ++i)
            if (paragraphs[i].type == KVElementTypes::kDialogue && paragraphs[i].text.size() > longest) {
                longest = paragraphs[i].text.size();
                mSpeech = {starts[i], starts[i] + static_cast<int>(paragraphs[i].text.size())};
            }
        ASSERT_GT(longest, 200u);
        const int middle = (mSpeech.start + mSpeech.end) / 2;
        Text().SetSelection(KVRangeSpec(middle), KVFolioText::CaretDisplay::kShown);
        Text().ScrollRangeIntoView(KVScrollable::kRangeIntoMiddle, KVRangeSpec(middle));
        SettleEverything();
    }
    void TearDown() override { KMDocumentController::GetShared().CloseAllDocuments(); }

    KMKorvelDocumentWindow& Window() const { return *mController->GetWindow(); }
    KMFolioTextView& View() const { return *mController->GetTextView(); }
    KVSPText& Text() const { return *mController->GetKVSPDocument()->GetText(); }

    // The deferred work of the last step done: notifications, posted events, the idle layout and
    // the timers that follow a key, and the paints they ask for.
    static void SettleEverything() {
        for (int pass = 0; pass < 10; ++pass) {
            apptest::SettlePaints();
            QTest::qWait(20);
        }
    }

    // The speech's rows on screen, in the window's pixels, the full width of the window.
    QRect SpeechRows() const {
        const KVGenericRect<int> first = Text().GetCharacterRect(KVRangeSpec(mSpeech.start));
        const KVGenericRect<int> last = Text().GetCharacterRect(KVRangeSpec(mSpeech.end));
        const QPoint top = View().mapTo(&Window(), QPoint(0, first.y));
        const QPoint bottom = View().mapTo(&Window(), QPoint(0, last.y + last.height));
        return {0, top.y(), Window().width(), bottom.y() - top.y()};
    }
    int SpeechLines() const {
        const KVGenericRect<int> first = Text().GetCharacterRect(KVRangeSpec(mSpeech.start));
        const KVGenericRect<int> last = Text().GetCharacterRect(KVRangeSpec(mSpeech.end));
        return (last.y - first.y) / std::max(1, first.height);
    }

    // What the window shows now, as its paints left it, and what a paint of all of it draws.
    QImage Shown() const {
        return Window()
            .screen()
            ->grabWindow(Window().winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    QImage Fresh() const {
        // Every text line drawn anew, none put back from a picture the view kept.
        const TextEngine::FreshLinePicturesScope fresh;
        return Window().grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    KMScriptWindowController* mController = nullptr;
    KVGenericRange<int> mSpeech{0, 0};

private:
    apptest::DocumentEnvironment mEnvironment;
    apptest::BoardParts mBoards;
};

struct TypedKey {
    const char* name;
    Qt::Key key;
    int delta;  // the speech's change of length
};

// Before, every key repainted the whole window: the text panel on the script's change, the desk
// beside the pages on every paint of the view, the page placard on every caret move.
TEST_F(KMScriptWindowRepaintTest, AKeyInASpeechRepaintsOnlyTheSpeechsRowsAndLeavesAFreshWindow) {
    const std::vector<TypedKey> keys = {
        {"a letter", Qt::Key_X, 1},           {"a space", Qt::Key_Space, 1},
        {"Backspace", Qt::Key_Backspace, -1}, {"Backspace", Qt::Key_Backspace, -1},
        {"a caret move", Qt::Key_Left, 0},    {"Delete", Qt::Key_Delete, -1},
    };
    ASSERT_EQ("", DescribeDifference(Shown(), Fresh())) << "before the keys";
    WindowDamage damage(Window());
    for (const TypedKey& typed : keys) {
        const int lines = SpeechLines();
        const QRect before = SpeechRows();
        damage.Take();
        QTest::keyClick(&View(), typed.key, Qt::NoModifier);
        SettleEverything();
        mSpeech.end += typed.delta;
        const QRegion painted = damage.Take();
        const std::string where = typed.name;
        // A speech that gained or lost a line moves what follows it: this key's rows are then not
        // the speech's alone.
        ASSERT_EQ(lines, SpeechLines()) << where << ": the speech changed its number of lines";
        EXPECT_FALSE(painted.isEmpty()) << where << ": nothing repainted";
        const QRect rows = before | SpeechRows();
        EXPECT_TRUE(painted.subtracted(rows).isEmpty())
            << where << ": repainted rows " << painted.boundingRect().top() << "-"
            << painted.boundingRect().bottom() << " of the window, beyond the speech's rows " << rows.top()
            << "-" << rows.bottom();
        EXPECT_EQ("", DescribeDifference(Shown(), Fresh())) << where << ": the window is not a fresh paint";
    }
}

// A letter typed in a full line of a speech rewraps the lines below it, and Backspace takes it back:
// after the first of each, the lines a key repaints are put back from the pictures the view kept of
// them, none is drawn again, and the window shows what a fresh paint draws.
TEST_F(KMScriptWindowRepaintTest, KeysTypedAndTakenBackPutTheirLinesBackFromPicturesAndLeaveAFreshWindow) {
    for (int round = 0; round < 2; ++round) {
        QTest::keyClick(&View(), Qt::Key_X, Qt::NoModifier);
        SettleEverything();
        QTest::keyClick(&View(), Qt::Key_Backspace, Qt::NoModifier);
        SettleEverything();
    }
    TextEngine::LinePictureCounts keys;
    for (int round = 0; round < 3; ++round) {
        for (const Qt::Key key : {Qt::Key_X, Qt::Key_Backspace}) {
            const TextEngine::LinePictureCounts before = TextEngine::GetLinePictureCounts();
            QTest::keyClick(&View(), key, Qt::NoModifier);
            SettleEverything();
            const TextEngine::LinePictureCounts after = TextEngine::GetLinePictureCounts();
            keys.drawn += after.drawn - before.drawn;
            keys.putBack += after.putBack - before.putBack;
            keys.straight += after.straight - before.straight;
            EXPECT_EQ("", DescribeDifference(Shown(), Fresh())) << "round " << round << ", key " << key;
        }
    }
    EXPECT_GE(keys.putBack, 6);
    EXPECT_EQ(keys.drawn, 0);
    EXPECT_EQ(keys.straight, 0);
}

// A blink repaints the caret's rectangle alone, from the pictures of it the view keeps, and the
// window then shows what a fresh paint draws, the caret shown or hidden, after seeded random keys
// and caret moves between the blinks.
TEST_F(KMScriptWindowRepaintTest, ABlinkRepaintsTheCaretsRectangleAloneAndLeavesAFreshWindow) {
    auto held = std::make_unique<KVManualClock>(KVClock::Now());
    KVManualClock& clock = *held;
    KVClock::SetInstance(std::move(held));
    struct RestoreClock {
        ~RestoreClock() { KVClock::Reset(); }
    } restore;
    KMFolioTextPP& pane = *View().GetDisplayPane();
    std::mt19937 random(20270102);
    const std::vector<Qt::Key> keys = {Qt::Key_X, Qt::Key_Left, Qt::Key_Right, Qt::Key_Backspace,
                                       Qt::Key_Space};
    WindowDamage damage(Window());
    int allBlinks = 0;
    int caretOnly = 0;
    for (int step = 0; step < 12; ++step) {
        const Qt::Key key = keys[random() % keys.size()];
        QTest::keyClick(&View(), key, Qt::NoModifier);
        // The key's deferred work (its idle passes, the spelling marks) drawn before the blinks:
        // until a settling paints nothing more.
        SettleEverything();
        damage.Take();
        for (int pass = 0; pass < 50; ++pass) {
            SettleEverything();
            if (damage.Take().isEmpty()) break;
        }
        const int blinks = 3 + static_cast<int>(random() % 3);
        for (int blink = 0; blink < blinks; ++blink) {
            damage.Take();
            clock.Advance(600000);
            pane.Perform();
            apptest::SettlePaints();
            const QRegion painted = damage.Take();
            const std::string where = "step " + std::to_string(step) + ", blink " + std::to_string(blink);
            EXPECT_FALSE(painted.isEmpty()) << where << ": the blink repainted nothing";
            // A timer of the program's own (an idle pass the moved clock made due) may draw in
            // the same step now and then.
            ++allBlinks;
            if (painted.boundingRect().width() <= 16) ++caretOnly;
        }
        EXPECT_EQ("", DescribeDifference(Shown(), Fresh()))
            << "step " << step << " after " << blinks << " blinks";
    }
    EXPECT_GE(caretOnly, allBlinks - 3) << "blinks that repainted more than the caret's rectangle";
}

// The page sides on the desk beside the view move with the pages: a scroll, a page key or a zoom
// leaves the whole window as a fresh paint draws it, the desk included.
TEST_F(KMScriptWindowRepaintTest, ScrollsAndZoomsRepaintThePageSidesBesideTheView) {
    KMFolioTextPP& pane = *View().GetDisplayPane();
    const auto scrollBy = [&](int units) {
        pane.SetScrollCoordinate(true, std::max(0, pane.GetScrollPosition().y + units));
    };
    struct Step {
        const char* name;
        std::function<void()> act;
    };
    const std::vector<Step> steps = {
        {"Page Down", [&] { QTest::keyClick(&View(), Qt::Key_PageDown); }},
        {"a scroll of a few units", [&] { scrollBy(7); }},
        {"a scroll across a page gap", [&] { scrollBy(450); }},
        {"Page Up", [&] { QTest::keyClick(&View(), Qt::Key_PageUp); }},
        {"a zoom in", [&] { Text().SetDisplayZoom(1500); }},
        {"a scroll at that zoom", [&] { scrollBy(333); }},
        {"the zoom back", [&] { Text().SetDisplayZoom(KVFolioText::kDefaultZoom); }},
    };
    for (const Step& step : steps) {
        step.act();
        SettleEverything();
        EXPECT_EQ("", DescribeDifference(Shown(), Fresh()))
            << step.name << ": the window is not a fresh paint";
    }
}

}  // namespace
