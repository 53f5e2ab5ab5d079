#pragma once
// The application's idle timer: every half second it evaluates the idle test and, when the user
// has been quiet long enough, runs the idle pass of the current application.

#include <QObject>
#include <QTimer>

class KMIdleTimer : public QObject {
public:
    static constexpr int kIntervalMs = 500;

    explicit KMIdleTimer(QObject* parent = nullptr);

    // One tick: the idle test, then KVApp::DoIdle when it passes and an application exists.
    // Answers whether the idle pass ran.
    static bool Tick();

    // Starts the process-wide idle timer, owned by the Qt application object, when a Qt
    // application exists and the timer is not running yet. Answers the timer or null.
    static KMIdleTimer* Install();

    bool IsActive() const { return mTimer.isActive(); }

private:
    QTimer mTimer;
};
