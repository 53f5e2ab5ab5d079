/*
 * Leaves an application that already exists alone, so it may be called repeatedly, also where the
 * suite's main made one.
 */
#include "tests/support/KVGuiApplication.h"

#include <QGuiApplication>

namespace kvtest {

void EnsureGuiApplication() {
    if (QGuiApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt keeps references to argc and argv, so they must live as long as the application.
    static int argc = 1;
    static char name[] = "korvel-test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* application = new QGuiApplication(argc, argv);
    static_cast<void>(application);
}

}  // namespace kvtest
