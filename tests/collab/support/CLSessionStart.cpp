/*
 * Joins a host and its guests, all in one process, through a relay that is already running. The
 * environment must be in place first and outlive the session, since it supplies the factory, the
 * timings and the answer that lets guests in. StartSharedSession brings the host into session,
 * then takes one guest at a time through joining and receiving the script, and at last enters
 * everyone in everyone else's list. Each wait pumps the main queue, and the first failure returns
 * at once with a text.
 */
#include "tests/collab/support/CLSessionStart.h"

#include "collab/Session/KVCollabController.h"
#include "collab/Text/KVSPTextCollabCommandDelegate.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "tests/collab/support/CLMainQueue.h"
#include "tests/collab/support/CLRelay.h"

namespace collabtest {

namespace {

class SharingFactory : public KVCollabFactory {
public:
    std::string GetVersion() override { return "11.0.3"; }
};

}  // namespace

std::uint64_t CLParticipant::Id() const {
    return controller->GetLocalId();
}

CLSessionEnvironment::CLSessionEnvironment() {
    mSavedTimings = KVCollabTimings::Get();
    // Starting from the saved values leaves the timings not named here as they were.
    KVCollabTimings timings = mSavedTimings;
    timings.leaveWait = std::chrono::milliseconds(1000);
    // These sessions are about the script, not the liveness checks: a loaded machine must not
    // end them.
    timings.livenessInterval = std::chrono::milliseconds(600'000);
    timings.livenessAnswerWait = std::chrono::milliseconds(30'000);
    KVCollabTimings::Set(timings);
    mPreviousFactory = KVCollabFactory::ExchangeInstance(std::make_unique<SharingFactory>());
    mPresenter = KVDialogUtils::SetPresenter([this](const KVAlertRequest& request) {
        alerts.push_back(request.message);
        const std::string& asked = request.informativeText;
        // Both ends must match: "Allow Guest 1 into the session?" gets 0, while "Allow changes?"
        // gets 1.
        return asked.starts_with("Allow ") && asked.ends_with(" into the session?") ? 0 : 1;
    });
}

CLSessionEnvironment::~CLSessionEnvironment() {
    KVDialogUtils::SetPresenter(mPresenter);
    KVCollabFactory::ExchangeInstance(std::move(mPreviousFactory));
    // StartSharedSession raises this flag and does not lower it, so it would otherwise stay set
    // for the next test.
    KVCollabFactory::HostingFlag().store(false);
    KVCollabTimings::Set(mSavedTimings);
}

std::string StartSharedSession(CLMainQueue& queue, int port,
                               const std::shared_ptr<KVSPDocument>& hostDocument,
                               const std::vector<std::shared_ptr<KVSPDocument>>& guestDocuments,
                               std::vector<CLParticipant>& participants) {
    const KVNetworkIPAddress server(std::make_shared<const std::string>(CLCertificates::Get().authorityPEM),
                                    "localhost", port);
    const auto makeParticipant = [&](const std::string& name, const std::shared_ptr<KVSPDocument>& document) {
        CLParticipant participant;
        participant.controller = std::make_shared<KVCollabController>();
        auto delegate = std::make_unique<KVSPTextCollabCommandDelegate>(participant.controller);
        // The controller owns the delegate; the participant's plain pointer is good only while the
        // controller keeps it.
        participant.delegate = delegate.get();
        participant.controller->SetDelegate(std::move(delegate));
        participant.controller->SetServer(server);
        participant.controller->SetLocalName(name);
        participant.document = document;
        participant.text = document->GetText();
        return participant;
    };

    CLParticipant host = makeParticipant("Host", hostDocument);
    KVCollabFactory::HostingFlag().store(true);
    host.controller->StartSession(true, nullptr, host.document, false, nullptr);
    // The state leaves kStarting on failure too, so a failed start need not use up the whole wait;
    // the next check tells the two apart.
    if (!queue.PumpUntil([&] { return host.controller->GetState() != KVCollabController::kStarting; }))
        return "the host's session did not start";
    if (host.controller->GetState() != KVCollabController::kInSession) return "the host is not in session";
    // The host's script was there from the start and is not received, so it is marked as loaded by
    // hand.
    host.controller->SetDocumentLoaded(true);
    // The vector may already hold participants of another session; only those from here on are
    // introduced to each other.
    const std::size_t first = participants.size();
    participants.push_back(host);

    for (std::size_t i = 0; i < guestDocuments.size(); ++i) {
        CLParticipant guest = makeParticipant("Guest " + std::to_string(i + 1), guestDocuments[i]);
        guest.controller->SetRoom(host.controller->GetRoom());
        guest.controller->StartSession(false, nullptr, guest.document, false, nullptr);
        // Being in session is not enough: the script must also have arrived and its loading be
        // over.
        if (!queue.PumpUntil([&] {
                return guest.controller->GetState() == KVCollabController::kInSession &&
                       guest.controller->IsDocumentLoaded() && !guest.controller->IsDocumentLoading();
            }))
            return "guest " + std::to_string(i + 1) + " did not receive the script";
        KVCollabControlRecord* kept = guest.controller->GetControlRecord(0);
        if (!kept) return "guest " + std::to_string(i + 1) + " has no record of the script";
        // A record with no holder is given to the host, which shared the script.
        if (kept->holder == 0) kept->holder = host.Id();
        // A guest that failed above is not appended, while the host and the guests joined before
        // it stay in the vector.
        participants.push_back(guest);
    }
    // Everybody knows everybody.
    for (std::size_t i = first; i < participants.size(); ++i)
        for (std::size_t j = first; j < participants.size(); ++j) {
            if (i == j) continue;
            // Each list gets its own user object: a host with two guests makes six.
            auto user = std::make_shared<KVSessionUser>();
            user->id = participants[j].Id();
            user->name = participants[j].controller->GetLocalName();
            participants[i].controller->GetParticipants()[user->id] = user;
        }
    queue.PumpFor(0.2);
    return "";
}

}  // namespace collabtest
