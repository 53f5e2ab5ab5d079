/*
 * Stands in for what surrounds a session: the delegate files a received script under its key,
 * CLAlerts answers dialogs from a queue, and the hostile participant publishes raw frames. The
 * presenter and the modal stopper of CLAlerts may run on different threads, so its mutex guards
 * the alerts shown, the answers and the stop flag.
 */
#include "tests/collab/support/CLSessionParts.h"

#include <chrono>

#include "collab/Net/KVPubSub.h"

namespace collabtest {

bool CLRecordingDelegate::OpenReceivedDocument(KVCollabController& controller, std::uint32_t key,
                                               KVXMLDocument& reader) {
    ++opened;
    if (keepTexts) receivedScripts.push_back(reader.GetXMLText());
    // Later scripts reuse the first document, so each key registered points to the same one.
    if (!received) received = std::make_shared<CLPlainDocument>();
    KVCollabControlRecord record;
    record.document = received;
    controller.SetControlRecord(key, record);
    return true;
}

CLAlerts::CLAlerts(std::deque<int> answers) : mAnswers(std::move(answers)) {
    // Both handlers capture this object, so the destructor must put the former ones back before
    // the members go.
    mPrevious =
        KVDialogUtils::SetPresenter([this](const KVAlertRequest& request) { return Present(request); });
    mPreviousStopper = KVDialogUtils::SetModalStopper([this] {
        ++stops;
        std::lock_guard lock(mMutex);
        mStop = true;
        mStopped.notify_all();
    });
}

CLAlerts::~CLAlerts() {
    KVDialogUtils::SetPresenter(std::move(mPrevious));
    KVDialogUtils::SetModalStopper(std::move(mPreviousStopper));
}

int CLAlerts::Present(const KVAlertRequest& request) {
    std::unique_lock lock(mMutex);
    mShown.push_back(request);
    if (hold.load()) {
        // A stop that came before this alert must not close it.
        mStop = false;
        // Waiting releases the mutex, so the stopper and Shown can run meanwhile. If 30 seconds
        // pass without a stop, the alert is answered like one that was not held.
        mStopped.wait_for(lock, std::chrono::seconds(30), [this] { return mStop || !hold.load(); });
        if (mStop) {
            mStop = false;
            return KVDialogUtils::kNotShown;
        }
    }
    if (mAnswers.empty()) return mFallback;
    const int answer = mAnswers.front();
    mAnswers.pop_front();
    return answer;
}

std::vector<KVAlertRequest> CLAlerts::Shown() const {
    std::lock_guard lock(mMutex);
    return mShown;
}

std::vector<std::string> CLAlerts::Messages() const {
    std::vector<std::string> messages;
    for (const KVAlertRequest& request : Shown()) messages.push_back(request.message);
    return messages;
}

int CLAlerts::Count(const std::string& messageStart) const {
    int count = 0;
    // Searching backwards from position 0 can match only at the start: "The host" counts "The host
    // left" but not "Is The host there". An empty start counts every alert.
    for (const KVAlertRequest& request : Shown())
        if (request.message.rfind(messageStart, 0) == 0) ++count;
    return count;
}

void CLAlerts::Answer(std::deque<int> answers) {
    std::lock_guard lock(mMutex);
    // Answers still waiting in the old queue are dropped, not added to.
    mAnswers = std::move(answers);
}

void CLAlerts::SetFallback(int answer) {
    std::lock_guard lock(mMutex);
    mFallback = answer;
}

CLHostileParticipant::CLHostileParticipant(int port, const std::string& room)
    : mPeer("localhost", port, room) {}

void CLHostileParticipant::Send(const KVCollabPacket& packet, std::vector<std::uint64_t> recipients) {
    SendFrame(packet.Serialize(), std::move(recipients));
}

// The bytes go out as given, without being parsed, so a test can send a frame that is no valid
// packet.
void CLHostileParticipant::SendFrame(const std::vector<char>& frame, std::vector<std::uint64_t> recipients) {
    if (recipients.empty())
        mPeer.PubSub().publish(kv::io_service::KVPubSub::kToOthers, {frame});
    else
        mPeer.PubSub().publish(kv::io_service::KVPubSub::kToRecipients, std::move(recipients), {frame});
}

std::vector<std::vector<char>> CLHostileParticipant::Recorded(std::size_t atLeast) {
    std::vector<std::vector<char>> frames;
    // Without a minimum the time limit is 0.1 seconds instead of 5.
    for (const CLPubSubPeer::Event& event : mPeer.WaitEvents(atLeast, atLeast ? 5 : 0.1))
        frames.emplace_back(event.frame.begin(), event.frame.end());
    return frames;
}

}  // namespace collabtest
