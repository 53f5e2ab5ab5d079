#pragma once
// CLHandOver: a host and one guest of this process, joined through a relay, the host sharing a
// script: its hand-over to the guest, as the tests of the copies it makes and the benchmark of
// its time run it.

#include <memory>
#include <string>

#include "tests/collab/support/CLScriptWriting.h"
#include "tests/collab/support/CLSessionParts.h"

namespace collabtest {

class CLMainQueue;

class CLHandOver {
public:
    // The host shares a document written as `script`; the guest is let in (and so is sent the
    // script once).
    CLHandOver(CLMainQueue& queue, int port, std::string script);
    ~CLHandOver();
    CLHandOver(const CLHandOver&) = delete;
    CLHandOver& operator=(const CLHandOver&) = delete;

    // What went wrong in starting the session; empty when the guest has the script.
    const std::string& Failure() const { return mFailure; }
    // The host sends the script to the guest again, as to a guest let in; answers whether the
    // guest read it within the seconds.
    bool HandOver(double seconds = 30);

private:
    CLMainQueue& mQueue;
    std::unique_ptr<KVCollabFactory> mPreviousFactory;
    CLScriptWriting mWriting;
    CLAlerts mAlerts;
    std::shared_ptr<CLPlainDocument> mDocument = std::make_shared<CLPlainDocument>();
    std::shared_ptr<KVCollabController> mHost;
    std::shared_ptr<KVCollabController> mGuest;
    CLRecordingDelegate* mGuestDelegate = nullptr;
    std::string mFailure;
};

}  // namespace collabtest
