#pragma once
// KMGuardedRun: runs work that Qt's event loop calls, through which no exception may unwind.

#include <QtGlobal>

#include <functional>

// Runs `work`. A KVException or std::exception it throws goes no further: it is reported on the
// error output as "<failure>: <message>" at `level` (QtWarningMsg or QtCriticalMsg). Any other
// exception passes on. Answers whether the work returned normally.
bool KMGuardedRun(const char* failure, QtMsgType level, const std::function<void()>& work);
