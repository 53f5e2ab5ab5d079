#pragma once
// KMNavigatorTestState: what the navigator window shows, written for the tests that drive the
// real program from outside.

#include <QObject>
#include <QString>
#include <QTimer>

class KMNavigatorWindow;

// Made only when the environment names the test state folder (KMTestStateWriter's variable);
// every tick it writes "navigator.txt" there when it changed, beside its name and renamed into
// place: the window's tab, visibility and frame, the table's filter, sort, columns and rows (cells
// tab-separated), the selected row, the scene pane's heading, the front script pane's caret and
// the paragraph it is in, and the screen positions (centres) of the search field, the named
// buttons, the header sections and the visible rows, so that the test can click them. Main
// thread only.
class KMNavigatorTestState : public QObject {
public:
    KMNavigatorTestState(const QString& folder, KMNavigatorWindow& window);
    // A writer when the environment names a folder; null otherwise (owned by the parent).
    static KMNavigatorTestState* CreateIfWanted(KMNavigatorWindow& window, QObject* parent);

    QString ReadState() const;

private:
    void Tick();

    QString mFolder;
    KMNavigatorWindow& mWindow;
    QTimer mTimer;
    QString mLastWritten;
};
