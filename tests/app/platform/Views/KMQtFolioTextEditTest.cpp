// The small text edit in a widget of its own, under the offscreen platform: typing, the keys it
// leaves to its owner, clicks, focus, its text rectangle and its picture against the engine's.
#include "app/platform/Views/KMQtFolioTextEdit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidget>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Common/Events/KVKeyEvent.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVGraphicsGeometry.h"
#include "Common/Graphics/KVThemes.h"
#include "Common/Notify/KVMessage.h"
#include "Common/Notify/KVMessageHandler.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVObserver.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/UI/KVClipboard.h"
#include "FolioText/Display/StSetDisplayPane.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Utils/KVExternalDrawingScope.h"
#include "app/platform/Views/KMFolioTextEditView.h"
#include "platform/Graphics/KMColor.h"
#include "platform/Graphics/KMGraphicsImp.h"
#include "script/Messages/KVTabKeyMessage.h"
#include "tests/FolioText/support/FTNotificationCounter.h"
#include "tests/app/support/APContextMenuDoubles.h"
#include "tests/app/support/APPixels.h"
#include "tests/app/support/APStandInShell.h"
#include "tests/panes/support/PNEditMessageLog.h"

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
    KVFolioText& Text() { return Edit().GetFolioText(); }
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

// A double click selects the word under the pointer.
TEST_F(KMQtFolioTextEditTest, ADoubleClickSelectsTheWord) {
    QTest::keyClicks(mView, "one two three");
    const QPoint at = PointAt(5);
    QTest::mouseClick(mView, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(mView, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(mView, Qt::LeftButton, Qt::NoModifier, at);  // QTest's double click ends pressed
    EXPECT_EQ(Selection(), (Range{4, 7}));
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
    EXPECT_EQ(edit.GetFolioText().GetText(KVDocumentRangeSpec(), false, false).ToStdString(), "a");
}

// The context menu: " Cut" and " Copy" while text is selected, " Paste" while the clipboard holds
// plain text; the chosen command runs on the text.
TEST_F(KMQtFolioTextEditTest, TheContextMenuOffersCutCopyAndPasteAsTheTextAndClipboardAllow) {
    struct Case {
        const char* label;
        Range selection;
        bool clipboardText;
        std::vector<bool> enabled;  // Cut, Copy, Paste
    };
    const std::vector<Case> cases = {
        {"caret, empty clipboard", {2, 2}, false, {false, false, false}},
        {"caret, text on the clipboard", {2, 2}, true, {false, false, true}},
        {"selection, empty clipboard", {0, 3}, false, {true, true, false}},
        {"selection, text on the clipboard", {0, 3}, true, {true, true, true}},
    };
    Edit().SetText("one two");
    for (const Case& c : cases) {
        KVClipboard::Clear();
        if (c.clipboardText) KVClipboard::PutText(KVString("x"));
        Text().SetSelection(KVRangeSpec(c.selection.start, c.selection.end),
                            KVFolioText::CaretDisplay::kHidden);
        const KVContextMenuItem::ItemList items = mView->GetContextMenuItems();
        ASSERT_EQ(items.size(), 3u) << c.label;
        std::vector<std::string> titles;
        std::vector<bool> enabled;
        for (const auto& item : items) {
            titles.push_back(item->title);
            enabled.push_back(item->enabled);
        }
        EXPECT_EQ(titles, (std::vector<std::string>{" Cut", " Copy", " Paste"})) << c.label;
        EXPECT_EQ(enabled, c.enabled) << c.label;
    }
    KVClipboard::Clear();
}

TEST_F(KMQtFolioTextEditTest, TheContextMenusChoiceCutsCopiesAndPastes) {
    apptest::ContextMenuRecorder menus;
    Edit().SetText("one two");
    const auto choose = [&](std::int32_t command) {
        menus.answer = command;
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), mView->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(mView, &event);
    };
    Text().SetSelection(KVRangeSpec(0, 4), KVFolioText::CaretDisplay::kHidden);
    choose(13);
    EXPECT_EQ(AllText(), "one two");
    Text().SetSelection(KVRangeSpec(4, 7), KVFolioText::CaretDisplay::kHidden);
    choose(12);
    EXPECT_EQ(AllText(), "one ");
    Text().SetSelection(KVRangeSpec(0), KVFolioText::CaretDisplay::kHidden);
    choose(14);
    EXPECT_EQ(AllText(), "two one ");  // the paste keeps the words apart
    choose(0);                         // dismissed
    EXPECT_EQ(AllText(), "two one ");
    ASSERT_EQ(menus.shown.size(), 4u);
    EXPECT_TRUE(mView->hasFocus());
    KVClipboard::Clear();
}

// A disabled view shows no menu.
TEST_F(KMQtFolioTextEditTest, ADisabledViewShowsNoContextMenu) {
    apptest::ContextMenuRecorder menus;
    mView->setEnabled(false);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), mView->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(mView, &event);
    EXPECT_TRUE(menus.shown.empty());
}

// A wheel notch scrolls the text a line; less than a notch does nothing; with Ctrl the event is
// left to the enclosing view. Regression: the edit handed every scroll of its text back as
// {0, 0}, and the text's scroll notices recursed until the stack overflowed.
TEST_F(KMQtFolioTextEditTest, TheWheelScrollsTheTextByWholeNotchesAndLeavesCtrlToTheEnclosingView) {
    struct Case {
        const char* label;
        int delta;
        Qt::KeyboardModifiers modifiers;
        bool accepted;
        int scrolls;
    };
    const std::vector<Case> cases = {
        {"a notch down", -120, Qt::NoModifier, true, 1},
        {"a notch up", 120, Qt::NoModifier, true, 1},
        {"less than a notch", 60, Qt::NoModifier, true, 0},
        {"with Ctrl", -120, Qt::ControlModifier, false, 0},
    };
    std::string lines;
    for (int i = 0; i < 40; ++i) lines += "line\r";
    Edit().SetText(lines);
    const void* textSender = static_cast<KVTextInterface&>(Text()).GetSubjectSender();
    for (const Case& c : cases) {
        // From the middle, so that both directions can move.
        Text().ScrollByVerbs(0, 6);
        Text().ScrollByVerbs(0, 4);
        PostCounter scrolled(KVFolioText::kScrollPositionChanged, textSender);
        QWheelEvent event(QPointF(10, 10), mView->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, c.delta),
                          Qt::NoButton, c.modifiers, Qt::NoScrollPhase, false);
        event.setAccepted(false);
        QApplication::sendEvent(mView, &event);
        EXPECT_EQ(event.isAccepted(), c.accepted) << c.label;
        EXPECT_EQ(scrolled.count, c.scrolls) << c.label;
    }
}

// Before, a drawing bracket gave the text a new surface at the origin and then the one before
// it back, whose older position the engine took again: from the bottom, page up, a unit up and
// to the top all left the text where it was.
TEST_F(KMQtFolioTextEditTest, ScrollVerbsMoveTheTextFromWhereverItIs) {
    std::string lines;
    for (int i = 0; i < 40; ++i) lines += "line\r";
    Edit().SetText(lines);
    Text().ScrollByVerbs(0, 6);
    const int bottom = Text().GetScrollPosition().y;
    ASSERT_GT(bottom, 0);
    struct Case {
        const char* label;
        int verb;
        bool fromBottom;
    };
    for (const Case& c :
         {Case{"a unit up", 2, true}, Case{"a page up", 4, true}, Case{"to the top", 5, true},
          Case{"a unit down", 1, false}, Case{"a page down", 3, false}, Case{"to the bottom", 6, false}}) {
        if (c.fromBottom) {
            Text().ScrollByVerbs(0, 6);
        } else {
            Text().ScrollByVerbs(0, 5);
        }
        const int before = Text().GetScrollPosition().y;
        ASSERT_EQ(before, c.fromBottom ? bottom : 0) << c.label;
        Text().ScrollByVerbs(0, c.verb);
        const int after = Text().GetScrollPosition().y;
        if (c.fromBottom) {
            EXPECT_LT(after, before) << c.label;
        } else {
            EXPECT_GT(after, before) << c.label;
        }
        if (c.verb == 5) {
            EXPECT_EQ(after, 0);
        }
        if (c.verb == 6) {
            EXPECT_EQ(after, bottom);
        }
    }
}

// Text composed by an input method is typed at the selection and announced; a composition that is
// still under way changes nothing.
TEST_F(KMQtFolioTextEditTest, ComposedTextIsTypedAtTheSelection) {
    EXPECT_TRUE(mView->testAttribute(Qt::WA_InputMethodEnabled));
    Edit().SetText("ab");
    Text().SetSelection(KVRangeSpec(1), KVFolioText::CaretDisplay::kHidden);
    PostCounter modified(KVFolioTextEdit::kEditModified, Sender());
    QInputMethodEvent composing(QStringLiteral("\u3042"), {});
    QApplication::sendEvent(mView, &composing);
    EXPECT_EQ(AllText(), "ab");
    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("\u65E5\u672C"));
    QApplication::sendEvent(mView, &committed);
    EXPECT_EQ(AllText(),
              "a\xE6\x97\xA5\xE6\x9C\xAC"
              "b");
    EXPECT_EQ(Selection(), (Range{3, 3}));
    EXPECT_EQ(modified.count, 1);
}

// Gaining the focus and losing it are posted; the end of editing is posted before the selection
// goes back to the start of the text.
TEST_F(KMQtFolioTextEditTest, FocusChangesArePostedAndLeavingResetsTheSelectionAfterTheEndOfEditing) {
    // Records the focus notifications in order, and the selection at the end of editing.
    class Recorder : public KVObserver {
    public:
        Recorder(const KMFolioTextEditView* view, KVFolioText& text) : mView(view), mText(text) {
            for (const char* name :
                 {KMFolioTextEditView::kControlGainedFocus, KMFolioTextEditView::kControlLostFocus,
                  KMFolioTextEditView::kDidEndEditing})
                KVNotificationCenter::GetInstance().AddObserver(this, name);
        }
        ~Recorder() override { KVNotificationCenter::GetInstance().RemoveObserver(this, ""); }
        void Notify(const KVNotification& notification) override {
            posted.push_back(notification.GetName());
            if (notification.GetName() == KMFolioTextEditView::kDidEndEditing) {
                EXPECT_EQ(notification.GetSender(), static_cast<const void*>(mView));
                selectionAtEnd = mText.GetRange(KVSelectionRangeSpec());
            }
        }
        std::vector<std::string> posted;
        Range selectionAtEnd{-1, -1};

    private:
        const KMFolioTextEditView* mView;
        KVFolioText& mText;
    };
    Recorder recorder(mView, Text());
    std::vector<std::string>& posted = recorder.posted;
    Range& selectionAtEnd = recorder.selectionAtEnd;
    std::string lines;
    for (int i = 0; i < 40; ++i) lines += "line\r";
    Edit().SetText(lines);
    Text().SetSelection(KVRangeSpec(200), KVFolioText::CaretDisplay::kHidden);
    QTest::keyClicks(mView, "abc");
    Text().ScrollByVerbs(0, 6);
    ASSERT_GT(Text().GetScrollPosition().y, 0);
    mOther->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return mOther->hasFocus(); }));
    EXPECT_EQ(selectionAtEnd, (Range{203, 203}));
    EXPECT_EQ(Selection(), (Range{0, 0}));
    EXPECT_EQ(Text().GetScrollPosition(), (KVGenericPoint<int>{0, 0}));
    mView->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return mView->hasFocus(); }));
    EXPECT_EQ(posted, (std::vector<std::string>{KMFolioTextEditView::kDidEndEditing,
                                                KMFolioTextEditView::kControlLostFocus,
                                                KMFolioTextEditView::kControlGainedFocus}));
}

// The picture: an empty text shows its placeholder in grey inside the text rectangle, the frame
// runs in light grey along the bounds, and the focus ring shows only while the view has the focus.
TEST_F(KMQtFolioTextEditTest, AnEmptyTextShowsItsPlaceholderInsideTheFrameAndTheRingWhileFocused) {
    // Room for a line of the placeholder inside the insets.
    mView->setFixedHeight(60);
    ASSERT_TRUE(QTest::qWaitFor([&] { return mView->height() == 60; }));
    Edit().SetPlaceholder(KVString("Summary"));
    Edit().Refresh();
    const QImage focused = mView->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QColor ring = mView->palette().color(QPalette::Highlight);
    EXPECT_EQ(QColor(focused.pixel(1, mView->height() / 2)), ring);
    mOther->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return mOther->hasFocus(); }));
    const QImage shown = mView->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(QColor(shown.pixel(0, mView->height() / 2)), QColor(0xCC, 0xCC, 0xCC));
    EXPECT_EQ(QColor(shown.pixel(mView->width() / 2, 1)), QColor(0xCC, 0xCC, 0xCC));
    int grey = 0;
    int outside = 0;
    // The text rectangle as the graphics draw a line into it.
    const Rect text = KVGraphicsGeometry::ExpandShortTextBox(Text().GetViewRect());
    for (int x = 1; x < shown.width() - 1; ++x)
        for (int y = 2; y < shown.height() - 1; ++y) {
            if (qGray(shown.pixel(x, y)) > 0xF0) continue;
            const bool inside =
                x >= text.x && y >= text.y && x < text.x + text.width && y < text.y + text.height;
            (inside ? grey : outside) += 1;
        }
    EXPECT_GT(grey, 30);
    EXPECT_EQ(outside, 0);
    // Typed text takes the placeholder's place.
    mView->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return mView->hasFocus(); }));
    QTest::keyClicks(mView, "x");
    mOther->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return mOther->hasFocus(); }));
    const QImage typed = mView->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(0, CountDifferentPixels(typed, [&] {
                  QImage expected = EngineDrawing();
                  QPainter painter(&expected);
                  painter.setPen(QColor(0xCC, 0xCC, 0xCC));
                  painter.drawRect(QRect(0, 1, mView->width() - 1, mView->height() - 2));
                  return expected;
              }()));
}

// The darkest grey of the pixels in the rectangle and the height of the band of rows that hold
// any pixel darker than near white.
struct Ink {
    int darkest = 0xFF;
    int rows = 0;
};
Ink InkIn(const QImage& image, const QRect& area) {
    Ink ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        bool any = false;
        for (int x = area.left(); x <= area.right(); ++x) {
            const int grey = qGray(image.pixel(x, y));
            ink.darkest = std::min(ink.darkest, grey);
            any = any || grey < 0xF0;
        }
        ink.rows += any ? 1 : 0;
    }
    return ink;
}

// The placeholder is drawn in the edit's placeholder font: black in the default font until a font
// is given, then in the grey of that font, at its size.
TEST_F(KMQtFolioTextEditTest, ThePlaceholderTakesTheGreyOfTheFontGiven) {
    mView->setFixedHeight(60);
    ASSERT_TRUE(QTest::qWaitFor([&] { return mView->height() == 60; }));
    Edit().SetPlaceholder(KVString("Summary"));
    mOther->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return mOther->hasFocus(); }));
    const Rect view = Text().GetViewRect();
    const QRect text(view.x, view.y, std::min(view.width, mView->width() - view.x - 2),
                     std::min(view.height, mView->height() - view.y - 2));
    Edit().Refresh();
    const Ink plain = InkIn(mView->grab().toImage().convertToFormat(QImage::Format_RGB32), text);
    EXPECT_LT(plain.darkest, 0x40);
    const KVFontSpec font(KVFontSpec::GetDefaultFontName(), 20, 0, KVColor::Black, KVColor::White);
    Edit().SetFont(font, KVDocumentRangeSpec());
    Edit().Refresh();
    const Ink grey = InkIn(mView->grab().toImage().convertToFormat(QImage::Format_RGB32), text);
    // The glyphs' cores are the grey itself; their edges blend it with white, never darker.
    EXPECT_NEAR(grey.darkest, 0xA4, 6);
    EXPECT_GT(grey.rows, plain.rows);
    // Text typed in takes the font without the grey.
    mView->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return mView->hasFocus(); }));
    QTest::keyClicks(mView, "Summary");
    mOther->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return mOther->hasFocus(); }));
    const Ink typed = InkIn(mView->grab().toImage().convertToFormat(QImage::Format_RGB32), text);
    EXPECT_LT(typed.darkest, 0x40);
    EXPECT_EQ(grey.rows, typed.rows);
}

// Drawn without its background, the edit shows only its frame, in dark grey: no text, no
// placeholder; with it, the frame is light grey.
TEST_F(KMQtFolioTextEditTest, WithoutTheBackgroundOnlyTheDarkFrameIsDrawn) {
    Edit().SetPlaceholder(KVString("Summary"));
    struct Case {
        KVFolioTextEdit::Background background;
        QColor frame;
        bool inside;  // whether anything is drawn inside the frame
    };
    for (const Case& c : {Case{KVFolioTextEdit::Background::kNo, QColor(0x66, 0x66, 0x66), false},
                          Case{KVFolioTextEdit::Background::kYes, QColor(0xCC, 0xCC, 0xCC), true}}) {
        QImage image(mView->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            KVGraphics graphics(
                std::make_unique<KMGraphicsImp>(painter, Rect{0, 0, mView->width(), mView->height()}));
            Edit().Draw(graphics, c.background);
        }
        const int w = image.width();
        const int h = image.height();
        for (const QPoint p :
             {QPoint(0, h / 2), QPoint(w - 1, h / 2), QPoint(w / 2, 1), QPoint(w / 2, h - 1)})
            EXPECT_EQ(c.frame, QColor(image.pixel(p))) << p.x() << "," << p.y();
        EXPECT_EQ(QColor(Qt::white), QColor(image.pixel(w / 2, 0)));
        const Ink inside = InkIn(image, QRect(1, 2, w - 2, h - 3));
        EXPECT_EQ(c.inside, inside.rows > 0) << static_cast<int>(c.background);
    }
}

// The view shows its text in the current theme's colours from its first show, and follows every
// change of theme.
TEST_F(KMQtFolioTextEditTest, TheTextTakesTheThemesColoursAndFollowsAChangeOfTheme) {
    KVThemes& themes = KVThemes::GetThemes();
    struct Case {
        const char* theme;
    };
    const std::vector<Case> cases = {{KVThemes::kNightMode}, {KVThemes::kFileMode}};
    mOther->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return mOther->hasFocus(); }));
    EXPECT_EQ(Text().GetBackgroundColor(), themes.GetColor(&Text(), "PageColor"));
    for (const Case& c : cases) {
        themes.SetCurrentTheme(c.theme);
        KVNotificationCenter::GetInstance().PostNotification("Theme changed", nullptr);
        const KVColor page = themes.GetColor(&Text(), "PageColor");
        EXPECT_EQ(Text().GetForegroundColor(), themes.GetColor(&Text(), "TextColor")) << c.theme;
        EXPECT_EQ(Text().GetBackgroundColor(), page) << c.theme;
        const QImage shown = mView->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The page colour, to within the rounding of its 16-bit channels.
        const QColor pixel(shown.pixel(mView->width() / 2, mView->height() / 2));
        const QColor expected = KMColor::ToQColor(page);
        EXPECT_LE(std::abs(pixel.red() - expected.red()) + std::abs(pixel.green() - expected.green()) +
                      std::abs(pixel.blue() - expected.blue()),
                  3)
            << c.theme;
    }
}

using MessageLog = PanesTesting::PNEditMessageLog;

// The view's keys and composed text reach the handlers registered on its edit, once each and in
// order, while the owner is told as before.
TEST_F(KMQtFolioTextEditTest, TheViewsKeysReachTheEditsHandlersOnceEachInOrder) {
    MessageLog log;
    log.SetDispatcher(&Edit());
    QTest::keyClicks(mView, "ab");
    QTest::keyClick(mView, Qt::Key_Left);
    QTest::keyClick(mView, Qt::Key_Tab);
    QTest::keyClick(mView, Qt::Key_Backtab, Qt::ShiftModifier);
    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("c"));
    QApplication::sendEvent(mView, &committed);
    QTest::keyClick(mView, Qt::Key_Escape);
    const std::string modified = KVFolioTextEdit::kEditModified;
    const std::string tab = KVTabKeyMessage::kName;
    EXPECT_EQ(log.received, (std::vector<std::string>{modified, modified, tab + " plain", tab + " shift",
                                                      modified, KVFolioTextEdit::kEditEscapeKeyPressed}));
    EXPECT_EQ(mOwner.calls, (std::vector<std::string>{"next", "previous", "end"}));
    EXPECT_EQ(AllText(), "acb");
}

// Losing the focus lets the text go (it has no pane), a window going to the back does not, and
// gaining it makes the edit the text's pane again.
TEST_F(KMQtFolioTextEditTest, TheViewsFocusBeginsAndEndsTheEditsFocus) {
    KVTextInterface& text = Text();
    const KVDisplayPane* edit = &Edit();
    ASSERT_EQ(text.GetPane(), edit);
    QFocusEvent toTheBack(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(mView, &toTheBack);
    EXPECT_EQ(text.GetPane(), edit);
    EXPECT_FALSE(Text().IsActive());
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(mView, &back);
    EXPECT_TRUE(Text().IsActive());
    mOther->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return mOther->hasFocus(); }));
    EXPECT_EQ(text.GetPane(), nullptr);
    EXPECT_FALSE(Text().IsActive());
    mView->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return mView->hasFocus(); }));
    EXPECT_EQ(text.GetPane(), edit);
    EXPECT_TRUE(Text().IsActive());
}

}  // namespace
