// The focus lock of drawing outside a paint event: when it is taken, what it releases, and that
// what it draws reaches the screen through the widget's backing image.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include <memory>

#include "app/platform/Views/KMScopedFocusLock.h"

namespace {

// A widget that shows its backing image and counts its paint events.
class BackedWidget : public QWidget, public KMFocusBacking {
public:
    explicit BackedWidget(QWidget* parent = nullptr) : QWidget(parent) {}

    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override {
        ++paints;
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::white);
        PaintBacking(painter, event->rect());
    }
};

class KMScopedFocusLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        mWindow.resize(200, 100);
        mFirst = new BackedWidget(&mWindow);
        mFirst->setGeometry(0, 0, 100, 100);
        mSecond = new BackedWidget(&mWindow);
        mSecond->setGeometry(100, 0, 100, 100);
        mWindow.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mWindow));
    }

    QWidget mWindow;
    BackedWidget* mFirst = nullptr;
    BackedWidget* mSecond = nullptr;
};

TEST_F(KMScopedFocusLockTest, AWidgetThatCannotDrawIsNotLocked) {
    QWidget windowless;
    BackedWidget hidden(&mWindow);
    hidden.hide();
    for (QWidget* view : {static_cast<QWidget*>(nullptr), &windowless, static_cast<QWidget*>(&hidden)}) {
        {
            KMScopedFocusLock lock(view);
            EXPECT_FALSE(lock.IsLocked());
            EXPECT_EQ(nullptr, lock.GetPainter());
            EXPECT_EQ(nullptr, KMScopedFocusLock::GetFocusView());
        }
        EXPECT_EQ(nullptr, KMScopedFocusLock::GetFocusView());
    }
}

TEST_F(KMScopedFocusLockTest, LocksNestAndEachEndReleasesOnlyItsOwnFocus) {
    {
        KMScopedFocusLock outer(mFirst);
        EXPECT_TRUE(outer.IsLocked());
        EXPECT_EQ(mFirst, KMScopedFocusLock::GetFocusView());
        {
            KMScopedFocusLock inner(mSecond);
            EXPECT_EQ(mSecond, KMScopedFocusLock::GetFocusView());
        }
        EXPECT_EQ(mFirst, KMScopedFocusLock::GetFocusView());
    }
    EXPECT_EQ(nullptr, KMScopedFocusLock::GetFocusView());
}

TEST_F(KMScopedFocusLockTest, ALockWhoseWidgetLostTheFocusReleasesNeitherWidget) {
    auto first = std::make_unique<KMScopedFocusLock>(mFirst);
    auto second = std::make_unique<KMScopedFocusLock>(mSecond);
    first.reset();
    EXPECT_EQ(mSecond, KMScopedFocusLock::GetFocusView());
    second.reset();
    EXPECT_EQ(nullptr, KMScopedFocusLock::GetFocusView());
}

TEST_F(KMScopedFocusLockTest, WhatALockDrawsIsShownByThePaintEventAfterIt) {
    QApplication::processEvents();
    const int paintsBefore = mFirst->paints;
    {
        KMScopedFocusLock lock(mFirst);
        ASSERT_NE(nullptr, lock.GetPainter());
        lock.GetPainter()->fillRect(QRect(10, 10, 20, 20), Qt::red);
        QApplication::processEvents();
        EXPECT_EQ(paintsBefore, mFirst->paints);  // nothing shows before the lock ends
    }
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents();
    EXPECT_GT(mFirst->paints, paintsBefore);
    const QImage shown = mWindow.grab().toImage();
    EXPECT_EQ(QColor(Qt::red), shown.pixelColor(15, 15));
    EXPECT_EQ(QColor(Qt::white), shown.pixelColor(50, 50));
    EXPECT_EQ(QColor(Qt::white), shown.pixelColor(115, 15));
}

}  // namespace
