#pragma once
// KVCollabController: runs the collaboration session of the process (hosting or joining one).

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>

#include "Common/Document/KVDocumentDelegate.h"
#include "Common/Graphics/KVColor.h"
#include "collab/Net/KVBlockingQueue.h"
#include "collab/Net/KVPubSub.h"
#include "collab/Session/KVCollabPacket.h"
#include "collab/Session/KVCollabPacketHandler.h"
#include "collab/Session/KVNetworkIPAddress.h"

class KVCollabChatController;
class KVCollabClient;
class KVCollabControllerDelegate;
class KVDocument;
class KVFileSpec;
class KVProgressDialog;
class KVWindow;

// A participant of the session.
struct KVSessionUser {
    std::uint64_t id = 0;  // connection id on the server; 0 for the local user before connecting
    std::string name;
    bool hasControl = false;
    KVColor color = KVColor::None;
};

// Who owns and who holds control of a shared document.
struct KVCollabControlRecord {
    std::weak_ptr<KVDocument> document;
    KVWindow* display = nullptr;  // the window that shows it here; null on a guest until it arrives
    std::uint64_t owner = 0;
    std::uint64_t holder = 0;
    std::uint64_t previousHolder = 0;
};

// The one session of the process: a host shares an open script with guests through the
// collaboration server. Owns the session's client, chat controller, participants, control
// records and incoming-packet queue; a packet-processing thread applies queued packets on the
// main thread one at a time. The application installs its delegate (the screenplay side). The
// shell reaches it through the collaboration factory. Main thread unless an operation says so.
class KVCollabController : public KVCollabPacketHandler,
                           public KVDocumentDelegate,
                           public std::enable_shared_from_this<KVCollabController> {
public:
    using HostCallback = std::function<void(const KVFileSpec& file)>;
    // Called after each connection status; may run on a thread of the connection.
    using StatusCallback = std::function<void()>;

    // States.
    static constexpr int kStarting = 0;
    static constexpr int kInSession = 1;
    static constexpr int kEnding = 2;
    static constexpr int kNoSession = 3;
    static constexpr int kGuestCancelled = 4;
    static constexpr int kFailed = -1;
    static constexpr int kDenied = -2;
    static constexpr int kIncompatible = -3;

    // Connection statuses the controller writes back for itself.
    static constexpr kv::io_service::KVPubSubStatus kControlHolderLost = 5;  // reported; the connection stays
    static constexpr kv::io_service::KVPubSubStatus kRoomRefused = 13;       // wrong room key or no answer
    static constexpr kv::io_service::KVPubSubStatus kHostLost = 15;          // the host went quiet

    // Alert texts.
    static constexpr const char* kStartFailedMessage = "The collaboration session could not be started.";
    static constexpr const char* kConnectionLostMessage =
        "The connection to the collaboration session was lost.";
    static constexpr const char* kProgressTitle = "Initiating Collaboration";
    static constexpr const char* kProgressMessage = "Connecting to service...";
    static constexpr const char* kWaitingTitle = "Waiting for approval to join room from Host.";
    static constexpr const char* kRoomKeyMessage =
        "Could not connect with the room key provided. Please double-check the room key with your "
        "session Host and try again.";
    static constexpr const char* kDeniedMessage =
        "The Host denied you entry to this room. Please double-check the room key with your session Host.";
    static constexpr const char* kReconnectMessage =
        "The connection to the collaboration session was lost. Would you like to reconnect?";
    static constexpr const char* kIdleFormat =
        "Are you still working? If not your connection will close in %d seconds \n(%s).";
    static constexpr const char* kKeepWorkingButton = "Keep Working";
    // The mismatch message takes the peer's version, this version and the update button's title.
    static constexpr const char* kVersionMismatchFormat =
        "The other participant runs version %s and this copy runs version %s. Everyone in a session "
        "must run the same version: choose %s to look for a newer one.";
    static constexpr const char* kCheckForUpdatesButton = "Check for Updates";
    static constexpr const char* kNotNowButton = "Not Now";
    // The admission questions: the join request's message is its three parts joined.
    static constexpr const char* kJoinMessageLead = "Collaboration request: ";
    static constexpr const char* kJoinMessageFormat = "%s would like to join your room";
    static constexpr const char* kJoinMessageEnd = ".";
    static constexpr const char* kAllowFormat = "Allow %s into the session?";
    static constexpr const char* kRejoinFormat = "%s would like to rejoin your room.";
    static constexpr const char* kControlRequestEnd = " would like the editing role.";
    static constexpr const char* kControlRequestQuestion = "Give the editing role to ";
    static constexpr const char* kAllowButton = "Allow";
    static constexpr const char* kDenyButton = "Deny";
    static constexpr const char* kApproveButton = "Approve";

    // Bounds of what peers send.
    static constexpr std::size_t kMaxParticipants = 64;
    static constexpr std::size_t kMaxScriptBytes = 16u << 20;
    static constexpr std::size_t kMaxChatBytes = 64u << 10;
    static constexpr std::size_t kMaxVersionBytes = 256;

    KVCollabController();
    ~KVCollabController() override;
    KVCollabController(const KVCollabController&) = delete;
    KVCollabController& operator=(const KVCollabController&) = delete;

    // The outgoing path of every packet the session sends.
    void HandlePacket(const KVCollabPacket& packet) override;
    // Resets the session and shows the session window; calls `onHost` with the chosen file when
    // the user hosts. False when the user cancelled.
    virtual bool ShowSessionDialog(const HostCallback& onHost);
    virtual bool PrepareRejoin(const std::string& room, const std::string& name);
    // Starts hosting (with the host's window and document) or joining (null window and
    // document). Throws std::runtime_error "Session already in progress." outside a session's
    // absence. True when the session is running when it returns.
    virtual bool StartSession(bool asHost, KVWindow* display, std::shared_ptr<KVDocument> document,
                              bool rejoin, StatusCallback onStatus);
    virtual bool IsSharedDocument(const KVDocument* document) const;
    virtual void EndSession(bool promptUser, bool failed);
    virtual bool ShouldHandleAtOnce(const KVCollabPacket& packet);
    virtual bool ConfirmLeaveSession(KVDocument& document);
    virtual bool HasControl() const;
    virtual void ResetSession();
    // Whether the application may quit now (may ask the user).
    virtual bool ConfirmLeave();
    // Whether the document can be shared (the delegate's answer; false without one).
    virtual bool CanShareDocument(KVDocument& document);
    // True while starting, running or ending (and after a failure, until the session is reset).
    virtual bool IsSessionActive() const { return mState.load() < kNoSession; }
    // The window that shows the shared script here (the host's, once it is set up).
    virtual void SetLocalParticipantWindow(KVWindow* window);

    // KVDocumentDelegate.
    void DocumentTitleChanged(KVDocument& document, const std::string& title) override;
    bool CanCloseDocument(KVDocument& document) override { return ConfirmLeaveSession(document); }
    void SetAllowWindowStateChange(bool allow) override { mWindowStateAllowed = allow; }
    bool AllowWindowStateChange(KVDocument&, const KVWindowState&) override { return mWindowStateAllowed; }
    bool ShouldReportModified(KVDocument&) override { return HasControl(); }

    // Called by the client on its network thread for every received packet: processed at once
    // or queued for the main thread (the queue takes the packet's contents). Answers whether it
    // counts as activity.
    bool ReceivePacket(KVCollabPacket& packet);
    void StartPacketProcessing();
    void InterruptPacketProcessing();
    void ResumePacketProcessing();
    bool IsInSession() const;
    int GetState() const { return mState.load(); }
    KVDocument* GetSharedDocument() const;
    KVWindow* GetSharedDisplay() const;
    bool IsConnected() const;
    KVCollabControlRecord* GetControlRecord(std::uint32_t key);
    void SetControlRecord(std::uint32_t key, const KVCollabControlRecord& record);
    bool IsDocumentOwner(std::uint32_t key) const;
    void SetRoom(const std::string& room);
    std::string GetRoom() const;
    std::string GetLocalName() const;
    KVColor GetLocalColor() const;
    // Takes the name (white space trimmed at both ends) and colour as the local participant's.
    // Before connecting, a name already given is kept until the participants are reset.
    void SetLocalName(const std::string& name, const KVColor& color = KVColor::None);
    std::uint64_t GetLocalId() const;
    // The name a joining participant gets: unchanged when nobody has it (or its base), else its
    // base and one more than the highest number present (or its own number when larger).
    std::string MakeUniqueName(const std::string& name) const;
    // Whether a peer of the version may work with this copy (never while the feature switch
    // "CheckCollabCompatibility" is on).
    bool IsCompatibleVersion(const std::string& version);
    // The host's answer to a waiting guest arrived (true) or the wait ran out (false).
    void DidWelcome(bool answerArrived);
    // Whether this guest waits for the host's answer.
    bool IsWaitingForWelcome() const;
    // The colour an admitted guest gets next (the table in turn, process-wide).
    static KVColor NextGuestColor();
    // The connection-status handler's work; public for the tests of its table. `reconnect`
    // (may be null) is set to the room and name to reconnect with, or two empty texts.
    using ReconnectPromise = std::promise<std::pair<std::string, std::string>>;
    void ConnectionHandler(kv::io_service::KVPubSubStatus status,
                           std::shared_ptr<ReconnectPromise> reconnect);
    // Handles a connection status as the current session's handler does (tests report statuses
    // that the connection gives only after long waits).
    void ReportStatus(kv::io_service::KVPubSubStatus& status);
    // Applies one received packet (main thread for queued packets); public for the tests.
    void ProcessPacket(const KVCollabPacket& packet);
    std::unordered_map<std::uint64_t, std::shared_ptr<KVSessionUser>>& GetParticipants() {
        return mParticipants;
    }
    void SetControlHolder(std::uint32_t key, std::uint64_t id);
    void MarkControlHolder(const std::string& name);
    bool IsDocumentLoaded() const { return mDocumentLoaded; }
    // True while a received script is being opened (and after opening it failed).
    bool IsDocumentLoading() const { return mDocumentLoading; }
    void SetDocumentLoaded(bool loaded) { mDocumentLoaded = loaded; }
    void SetDocumentLoading(bool loading) { mDocumentLoading = loading; }
    // Whether this participant takes part: the host once connected, a guest once admitted.
    bool IsSessionLive() const { return mSessionLive.load(); }
    bool MayRequestControl() const { return mMayRequestControl.load(); }
    bool IsHost() const { return mIsHost; }
    const KVNetworkIPAddress& GetServer() const { return mServer; }
    // The server of the next session (the session window's answer sets it too).
    void SetServer(const KVNetworkIPAddress& server) { mServer = server; }
    std::shared_ptr<KVCollabChatController> GetChat() const { return mChat; }
    // The client of the connection; any thread (the main thread replaces it when a session ends).
    std::shared_ptr<KVCollabClient> GetClient() const;
    // Installs the delegate; answers the one it replaces.
    std::unique_ptr<KVCollabControllerDelegate> SetDelegate(
        std::unique_ptr<KVCollabControllerDelegate> delegate);
    KVCollabControllerDelegate* GetDelegate() const { return mDelegate.get(); }

    // A name without its extension: the text before the last "." (all of it without one).
    static std::string WithoutExtension(const std::string& name);
    // The host's own colour.
    static constexpr KVColor kHostColor{0xFFFF, 0x7E7E, 0x7979};

private:
    struct WelcomeWait {
        std::mutex mutex;
        std::condition_variable released;
        bool done = false;
        // The host's first broadcast while waiting: the request goes once more (the host may
        // have been away when it went first).
        bool hostHeard = false;
        void Release();
        void NoteHostHeard();
    };
    std::shared_ptr<KVCollabClient> ExchangeClient(std::shared_ptr<KVCollabClient> client);
    std::shared_ptr<KVBlockingQueue<KVCollabPacket>> PacketQueue() const;
    void Dispatch(const KVCollabPacket& packet);
    void Admit(const KVCollabPacket& packet, bool rejoin);
    void AnswerControlRequest(const KVCollabPacket& packet);
    void ReceiveFile(const KVCollabPacket& packet);
    void RefreshChatUsers(const std::string& type);
    // The host's watch of the guests it let in: one heard from by no packet for three liveness
    // checks is reported gone to everybody (the holder's loss the connection status reports).
    void ReportQuietGuests();
    void StopWatching(std::uint64_t id);
    std::uint64_t RecordOwner() const;
    std::uint64_t RecordHolder() const;
    bool IsFromOwner(const KVCollabPacket& packet) const;
    bool IsFromHolderOrOwner(const KVCollabPacket& packet) const;
    bool IsProtected(std::uint64_t id) const;
    void RemoveNamed(const std::string& name, std::uint64_t keep);
    void AddParticipant(std::uint64_t id, const std::string& name, const KVColor& color);
    void ShowLocalStatus(const std::string& name, const char* word);
    void SendTo(std::uint64_t recipient, const char* type, const std::string& payload);
    void OnStatus(kv::io_service::KVPubSubStatus& status, bool asHost, KVWindow* display,
                  const std::weak_ptr<KVDocument>& document, bool rejoin,
                  const std::weak_ptr<KVCollabClient>& client, const StatusCallback& onStatus);
    void OnReady(bool asHost, KVWindow* display, const std::weak_ptr<KVDocument>& document, bool rejoin);
    void StartWaitingForWelcome(const KVCollabPacket& request);
    void WelcomeTimedOut(const std::shared_ptr<WelcomeWait>& wait);
    void OnFailed(const char* message);
    void AskToReconnect(std::shared_ptr<ReconnectPromise> reconnect);
    void AskIfStillWorking(kv::io_service::KVPubSubStatus& status,
                           std::shared_ptr<ReconnectPromise> reconnect);
    void ShowVersionMismatch(const std::string& peerVersion, const std::string& ownVersion);
    void ShareDocument(const KVCollabPacket& request, KVDocument& document);
    void CloseProgress();
    void Send(KVCollabPacket&& packet);

    // The client and the packet queue are read on network threads and replaced on the main
    // thread: both only under this lock.
    mutable std::mutex mConnectionMutex;
    std::shared_ptr<KVCollabClient> mClient;
    std::shared_ptr<KVCollabChatController> mChat;
    KVNetworkIPAddress mServer;
    bool mIsHost = false;
    std::atomic<int> mState{kNoSession};
    std::string mPeerVersion;
    bool mDocumentLoaded = false;
    bool mDocumentLoading = false;
    std::unique_ptr<KVCollabControllerDelegate> mDelegate;
    std::unordered_map<std::uint64_t, std::shared_ptr<KVSessionUser>> mParticipants;
    mutable std::mutex mRecordsMutex;
    std::map<std::uint32_t, KVCollabControlRecord> mControlRecords;
    std::shared_ptr<KVBlockingQueue<KVCollabPacket>> mPacketQueue;
    std::atomic<bool> mProcessingStarted{false};
    std::atomic<bool> mSessionLive{false};
    std::shared_ptr<KVProgressDialog> mProgressDialog;
    std::atomic<bool> mMayRequestControl{false};
    bool mWindowStateAllowed = true;
    bool mSharingTitle = false;
    // The guests this host let in (their connection ids).
    std::set<std::uint64_t> mAdmitted;
    // The connections whose join request this host answered (each is asked about once).
    std::set<std::uint64_t> mAnswered;
    // The session's connection-status handler.
    std::function<void(kv::io_service::KVPubSubStatus&)> mStatusHandler;
    mutable std::mutex mWelcomeMutex;
    std::shared_ptr<WelcomeWait> mWelcomeWait;
    // The room of the session, kept for a reconnection after the client has gone.
    mutable std::mutex mLastRoomMutex;
    std::string mLastRoom;
    // A guest's copy of the shared script when its connection was lost: a rejoin reads the
    // host's script into it again (its window stays the session's), never into a new one.
    std::weak_ptr<KVDocument> mRejoinDocument;
};
