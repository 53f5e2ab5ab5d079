/*
 * Runs a callback and turns the exceptions it handles into a logged line and a false answer.
 */
#include "platform/App/KMGuardedRun.h"

#include <exception>

#include "Common/Core/KVException.h"

namespace {

void Report(const char* failure, QtMsgType level, const char* message) {
    // Levels other than QtCriticalMsg are logged as warnings. The message is an argument, not the
    // format, so percent signs in it print literally.
    if (level == QtCriticalMsg)
        qCritical("%s: %s", failure, message);
    else
        qWarning("%s: %s", failure, message);
}

}  // namespace

bool KMGuardedRun(const char* failure, QtMsgType level, const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const KVException& e) {
        Report(failure, level, e.GetMessage().c_str());
    } catch (const std::exception& e) {
        Report(failure, level, e.what());
    }
    return false;
}
