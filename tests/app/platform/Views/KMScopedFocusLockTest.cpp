// The focus lock of drawing outside a paint event: when it is taken, what it releases, and that
// what it draws becomes the widget's damage, repainted once the lock ends and nowhere else.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include <memory>

#include "app/platform/Views/KMScopedFocusLock.h"

namespace {

// A widget that keeps the damage of drawing outside its paint event and counts its paints.
class BackedWidget : public QWidget, public KMDamageTarget {
public:
    explicit BackedWidget(QWidget* parent = nullptr) : QWidget(parent) {}

    int paints = 0;
    QRegion painted;

protected:
    void paintEvent(QPaintEvent* event) override {
        ++paints;
        painted += event->region();
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::white);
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

TEST_F(KMScopedFocusLockTest, WhatALockDrawsIsRepaintedAfterItEndsAndNothingElse) {
    QApplication::processEvents();
    const int paintsBefore = mFirst->paints;
    mFirst->painted = QRegion();
    mSecond->painted = QRegion();
    {
        KMScopedFocusLock lock(mFirst);
        ASSERT_NE(nullptr, lock.GetPainter());
        lock.GetPainter()->fillRect(QRect(10, 10, 20, 20), Qt::red);
        {
            // An inner lock of the same widget shows nothing at its end: the outer one is open.
            KMScopedFocusLock inner(mFirst);
            inner.GetPainter()->drawLine(QPoint(60, 70), QPoint(80, 70));
        }
        QApplication::processEvents();
        EXPECT_EQ(paintsBefore, mFirst->paints);  // nothing shows before the lock ends
    }
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents();
    EXPECT_GT(mFirst->paints, paintsBefore);
    // The areas drawn, within a pixel or two around each against antialiasing, and nothing else.
    const QRegion drawn = QRegion(10, 10, 20, 20) + QRegion(60, 70, 21, 1);
    const QRegion near = QRegion(8, 8, 24, 24) + QRegion(58, 68, 25, 5);
    EXPECT_TRUE(drawn.subtracted(mFirst->painted).isEmpty());
    EXPECT_TRUE(mFirst->painted.subtracted(near).isEmpty());
    EXPECT_TRUE(mSecond->painted.isEmpty());
}

TEST_F(KMScopedFocusLockTest, ALockThatDrawsNothingRepaintsNothing) {
    QApplication::processEvents();
    const int paintsBefore = mFirst->paints;
    { KMScopedFocusLock lock(mFirst); }
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents();
    EXPECT_EQ(paintsBefore, mFirst->paints);
}

}  // namespace
