// The Linux window object over an offscreen top-level widget: frame, visibility, minimised
// state and the saving and restoring of that state.
#include "platform/UI/KMWindow.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <memory>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"

namespace {

// Writes the window's state record and reads it into the other window.
void CopyState(KVWindow& from, KVWindow& to) {
    // Carries the state through a memory block, as saving and reopening would. The inner scope
    // ends the output stream before reading starts, and the position goes back to 0 because
    // writing has moved it on.
    KVMemObject block;
    {
        KVOStream out(block);
        from.Write(out);
    }
    block.SetPosition(0);
    KVIStream in(block);
    to.Read(in);
}

}  // namespace

TEST(KMWindow, MovesAndResizesTheWidget) {
    QWidget widget;
    KMWindow window(&widget);
    window.SetFrame({100, 50, 600, 400});
    // The four numbers are left, top, width and height, as in QRect, not two corners.
    EXPECT_EQ((KVGenericRect<int>{100, 50, 600, 400}), window.GetFrame());
    EXPECT_EQ(QRect(100, 50, 600, 400), widget.geometry());
}

TEST(KMWindow, AFrameWithoutAreaIsIgnored) {
    QWidget widget;
    widget.setGeometry(10, 10, 200, 100);
    KMWindow window(&widget);
    // Three ways to have no area: both sides zero, a negative width, and a height of zero with a
    // usable width. Each must leave the earlier 200 by 100 frame in place.
    for (const KVGenericRect<int>& frame : {KVGenericRect<int>{0, 0, 0, 0}, KVGenericRect<int>{5, 5, -10, 40},
                                            KVGenericRect<int>{5, 5, 40, 0}}) {
        window.SetFrame(frame);
        EXPECT_EQ((KVGenericRect<int>{10, 10, 200, 100}), window.GetFrame());
    }
}

TEST(KMWindow, ShowsHidesAndAnswersTheTitle) {
    QWidget widget;
    widget.setWindowTitle("Act One");
    KMWindow window(&widget);
    EXPECT_FALSE(window.IsVisible());
    window.Show();
    EXPECT_TRUE(window.IsVisible());
    window.Hide();
    EXPECT_FALSE(window.IsVisible());
    EXPECT_EQ("Act One", window.GetTitle());
    // The title belongs to the widget, so setting it through the window object has no effect.
    window.SetTitle("ignored");
    EXPECT_EQ("Act One", window.GetTitle());
}

TEST(KMWindow, MinimisesAndRestores) {
    QWidget widget;
    KMWindow window(&widget);
    window.Show();
    EXPECT_EQ(KVWindowState::kNormal, window.GetDisplayState());
    window.SetDisplayState(KVWindowState::kMinimized);
    EXPECT_TRUE(widget.isMinimized());
    EXPECT_EQ(KVWindowState::kMinimized, window.GetDisplayState());
    window.SetDisplayState(5);  // not a display state: nothing happens
    EXPECT_TRUE(widget.isMinimized());
    window.SetDisplayState(KVWindowState::kNormal);
    EXPECT_FALSE(widget.isMinimized());
    EXPECT_EQ(KVWindowState::kNormal, window.GetDisplayState());
}

// Before, a maximised window was saved as a normal one and a saved maximised state was ignored.
TEST(KMWindow, AMaximisedWindowWrittenAndReadBackIsMaximisedAgainOverItsNormalFrame) {
    QWidget saved;
    KMWindow from(&saved);
    // Set before maximising, so that this becomes the normal frame the window returns to.
    from.SetFrame({40, 60, 500, 350});
    from.SetDisplayState(KVWindowState::kMaximized);
    EXPECT_TRUE(saved.isMaximized());
    // The maximised state is recorded on a hidden widget without showing it.
    EXPECT_FALSE(saved.isVisible());
    EXPECT_EQ(KVWindowState::kMaximized, from.GetDisplayState());

    QWidget restored;
    KMWindow to(&restored);
    CopyState(from, to);
    EXPECT_TRUE(restored.isMaximized());
    EXPECT_EQ(KVWindowState::kMaximized, to.GetState().GetDisplayState());
    // Leaving the maximised state is what reveals the normal frame: it must be the saved 500 by
    // 350 and not the size of the screen.
    to.SetDisplayState(KVWindowState::kNormal);
    EXPECT_FALSE(restored.isMaximized());
    EXPECT_EQ(QRect(40, 60, 500, 350), restored.geometry());
}

TEST(KMWindow, MinimisingAHiddenWindowDoesNotShowIt) {
    QWidget widget;
    KMWindow window(&widget);
    // Qt's showMinimized would also make the widget visible, so the state has to be set without
    // showing anything.
    window.SetDisplayState(KVWindowState::kMinimized);
    EXPECT_FALSE(widget.isVisible());
    EXPECT_EQ(KVWindowState::kMinimized, window.GetDisplayState());
}

TEST(KMWindow, StateCombinesFrameDisplayStateAndVisibility) {
    QWidget widget;
    KMWindow window(&widget);
    window.SetFrame({20, 30, 400, 300});
    window.Show();
    // The comparison takes in all three parts at once: display state, frame and visibility.
    EXPECT_EQ(KVWindowState(KVWindowState::kNormal, {20, 30, 400, 300}, true), window.GetState());
}

TEST(KMWindow, AMinimisedWindowWrittenAndReadBackIsMinimisedAgain) {
    QWidget saved;
    KMWindow from(&saved);
    from.SetFrame({40, 60, 500, 350});
    from.Show();
    from.SetDisplayState(KVWindowState::kMinimized);

    QWidget restored;
    KMWindow to(&restored);
    CopyState(from, to);
    EXPECT_TRUE(restored.isMinimized());
    // The frame saved is the normal one, even though the source window was minimised when it was
    // written.
    EXPECT_EQ(QRect(40, 60, 500, 350), restored.geometry());
    EXPECT_FALSE(restored.isVisible());  // visibility is saved, not applied
}

TEST(KMWindow, AWindowSavedNormalRestoresAMinimisedOne) {
    QWidget saved;
    KMWindow from(&saved);
    // The source window is never shown or minimised, so its record says normal. Reading that must
    // actively undo the minimised state of the other window.
    from.SetFrame({1, 2, 300, 200});

    QWidget restored;
    restored.show();
    restored.showMinimized();
    KMWindow to(&restored);
    CopyState(from, to);
    EXPECT_FALSE(restored.isMinimized());
    EXPECT_EQ(QRect(1, 2, 300, 200), restored.geometry());
}

TEST(KMWindow, AWindowWhoseWidgetIsGoneAnswersAsNotLoaded) {
    auto widget = std::make_unique<QWidget>();
    widget->setGeometry(5, 5, 100, 100);
    KMWindow window(widget.get());
    // Destroys the widget behind the window's back. From here on each question gets an empty
    // answer, and the state reports that it holds nothing.
    widget.reset();
    EXPECT_EQ(nullptr, window.GetWidget());
    EXPECT_EQ(KVGenericRect<int>(), window.GetFrame());
    EXPECT_FALSE(window.IsVisible());
    EXPECT_EQ("", window.GetTitle());
    EXPECT_FALSE(window.GetState().HasState());
    // Nothing is compared after these three calls; they only have to return without touching the
    // destroyed widget.
    window.SetFrame({1, 1, 10, 10});
    window.Show();
    window.SetDisplayState(KVWindowState::kMinimized);
}
