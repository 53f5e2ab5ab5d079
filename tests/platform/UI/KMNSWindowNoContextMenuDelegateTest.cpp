// The window's text fields show no context menu; its other widgets keep theirs.
#include "platform/UI/KMNSWindowNoContextMenuDelegate.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <memory>

namespace {

// Counts the context-menu requests that reach it.
template <typename Base>
class Asked : public Base {
public:
    using Base::Base;
    int asked = 0;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override {
        ++asked;
        event->accept();
    }
};

bool AskForMenu(QWidget& widget) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), widget.mapToGlobal(QPoint(2, 2)));
    return QApplication::sendEvent(&widget, &event);
}

TEST(KMNSWindowNoContextMenuDelegateTest, OnlyTheWindowsFieldsLoseTheirMenu) {
    QWidget window;
    QWidget other;
    new KMNSWindowNoContextMenuDelegate(window);
    auto* field = new Asked<QLineEdit>(&window);
    auto* button = new Asked<QPushButton>(&window);
    auto* elsewhere = new Asked<QLineEdit>(&other);
    struct Case {
        QWidget* widget;
        int* asked;
        int expected;
    };
    for (const Case c : {Case{field, &field->asked, 0}, Case{button, &button->asked, 1},
                         Case{elsewhere, &elsewhere->asked, 1}}) {
        AskForMenu(*c.widget);
        EXPECT_EQ(*c.asked, c.expected) << c.widget->metaObject()->className();
    }
}

// A table's cell editor is made after the window: it shows no menu either.
TEST(KMNSWindowNoContextMenuDelegateTest, AFieldMadeLaterShowsNoMenuAndTheWindowGoneLeavesTheOthers) {
    auto window = std::make_unique<QWidget>();
    new KMNSWindowNoContextMenuDelegate(*window);
    auto* cell = new Asked<QLineEdit>(window.get());
    AskForMenu(*cell);
    EXPECT_EQ(cell->asked, 0);
    window.reset();
    Asked<QLineEdit> alone;
    AskForMenu(alone);
    EXPECT_EQ(alone.asked, 1);
}

}  // namespace
