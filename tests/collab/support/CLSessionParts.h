#pragma once
// CLSessionParts: what the session tests put around their controllers: a plain shared document, a
// script text for the "file" packets, a delegate that records what reaches the screenplay side,
// alerts answered by the test and a hostile participant of the room.

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Common/Document/KVDocument.h"
#include "Common/UI/KVDialogUtils.h"
#include "collab/Session/KVCollabController.h"
#include "collab/Session/KVCollabControllerDelegate.h"
#include "collab/Session/KVCollabFactory.h"
#include "collab/Session/KVCollabPacket.h"
#include "tests/Common/Document/KVDocumentTestSupport.h"
#include "tests/collab/support/CLPubSubPeer.h"
#include "tests/collab/support/CLScriptWriting.h"
#include "xml/Document/KVXMLDocument.h"
#include "xml/Document/KVXMLDocumentFactory.h"

namespace collabtest {

// A document with a platform side that only keeps its title.
class CLPlainDocument : public KVDocument {
public:
    CLPlainDocument() : mPlatform(std::make_unique<kvtest::FakePlatformDocument>()) {
        mPlatform->title = "Pilot";
        Attach(mPlatform.get());
    }
    ~CLPlainDocument() override { Attach(nullptr); }
    void Read(KVIStream&) override {}
    void Write(KVOStream&) override {}
    int GetPageCount() override { return 1; }

private:
    std::unique_ptr<kvtest::FakePlatformDocument> mPlatform;
};

// Records what the session hands the screenplay side; a received script becomes a plain shared
// document of its own.
class CLRecordingDelegate : public KVCollabControllerDelegate {
public:
    void HandlePacket(const KVCollabPacket& packet) override { commands.push_back(packet); }
    bool IsCompatibleVersion(KVCollabController&, const std::string& version) override {
        return compatible && version == "11.0.3";
    }
    bool CanShareDocument(KVCollabController&, KVDocument&) override { return true; }
    bool OpenReceivedDocument(KVCollabController& controller, std::uint32_t key,
                              KVXMLDocument& reader) override;
    void CheckForUpdates(KVCollabController&) override { ++updateChecks; }
    void DidKeepWorking(KVCollabController&) override { ++keptWorking; }
    void DidChangeControl(KVCollabController&) override { ++controlChanges; }

    bool compatible = true;
    // Whether the text of each script opened is kept (a test of the copies made keeps none).
    bool keepTexts = true;
    int opened = 0;
    std::vector<KVCollabPacket> commands;
    std::vector<std::string> receivedScripts;  // the text of each script opened
    std::shared_ptr<CLPlainDocument> received;
    int updateChecks = 0;
    int keptWorking = 0;
    int controlChanges = 0;
};

// A factory of the tests: version "11.0.3", every window cancelled.
class CLTestFactory : public KVCollabFactory {
public:
    std::string GetVersion() override { return version; }
    std::string version = "11.0.3";
};

// For its life, alerts are answered by the test: each is recorded; the answer is the next of the
// queue, else `fallback`. An alert the test holds (hold = true) waits until StopModal closes it
// (answering kNotShown) or the test releases it.
class CLAlerts {
public:
    explicit CLAlerts(std::deque<int> answers = {});
    ~CLAlerts();
    CLAlerts(const CLAlerts&) = delete;
    CLAlerts& operator=(const CLAlerts&) = delete;

    std::vector<KVAlertRequest> Shown() const;
    std::vector<std::string> Messages() const;
    // How many shown alerts have the message (or its start).
    int Count(const std::string& messageStart) const;
    void Answer(std::deque<int> answers);
    void SetFallback(int answer);
    std::atomic<bool> hold{false};
    std::atomic<int> stops{0};

private:
    int Present(const KVAlertRequest& request);
    mutable std::mutex mMutex;
    std::condition_variable mStopped;
    bool mStop = false;
    std::vector<KVAlertRequest> mShown;
    std::deque<int> mAnswers;
    int mFallback = 0;
    KVDialogUtils::Presenter mPrevious;
    KVDialogUtils::ModalStopper mPreviousStopper;
};

// A raw client of the relay that knows the room: publishes any frame it likes and records every
// event it sees.
class CLHostileParticipant {
public:
    CLHostileParticipant(int port, const std::string& room);
    bool Ready() { return mPeer.WaitReady(); }
    std::uint64_t Id() { return mPeer.PubSub().session_id(); }
    // Publishes the packet: to everyone else, or to the recipients when any are given.
    void Send(const KVCollabPacket& packet, std::vector<std::uint64_t> recipients = {});
    void SendFrame(const std::vector<char>& frame, std::vector<std::uint64_t> recipients = {});
    // Every frame it received so far.
    std::vector<std::vector<char>> Recorded(std::size_t atLeast = 0);

private:
    CLPubSubPeer mPeer;
};

}  // namespace collabtest
