#pragma once
// CLSessionStart: a host and guests of one process joined in a session through a test relay, as
// the admission leaves them; for the shared-editing tests and the benchmarks.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/UI/KVDialogUtils.h"
#include "collab/Net/KVCollabTimings.h"
#include "collab/Session/KVCollabFactory.h"

class KVCollabController;
class KVSPDocument;
class KVSPText;
class KVSPTextCollabCommandDelegate;

namespace collabtest {

class CLMainQueue;

// One participant: its session controller with the screenplay's delegate, and its copy of the
// shared script.
struct CLParticipant {
    std::shared_ptr<KVCollabController> controller;
    KVSPTextCollabCommandDelegate* delegate = nullptr;
    std::shared_ptr<KVSPDocument> document;
    KVSPText* text = nullptr;
    std::uint64_t Id() const;
};

// For its life: a collaboration factory that shares scripts, liveness checks too slow to end a
// session on a loaded machine, and alerts answered as a host lets every guest in (any other
// question gets its second button; each message is kept in `alerts`).
class CLSessionEnvironment {
public:
    CLSessionEnvironment();
    ~CLSessionEnvironment();
    CLSessionEnvironment(const CLSessionEnvironment&) = delete;
    CLSessionEnvironment& operator=(const CLSessionEnvironment&) = delete;

    std::vector<std::string> alerts;

private:
    KVCollabTimings mSavedTimings;
    std::unique_ptr<KVCollabFactory> mPreviousFactory;
    KVDialogUtils::Presenter mPresenter;
};

// The host shares its document through the relay on the port; each guest joins with its own
// document, is let in and reads the host's script into it; then every participant knows the
// others. The participants are appended, the host first. Answers what failed, or "".
std::string StartSharedSession(CLMainQueue& queue, int port,
                               const std::shared_ptr<KVSPDocument>& hostDocument,
                               const std::vector<std::shared_ptr<KVSPDocument>>& guestDocuments,
                               std::vector<CLParticipant>& participants);

}  // namespace collabtest
