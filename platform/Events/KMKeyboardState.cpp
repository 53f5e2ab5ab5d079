#include "platform/Events/KMKeyboardState.h"

#include <QGuiApplication>
#include <QStyleHints>

std::uint32_t KMKeyboardState::FlagsOfQtModifiers(int qtModifiers) {
    std::uint32_t flags = 0;
    if (qtModifiers & Qt::ShiftModifier) flags |= kShift;
    if (qtModifiers & Qt::AltModifier) flags |= kOption;
    if (qtModifiers & Qt::ControlModifier) flags |= kCommand;
    if (qtModifiers & Qt::MetaModifier) flags |= kControl;
    return flags;
}

std::uint32_t KMKeyboardState::GetModifierFlags() const {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return 0;
    return FlagsOfQtModifiers(QGuiApplication::queryKeyboardModifiers().toInt());
}

double KMKeyboardState::GetDoubleClickInterval() const {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        return KVKeyboardState::GetDoubleClickInterval();
    }
    return QGuiApplication::styleHints()->mouseDoubleClickInterval() / 1000.0;
}
