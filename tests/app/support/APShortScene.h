#pragma once
// The short scene the shell tests type into the window (the Xvfb test types the same one with X
// key events): a heading, an action, a cue and its dialogue, reached with Return and Tab; and a
// page of dialogue after it.

#include <QTest>
#include <QWidget>

namespace apptest {

inline void TypeShortScene(QWidget& view) {
    QTest::keyClicks(&view, QStringLiteral("INT. HOUSE - DAY"));
    QTest::keyClick(&view, Qt::Key_Return);
    QTest::keyClicks(&view, QStringLiteral("Bob runs in."));
    QTest::keyClick(&view, Qt::Key_Return);
    QTest::keyClick(&view, Qt::Key_Tab);
    QTest::keyClicks(&view, QStringLiteral("BOB"));
    QTest::keyClick(&view, Qt::Key_Return);
    QTest::keyClicks(&view, QStringLiteral("Hello."));
}

// A page of dialogue typed on after the short scene (the Xvfb test types the same): its lines
// wrap, the page fills and the view follows the caret down.
inline void TypeAPageOfDialogue(QWidget& view) {
    for (int i = 0; i < 36; ++i)
        QTest::keyClicks(&view, QStringLiteral(" I waited by the door all night, and you never came."));
}

}  // namespace apptest
