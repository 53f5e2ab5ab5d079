#include "app/platform/Views/KMFolioCaretView.h"

#include <QEvent>
#include <QPainter>

KMFolioCaretView::KMFolioCaretView(QWidget* parent) : QWidget(parent) {
    // The caret fills its rectangle: nothing below it needs painting while it shows.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(QRect());
    connect(&mTimer, &QTimer::timeout, this, &KMFolioCaretView::Blink);
    if (parent) MovedToParent();
}

void KMFolioCaretView::SetDisplayMode(int mode) {
    switch (mode) {
        case kBlinking:
            hide();
            StartCaretTimer();
            DelayBlink();
            break;
        case kSteady:
            show();
            StopCaretTimer();
            break;
        case kHidden:
            hide();
            StopCaretTimer();
            break;
        default:
            break;
    }
}

void KMFolioCaretView::StartCaretTimer() {
    if (mTimer.isActive()) return;
    mTimer.start(kBlinkInterval);
}

void KMFolioCaretView::StopCaretTimer() {
    mTimer.stop();
}

void KMFolioCaretView::Blink() {
    // After the longer first delay the timer repeats at the blink interval again.
    if (mTimer.interval() != kBlinkInterval) mTimer.setInterval(kBlinkInterval);
    setVisible(isHidden());
}

void KMFolioCaretView::DelayBlink() {
    show();
    if (mTimer.isActive()) mTimer.start(kFirstBlinkDelay);
}

void KMFolioCaretView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
}

void KMFolioCaretView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ParentChange) MovedToParent();
    QWidget::changeEvent(event);
}

// A widget taken out of its parent becomes a hidden top-level window in Qt; it stays hidden
// rather than showing as a window of its own.
void KMFolioCaretView::MovedToParent() {
    if (parentWidget()) {
        SetDisplayMode(kHidden);
    } else {
        StopCaretTimer();
    }
}
