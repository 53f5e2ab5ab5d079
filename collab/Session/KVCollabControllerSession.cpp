// The session's start, its welcome and version checks, reconnection, the idle question and its end.
#include "collab/Session/KVCollabController.h"

#include <chrono>
#include <ctime>
#include <future>
#include <iostream>
#include <set>
#include <stdexcept>

#include "Common/App/KVMainQueue.h"
#include "Common/Core/KVException.h"
#include "Common/Document/KVDocument.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Prefs/KVFeatureSwitches.h"
#include "Common/UI/KVDialogFactory.h"
#include "Common/UI/KVDialogType.h"
#include "Common/UI/KVDialogUtils.h"
#include "Common/UI/KVProgressDialog.h"
#include "collab/Net/KVCollabTimings.h"
#include "collab/Session/KVCollabChatController.h"
#include "collab/Session/KVCollabClient.h"
#include "collab/Session/KVCollabControllerDelegate.h"
#include "collab/Session/KVCollabFactory.h"
#include "collab/Session/KVCollabParticipantColors.h"
#include "collab/Session/KVCollabPayload.h"
#include "collab/Session/KVCollabSessionRequest.h"
#include "xml/Document/KVXMLDocument.h"
#include "xml/Document/KVXMLDocumentFactory.h"

namespace {

using namespace kv::io_service::KVPubSubStatusCode;
namespace Type = KVCollabPacketType;

// Posted by OnReady once a session is up and again at the end of EndSession, so an observer cannot
// tell a start from an end by this notice alone.
const char* const kSessionStartedNotice = "collab session started";
const char* const kButtonDefaultNotice = "Collaboration Button Default";

// Runs on the main thread: at once when already there or when no main queue is installed.
void OnMain(std::function<void()> work) {
    try {
        // The work is handed over as a copy and not moved, so the catch below still has it to
        // call.
        KVRunOnMainQueueAsync(work);
    } catch (const KVException&) {
        work();
    }
}

// Gives the connection up on the main thread (the session ended first where asked) and puts the
// reconnect question of a lost connection; the waiting reconnect is answered with nothing when
// the controller has gone or the question could not be put.
void GiveUpConnection(const std::weak_ptr<KVCollabController>& weakSelf,
                      const std::shared_ptr<KVCollabController::ReconnectPromise>& reconnect,
                      bool endSessionFirst) {
    // Everything is captured by value because the block may run after the caller has returned. The
    // weak pointer keeps a queued block from prolonging the controller's life.
    OnMain([weakSelf, reconnect, endSessionFirst] {
        auto self = weakSelf.lock();
        if (!self) {
            // The thread in OnStatus holds its own reference to the promise, so letting go of this
            // one would not break it. Without a value here, that thread would wait in answer.get()
            // for good.
            if (reconnect) reconnect->set_value({});
            return;
        }
        try {
            if (endSessionFirst) self->EndSession(false, false);
            // From here the duty to answer the promise passes to ConnectionHandler, which hands it
            // on to AskToReconnect.
            self->ConnectionHandler(kLivenessFailed, reconnect);
        } catch (const std::exception& e) {
            std::cerr << e.what() << std::endl;
            if (reconnect) reconnect->set_value({});
        }
    });
}

}  // namespace

// ---- Starting and ending -------------------------------------------------------------------------

void KVCollabController::ResetSession() {
    {
        // The lock covers the control records alone; the participant and answer lists below are
        // cleared outside it.
        std::lock_guard lock(mRecordsMutex);
        mControlRecords.clear();
    }
    mParticipants.clear();
    mAdmitted.clear();
    mAnswered.clear();
    // Each reset replaces the chat controller with a new one, so a pointer to mChat taken before a
    // reset no longer refers to the current chat.
    mChat = std::make_shared<KVCollabChatController>(*this, GetLocalName());
    mChat->CreateDialog();
}

// Asks whether to host or join and stores the answer as name, room, server and hosting flag. It
// opens no connection; that is left to StartSession. False means the user chose neither, and the
// server address then stays as it was.
bool KVCollabController::ShowSessionDialog(const HostCallback& onHost) {
    ResetSession();
    KVCollabSessionRequest request;
    request.userName = GetLocalName();
    request.roomName = GetRoom();
    request.address = mServer;
    KVCollabFactory::GetInstance().AskStartSession(request);
    if (request.action == KVCollabSessionRequest::kHost) {
        SetLocalName(request.userName);
        // The callback gets the chosen file before the hosting flag is raised. If it throws, the
        // flag and mIsHost keep their former values.
        if (onHost) onHost(request.file);
        KVCollabFactory::HostingFlag().store(true);
    } else if (request.action == KVCollabSessionRequest::kJoin) {
        SetLocalName(request.userName);
        // A blank room in the answer leaves the current room in place.
        if (!request.roomName.empty()) SetRoom(request.roomName);
        KVCollabFactory::HostingFlag().store(false);
    } else {
        KVCollabFactory::HostingFlag().store(false);
        // ResetSession has just made a chat controller, which is dropped again because no session
        // follows.
        mChat.reset();
        return false;
    }
    mIsHost = KVCollabFactory::HostingFlag().load();
    mServer = request.address;
    if (mChat) mChat->OpenDialog(!mIsHost, GetRoom());
    return true;
}

// Sets up room and name for another StartSession. The hosting flag must already be right, since it
// decides whether a dialog may be needed: a guest with room "A" and no name is asked, a host with
// the same values is not. False means the guest cancelled that dialog.
bool KVCollabController::PrepareRejoin(const std::string& room, const std::string& name) {
    ResetSession();
    SetRoom(room);
    SetLocalName(name);
    if (!KVCollabFactory::HostingFlag().load() && (room.empty() || name.empty())) {
        std::string editedRoom = room;
        std::string editedName = name;
        if (!KVCollabFactory::GetInstance().AskStartClient(mServer, editedName, editedRoom)) return false;
        SetRoom(editedRoom);
        SetLocalName(editedName);
    }
    if (mChat) mChat->OpenDialog(!mIsHost, GetRoom());
    return true;
}

// Begins a session and connects; the outcome arrives through OnStatus. The result is true only if
// the session is already up when Connect returns, so false covers both a cancelled settings dialog
// and a connection still being made. onStatus is what tells the caller of the later outcome.
// Throws unless the state is kNoSession.
bool KVCollabController::StartSession(bool asHost, KVWindow* display, std::shared_ptr<KVDocument> document,
                                      bool rejoin, StatusCallback onStatus) {
    if (mState.load() != kNoSession) throw std::runtime_error("Session already in progress.");
    // EndSession closes the packet queue, so processing is started afresh for each session.
    mProcessingStarted.store(false);
    StartPacketProcessing();
    mState.store(kStarting);
    mDocumentLoaded = false;
    mDocumentLoading = false;
    mIsHost = asHost;
    if (GetLocalName().empty()) {
        // The name typed in the settings dialog is the participant's.
        std::string name;
        bool asked = true;
        // A host without a name is asked for one in any case, a guest only when the room is
        // missing too. A guest with a room but no name goes on without being asked.
        if (asHost)
            asked = KVCollabFactory::GetInstance().AskStartHost(mServer, name);
        else if (GetRoom().empty())
            asked = KVCollabFactory::GetInstance().AskStartClient(mServer, name);
        if (!asked) {
            // The state must go back, or the next StartSession would throw as if a session were in
            // progress.
            mState.store(kNoSession);
            return false;
        }
        if (!name.empty()) SetLocalName(name);
    }
    // The delegate hears of the start before anything is connected, and the mode tells it whether
    // this is a first start or a reconnection.
    if (mDelegate) {
        const auto mode =
            rejoin ? (asHost ? KVCollabControllerDelegate::kHostReconnecting
                             : KVCollabControllerDelegate::kGuestReconnecting)
                   : (asHost ? KVCollabControllerDelegate::kHost : KVCollabControllerDelegate::kGuest);
        mDelegate->WillStartSession(*this, display, document.get(), mode);
    }
    std::weak_ptr<KVCollabController> weakSelf = weak_from_this();
    OnMain([weakSelf] {
        auto self = weakSelf.lock();
        // The block may run late, when the session is already up or has failed. Without this test
        // it could open a progress dialog after OnStatus had closed it, and nothing would be due
        // to close the new one.
        if (!self || self->mState.load() != kStarting) return;
        if (KVDialogFactory* factory = KVDialogFactory::TryGetInstance()) {
            self->mProgressDialog =
                factory->CreateProgressDialog(kProgressTitle, KVDialogFactory::ProgressModality::kModeless,
                                              KVDialogFactory::ProgressCancel::kNoCancel);
            if (self->mProgressDialog) self->mProgressDialog->SetCaption(kProgressMessage);
        }
    });
    // The status handler must not keep the script open, so it gets a weak reference, and OnStatus
    // checks whether the document is still there.
    std::weak_ptr<KVDocument> weakDocument = document;
    const std::shared_ptr<KVCollabClient> client = GetClient();
    // The handler is given to the client itself; a strong reference inside it could make the
    // client own itself.
    std::weak_ptr<KVCollabClient> weakClient = client;
    auto handler = [weakSelf, asHost, display, weakDocument, rejoin, weakClient,
                    onStatus](kv::io_service::KVPubSubStatus& status) {
        if (auto self = weakSelf.lock())
            self->OnStatus(status, asHost, display, weakDocument, rejoin, weakClient, onStatus);
    };
    // Kept so that ReportStatus can send a status down the same path as the client does. Both this
    // and the owner are set before Connect, which may report at once.
    mStatusHandler = handler;
    client->SetOwner(weakSelf);
    client->Connect(mServer, handler);
    return mState.load() == kInSession;
}

// Takes each connection status, first corrects it and then acts on it. The status is passed by
// reference and rewritten in place, so the caller sees the corrected value: kControlHolderLost,
// for instance, when a liveness failure turns out not to end the session. Dialogs and session
// changes are passed to the main thread.
void KVCollabController::OnStatus(kv::io_service::KVPubSubStatus& status, bool asHost, KVWindow* display,
                                  const std::weak_ptr<KVDocument>& weakDocument, bool rejoin,
                                  const std::weak_ptr<KVCollabClient>& weakClient,
                                  const StatusCallback& onStatus) {
    std::weak_ptr<KVCollabController> weakSelf = weak_from_this();
    OnMain([weakSelf] {
        if (auto self = weakSelf.lock()) self->CloseProgress();
    });
    const std::shared_ptr<KVCollabClient> client = weakClient.lock();
    const std::shared_ptr<KVDocument> document = weakDocument.lock();
    // This also turns kReady and kConnected into a failure, so a host whose script has closed
    // takes the start-failed path in ConnectionHandler. kLeft is spared because it is not a failed
    // start.
    if (asHost && (!document || document->IsClosed()) && status != kLeft && status != kNoConnection) {
        // The shared script went before the connection was up.
        status = kNoConnection;
    } else if (status == kLivenessFailed) {
        // A connection whose loop has ended is lost, however fresh the last broadcasts are.
        const bool ended = !client || client->HasEnded();
        const bool hostStale = ended || client->IsHostBroadcastStale();
        const bool controlStale = ended || client->IsControlBroadcastStale();
        // At least one broadcast is fresh here. A guest with a stale host but fresh control gets
        // kHostLost, and the session ends with no offer to reconnect. If both are stale, or the
        // client has ended, the status stays kLivenessFailed and leads to the reconnect question.
        if (!hostStale || !controlStale) {
            if (asHost && !hostStale) {
                // The control holder went quiet: everybody learns it is gone (the owner takes
                // control back when its own notice returns).
                std::uint64_t holder = 0;
                bool shared = false;
                {
                    // Holder and document are read together under the lock, which is released
                    // before the packet is sent.
                    std::lock_guard lock(mRecordsMutex);
                    auto found = mControlRecords.find(0);
                    if (found != mControlRecords.end()) {
                        holder = found->second.holder;
                        shared = !found->second.document.expired();
                    }
                }
                if (shared && client) {
                    KVCollabPacket lost(Type::kUserLost, KVCollabPayloadWriter().Id(holder).Bytes(),
                                        KVCollabDestination::kEveryone);
                    client->Send(lost);
                }
                status = kControlHolderLost;
                return;
            }
            if (!asHost && !hostStale) {
                // The host still broadcasts: the session goes on.
                status = kControlHolderLost;
                return;
            }
            if (!asHost) status = kHostLost;
        }
    }
    if (status == kReady) {
        // onStatus runs after OnReady in the same block, so the caller's callback finds the
        // session already set up or ended.
        OnMain([weakSelf, asHost, display, weakDocument, rejoin, onStatus] {
            auto self = weakSelf.lock();
            if (!self) return;
            self->OnReady(asHost, display, weakDocument, rejoin);
            if (onStatus) onStatus();
        });
        return;
    }
    if (status == kConnected || status == kLeft) return;
    if (onStatus) OnMain(onStatus);
    // The thread below outlives this call, so it takes a copy of the status and not the caller's
    // reference.
    const kv::io_service::KVPubSubStatus handled = status;
    // The wait for the user's answer can last as long as a dialog is open. On the main thread it
    // would block the very dialog it waits for, so it gets a thread of its own.
    std::thread([weakSelf, handled, asHost, display, weakDocument, onStatus] {
        try {
            auto reconnect = std::make_shared<ReconnectPromise>();
            std::future<std::pair<std::string, std::string>> answer = reconnect->get_future();
            // The strong reference lasts only for this if statement, so the wait for the answer
            // below does not keep the controller alive.
            if (auto self = weakSelf.lock())
                self->ConnectionHandler(handled, reconnect);
            else
                return;
            const auto [room, name] = answer.get();
            // An empty room stands for "do not reconnect". Statuses that ask no question are
            // answered with it too, which lets this thread finish.
            if (room.empty()) return;
            // Room and name are structured bindings, so they are copied into the lambda under
            // their own names instead of being captured directly.
            OnMain([weakSelf, asHost, display, weakDocument, onStatus, room = room, name = name] {
                auto self = weakSelf.lock();
                if (!self) return;
                try {
                    if (self->mDelegate) self->mDelegate->WillReconnect(*self);
                    // EndSession has lowered the flag, and PrepareRejoin reads it, so it must be
                    // restored first.
                    KVCollabFactory::HostingFlag().store(asHost);
                    // A cancelled rejoin starts nothing.
                    if (!self->PrepareRejoin(room, name)) return;
                    std::shared_ptr<KVDocument> document = weakDocument.lock();
                    if (!asHost) {
                        std::lock_guard lock(self->mLastRoomMutex);
                        // A guest goes on with the copy that AskToReconnect noted. Exchanging it
                        // for an empty pointer means it serves one rejoin and cannot turn up in a
                        // later session.
                        if (auto kept = std::exchange(self->mRejoinDocument, {}).lock();
                            kept && !kept->IsClosed())
                            document = kept;
                    }
                    self->StartSession(asHost, display, document, true, onStatus);
                } catch (const std::exception& e) {
                    std::cerr << e.what() << std::endl;
                }
            });
        } catch (const std::exception& e) {
            std::cerr << e.what() << std::endl;
        }
    }).detach();
}

// Before the first StartSession there is no handler, and the status comes back unchanged.
void KVCollabController::ReportStatus(kv::io_service::KVPubSubStatus& status) {
    if (mStatusHandler) mStatusHandler(status);
}

// Turns a status into dialogs, delegate calls and the end of the session. The promise may be set
// only once, since a second set_value throws: a case that passes it on sets answered, and the
// others get an empty answer at the bottom.
void KVCollabController::ConnectionHandler(kv::io_service::KVPubSubStatus status,
                                           std::shared_ptr<ReconnectPromise> reconnect) {
    std::weak_ptr<KVCollabController> weakSelf = weak_from_this();
    bool answered = false;
    switch (status) {
        case kConnected:
        case kLeft:
        case kReady:
        // With these two the session simply goes on, so only the waiting thread is released.
        case kKeepWorking:
        case kControlHolderLost:
            break;
        case kNoConnection:
        case kJoinFailed:
        case kSubscribeFailed:
            OnMain([weakSelf] {
                auto self = weakSelf.lock();
                if (!self) return;
                if (self->mDelegate) self->mDelegate->DidStartSession(*self, false);
                self->OnFailed(kStartFailedMessage);
            });
            break;
        // AskToReconnect answers the promise once the user has chosen, so it must not be answered
        // below.
        case kLivenessFailed:
            answered = true;
            OnMain([weakSelf, reconnect] {
                auto self = weakSelf.lock();
                if (!self) {
                    if (reconnect) reconnect->set_value({});
                    return;
                }
                if (self->mDelegate) self->mDelegate->DidLoseConnection(*self);
                self->AskToReconnect(reconnect);
            });
            break;
        case kIdle:
            answered = true;
            // This runs on the calling thread and blocks it until the question is answered or its
            // countdown ends. The status is this method's own copy, so the change to kKeepWorking
            // does not reach the caller.
            AskIfStillWorking(status, reconnect);
            break;
        // DidWelcome also comes this way, without a promise, when no host has answered the guest
        // in time.
        case kRoomRefused:
            OnMain([weakSelf] {
                auto self = weakSelf.lock();
                if (!self) return;
                if (self->mDelegate) self->mDelegate->DidStartSession(*self, false);
                KVDialogUtils::Alert(kRoomKeyMessage);
                if (self->mChat)
                    self->mChat->SendDisconnect();
                else
                    self->EndSession(false, false);
            });
            break;
        case kProtocolError:
        case kOtherError:
            answered = true;
            // The state is set before the main thread gets its turn, so the session already counts
            // as failed while the block is waiting in the queue.
            mState.store(kFailed);
            GiveUpConnection(weakSelf, reconnect, true);
            break;
        case kHostLost:
            mState.store(kFailed);
            OnMain([weakSelf] {
                if (auto self = weakSelf.lock()) self->EndSession(true, false);
            });
            break;
        default:
            std::cerr << "Unhandled status: " << status << std::endl;
            break;
    }
    if (!answered && reconnect) reconnect->set_value({});
}

// Gives up the lost connection, asks whether to reconnect and answers the promise with room and
// name, or with an empty pair for "No". Room and name are read at the start because the session is
// torn down before the answer is given.
void KVCollabController::AskToReconnect(std::shared_ptr<ReconnectPromise> reconnect) {
    std::pair<std::string, std::string> answer;
    try {
        mState.store(kFailed);
        std::string room = GetRoom();
        if (room.empty()) {
            // EndSession may have run already, as it does after a protocol error. mLastRoom,
            // stored by OnReady, then supplies the room if GetRoom has none.
            std::lock_guard lock(mLastRoomMutex);
            room = mLastRoom;
        }
        const std::string name = GetLocalName();
        // A guest's copy of the script stays while the question is open.
        std::shared_ptr<KVDocument> kept;
        if (!HasControl()) {
            std::lock_guard lock(mRecordsMutex);
            auto found = mControlRecords.find(0);
            if (found != mControlRecords.end()) kept = found->second.document.lock();
        }
        {
            // The member is a weak reference and kept a strong one. The document is held here
            // until this method returns; after that the rejoin finds it only if something else
            // still owns it.
            std::lock_guard lock(mLastRoomMutex);
            mRejoinDocument = kept;
        }
        // The queue is closed and the client disconnected before the question opens, so the dead
        // connection delivers nothing while the dialog waits.
        PacketQueue()->Close();
        if (auto client = GetClient()) client->Disconnect();
        const int chosen =
            KVDialogUtils::Alert(kReconnectMessage, std::string(), KVDialogUtils::kAlertKindQuestion,
                                 KVDialogType::GetConstant(2), nullptr, "Yes", "No");
        if (mChat)
            mChat->SendDisconnect();
        else
            EndSession(false, false);
        // Zero is the first button, "Yes". Any other result leaves the answer empty.
        if (chosen == 0) answer = {room, name};
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        answer = {};
    }
    // This comes last because the waiting thread then queues StartSession, which throws while the
    // old session is still there.
    if (reconnect) reconnect->set_value(answer);
}

// Asks on the main thread while the calling thread waits. If the user wants to go on, the promise
// gets an empty answer and status becomes kKeepWorking. Any other outcome, including an exception
// or a vanished controller, gives the connection up.
void KVCollabController::AskIfStillWorking(kv::io_service::KVPubSubStatus& status,
                                           std::shared_ptr<ReconnectPromise> reconnect) {
    std::weak_ptr<KVCollabController> weakSelf = weak_from_this();
    int answer = KVDialogUtils::kNotShown;
    try {
        // The synchronous call is what allows the block to capture locals by reference and leave
        // its result in answer.
        KVRunOnMainQueueSync([&] {
            auto self = weakSelf.lock();
            if (!self) return;
            if (self->mDelegate) self->mDelegate->DidTimeOut(*self);
            const auto countdown = KVCollabTimings::Get().idleCountdown;
            // The countdown closes the question when nobody answers it.
            struct Countdown {
                std::mutex mutex;
                std::condition_variable answered;
                bool done = false;
            };
            auto timer = std::make_shared<Countdown>();
            std::future<void> closer = std::async(std::launch::async, [timer, countdown] {
                std::unique_lock lock(timer->mutex);
                // wait_for returns false only if the time has run out with done still unset, and
                // just then the dialog is closed from this thread. Testing done also covers an
                // answer given before the wait began.
                if (!timer->answered.wait_for(lock, countdown, [&] { return timer->done; }))
                    KVDialogUtils::StopModal();
            });
            const std::time_t ends =
                std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() + countdown);
            std::tm local{};
            localtime_r(&ends, &local);
            char stamp[64] = {};
            asctime_r(&local, stamp);
            std::string when(stamp);
            // asctime_r ends its text with a newline, which would break the line in the middle of
            // the message.
            if (!when.empty() && when.back() == '\n') when.pop_back();
            const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(countdown).count();
            std::string message = kIdleFormat;
            // The format must hold both placeholders: if one is missing, find gives npos and
            // replace throws. With a countdown of 90 seconds, "%d" becomes "90" and "%s" the local
            // time at which the question closes.
            message.replace(message.find("%d"), 2, std::to_string(seconds));
            message.replace(message.find("%s"), 2, when);
            answer = KVDialogUtils::Alert(message, std::string(), KVDialogUtils::kAlertKindInformation,
                                          KVDialogType::GetConstant(0), nullptr, kKeepWorkingButton,
                                          std::string());
            {
                std::lock_guard lock(timer->mutex);
                timer->done = true;
            }
            timer->answered.notify_all();
            // Once this returns, the timer thread can no longer call StopModal, so it cannot close
            // some later dialog.
            closer.wait();
            if (answer == 0) {
                if (self->mDelegate) self->mDelegate->DidKeepWorking(*self);
                self->HandlePacket(KVCollabPacket(Type::kConnectAck,
                                                  KVCollabFactory::GetInstance().GetVersion(),
                                                  KVCollabDestination::kOthers));
            }
        });
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        answer = KVDialogUtils::kNotShown;
    }
    if (answer == 0) {
        status = kKeepWorking;
        if (reconnect) reconnect->set_value({});
        return;
    }
    // The countdown ran out: the connection is given up and the reconnect question follows.
    GiveUpConnection(weakSelf, reconnect, false);
}

// Completes the start on the main thread. A host is live at once, as owner and holder of its
// script. A guest sends its request and becomes live only when DidWelcome reports an answer.
void KVCollabController::OnReady(bool asHost, KVWindow* display,
                                 const std::weak_ptr<KVDocument>& weakDocument, bool rejoin) {
    CloseProgress();
    // The session may have been ended while this call was queued; nothing is set up then.
    if (mState.load() != kStarting) return;
    const std::uint64_t localId = GetLocalId();
    std::shared_ptr<KVDocument> document = weakDocument.lock();
    // The script can close between the check in OnStatus and this point, so it is checked again
    // before it is shared.
    if (asHost && (!document || document->IsClosed())) {
        EndSession(true, true);
        return;
    }
    {
        std::lock_guard lock(mLastRoomMutex);
        mLastRoom = GetRoom();
    }
    KVCollabControlRecord record;
    record.document = document;
    record.display = display;
    // A guest leaves owner and holder at their defaults here, as it is neither.
    if (asHost) record.owner = record.holder = localId;
    SetControlRecord(0, record);
    // The local participant, under its connection id from now on.
    auto self = std::make_shared<KVSessionUser>();
    self->id = localId;
    self->name = GetLocalName();
    self->color = asHost ? kHostColor : GetLocalColor();
    // Until now the local participant was filed under id 0. Erasing before inserting leaves
    // exactly one entry for it.
    mParticipants.erase(0);
    mParticipants[localId] = self;
    if (asHost) {
        mSessionLive.store(true);
        SetControlHolder(0, localId);
        if (auto client = GetClient()) client->ListenForControlBroadcast();
        if (mChat && document) {
            // A script without a window to name it is shown without a name: the session starts.
            std::string name;
            try {
                name = !document->GetFileSpec().IsEmpty() ? document->GetFileSpec().GetFileName()
                                                          : document->GetWindowTitle(0);
            } catch (const KVException& e) {
                std::cerr << e.GetMessage() << std::endl;
            }
            mChat->SetScriptName(WithoutExtension(name));
            mChat->ShowDialog();
        }
    } else {
        mSessionLive.store(false);
        const std::string version = KVCollabFactory::GetInstance().GetVersion();
        const KVCollabPacket request(rejoin ? Type::kRejoinRequest : Type::kJoinRequest,
                                     KVCollabPayloadWriter().String(version).String(GetLocalName()).Bytes(),
                                     KVCollabDestination::kEveryone);
        // A copy is sent because the original is needed below, where the waiting thread may send
        // it once more.
        Send(KVCollabPacket(request));
        StartWaitingForWelcome(request);
    }
    // A guest counts as in session from here, although it has not been welcomed yet; mSessionLive
    // is what tells the two apart.
    mState.store(kInSession);
    KVNotificationCenter::GetInstance().PostNotification(kSessionStartedNotice);
    if (mDelegate) mDelegate->DidStartSession(*this, true);
}

// The flag is set under the mutex so that a waiter which has just tested it cannot miss the
// wake-up. Calling this again does no harm.
void KVCollabController::WelcomeWait::Release() {
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    released.notify_all();
}

void KVCollabController::WelcomeWait::NoteHostHeard() {
    {
        std::lock_guard lock(mutex);
        // Only the first broadcast needs to wake the waiter, since the request is repeated once at
        // most.
        if (hostHeard) return;
        hostHeard = true;
    }
    released.notify_all();
}

// Shows the waiting dialog and starts a thread that ends in one of two ways: released through
// DidWelcome or EndSession, or out of time and on to WelcomeTimedOut. The thread shares the wait
// object but holds controller and client weakly.
void KVCollabController::StartWaitingForWelcome(const KVCollabPacket& request) {
    auto wait = std::make_shared<WelcomeWait>();
    std::shared_ptr<WelcomeWait> previous;
    {
        std::lock_guard lock(mWelcomeMutex);
        previous = std::exchange(mWelcomeWait, wait);
    }
    // A thread still waiting for an earlier request finds done set and leaves without reporting a
    // timeout.
    if (previous) previous->Release();
    std::weak_ptr<KVCollabController> weakSelf = weak_from_this();
    // The text is shown in the window too: a window manager may show no title.
    if (KVDialogFactory* factory = KVDialogFactory::TryGetInstance()) {
        mProgressDialog =
            factory->CreateIndeterminateProgressDialog(kWaitingTitle, kWaitingTitle, [weakSelf] {
                // The guest gave up waiting: the host learns it.
                OnMain([weakSelf] {
                    auto self = weakSelf.lock();
                    // The welcome may have come between the click and this block; cancelling then
                    // would end a session that has just been accepted.
                    if (!self || !self->IsWaitingForWelcome()) return;
                    // EndSession reads this state to send a cancelled join in place of the usual
                    // farewell.
                    self->mState.store(kGuestCancelled);
                    self->EndSession(false, false);
                });
            });
    }
    const auto period = KVCollabTimings::Get().welcomeWait;
    std::weak_ptr<KVCollabClient> weakClient = GetClient();
    std::thread([weakSelf, wait, period, weakClient, request] {
        // The request goes once more when the host is first heard broadcasting: a host that was
        // reconnecting itself when it was first sent hears it then (the host answers each guest
        // once). A host that was there all along is not asked again and again.
        const auto end = std::chrono::steady_clock::now() + period;
        bool answered = false;
        bool resent = false;
        while (!answered) {
            {
                std::unique_lock lock(wait->mutex);
                const bool woken = wait->released.wait_until(
                    lock, end, [&] { return wait->done || (wait->hostHeard && !resent); });
                answered = wait->done;
                if (!woken) break;
            }
            if (answered) break;
            resent = true;
            // The mutex is free again here, so a slow send does not hold up Release or
            // NoteHostHeard.
            if (auto client = weakClient.lock()) {
                KVCollabPacket again(request);
                try {
                    client->Send(again);
                } catch (const std::exception& e) {
                    std::cerr << e.what() << std::endl;
                }
            }
        }
        if (answered) return;
        OnMain([weakSelf, wait] {
            if (auto self = weakSelf.lock()) self->WelcomeTimedOut(wait);
        });
    }).detach();
}

bool KVCollabController::IsWaitingForWelcome() const {
    std::lock_guard lock(mWelcomeMutex);
    return mWelcomeWait != nullptr;
}

void KVCollabController::WelcomeTimedOut(const std::shared_ptr<WelcomeWait>& wait) {
    {
        std::lock_guard lock(mWelcomeMutex);
        if (mWelcomeWait != wait) return;  // answered, ended, or another session's wait
    }
    // The lock has been released by now, as DidWelcome takes the same mutex.
    DidWelcome(false);
}

// Ends the guest's wait, with an answer or without. Exchanging the pointer under the lock decides
// between an answer and a timeout that arrive together: the second finds null and does nothing.
// What the answer was is read from mState.
void KVCollabController::DidWelcome(bool answerArrived) {
    std::shared_ptr<WelcomeWait> wait;
    {
        std::lock_guard lock(mWelcomeMutex);
        wait = std::exchange(mWelcomeWait, nullptr);
    }
    if (!wait) return;
    wait->Release();
    CloseProgress();
    std::weak_ptr<KVCollabController> weakSelf = weak_from_this();
    if (!answerArrived) {
        mSessionLive.store(false);
        ConnectionHandler(kRoomRefused, nullptr);
        return;
    }
    const int state = mState.load();
    if (state == kDenied) {
        OnMain([weakSelf] {
            auto self = weakSelf.lock();
            if (!self) return;
            self->EndSession(false, false);
            KVDialogUtils::Alert(kDeniedMessage);
        });
    } else if (state == kIncompatible) {
        // Copied now because EndSession clears mPeerVersion before the message is shown.
        const std::string peerVersion = mPeerVersion;
        mSessionLive.store(false);
        OnMain([weakSelf, peerVersion] {
            auto self = weakSelf.lock();
            if (!self) return;
            self->EndSession(false, false);
            self->ShowVersionMismatch(peerVersion, KVCollabFactory::GetInstance().GetVersion());
        });
    } else {
        // Any state other than denied or incompatible counts as a welcome, and the guest goes
        // live.
        mSessionLive.store(true);
        if (auto client = GetClient()) client->ListenForHostBroadcast();
        OnMain([weakSelf] {
            auto self = weakSelf.lock();
            if (self && self->mChat) self->mChat->ShowDialog();
        });
    }
}

void KVCollabController::ShowVersionMismatch(const std::string& peerVersion, const std::string& ownVersion) {
    std::string message = kVersionMismatchFormat;
    std::size_t from = 0;
    for (const std::string& part : {peerVersion, ownVersion, std::string(kCheckForUpdatesButton)}) {
        const std::size_t at = message.find("%s", from);
        if (at == std::string::npos) break;
        message.replace(at, 2, part);
        // The search resumes behind the inserted text, so a "%s" inside a version string is left
        // alone. If "3.1" goes in at position 10, the next search starts at 13.
        from = at + part.size();
    }
    const int answer =
        KVDialogUtils::Alert(message, std::string(), KVDialogUtils::kAlertKindWarning,
                             KVDialogType::GetConstant(1), nullptr, kCheckForUpdatesButton, kNotNowButton);
    if (answer == 0 && mDelegate) mDelegate->CheckForUpdates(*this);
}

bool KVCollabController::IsCompatibleVersion(const std::string& version) {
    if (KVFeatureSwitches::IsOn(KVFeatureSwitches::kCheckCollabCompatibility)) return false;
    // The delegate's judgement replaces the plain comparison below, which accepts only an
    // identical version string.
    if (mDelegate) return mDelegate->IsCompatibleVersion(*this, version);
    return version == KVCollabFactory::GetInstance().GetVersion();
}

void KVCollabController::OnFailed(const char* message) {
    CloseProgress();
    KVDialogUtils::Alert(message);
    if (mChat)
        mChat->SendDisconnect();
    else
        EndSession(false, false);
}

void KVCollabController::CloseProgress() {
    mProgressDialog.reset();
}

// Ends the session: tells the delegate, sends the farewells, replaces the client and clears the
// state. A session that has failed sends no farewells. promptUser is only passed on to the
// delegate.
void KVCollabController::EndSession(bool promptUser, bool failed) {
    if (failed) mState.store(kFailed);
    const int state = mState.load();
    // A callback made during the teardown may call this again. It finds kEnding and only resets,
    // so farewells and delegate calls are not repeated.
    if (state == kNoSession || state == kEnding) {
        ResetSession();
        return;
    }
    mState.store(kEnding);
    // A guest's wait for the host ends with the session.
    std::shared_ptr<WelcomeWait> wait;
    {
        std::lock_guard lock(mWelcomeMutex);
        wait = std::exchange(mWelcomeWait, nullptr);
    }
    if (wait) wait->Release();
    // The name goes on to the next session (looked up while the connection's id still finds it).
    const std::string keptName = GetLocalName();
    if (mDelegate) mDelegate->WillEndSession(*this, promptUser, state < 0);
    CloseProgress();
    if (state >= 0) {
        if (state == kGuestCancelled) {
            Send(KVCollabPacket(Type::kCancelJoin, KVCollabPayloadWriter().String(GetLocalName()).Bytes(),
                                KVCollabDestination::kOthers));
        } else {
            bool holdsForeign = false;
            {
                std::lock_guard lock(mRecordsMutex);
                // Looks for a script that belongs to someone else but is controlled from here.
                // With owner 1, holder 7 and local id 7, control must be handed back; with owner 7
                // there is nothing to return.
                for (const auto& [key, record] : mControlRecords)
                    holdsForeign |= record.owner != GetLocalId() && record.holder == GetLocalId();
            }
            if (holdsForeign) {
                if (mChat) mChat->SendSessionStart();
                Send(KVCollabPacket(Type::kControlRelease, KVCollabPayloadWriter().Bool(false).Bytes(),
                                    KVCollabDestination::kOthers));
            }
            // Sent after the release of control and before the client is replaced below, while the
            // old connection can still carry it.
            Send(KVCollabPacket(
                Type::kDisconnect,
                KVCollabPayloadWriter().String(GetLocalName()).Bool(IsDocumentOwner(0)).Bytes(),
                KVCollabDestination::kOthers));
            Send(KVCollabPacket(
                Type::kStatus,
                KVCollabPayloadWriter().String(GetLocalName()).String(Type::kDisconnect).Bytes(),
                KVCollabDestination::kOthers));
        }
    }
    mState.store(kNoSession);
    PacketQueue()->Close();
    // The network threads may still be reading the old client: it is replaced under the lock and
    // lives on while any of them holds it.
    if (auto client = ExchangeClient(std::make_shared<KVCollabClient>(this))) client->Disconnect();
    mIsHost = false;
    mChat.reset();
    {
        std::lock_guard lock(mRecordsMutex);
        // A document can outlive the session, so its delegate is removed before ResetSession drops
        // the records that lead to it.
        for (auto& [key, record] : mControlRecords)
            if (auto document = record.document.lock()) document->SetDelegate(nullptr);
    }
    ResetSession();
    // ResetSession has just cleared the participants, so the name can be put back only after it.
    SetLocalName(keptName);
    mSessionLive.store(false);
    KVCollabFactory::HostingFlag().store(false);
    mPeerVersion.clear();
    OnMain([] {
        KVNotificationCenter::GetInstance().PostNotification(kSessionStartedNotice);
        KVNotificationCenter::GetInstance().PostNotification(kButtonDefaultNotice);
    });
    // The delegate is told last, when the state is kNoSession and a new client is in place, so
    // StartSession would no longer be refused.
    if (mDelegate) mDelegate->DidEndSession(*this);
}
