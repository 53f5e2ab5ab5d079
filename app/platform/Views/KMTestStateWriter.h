#pragma once
// KMTestStateWriter: what the window holds, written to a folder for the tests that drive the real
// program from outside (a display server and synthetic X key events), since they cannot reach
// into the process. Made only when the environment names the folder; the program saves nothing.

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class KMFolioTextView;
class KVScript;

// One writer follows each script window (made with the window's controller); only the writer of
// the active window writes, so that several windows share the folder. Every tick it reads the
// window's state: whether the window is active and the view has the focus,
// then each paragraph's element name and text. Once the state has stayed the same for a whole
// tick (so the repaints it caused have reached the display), and differs from what this writer
// wrote since its window last became active,
// it writes two pictures of the view, "window.ppm" as the display server shows it and
// "view.ppm" as the widget renders itself (the drawing the offscreen tests check), then
// "state.txt". Every file is written beside its name and renamed over the old one in one step,
// so a reader never finds a written file missing, and a reader that sees a state also finds the
// pictures of it. Main thread only.
//
// state.txt: "active=<0|1> focus=<0|1> processed=<0|1>" (processed: the text's idle-time
// processors, such as the spelling's, have no work left on the shown text), then one line per paragraph: the
// element's name, a tab, the paragraph's text (UTF-8). pages.txt, written with it: the page count, then one
// line per paragraph: the page its start lies on (from 1). status.txt, rewritten whenever it changes: the
// text of each shown label of the window's status bar, one a line. A "commit.txt" that a test
// puts in the folder is read and removed at the next tick of the active window, each of its lines
// committed to the view as an input method's text.
class KMTestStateWriter : public QObject {
public:
    // The folder named by this environment variable; unset, the program makes no writer.
    static constexpr const char* kFolderVariable = "KORVEL_TEST_STATE_DIR";
    static constexpr int kTickMilliseconds = 50;

    // The window's text view and script as they are now (null while the window has none).
    struct Source {
        std::function<KMFolioTextView*()> view;
        std::function<KVScript*()> script;
    };

    // Starts ticking at once; what the source answers outlives each tick.
    KMTestStateWriter(const QString& folder, Source source);
    // A writer over the window's state when the environment names a folder; null otherwise.
    static KMTestStateWriter* CreateIfWanted(Source source, QObject* parent);

    // The state as state.txt holds it; empty while the window has no view or script.
    QString ReadState() const;
    // The pages as pages.txt holds them.
    QString ReadPages() const;
    // The status bar's texts as status.txt holds them.
    QString ReadStatus() const;
    // The view's selection: "start end" (UTF-16 offsets), then its text.
    QString ReadSelection() const;

private:
    void Tick();
    // The lines of "commit.txt", when a test has written one, each committed to the view as an
    // input method's text; the file is removed.
    void DeliverCommits(KMFolioTextView& view);
    void Write(const QString& state);
    bool WriteFileInPlace(const QString& name, const QByteArray& bytes) const;

    QString mFolder;
    Source mSource;
    QTimer mTimer;
    QString mLastRead;
    QString mLastWritten;
    QString mLastStatus;
    QString mLastSelection;
    QString mLastMenu;
};
