#include "platform/Events/KMKeyboardState.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QStyleHints>

namespace {

// A key that is not itself a modifier: its event carries the modifiers held exactly.
bool CarriesHeldModifiers(const QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    switch (static_cast<const QKeyEvent*>(event)->key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Meta:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_Hyper_L:
        case Qt::Key_Hyper_R:
        case Qt::Key_CapsLock:
        case Qt::Key_unknown:
            return false;
        default:
            return true;
    }
}

// Counts the events that come from the window system, the application's own included, seen by
// every object of the main thread, and keeps the modifiers the last of them carried when it was a
// typed key: while the writer types, the keys held are known without asking the display server.
class WindowSystemEvents : public QObject {
public:
    explicit WindowSystemEvents(QObject* application) : QObject(application) {
        application->installEventFilter(this);
    }
    std::uint64_t Count() const { return mCount; }
    // The modifiers the last event carried, when the last event carried them.
    bool LastCarried(int& qtModifiers) const {
        if (mCarriedAt != mCount || mCount == 0) return false;
        qtModifiers = mCarried;
        return true;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (!event->spontaneous()) return false;
        ++mCount;
        if (CarriesHeldModifiers(event)) {
            mCarriedAt = mCount;
            mCarried = static_cast<const QKeyEvent*>(event)->modifiers().toInt();
        }
        return false;
    }

private:
    std::uint64_t mCount = 0;
    std::uint64_t mCarriedAt = 0;
    int mCarried = 0;
};

// What the window system last answered, and the count of its events then.
struct Held {
    QPointer<WindowSystemEvents> events;  // a child of the application it watches
    std::uint64_t seen = 0;
    std::uint32_t flags = 0;
    bool known = false;
    std::uint64_t queries = 0;
};

Held& HeldKeys() {
    static Held held;
    return held;
}

}  // namespace

std::uint32_t KMKeyboardState::FlagsOfQtModifiers(int qtModifiers) {
    std::uint32_t flags = 0;
    if (qtModifiers & Qt::ShiftModifier) flags |= kShift;
    if (qtModifiers & Qt::AltModifier) flags |= kOption;
    if (qtModifiers & Qt::ControlModifier) flags |= kCommand;
    if (qtModifiers & Qt::MetaModifier) flags |= kControl;
    return flags;
}

std::uint32_t KMKeyboardState::GetModifierFlags() const {
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!application) return 0;
    Held& held = HeldKeys();
    if (!held.events || held.events->parent() != application) {
        // A new application (or the first ask): nothing is known of the keys yet.
        held.events = new WindowSystemEvents(application);
        held.known = false;
    }
    if (held.known && held.seen == held.events->Count()) return held.flags;
    held.seen = held.events->Count();
    held.known = true;
    int carried = 0;
    if (held.events->LastCarried(carried)) {
        held.flags = FlagsOfQtModifiers(carried);
        return held.flags;
    }
    held.flags = FlagsOfQtModifiers(QGuiApplication::queryKeyboardModifiers().toInt());
    ++held.queries;
    return held.flags;
}

std::uint64_t KMKeyboardState::GetWindowSystemQueries() {
    return HeldKeys().queries;
}

double KMKeyboardState::GetDoubleClickInterval() const {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        return KVKeyboardState::GetDoubleClickInterval();
    }
    return QGuiApplication::styleHints()->mouseDoubleClickInterval() / 1000.0;
}
