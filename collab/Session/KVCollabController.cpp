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

const char* const kSessionStartedNotice = "collab session started";
const char* const kButtonDefaultNotice = "Collaboration Button Default";

// Runs on the main thread: at once when already there or when no main queue is installed.
void OnMain(std::function<void()> work) {
    try {
        KVRunOnMainQueueAsync(work);
    } catch (const KVException&) {
        work();
    }
}

}  // namespace

KVCollabController::KVCollabController()
    : mClient(std::make_shared<KVCollabClient>(this)),
      mServer(std::string(), KVNetworkIPAddress::kDefaultPort),
      mPacketQueue(std::make_shared<KVBlockingQueue<KVCollabPacket>>()) {}

KVCollabController::~KVCollabController() {
    PacketQueue()->Close();
    if (auto client = GetClient()) client->Disconnect();
    for (auto& [key, record] : mControlRecords)
        if (auto document = record.document.lock())
            if (document->GetDelegate() == this) document->SetDelegate(nullptr);
}

std::unique_ptr<KVCollabControllerDelegate> KVCollabController::SetDelegate(
    std::unique_ptr<KVCollabControllerDelegate> delegate) {
    std::swap(mDelegate, delegate);
    return delegate;
}

std::string KVCollabController::WithoutExtension(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

void KVCollabController::Send(KVCollabPacket&& packet) {
    if (auto client = GetClient()) client->Send(packet);
}

// ---- The outgoing path -------------------------------------------------------------------------

void KVCollabController::HandlePacket(const KVCollabPacket& given) {
    try {
        KVCollabPacket packet(given);
        packet.SetRecipients(std::vector<std::uint64_t>(given.GetRecipients()));
        if (mDelegate) mDelegate->WillSendPacket(*this, packet);
        KVDocument* shared = GetSharedDocument();
        const std::string& type = packet.GetType();
        if (type == Type::kSessionStart && shared && HasControl()) {
            ShareDocument(packet, *shared);
        } else if (type == Type::kRoomName) {
            // Kept for a reconnection after the client has gone.
            if (!packet.GetPayload().empty()) {
                std::lock_guard lock(mLastRoomMutex);
                mLastRoom = packet.GetPayload();
            }
            if (mChat) mChat->HandlePacket(packet);
        } else if (type == Type::kDisconnect) {
            KVCollabPayloadReader reader(packet.GetPayload());
            reader.String();
            EndSession(reader.Bool(), false);
        } else if (type == Type::kControlRequest) {
            if (HasControl()) return;
            if (mDelegate) mDelegate->WillRequestControl(*this);
            if (mMayRequestControl.exchange(false)) Send(std::move(packet));
        } else if (type == Type::kBroadcast) {
            if (mIsHost) Send(KVCollabPacket(Type::kBroadcastHost, packet.GetDestination()));
            if (HasControl()) Send(KVCollabPacket(Type::kBroadcastControl, packet.GetDestination()));
        } else {
            if (type == Type::kChat && mDelegate) mDelegate->WillSendChatMessage(*this);
            if (type == Type::kStatus && mDelegate) mDelegate->WillSendStatusMessage(*this);
            Send(std::move(packet));
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
    }
}

void KVCollabController::ShareDocument(const KVCollabPacket& request, KVDocument& document) {
    if (mDelegate) mDelegate->WillShareDocument(*this);
    std::uint8_t destination = KVCollabDestination::kOthers;
    std::vector<std::uint64_t> recipients;
    if (!request.GetPayload().empty()) {
        // One participant's connection id in decimal; anything else is refused.
        const std::string& text = request.GetPayload();
        if (text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos)
            throw std::runtime_error("bad script hand-over request");
        recipients.push_back(std::stoull(text));
        destination = KVCollabDestination::kRecipients;
    }
    std::unique_ptr<KVXMLDocument> xml = KVXMLDocumentFactory::GetInstance().CreateForDocument(&document);
    if (!xml) throw std::runtime_error("the shared document cannot be written");
    KVCollabPacket file(Type::kFile, xml->GetXMLString(), destination);
    file.SetRecipients(std::vector<std::uint64_t>(recipients));
    Send(std::move(file));

    const KVFileSpec spec = document.GetFileSpec();
    std::string title = WithoutExtension(spec.GetFileName());
    if (mChat)
        mChat->SetScriptName(
            WithoutExtension(!spec.IsEmpty() ? spec.GetFileName() : document.GetWindowTitle(0)));
    if (spec.GetFileName().empty()) {
        title = document.GetWindowTitle(0);
        // The title goes with the script below, once, to whoever the script goes to.
        mSharingTitle = true;
        document.SetWindowTitle(title);
        mSharingTitle = false;
        MarkControlHolder(GetLocalName());
        if (mChat) mChat->RefreshUsers();
    }
    KVCollabPacket titlePacket(Type::kDocumentTitle,
                               KVCollabPayloadWriter().String(title).String(GetLocalName()).Bytes(),
                               destination);
    titlePacket.SetRecipients(std::move(recipients));
    Send(std::move(titlePacket));
    mDocumentLoaded = true;
    if (mChat) mChat->DocumentShared();
}

// ---- Starting and ending -------------------------------------------------------------------------

void KVCollabController::ResetSession() {
    {
        std::lock_guard lock(mRecordsMutex);
        mControlRecords.clear();
    }
    mParticipants.clear();
    mAdmitted.clear();
    mAnswered.clear();
    mChat = std::make_shared<KVCollabChatController>(*this, GetLocalName());
    mChat->CreateDialog();
}

bool KVCollabController::ShowSessionDialog(const HostCallback& onHost) {
    ResetSession();
    KVCollabSessionRequest request;
    request.userName = GetLocalName();
    request.roomName = GetRoom();
    request.address = mServer;
    KVCollabFactory::GetInstance().AskStartSession(request);
    if (request.action == KVCollabSessionRequest::kHost) {
        SetLocalName(request.userName);
        if (onHost) onHost(request.file);
        KVCollabFactory::HostingFlag().store(true);
    } else if (request.action == KVCollabSessionRequest::kJoin) {
        SetLocalName(request.userName);
        if (!request.roomName.empty()) SetRoom(request.roomName);
        KVCollabFactory::HostingFlag().store(false);
    } else {
        KVCollabFactory::HostingFlag().store(false);
        mChat.reset();
        return false;
    }
    mIsHost = KVCollabFactory::HostingFlag().load();
    mServer = request.address;
    if (mChat) mChat->OpenDialog(!mIsHost, GetRoom());
    return true;
}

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

bool KVCollabController::StartSession(bool asHost, KVWindow* display, std::shared_ptr<KVDocument> document,
                                      bool rejoin, StatusCallback onStatus) {
    if (mState.load() != kNoSession) throw std::runtime_error("Session already in progress.");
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
        if (asHost)
            asked = KVCollabFactory::GetInstance().AskStartHost(mServer, name);
        else if (GetRoom().empty())
            asked = KVCollabFactory::GetInstance().AskStartClient(mServer, name);
        if (!asked) {
            mState.store(kNoSession);
            return false;
        }
        if (!name.empty()) SetLocalName(name);
    }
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
        if (!self || self->mState.load() != kStarting) return;
        if (KVDialogFactory* factory = KVDialogFactory::TryGetInstance()) {
            self->mProgressDialog =
                factory->CreateProgressDialog(kProgressTitle, KVDialogFactory::ProgressModality::kModeless,
                                              KVDialogFactory::ProgressCancel::kNoCancel);
            if (self->mProgressDialog) self->mProgressDialog->SetCaption(kProgressMessage);
        }
    });
    std::weak_ptr<KVDocument> weakDocument = document;
    const std::shared_ptr<KVCollabClient> client = GetClient();
    std::weak_ptr<KVCollabClient> weakClient = client;
    auto handler = [weakSelf, asHost, display, weakDocument, rejoin, weakClient,
                    onStatus](kv::io_service::KVPubSubStatus& status) {
        if (auto self = weakSelf.lock())
            self->OnStatus(status, asHost, display, weakDocument, rejoin, weakClient, onStatus);
    };
    mStatusHandler = handler;
    client->Connect(mServer, handler);
    return mState.load() == kInSession;
}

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
    if (asHost && (!document || document->IsClosed()) && status != kLeft && status != kNoConnection) {
        // The shared script went before the connection was up.
        status = kNoConnection;
    } else if (status == kLivenessFailed) {
        // A connection whose loop has ended is lost, however fresh the last broadcasts are.
        const bool ended = !client || client->HasEnded();
        const bool hostStale = ended || client->IsHostBroadcastStale();
        const bool controlStale = ended || client->IsControlBroadcastStale();
        if (!hostStale || !controlStale) {
            if (asHost && !hostStale) {
                // The control holder went quiet: everybody learns it is gone (the owner takes
                // control back when its own notice returns).
                std::uint64_t holder = 0;
                bool shared = false;
                {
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
    const kv::io_service::KVPubSubStatus handled = status;
    std::thread([weakSelf, handled, asHost, display, weakDocument, onStatus] {
        try {
            auto reconnect = std::make_shared<ReconnectPromise>();
            std::future<std::pair<std::string, std::string>> answer = reconnect->get_future();
            if (auto self = weakSelf.lock())
                self->ConnectionHandler(handled, reconnect);
            else
                return;
            const auto [room, name] = answer.get();
            if (room.empty()) return;
            OnMain([weakSelf, asHost, display, weakDocument, onStatus, room = room, name = name] {
                auto self = weakSelf.lock();
                if (!self) return;
                try {
                    if (self->mDelegate) self->mDelegate->WillReconnect(*self);
                    KVCollabFactory::HostingFlag().store(asHost);
                    // A cancelled rejoin starts nothing.
                    if (!self->PrepareRejoin(room, name)) return;
                    self->StartSession(asHost, display, weakDocument.lock(), true, onStatus);
                } catch (const std::exception& e) {
                    std::cerr << e.what() << std::endl;
                }
            });
        } catch (const std::exception& e) {
            std::cerr << e.what() << std::endl;
        }
    }).detach();
}

void KVCollabController::ReportStatus(kv::io_service::KVPubSubStatus& status) {
    if (mStatusHandler) mStatusHandler(status);
}

void KVCollabController::ConnectionHandler(kv::io_service::KVPubSubStatus status,
                                           std::shared_ptr<ReconnectPromise> reconnect) {
    std::weak_ptr<KVCollabController> weakSelf = weak_from_this();
    bool answered = false;
    switch (status) {
        case kConnected:
        case kLeft:
        case kReady:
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
            AskIfStillWorking(status, reconnect);
            break;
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
            mState.store(kFailed);
            OnMain([weakSelf, reconnect] {
                auto self = weakSelf.lock();
                if (!self) {
                    if (reconnect) reconnect->set_value({});
                    return;
                }
                try {
                    self->EndSession(false, false);
                    self->ConnectionHandler(kLivenessFailed, reconnect);
                } catch (const std::exception& e) {
                    std::cerr << e.what() << std::endl;
                    if (reconnect) reconnect->set_value({});
                }
            });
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

void KVCollabController::AskToReconnect(std::shared_ptr<ReconnectPromise> reconnect) {
    std::pair<std::string, std::string> answer;
    try {
        mState.store(kFailed);
        std::string room = GetRoom();
        if (room.empty()) {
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
        PacketQueue()->Close();
        if (auto client = GetClient()) client->Disconnect();
        const int chosen =
            KVDialogUtils::Alert(kReconnectMessage, std::string(), KVDialogUtils::kAlertKindQuestion,
                                 KVDialogType::GetConstant(2), nullptr, "Yes", "No");
        if (mChat)
            mChat->SendDisconnect();
        else
            EndSession(false, false);
        if (chosen == 0) answer = {room, name};
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        answer = {};
    }
    if (reconnect) reconnect->set_value(answer);
}

void KVCollabController::AskIfStillWorking(kv::io_service::KVPubSubStatus& status,
                                           std::shared_ptr<ReconnectPromise> reconnect) {
    std::weak_ptr<KVCollabController> weakSelf = weak_from_this();
    int answer = KVDialogUtils::kNotShown;
    try {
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
            if (!when.empty() && when.back() == '\n') when.pop_back();
            const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(countdown).count();
            std::string message = kIdleFormat;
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
    OnMain([weakSelf, reconnect] {
        auto self = weakSelf.lock();
        if (!self) {
            if (reconnect) reconnect->set_value({});
            return;
        }
        try {
            self->ConnectionHandler(kLivenessFailed, reconnect);
        } catch (const std::exception& e) {
            std::cerr << e.what() << std::endl;
        }
    });
}

void KVCollabController::OnReady(bool asHost, KVWindow* display,
                                 const std::weak_ptr<KVDocument>& weakDocument, bool rejoin) {
    CloseProgress();
    if (mState.load() != kStarting) return;
    const std::uint64_t localId = GetLocalId();
    std::shared_ptr<KVDocument> document = weakDocument.lock();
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
    if (asHost) record.owner = record.holder = localId;
    SetControlRecord(0, record);
    // The local participant, under its connection id from now on.
    auto self = std::make_shared<KVSessionUser>();
    self->id = localId;
    self->name = GetLocalName();
    self->color = asHost ? kHostColor : GetLocalColor();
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
        Send(KVCollabPacket(request));
        StartWaitingForWelcome(request);
    }
    mState.store(kInSession);
    KVNotificationCenter::GetInstance().PostNotification(kSessionStartedNotice);
    if (mDelegate) mDelegate->DidStartSession(*this, true);
}

void KVCollabController::WelcomeWait::Release() {
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    released.notify_all();
}

void KVCollabController::StartWaitingForWelcome(const KVCollabPacket& request) {
    auto wait = std::make_shared<WelcomeWait>();
    std::shared_ptr<WelcomeWait> previous;
    {
        std::lock_guard lock(mWelcomeMutex);
        previous = std::exchange(mWelcomeWait, wait);
    }
    if (previous) previous->Release();
    std::weak_ptr<KVCollabController> weakSelf = weak_from_this();
    // The text is shown in the window too: a window manager may show no title.
    if (KVDialogFactory* factory = KVDialogFactory::TryGetInstance()) {
        mProgressDialog =
            factory->CreateIndeterminateProgressDialog(kWaitingTitle, kWaitingTitle, [weakSelf] {
                // The guest gave up waiting: the host learns it.
                OnMain([weakSelf] {
                    auto self = weakSelf.lock();
                    if (!self || !self->IsWaitingForWelcome()) return;
                    self->mState.store(kGuestCancelled);
                    self->EndSession(false, false);
                });
            });
    }
    const auto period = KVCollabTimings::Get().welcomeWait;
    const auto repeat = KVCollabTimings::Get().livenessInterval;
    std::weak_ptr<KVCollabClient> weakClient = GetClient();
    std::thread([weakSelf, wait, period, repeat, weakClient, request] {
        // The request goes again at every liveness period of the wait: a host that was
        // reconnecting itself when it was first sent hears it then (the host answers each guest
        // once).
        const auto end = std::chrono::steady_clock::now() + period;
        bool answered = false;
        while (!answered && std::chrono::steady_clock::now() < end) {
            {
                std::unique_lock lock(wait->mutex);
                answered =
                    wait->released.wait_until(lock, std::min(end, std::chrono::steady_clock::now() + repeat),
                                              [&] { return wait->done; });
            }
            if (answered || std::chrono::steady_clock::now() >= end) break;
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
    DidWelcome(false);
}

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
        const std::string peerVersion = mPeerVersion;
        mSessionLive.store(false);
        OnMain([weakSelf, peerVersion] {
            auto self = weakSelf.lock();
            if (!self) return;
            self->EndSession(false, false);
            self->ShowVersionMismatch(peerVersion, KVCollabFactory::GetInstance().GetVersion());
        });
    } else {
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
        from = at + part.size();
    }
    const int answer =
        KVDialogUtils::Alert(message, std::string(), KVDialogUtils::kAlertKindWarning,
                             KVDialogType::GetConstant(1), nullptr, kCheckForUpdatesButton, kNotNowButton);
    if (answer == 0 && mDelegate) mDelegate->CheckForUpdates(*this);
}

bool KVCollabController::IsCompatibleVersion(const std::string& version) {
    if (KVFeatureSwitches::IsOn(KVFeatureSwitches::kCheckCollabCompatibility)) return false;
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

void KVCollabController::EndSession(bool promptUser, bool failed) {
    if (failed) mState.store(kFailed);
    const int state = mState.load();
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
                for (const auto& [key, record] : mControlRecords)
                    holdsForeign |= record.owner != GetLocalId() && record.holder == GetLocalId();
            }
            if (holdsForeign) {
                if (mChat) mChat->SendSessionStart();
                Send(KVCollabPacket(Type::kControlRelease, KVCollabPayloadWriter().Bool(false).Bytes(),
                                    KVCollabDestination::kOthers));
            }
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
        for (auto& [key, record] : mControlRecords)
            if (auto document = record.document.lock()) document->SetDelegate(nullptr);
    }
    ResetSession();
    SetLocalName(keptName);
    mSessionLive.store(false);
    KVCollabFactory::HostingFlag().store(false);
    mPeerVersion.clear();
    OnMain([] {
        KVNotificationCenter::GetInstance().PostNotification(kSessionStartedNotice);
        KVNotificationCenter::GetInstance().PostNotification(kButtonDefaultNotice);
    });
    if (mDelegate) mDelegate->DidEndSession(*this);
}

// ---- Incoming packets ------------------------------------------------------------------------

bool KVCollabController::ShouldHandleAtOnce(const KVCollabPacket& packet) {
    const std::string& type = packet.GetType();
    const bool atOnce =
        type == Type::kBroadcast || type == Type::kBroadcastHost || type == Type::kBroadcastControl;
    return mDelegate ? mDelegate->ShouldHandleAtOnce(*this, packet, atOnce) : atOnce;
}

bool KVCollabController::ReceivePacket(KVCollabPacket& packet) {
    if (ShouldHandleAtOnce(packet)) {
        ProcessPacket(packet);
        return true;
    }
    const auto queue = PacketQueue();
    if (queue->GetState() == KVBlockingQueue<KVCollabPacket>::kStateClosed) return false;
    queue->Push(packet);
    return true;
}

void KVCollabController::StartPacketProcessing() {
    if (mProcessingStarted.exchange(true)) return;
    auto fresh = std::make_shared<KVBlockingQueue<KVCollabPacket>>();
    {
        std::lock_guard lock(mConnectionMutex);
        mPacketQueue = fresh;
    }
    std::weak_ptr<KVCollabController> weakSelf = weak_from_this();
    std::thread([weakSelf, queue = std::move(fresh)] {
        for (;;) {
            KVCollabPacket packet;
            const auto popped = queue->Pop(packet);
            if (popped == KVBlockingQueue<KVCollabPacket>::kClosed) break;
            if (popped == KVBlockingQueue<KVCollabPacket>::kNothing) continue;
            auto self = weakSelf.lock();
            if (!self) break;
            try {
                KVRunOnMainQueueSync([&] { self->ProcessPacket(packet); });
            } catch (const std::exception& e) {
                // A packet that cannot be applied is dropped; the session goes on.
                std::cerr << e.what() << std::endl;
            }
            // Ended, refused or of a version that cannot be worked with: nothing more is applied.
            if (static_cast<unsigned>(self->mState.load()) >= static_cast<unsigned>(kNoSession)) break;
        }
        if (auto self = weakSelf.lock()) self->mProcessingStarted.store(false);
    }).detach();
}

void KVCollabController::InterruptPacketProcessing() {
    PacketQueue()->SetState(KVBlockingQueue<KVCollabPacket>::kStateInterrupted);
}

void KVCollabController::ResumePacketProcessing() {
    PacketQueue()->SetState(KVBlockingQueue<KVCollabPacket>::kStateOpen);
}

void KVCollabController::ProcessPacket(const KVCollabPacket& packet) {
    try {
        Dispatch(packet);
    } catch (const KVException& e) {
        std::cerr << e.GetMessage() << std::endl;
    } catch (const std::exception& e) {
        // A packet that cannot be read is dropped; the session goes on.
        std::cerr << e.what() << std::endl;
    }
}

namespace {

// The name with "%s" replaced by the text (the text is never read as a format).
std::string Format(const char* format, const std::string& text) {
    std::string result = format;
    const std::size_t at = result.find("%s");
    if (at != std::string::npos) result.replace(at, 2, text);
    return result;
}

bool IsChatListType(const std::string& type) {
    static const std::set<std::string> types = {
        Type::kUserAdd,        Type::kUserUpdate,    Type::kUserLost,  Type::kControlChange,
        Type::kControlRequest, Type::kDocumentTitle, Type::kDisconnect};
    return types.count(type) != 0;
}

}  // namespace

void KVCollabController::Dispatch(const KVCollabPacket& packet) {
    const std::string type = packet.GetType();
    const std::uint64_t from = packet.GetPublisher();
    // Handled in every state.
    if (type == Type::kChat || type == Type::kBroadcastMessage || type == Type::kStatus) {
        if (packet.GetPayload().size() > kMaxChatBytes + 2 * KVCollabPayloadReader::kMaxNameBytes + 16)
            throw std::runtime_error("chat line too long");
        if (mChat) mChat->HandlePacket(packet);
        return;
    }
    if (type == Type::kInvalid) return;
    if (type == Type::kBroadcastHost) {
        if (auto client = GetClient()) client->NoteHostBroadcast();
        return;
    }
    if (type == Type::kBroadcastControl) {
        if (auto client = GetClient()) client->NoteControlBroadcast();
        return;
    }
    // The host's answers count only while this guest waits for one; a peer cannot turn an
    // admitted guest out or change its state with them.
    if (type == Type::kDenied) {
        if (!IsWaitingForWelcome() || IsHost()) return;
        mState.store(kDenied);
        DidWelcome(true);
        return;
    }
    if (type == Type::kConnectAck) {
        if (!IsWaitingForWelcome() || IsHost()) return;
        const std::string& version = packet.GetPayload();
        if (version.size() > kMaxVersionBytes) throw std::runtime_error("version text too long");
        if (!IsCompatibleVersion(version)) {
            mState.store(kIncompatible);
            mPeerVersion = version;
            DidWelcome(true);
        }
        return;
    }
    if (!mSessionLive.load() && type != Type::kWelcome) return;

    // This controller hosts (the process-wide flag says the same in the program).
    const bool hosting = IsHost();
    if (type == Type::kJoinRequest || type == Type::kRejoinRequest) {
        if (hosting) Admit(packet, type == Type::kRejoinRequest);
        return;
    }
    if (type == Type::kWelcome) {
        if (hosting || !IsWaitingForWelcome() || mState.load() != kInSession) return;
        // The host is the one that answers: it owns the shared script from now on.
        {
            std::lock_guard lock(mRecordsMutex);
            auto found = mControlRecords.find(0);
            if (found != mControlRecords.end() && found->second.owner == 0) found->second.owner = from;
        }
        DidWelcome(true);
        KVCollabPayloadReader reader(packet.GetPayload());
        reader.String();
        const std::string name = reader.Name();
        const KVColor color = reader.Color();
        SetLocalName(name, color);
        Send(KVCollabPacket(Type::kUserAdd,
                            KVCollabPayloadWriter().String(GetLocalName()).Color(color).Bytes(),
                            KVCollabDestination::kEveryone));
        return;
    }
    const std::uint64_t localId = GetLocalId();
    if (type == Type::kUserAdd) {
        KVCollabPayloadReader reader(packet.GetPayload());
        const std::string name = reader.Name();
        const KVColor color = reader.Color();
        // The owner lists only the guests it let in.
        if (IsDocumentOwner(0) && from != localId && mAdmitted.count(from) == 0) return;
        // A newcomer named like an earlier participant replaces that entry; the owner's and the
        // holder's entries stay.
        if (from != localId) RemoveNamed(name, from);
        if (mParticipants.find(from) == mParticipants.end()) AddParticipant(from, name, color);
        SendTo(from, Type::kUserUpdate,
               KVCollabPayloadWriter().String(GetLocalName()).Color(GetLocalColor()).Bytes());
        ShowLocalStatus(name, Type::kUserAdd);
        // The newcomer learns who holds control.
        if (from != localId && HasControl())
            Send(KVCollabPacket(Type::kControlChange, KVCollabPayloadWriter().Id(localId).Bytes(),
                                KVCollabDestination::kEveryone));
    } else if (type == Type::kUserUpdate) {
        KVCollabPayloadReader reader(packet.GetPayload());
        const std::string name = reader.Name();
        const KVColor color = reader.Color();
        auto found = mParticipants.find(from);
        if (found != mParticipants.end()) {
            found->second->name = name;
            found->second->color = color;
        } else if (!IsDocumentOwner(0) || mAdmitted.count(from) != 0) {
            AddParticipant(from, name, color);
        }
        ShowLocalStatus(name, Type::kUserAdd);
        if (HasControl())
            Send(KVCollabPacket(Type::kControlChange, KVCollabPayloadWriter().Id(localId).Bytes(),
                                KVCollabDestination::kEveryone));
    } else if (type == Type::kUserLost) {
        // Only the owner says who is gone.
        if (!IsFromOwner(packet)) return;
        const std::uint64_t lost = KVCollabPayloadReader(packet.GetPayload()).Id();
        std::string name;
        auto found = mParticipants.find(lost);
        if (found != mParticipants.end() && lost != localId) {
            name = found->second->name;
            mParticipants.erase(found);
        }
        mAdmitted.erase(lost);
        if (mChat)
            mChat->HandlePacket(KVCollabPacket(Type::kDisconnect,
                                               KVCollabPayloadWriter().String(name).Bytes(),
                                               KVCollabDestination::kEveryone));
        if (IsDocumentOwner(0) && RecordHolder() == lost)
            Send(KVCollabPacket(Type::kControlRelease, KVCollabPayloadWriter().Bool(true).Bytes(),
                                KVCollabDestination::kEveryone));
    } else if (type == Type::kDisconnect) {
        KVCollabPayloadReader reader(packet.GetPayload());
        reader.Name();
        const bool ownerLeft = reader.Bool();
        if (ownerLeft) {
            // Only the script's owner ends everybody's session.
            if (!IsFromOwner(packet) || from == localId) return;
            mParticipants.erase(from);
            HandlePacket(packet);
            return;
        }
        if (from != localId) {
            mParticipants.erase(from);
            mAdmitted.erase(from);
        }
    } else if (type == Type::kCancelJoin) {
        std::string name;
        auto found = mParticipants.find(from);
        if (found != mParticipants.end() && from != localId) {
            name = found->second->name;
            mParticipants.erase(found);
        }
        if (mChat) {
            KVCollabPacket notice(packet);
            if (!name.empty()) notice.SetPayload(KVCollabPayloadWriter().String(name).Bytes());
            mChat->HandlePacket(notice);
        }
        return;
    } else if (type == Type::kFile) {
        ReceiveFile(packet);
        return;
    } else if (!GetSharedDocument()) {
        // Everything below concerns the shared script.
    } else if (type == Type::kDocumentTitle) {
        if (hosting || IsDocumentOwner(0) || !IsFromHolderOrOwner(packet)) return;
        KVCollabPayloadReader reader(packet.GetPayload());
        const std::string title = KVCollabPayloadReader::CheckedName(reader.String());
        const std::string name = reader.Name();
        if (!HasControl())
            if (KVDocument* shared = GetSharedDocument()) shared->SetWindowTitle(title);
        if (mChat) mChat->SetScriptName(title);
        MarkControlHolder(HasControl() ? GetLocalName() : (name.empty() ? GetLocalName() : name));
    } else if (type == Type::kControlRelease) {
        if (!IsDocumentOwner(0) || !IsFromHolderOrOwner(packet)) return;
        Send(KVCollabPacket(Type::kControlChange, KVCollabPayloadWriter().Id(localId).Bytes(),
                            KVCollabDestination::kEveryone));
        if (KVCollabPayloadReader(packet.GetPayload()).Bool()) {
            SetControlHolder(0, localId);
            HandlePacket(KVCollabPacket(Type::kSessionStart, KVCollabDestination::kOthers));
        }
    } else if (type == Type::kControlChange) {
        if (!IsFromHolderOrOwner(packet)) return;
        const std::uint64_t holder = KVCollabPayloadReader(packet.GetPayload()).Id();
        if (holder != 0) SetControlHolder(0, holder);
        mMayRequestControl.store(true);
        if (mDelegate) mDelegate->DidChangeControl(*this);
    } else if (type == Type::kControlRequest) {
        if (!HasControl() || !mDocumentLoaded || from == localId) return;
        if (IsDocumentOwner(0) ? mAdmitted.count(from) == 0 : mParticipants.find(from) == mParticipants.end())
            return;
        AnswerControlRequest(packet);
    } else if (type == Type::kCommand) {
        // Edits come from the owner to a guest, and from admitted participants to the owner.
        const bool owner = IsDocumentOwner(0);
        const bool admitted = mAdmitted.count(from) != 0;
        if (owner ? !admitted : !IsFromOwner(packet)) return;
        if (mDelegate) mDelegate->HandlePacket(packet);
        return;
    } else if (type == Type::kSessionStart) {
        if (!IsFromOwner(packet)) return;
        if (HasControl()) HandlePacket(packet);
    } else {
        return;
    }
    RefreshChatUsers(type);
}

void KVCollabController::RefreshChatUsers(const std::string& type) {
    if (mChat && IsChatListType(type)) mChat->RefreshUsers();
}

void KVCollabController::Admit(const KVCollabPacket& packet, bool rejoin) {
    const std::uint64_t from = packet.GetPublisher();
    if (from == 0 || from == GetLocalId()) return;
    // A request repeated while the guest waited is answered once.
    if (!mAnswered.insert(from).second) return;
    KVCollabPayloadReader reader(packet.GetPayload());
    const std::string version = reader.String();
    std::string name = reader.Name();
    if (version.size() > kMaxVersionBytes) throw std::runtime_error("version text too long");
    // A full room answers at once.
    if (mParticipants.size() >= kMaxParticipants && mParticipants.find(from) == mParticipants.end()) {
        SendTo(from, Type::kDenied, name);
        return;
    }
    const std::string localVersion = KVCollabFactory::GetInstance().GetVersion();
    if (!IsCompatibleVersion(version)) {
        SendTo(from, Type::kConnectAck, localVersion);
        ShowVersionMismatch(version, localVersion);
        return;
    }
    KVAlertRequest question;
    question.kind = KVDialogUtils::kAlertKindQuestion;
    question.dialogType = KVDialogType::GetConstant(1);
    question.secondButtonTitle = kDenyButton;
    if (rejoin) {
        question.message = Format(kRejoinFormat, name);
        question.firstButtonTitle = kApproveButton;
    } else {
        question.message = std::string(kJoinMessageLead) + Format(kJoinMessageFormat, name) + kJoinMessageEnd;
        question.informativeText = Format(kAllowFormat, name);
        question.firstButtonTitle = kAllowButton;
    }
    if (KVDialogUtils::Alert(question) != 0) {
        SendTo(from, Type::kDenied, name);
        return;
    }
    if (rejoin) {
        // The earlier entry of the same person goes only now that the host let it back in.
        if (name != GetLocalName()) RemoveNamed(name, from);
    } else {
        name = MakeUniqueName(name);
    }
    mAdmitted.insert(from);
    SendTo(from, Type::kWelcome,
           KVCollabPayloadWriter().String(localVersion).String(name).Color(NextGuestColor()).Bytes());
    SendTo(from, Type::kUserUpdate,
           KVCollabPayloadWriter().String(GetLocalName()).Color(GetLocalColor()).Bytes());
    if (GetControlRecord(0)) {
        KVCollabPacket start(Type::kSessionStart, std::to_string(from), KVCollabDestination::kRecipients);
        start.SetRecipients({RecordHolder()});
        if (HasControl())
            HandlePacket(start);
        else
            Send(std::move(start));
    }
}

void KVCollabController::AnswerControlRequest(const KVCollabPacket& packet) {
    const std::string name = KVCollabPayloadReader::CheckedName(packet.GetPayload());
    KVAlertRequest question;
    question.message = std::string(kJoinMessageLead) + name + kControlRequestEnd;
    question.informativeText = std::string(kControlRequestQuestion) + name + "?";
    question.kind = KVDialogUtils::kAlertKindQuestion;
    question.dialogType = KVDialogType::GetConstant(1);
    question.firstButtonTitle = kAllowButton;
    question.secondButtonTitle = kDenyButton;
    if (KVDialogUtils::Alert(question) != 0) return;
    // Allowed: the requester holds control, and everybody learns it.
    const std::uint64_t requester = packet.GetPublisher();
    Send(KVCollabPacket(Type::kControlChange, KVCollabPayloadWriter().Id(requester).Bytes(),
                        KVCollabDestination::kEveryone));
    SetControlHolder(0, requester);
    if (mDelegate) mDelegate->DidChangeControl(*this);
}

void KVCollabController::ReceiveFile(const KVCollabPacket& packet) {
    // A script comes only from whoever holds control (the owner while none is known), and never
    // replaces the host's.
    if (IsHost() || IsDocumentOwner(0)) return;
    if (!GetControlRecord(0) || !IsFromHolderOrOwner(packet)) return;
    if (packet.GetPayload().size() > kMaxScriptBytes) throw std::runtime_error("received script too large");
    std::unique_ptr<KVXMLDocument> reader = KVXMLDocumentFactory::GetInstance().OpenText(packet.GetPayload());
    if (!reader) throw std::runtime_error("the received script cannot be read");
    mDocumentLoaded = true;
    mDocumentLoading = true;
    const std::uint64_t owner = RecordOwner();
    mDocumentLoaded = mDelegate && mDelegate->OpenReceivedDocument(*this, 0, *reader);
    if (!mDelegate) return;
    if (!mDocumentLoaded) return;
    mDocumentLoading = false;
    {
        std::lock_guard lock(mRecordsMutex);
        auto found = mControlRecords.find(0);
        if (found != mControlRecords.end()) found->second.owner = owner != 0 ? owner : packet.GetPublisher();
    }
    if (mChat) mChat->DocumentShared();
    if (KVDocument* shared = GetSharedDocument()) shared->InvalidateWindow();
    mMayRequestControl.store(true);
}

std::uint64_t KVCollabController::RecordOwner() const {
    std::lock_guard lock(mRecordsMutex);
    auto found = mControlRecords.find(0);
    return found == mControlRecords.end() ? 0 : found->second.owner;
}

std::uint64_t KVCollabController::RecordHolder() const {
    std::lock_guard lock(mRecordsMutex);
    auto found = mControlRecords.find(0);
    return found == mControlRecords.end() ? 0 : found->second.holder;
}

bool KVCollabController::IsFromOwner(const KVCollabPacket& packet) const {
    const std::uint64_t owner = RecordOwner();
    return owner != 0 && packet.GetPublisher() == owner;
}

bool KVCollabController::IsFromHolderOrOwner(const KVCollabPacket& packet) const {
    const std::uint64_t from = packet.GetPublisher();
    if (from == 0) return false;
    const std::uint64_t holder = RecordHolder();
    return from == RecordOwner() || (holder != 0 && from == holder);
}

bool KVCollabController::IsProtected(std::uint64_t id) const {
    return id == GetLocalId() || id == RecordOwner() || id == RecordHolder();
}

void KVCollabController::RemoveNamed(const std::string& name, std::uint64_t keep) {
    for (auto it = mParticipants.begin(); it != mParticipants.end();) {
        if (it->first != keep && it->second->name == name && !IsProtected(it->first))
            it = mParticipants.erase(it);
        else
            ++it;
    }
}

void KVCollabController::AddParticipant(std::uint64_t id, const std::string& name, const KVColor& color) {
    if (id == 0 || mParticipants.size() >= kMaxParticipants) return;
    auto user = std::make_shared<KVSessionUser>();
    user->id = id;
    user->name = name;
    user->color = color;
    mParticipants.emplace(id, std::move(user));
}

void KVCollabController::ShowLocalStatus(const std::string& name, const char* word) {
    ProcessPacket(KVCollabPacket(Type::kStatus, KVCollabPayloadWriter().String(name).String(word).Bytes(),
                                 KVCollabDestination::kLocal));
}

void KVCollabController::SendTo(std::uint64_t recipient, const char* type, const std::string& payload) {
    KVCollabPacket packet(type, payload, KVCollabDestination::kRecipients);
    packet.SetRecipients({recipient});
    Send(std::move(packet));
}

KVColor KVCollabController::NextGuestColor() {
    static std::atomic<unsigned> admitted{0};
    const std::vector<KVColor>& colors = KVCollabParticipantColors::Get();
    return colors[admitted.fetch_add(1) % colors.size()];
}

std::string KVCollabController::MakeUniqueName(const std::string& name) const {
    // The number at the end: a non-empty part, one space and decimal digits.
    auto split = [](const std::string& text, std::string& base, std::uint64_t& number) {
        const std::size_t space = text.rfind(' ');
        if (space == std::string::npos || space == 0 || space + 1 == text.size() ||
            text.find_first_not_of("0123456789", space + 1) != std::string::npos)
            return false;
        const std::string digits = text.substr(space + 1);
        // A number too large to read counts as no number.
        if (digits.size() > 18) return false;
        base = text.substr(0, space);
        number = std::stoull(digits);
        return true;
    };
    std::string base = name;
    std::uint64_t wanted = 0;
    if (!split(name, base, wanted)) {
        base = name;
        wanted = 0;
    }
    std::int64_t highest = -1;
    for (const auto& [id, user] : mParticipants) {
        if (user->name == base) {
            highest = std::max<std::int64_t>(highest, 0);
            continue;
        }
        std::string otherBase;
        std::uint64_t number = 0;
        if (split(user->name, otherBase, number) && otherBase == base)
            highest = std::max<std::int64_t>(highest, static_cast<std::int64_t>(number));
    }
    if (highest < 0) return name;
    return base + " " +
           std::to_string(std::max<std::uint64_t>(static_cast<std::uint64_t>(highest) + 1, wanted));
}

// ---- Queries -------------------------------------------------------------------------------------

bool KVCollabController::IsInSession() const {
    return static_cast<unsigned>(mState.load()) <= static_cast<unsigned>(kEnding);
}

bool KVCollabController::IsSharedDocument(const KVDocument* document) const {
    return document && document == GetSharedDocument();
}

KVDocument* KVCollabController::GetSharedDocument() const {
    std::lock_guard lock(mRecordsMutex);
    auto found = mControlRecords.find(0);
    if (found == mControlRecords.end()) return nullptr;
    return found->second.document.lock().get();
}

KVWindow* KVCollabController::GetSharedDisplay() const {
    std::lock_guard lock(mRecordsMutex);
    if (mControlRecords.empty() || mControlRecords.begin()->first != 0) return nullptr;
    return mControlRecords.begin()->second.display;
}

void KVCollabController::SetLocalParticipantWindow(KVWindow* window) {
    std::lock_guard lock(mRecordsMutex);
    auto found = mControlRecords.find(0);
    if (found != mControlRecords.end()) found->second.display = window;
}

bool KVCollabController::IsConnected() const {
    const auto client = GetClient();
    return client && client->IsConnected();
}

bool KVCollabController::HasControl() const {
    const auto client = GetClient();
    if (!client) return true;
    std::lock_guard lock(mRecordsMutex);
    auto found = mControlRecords.find(0);
    if (found == mControlRecords.end()) return true;
    return found->second.holder == client->GetConnectionId();
}

std::shared_ptr<KVCollabClient> KVCollabController::GetClient() const {
    std::lock_guard lock(mConnectionMutex);
    return mClient;
}

std::shared_ptr<KVCollabClient> KVCollabController::ExchangeClient(std::shared_ptr<KVCollabClient> client) {
    std::lock_guard lock(mConnectionMutex);
    std::swap(mClient, client);
    return client;
}

std::shared_ptr<KVBlockingQueue<KVCollabPacket>> KVCollabController::PacketQueue() const {
    std::lock_guard lock(mConnectionMutex);
    return mPacketQueue;
}

bool KVCollabController::ConfirmLeaveSession(KVDocument&) {
    {
        std::lock_guard lock(mRecordsMutex);
        if (mControlRecords.empty() || mControlRecords.begin()->first != 0) return true;
    }
    if (!mDelegate) return true;
    if (!mDelegate->IsSessionLive(*this)) return false;
    return ConfirmLeave();
}

bool KVCollabController::ConfirmLeave() {
    if (!mDelegate || !mChat) return true;
    return mChat->ShouldClose();
}

bool KVCollabController::CanShareDocument(KVDocument& document) {
    return mDelegate && mDelegate->CanShareDocument(*this, document);
}

KVCollabControlRecord* KVCollabController::GetControlRecord(std::uint32_t key) {
    std::lock_guard lock(mRecordsMutex);
    auto found = mControlRecords.find(key);
    return found == mControlRecords.end() ? nullptr : &found->second;
}

void KVCollabController::SetControlRecord(std::uint32_t key, const KVCollabControlRecord& record) {
    std::shared_ptr<KVDocument> document = record.document.lock();
    if (document) document->SetDelegate(this);
    std::lock_guard lock(mRecordsMutex);
    auto found = mControlRecords.find(key);
    if (found == mControlRecords.end()) {
        mControlRecords.emplace(key, record);
        return;
    }
    std::shared_ptr<KVDocument> old = found->second.document.lock();
    if (old && old != document && found->second.owner == GetLocalId() && document)
        document->SetWindowTitle(old->GetWindowTitle(0));
    found->second.document = record.document;
}

bool KVCollabController::IsDocumentOwner(std::uint32_t key) const {
    std::lock_guard lock(mRecordsMutex);
    auto found = mControlRecords.find(key);
    return found != mControlRecords.end() && found->second.owner == GetLocalId();
}

void KVCollabController::SetControlHolder(std::uint32_t key, std::uint64_t id) {
    std::string holderName;
    {
        std::lock_guard lock(mRecordsMutex);
        auto found = mControlRecords.find(key);
        if (found == mControlRecords.end()) return;
        found->second.holder = id;
        found->second.previousHolder = id;
    }
    auto participant = mParticipants.find(id);
    if (participant != mParticipants.end()) MarkControlHolder(participant->second->name);
}

void KVCollabController::MarkControlHolder(const std::string& name) {
    for (auto& [id, user] : mParticipants) user->hasControl = user->name == name;
}

void KVCollabController::SetRoom(const std::string& room) {
    if (auto client = GetClient()) client->SetRoom(room);
}

std::string KVCollabController::GetRoom() const {
    const auto client = GetClient();
    return client ? client->GetRoom() : std::string();
}

std::uint64_t KVCollabController::GetLocalId() const {
    const auto client = GetClient();
    return client ? client->GetConnectionId() : 0;
}

std::string KVCollabController::GetLocalName() const {
    auto found = mParticipants.find(GetLocalId());
    if (found == mParticipants.end()) found = mParticipants.find(0);
    return found == mParticipants.end() ? std::string() : found->second->name;
}

KVColor KVCollabController::GetLocalColor() const {
    auto found = mParticipants.find(GetLocalId());
    if (found == mParticipants.end()) found = mParticipants.find(0);
    return found == mParticipants.end() ? KVColor::None : found->second->color;
}

void KVCollabController::SetLocalName(const std::string& given, const KVColor& color) {
    const char* const spaces = " \t\n\v\f\r";
    const std::size_t first = given.find_first_not_of(spaces);
    const std::string name = first == std::string::npos
                                 ? std::string()
                                 : given.substr(first, given.find_last_not_of(spaces) - first + 1);
    const std::uint64_t id = GetLocalId();
    if (id == 0) {
        auto found = mParticipants.find(0);
        if (found == mParticipants.end()) {
            auto user = std::make_shared<KVSessionUser>();
            user->name = name;
            user->color = color;
            mParticipants.emplace(0, std::move(user));
        } else if (found->second->name.empty()) {
            found->second->name = name;
            found->second->color = color;
        }
        return;
    }
    mParticipants.erase(0);
    auto found = mParticipants.find(id);
    if (found == mParticipants.end()) {
        auto user = std::make_shared<KVSessionUser>();
        user->id = id;
        found = mParticipants.emplace(id, std::move(user)).first;
    }
    found->second->name = name;
    found->second->color = color;
}

void KVCollabController::DocumentTitleChanged(KVDocument&, const std::string& title) {
    if (!HasControl() || mSharingTitle) return;
    const std::string plain = WithoutExtension(title);
    Send(KVCollabPacket(Type::kDocumentTitle,
                        KVCollabPayloadWriter().String(plain).String(GetLocalName()).Bytes(),
                        KVCollabDestination::kOthers));
    if (mChat) mChat->SetScriptName(plain);
}
