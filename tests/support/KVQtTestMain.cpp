// Test entry point of the suites that need Qt widgets (platform, application): the Qt application
// object exists for every test (the offscreen platform serves when no display is set), and the
// user's folders (home, XDG configuration, data, cache, state and runtime) point into a temporary folder of
// this process, so no test can write into the real home even when it forgets to redirect them itself.
// After every test the event loops are checked to still run: a QCoreApplication::exit outside exec
// (a stray timer's) makes every later event loop return at once, and with it every later test that
// shows a menu or a dialog fail, far from the cause. No mouse button may be left pressed either (a
// double click of QTest ends pressed): every later move would be a drag, and pointer shapes, hovers
// and clicks of the tests after would go wrong, far from the cause. The modifier keys last seen
// held are released too: a Shift left held holds back what waits for its release (the tag editor).
#include <gtest/gtest.h>
#include <QApplication>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "tests/support/KVTestSupport.h"

namespace {

// A death test's child (the program started again to run one statement) keeps the home its
// parent made and handed on in the environment.
bool IsDeathTestChild(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]).starts_with("--gtest_internal_run_death_test")) return true;
    return false;
}

// The buttons held in QTest's record or in the application's, released through a window of its
// own, as a release from the window system does; answers which were held.
Qt::MouseButtons ReleaseMouseButtons() {
    const Qt::MouseButtons held = QTestPrivate::qtestMouseButtons | QGuiApplication::mouseButtons();
    if (held == Qt::NoButton) return held;
    QWidget spare;
    spare.resize(20, 20);
    spare.show();
    if (QWindow* window = spare.windowHandle()) {
        for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            if (!held.testFlag(button)) continue;
            QTestPrivate::qtestMouseButtons.setFlag(button, true);
            QTest::mouseRelease(window, button, {}, QPoint(10, 10));
        }
    }
    QTestPrivate::qtestMouseButtons = Qt::NoButton;
    return held;
}

// The modifier keys the application last saw held, released through a window of its own, as a
// release from the window system does.
void ReleaseModifierKeys() {
    if (QGuiApplication::queryKeyboardModifiers() == Qt::NoModifier) return;
    QWidget spare;
    spare.resize(20, 20);
    spare.show();
    if (QWindow* window = spare.windowHandle()) QTest::keyRelease(window, Qt::Key_Shift, Qt::NoModifier);
}

// Fails the test during which the process was told to exit outside its event loop, or which left
// a mouse button pressed, then lets the event loops run again and releases the buttons and the
// modifier keys for the tests after it.
class EventLoopCheck : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        // A menu or pop-up left open takes every later click, move and key of the application.
        if (QWidget* popup = QApplication::activePopupWidget()) {
            ADD_FAILURE() << "a pop-up (" << popup->metaObject()->className() << " \""
                          << popup->windowTitle().toStdString()
                          << "\") was left open at the end of this test, taking every later click and key";
            while (QWidget* open = QApplication::activePopupWidget()) open->close();
        }
        // So does an application-modal window left open: every other window is blocked.
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "a modal window (" << modal->metaObject()->className() << " \""
                          << modal->windowTitle().toStdString()
                          << "\") was left open at the end of this test, blocking every other window";
            while (QWidget* open = QApplication::activeModalWidget()) {
                open->close();
                if (QApplication::activeModalWidget() == open) break;
            }
        }
        if (ReleaseMouseButtons() != Qt::NoButton)
            ADD_FAILURE() << "a mouse button was left pressed at the end of this test (a double click "
                             "needs its release), so every later move would be a drag";
        // QTest's clicks with modifiers end with those modifiers recorded as held: released quietly.
        ReleaseModifierKeys();
        constexpr int kRan = 7;
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&loop] { loop.exit(kRan); });
        if (loop.exec() == kRan) return;
        ADD_FAILURE() << "the application was told to exit outside its event loop during this test, so "
                         "every later event loop would return at once";
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
};

int RunTests(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new EventLoopCheck);
    return RUN_ALL_TESTS();
}

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (IsDeathTestChild(argc, argv)) return RunTests(argc, argv);
    // Removed at exit, after the objects made during the tests that write settings as they go.
    static const kvtest::TempDir home;
    const std::string path = home.Path().string();
    ::setenv("HOME", path.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (path + "/.config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (path + "/.local/share").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (path + "/.cache").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (path + "/.local/state").c_str(), 1);
    const std::string runtime = path + "/runtime";
    std::filesystem::create_directory(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    return RunTests(argc, argv);
}
