// A document window restored to a saved frame under the offscreen platform: a frame that lies on
// the screen, even in part, is kept; one off the screen moves onto it with its size.
#include "platform/UI/KMDocumentWindow.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

TEST(KMDocumentWindow, AFrameOnTheScreenIsKeptAndOneOffItMovesOntoIt) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->availableGeometry();
    QWidget widget;
    KMDocumentWindow window(&widget, nullptr);
    struct Case {
        const char* name;
        QRect frame;
        QRect placed;
    };
    const Case cases[] = {
        {"within the screen", QRect(area.x() + 10, area.y() + 20, 300, 200),
         QRect(area.x() + 10, area.y() + 20, 300, 200)},
        // Before, a frame reaching past the screen's left edge was cut to the screen.
        {"reaching past the left edge", QRect(area.x() - 150, area.y() + 20, 300, 200),
         QRect(area.x() - 150, area.y() + 20, 300, 200)},
        {"off the screen", QRect(area.right() + 500, area.y() + 20, 300, 200),
         QRect(area.x(), area.y(), 300, 200)},
        {"wider than the screen", QRect(area.x() + 10, area.y() + 20, area.width() + 400, 200),
         QRect(area.x() + 10, area.y() + 20, area.width(), 200)},
    };
    for (const Case& c : cases) {
        window.SetFrame({c.frame.x(), c.frame.y(), c.frame.width(), c.frame.height()});
        EXPECT_EQ(c.placed, widget.geometry()) << c.name;
    }
}

}  // namespace
