#pragma once
// KMTestStateWriter: what the window holds, written to a folder for the tests that drive the real
// program from outside (a display server and synthetic X key events), since they cannot reach
// into the process. Made only when the environment names the folder; the program saves nothing.

#include <QObject>
#include <QString>
#include <QTimer>

class KMFolioTextView;
class KVScript;

// Every tick it reads the window's state: whether the window is active and the view has the focus,
// then each paragraph's element name and text. Once the state has stayed the same for a whole
// tick (so the repaints it caused have reached the display), and differs from what was written,
// it writes two pictures of the view, "window.ppm" as the display server shows it and
// "view.ppm" as the widget renders itself (the drawing the offscreen tests check), then
// "state.txt". Every file is written beside its name and renamed into place, so a reader that
// sees a state also finds the pictures of it. Main thread only.
//
// state.txt: "active=<0|1> focus=<0|1>", then one line per paragraph: the element's name, a tab,
// the paragraph's text (UTF-8). status.txt, rewritten whenever it changes: the text of each
// shown label of the window's status bar, one a line.
class KMTestStateWriter : public QObject {
public:
    // The folder named by this environment variable; unset, the program makes no writer.
    static constexpr const char* kFolderVariable = "KORVEL_TEST_STATE_DIR";
    static constexpr int kTickMilliseconds = 50;

    // Starts ticking at once; the view and the script outlive the writer.
    KMTestStateWriter(const QString& folder, KMFolioTextView& view, KVScript& script);

    // The state as state.txt holds it.
    QString ReadState() const;
    // The status bar's texts as status.txt holds them.
    QString ReadStatus() const;

private:
    void Tick();
    void Write(const QString& state);
    bool WriteFileInPlace(const QString& name, const QByteArray& bytes) const;

    QString mFolder;
    KMFolioTextView& mView;
    KVScript& mScript;
    QTimer mTimer;
    QString mLastRead;
    QString mLastWritten;
    QString mLastStatus;
};
