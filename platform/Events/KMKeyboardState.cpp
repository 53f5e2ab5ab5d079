#include "platform/Events/KMKeyboardState.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QStyleHints>

namespace {

// Counts the events that come from the window system, the application's own included, seen by
// every object of the main thread.
class WindowSystemEvents : public QObject {
public:
    explicit WindowSystemEvents(QObject* application) : QObject(application) {
        application->installEventFilter(this);
    }
    std::uint64_t Count() const { return mCount; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->spontaneous()) ++mCount;
        return false;
    }

private:
    std::uint64_t mCount = 0;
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
    held.flags = FlagsOfQtModifiers(QGuiApplication::queryKeyboardModifiers().toInt());
    held.known = true;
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
