#pragma once
// The short scene the shell tests type into the window (the Xvfb test types the same one with X
// key events): a heading, an action, a cue and its dialogue, reached with Return and Tab.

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

}  // namespace apptest
