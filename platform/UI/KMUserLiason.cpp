#include "platform/UI/KMUserLiason.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPoint>
#include <QString>

namespace {

// Widgets and the beep need the widget application; a process without one shows nothing.
bool HasWidgetApplication() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

}  // namespace

KMUserLiason::KMUserLiason() = default;

KMUserLiason::~KMUserLiason() {
    if (mPrompt && HasWidgetApplication()) delete mPrompt.data();
}

void KMUserLiason::Beep() {
    if (HasWidgetApplication()) QApplication::beep();
}

// The window is made on first use: a liaison may exist before the application object does.
void KMUserLiason::ShowPendingMacroPrompt(const KVString& text, const KVGenericPoint<int>& screenPoint) {
    if (!HasWidgetApplication()) return;
    if (!mPrompt) {
        mPrompt = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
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
