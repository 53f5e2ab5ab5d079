// The small text edit in a widget of its own, under the offscreen platform: typing, the keys it
// leaves to its owner, clicks, focus, its text rectangle and its picture against the engine's.
#include "app/platform/Views/KMQtFolioTextEdit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "Common/Events/KVKeyEvent.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVObserver.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Display/StSetDisplayPane.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Utils/KVExternalDrawingScope.h"
#include "app/platform/Views/KMFolioTextEditView.h"
#include "platform/Graphics/KMGraphicsImp.h"
#include "tests/FolioText/support/FTNotificationCounter.h"
#include "tests/app/support/APPixels.h"
#include "tests/app/support/APStandInShell.h"

namespace {

using Range = KVGenericRange<int>;
using Rect = KVGenericRect<int>;
using Direction = KVFolioTextEditOwner::Direction;

class RecordingOwner : public KVFolioTextEditOwner {
public:
    void EndEditing(KVFolioTextEdit&) override { calls.push_back("end"); }
    void MoveToField(KVFolioTextEdit&, Direction direction) override {
        calls.push_back(direction == Direction::kNext ? "next" : "previous");
    }
    std::vector<std::string> calls;
};

using PostCounter = FolioTesting::FTNotificationCounter;

class KMQtFolioTextEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&mWindow);
        mView = new KMFolioTextEditView(&mWindow);
        mOther = new QLineEdit(&mWindow);
        layout->addWidget(mView);
        layout->addWidget(mOther);
        mWindow.resize(320, 140);
        Edit().SetOwner(&mOwner);
        mWindow.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mWindow));
        mWindow.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&mWindow));
        mView->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return mView->hasFocus(); }));
    }

    KMQtFolioTextEdit& Edit() { return mView->GetEdit(); }
    KVFolioText& Text() { return Edit().GetText(); }
    std::string AllText() { return Text().GetText(KVDocumentRangeSpec(), false, false).ToStdString(); }
    Range Selection() { return Text().GetRange(KVSelectionRangeSpec()); }
    const void* Sender() { return static_cast<const KVDisplayPane*>(&Edit())->GetSubjectSender(); }

    // The engine's drawing of the text over the view's base colour, into an image of its size.
    QImage EngineDrawing() {
        QImage image(mView->size() * mView->devicePixelRatio(), QImage::Format_RGB32);
        image.setDevicePixelRatio(mView->devicePixelRatio());
        image.fill(mView->palette().color(QPalette::Base));
        QPainter painter(&image);
        const KVFolioUtils::ExternalDrawingScope external(Text().GetEngineRef());
        const StSetDisplayPane pane(Text(), &Edit());
        KVGraphics graphics(
            std::make_unique<KMGraphicsImp>(painter, Rect{0, 0, mView->width(), mView->height()}));
        Text().DrawWithGraphics(graphics);
        return image;
    }

    // A point of the view inside the character at the offset.
    QPoint PointAt(int offset) {
        const Rect box = static_cast<KVTextInterface&>(Text()).GetCharacterRect(KVPositionSpec(offset));
        return QPoint(box.x + 1, box.y + box.height / 2);
    }

    apptest::StandInShell mShell;  // the application, the platform services and the engine
    QWidget mWindow;
    KMFolioTextEditView* mView = nullptr;  // children of the window
    QLineEdit* mOther = nullptr;
    RecordingOwner mOwner;
};

using apptest::CountDifferentPixels;
using apptest::IsInk;

TEST_F(KMQtFolioTextEditTest, TypedKeysGoIntoTheTextEachAnnounced) {
    PostCounter modified(KVFolioTextEdit::kEditModified, Sender());
    QTest::keyClicks(mView, "Hello there");
    EXPECT_EQ(AllText(), "Hello there");
    EXPECT_EQ(Selection(), (Range{11, 11}));
    EXPECT_EQ(modified.count, 11);
    // Backspace is the edit's key handling: it deletes and is not announced as typing.
    QTest::keyClick(mView, Qt::Key_Backspace);
    EXPECT_EQ(AllText(), "Hello ther");
    EXPECT_EQ(modified.count, 11);
}

struct KeyCase {
    const char* label;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::string text;                // after "ab" was typed and the key pressed
    std::vector<std::string> owner;  // what the owner was told
};

TEST_F(KMQtFolioTextEditTest, EachKeyIsTypedMovesOrGoesToTheOwner) {
    const std::vector<KeyCase> cases = {
        {"a letter", Qt::Key_C, Qt::NoModifier, "abc", {}},
        {"Escape ends editing, typing nothing", Qt::Key_Escape, Qt::NoModifier, "ab", {"end"}},
        {"Command with a letter is not typed", Qt::Key_X, Qt::ControlModifier, "ab", {}},
        {"Tab moves to the next field", Qt::Key_Tab, Qt::NoModifier, "ab", {"next"}},
        {"Shift-Tab moves to the previous field", Qt::Key_Backtab, Qt::ShiftModifier, "ab", {"previous"}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.label);
        Text().SetText(KVString(""), KVDocumentRangeSpec());
        mOwner.calls.clear();
        QTest::keyClicks(mView, "ab");
        QTest::keyClick(mView, c.key, c.modifiers);
        EXPECT_EQ(AllText(), c.text);
        EXPECT_EQ(mOwner.calls, c.owner);
        EXPECT_TRUE(mView->hasFocus());
    }
}

TEST_F(KMQtFolioTextEditTest, ArrowKeysMoveTheCaretAndRepaint) {
    QTest::keyClicks(mView, "abcd");
    QCoreApplication::processEvents();
    QTest::keyClick(mView, Qt::Key_Left);
    QTest::keyClick(mView, Qt::Key_Left);
    EXPECT_EQ(Selection(), (Range{2, 2}));
    QTest::keyClick(mView, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(Selection(), (Range{2, 3}));
    QTest::keyClicks(mView, "X");
    EXPECT_EQ(AllText(), "abXd");
}

TEST_F(KMQtFolioTextEditTest, AClickPutsTheCaretAtTheCharacter) {
    QTest::keyClicks(mView, "one two three");
    const QPoint at = PointAt(5);
    QTest::mouseClick(mView, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(Selection().start, 5);
    EXPECT_TRUE(Selection().IsEmpty());
    QTest::keyClicks(mView, "X");
    EXPECT_EQ(AllText(), "one tXwo three");
}

TEST_F(KMQtFolioTextEditTest, TheViewShowsExactlyTheEnginesDrawing) {
    // The text alone: the frame's picture is tested on its own.
    Edit().SetDrawFrame(false);
    Edit().SetInsets({6, 4, 6, 4});
    Edit().FrameChanged();
    QTest::keyClicks(mView, "A scene summary");
    mOther->setFocus();  // no caret in either picture
    ASSERT_TRUE(QTest::qWaitFor([&] { return mOther->hasFocus(); }));
    const QImage grabbed = mView->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage drawn = EngineDrawing();
    ASSERT_EQ(drawn.size(), grabbed.size());
    EXPECT_EQ(0, CountDifferentPixels(drawn, grabbed));
    int inked = 0;
    for (int x = 0; x < grabbed.width(); ++x)
        for (int y = 0; y < grabbed.height(); ++y) inked += IsInk(grabbed.pixel(x, y)) ? 1 : 0;
    EXPECT_GT(inked, 50);
    // Nothing is drawn in the inset.
    for (int y = 0; y < grabbed.height(); ++y) EXPECT_FALSE(IsInk(grabbed.pixel(2, y))) << y;
    // A change of the text made elsewhere shows too.
    Text().SetText(KVString("Another summary"), KVDocumentRangeSpec());
    QCoreApplication::processEvents();
    const QImage changed = mView->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_NE(0, CountDifferentPixels(grabbed, changed));
    EXPECT_EQ(0, CountDifferentPixels(EngineDrawing(), changed));
}

TEST_F(KMQtFolioTextEditTest, TheEditHasTheFocusOnlyWhileItsViewHasIt) {
    EXPECT_TRUE(Edit().HasFocus());
    EXPECT_TRUE(Text().IsActive());
    mOther->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return mOther->hasFocus(); }));
    EXPECT_FALSE(Edit().HasFocus());
    EXPECT_FALSE(Text().IsActive());
    // Keys that reach the view meanwhile still go in where the caret was left.
    QTest::keyClicks(mView, "ab");
    QTest::mouseClick(mView, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_TRUE(mView->hasFocus());
    EXPECT_TRUE(Edit().HasFocus());
    EXPECT_TRUE(Text().IsActive());
}

// Counts the paint events of a widget.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

TEST_F(KMQtFolioTextEditTest, TheCaretBlinksOnlyWhileTheViewHasTheFocus) {
    QTest::keyClicks(mView, "ab");
    QCoreApplication::processEvents();
    const QPoint caret = PointAt(2) - QPoint(1, 0);
    const auto caretShown = [&] {
        const QImage shown = mView->grab().toImage();
        for (int x = caret.x() - 1; x <= caret.x() + 1; ++x)
            if (IsInk(shown.pixel(x, caret.y()))) return true;
        return false;
    };
    const bool before = caretShown();
    // The engine's blink clock decides when a tick flips the caret.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            Edit().Perform();
            QCoreApplication::processEvents();
            return caretShown() != before;
        },
        5000));
    mOther->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return mOther->hasFocus(); }));
    QCoreApplication::processEvents();
    const QImage unfocused = mView->grab().toImage();
    const PaintWatch watch(*mView);
    for (int i = 0; i < 3; ++i) {
        QTest::qWait(600);  // longer than a blink
        Edit().Perform();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(watch.paints, 0);
    EXPECT_EQ(mView->grab().toImage(), unfocused);
}

TEST_F(KMQtFolioTextEditTest, TheTextRectangleLeavesTwiceTheLeftAndTopInsets) {
    Edit().SetInsets({4, 3, 6, 5});
    mView->setFixedSize(200, 40);
    ASSERT_TRUE(QTest::qWaitFor([&] { return mView->size() == QSize(200, 40); }));
    EXPECT_EQ(Edit().GetEditRect(), (Rect{0, 0, 200, 40}));
    EXPECT_EQ(Text().GetViewRect(), (Rect{4, 3, 200 - 6 - 8, 40 - 5 - 6}));
    EXPECT_EQ(Edit().ConvertPoint({10, 20}), (KVGenericPoint<int>{14, 23}));
}

TEST_F(KMQtFolioTextEditTest, AnEditWhoseViewIsGoneHasNoBoundsAndAnInvalidSurface) {
    auto view = std::make_unique<QWidget>();
    view->resize(100, 30);
    KMQtFolioTextEdit edit(view.get());
    EXPECT_EQ(edit.GetViewBounds(), (Rect{0, 0, 100, 30}));
    EXPECT_FALSE(edit.GetPaintSurface().IsValid());  // its window was never shown
    view.reset();
    EXPECT_EQ(edit.GetViewBounds(), Rect());
    const KVPaintSurface surface = edit.GetPaintSurface();
    EXPECT_FALSE(surface.IsValid());
    EXPECT_EQ(surface.GetWindowFrame(), Rect());
    EXPECT_FALSE(edit.HasFocus());
    edit.Perform();  // nothing to blink
    edit.Refresh();
    edit.KeyDown(KVKeyEvent(KVKey::MakeCharacterKey("a", 0)));
    EXPECT_EQ(edit.GetText().GetText(KVDocumentRangeSpec(), false, false).ToStdString(), "a");
}

}  // namespace
