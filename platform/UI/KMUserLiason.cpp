#include "platform/UI/KMUserLiason.h"

#include <QApplication>
#include <QLabel>
#include <QPoint>
#include <QString>

KMUserLiason::KMUserLiason() = default;

KMUserLiason::~KMUserLiason() = default;

void KMUserLiason::Beep() {
    QApplication::beep();
}

// The window is made on first use: a liaison may exist before the application object does.
void KMUserLiason::ShowPendingMacroPrompt(const KVString& text, const KVGenericPoint<int>& screenPoint) {
    if (!mPrompt) {
        mPrompt = std::make_unique<QLabel>(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
        mPrompt->setAttribute(Qt::WA_ShowWithoutActivating);
        mPrompt->setMargin(3);
        mPrompt->setFrameStyle(QFrame::Box | QFrame::Plain);
    }
    mPrompt->setText(QString::fromStdString(text.ToStdString()));
    mPrompt->adjustSize();
    mPrompt->move(QPoint(screenPoint.x, screenPoint.y));
    mPrompt->show();
}

void KMUserLiason::HidePendingMacroPrompt() {
    if (mPrompt) mPrompt->hide();
}
