/*
 * Two controllers in one process, a host and a guest, are started in turn while the test's queue
 * is pumped, since each step waits for what the step before it produced. A failed start is kept as
 * text in mFailure instead of being thrown, and HandOver then answers false at once. The
 * destructor ends both sessions before it puts the process-wide factory back.
 */
#include "tests/collab/support/CLHandOver.h"

#include "collab/Session/KVCollabController.h"
#include "collab/Session/KVCollabPacket.h"
#include "tests/collab/support/CLMainQueue.h"
#include "tests/collab/support/CLRelay.h"

namespace collabtest {

namespace {

std::shared_ptr<KVCollabController> Participant(int port, const std::string& name,
                                                CLRecordingDelegate** delegate) {
    auto controller = std::make_shared<KVCollabController>();
    auto recording = std::make_unique<CLRecordingDelegate>();
    recording->keepTexts = false;
    // The controller owns the delegate after the move below, so this raw pointer is good only
    // while the controller keeps it.
    if (delegate) *delegate = recording.get();
    controller->SetDelegate(std::move(recording));
    controller->SetServer(KVNetworkIPAddress(
        std::make_shared<const std::string>(CLCertificates::Get().authorityPEM), "localhost", port));
    controller->SetLocalName(name);
    return controller;
}

}  // namespace

CLHandOver::CLHandOver(CLMainQueue& queue, int port, std::string script)
    : mQueue(queue),
      mPreviousFactory(KVCollabFactory::ExchangeInstance(std::make_unique<CLTestFactory>())),
      mWriting(std::move(script)),
      mAlerts() {
    mHost = Participant(port, "Ann", nullptr);
    KVCollabFactory::HostingFlag().store(true);
    mHost->StartSession(true, nullptr, mDocument, false, nullptr);
    // The guest joins by the host's room, so the room must be known before the guest is made.
    if (!mQueue.PumpUntil([&] {
            return mHost->GetState() == KVCollabController::kInSession && !mHost->GetRoom().empty();
        })) {
        mFailure = "the host did not get a room";
        return;
    }
    mGuest = Participant(port, "Bob", &mGuestDelegate);
    mGuest->SetRoom(mHost->GetRoom());
    mGuest->StartSession(false, nullptr, nullptr, false, nullptr);
    if (!mQueue.PumpUntil([&] { return mGuest->IsSessionLive() && mGuestDelegate->opened == 1; }, 30))
        mFailure = "the guest was not let in with the script";
}

CLHandOver::~CLHandOver() {
    // The guest leaves before the host. Either pointer may be null when the constructor stopped
    // early.
    for (const auto& controller : {mGuest, mHost})
        if (controller && controller->GetState() != KVCollabController::kNoSession)
            controller->EndSession(false, false);
    // Blocks posted by the ending sessions run here, while the controllers and the test factory
    // are still in place.
    mQueue.PumpFor(0.3);
    mGuest.reset();
    mHost.reset();
    KVCollabFactory::ExchangeInstance(std::move(mPreviousFactory));
    KVCollabFactory::HostingFlag().store(false);
}

bool CLHandOver::HandOver(double seconds) {
    if (!mFailure.empty()) return false;
    // Counted before the packet is handled, so only a new opening satisfies the wait: after the
    // first hand-over it is 1, and the wait is for 2.
    const int before = mGuestDelegate->opened;
    // The packet names the guest's id and goes straight into the host's HandlePacket, without
    // passing through the relay.
    KVCollabPacket start(KVCollabPacketType::kSessionStart, std::to_string(mGuest->GetLocalId()),
                         KVCollabDestination::kRecipients);
    start.SetRecipients({mHost->GetLocalId()});
    mHost->HandlePacket(start);
    return mQueue.PumpUntil([&] { return mGuestDelegate->opened > before; }, seconds);
}

}  // namespace collabtest
