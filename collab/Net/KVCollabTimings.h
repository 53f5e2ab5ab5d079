#pragma once
// KVCollabTimings: every wait of the collaboration connection and session, in one table.

#include <chrono>

// The periods the pub/sub client, the collaboration client and the session controller wait.
// The program runs with the defaults; tests scale them down (Set) and put them back.
struct KVCollabTimings {
    using Duration = std::chrono::milliseconds;

    Duration connectWait{10'000};          // for the TCP, TLS and RawSocket handshakes
    Duration livenessInterval{10'000};     // between liveness checks
    Duration livenessAnswerWait{2'000};    // for the still-there answer
    Duration idleInterval{19 * 60'000};    // of no activity before the idle question
    Duration leaveWait{5'000};             // for the realm to be left
    Duration broadcastStaleAfter{20'000};  // a host or control broadcast counts as gone
    Duration welcomeWait{60'000};          // a guest's wait for the host's answer
    Duration idleCountdown{60'000};        // of the idle question
    int livenessFailuresAllowed = 3;       // consecutive failures before the connection is lost

    // The table in use; any thread. Set is for tests and start-up only.
    static KVCollabTimings Get();
    static void Set(const KVCollabTimings& timings);
};
