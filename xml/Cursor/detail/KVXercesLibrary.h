#pragma once
// KVXercesLibrary: starts Xerces-C when a document first needs it and stops it with the last
// XML factory.

#include <atomic>
#include <mutex>

// The library is started on the first Start, from any thread, once; every piece of code that
// makes a Xerces object (the full parser, the DOM, the schema check) calls Start first. A file the
// common reader parses never starts it. The XML factories hold the library while they exist: the
// last one to be destroyed stops it if it was started, so no Xerces object may outlive it.
class KVXercesLibrary {
public:
    KVXercesLibrary() = delete;

    // Starts the library (locale "en_US") unless it runs.
    static void Start();
    // Whether the library runs.
    static bool IsStarted();

    // A factory's hold, taken when it is made and given back when it is destroyed.
    static void Hold();
    static void Release();

private:
    static std::mutex sMutex;
    static std::atomic<bool> sStarted;
    static int sHolders;
};
