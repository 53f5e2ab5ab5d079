#pragma once
// KVCollabChatDialog: the platform's chat window of a collaboration session.

#include <memory>
#include <string>
#include <vector>

#include "Common/Graphics/KVColor.h"

class KVCollabChatController;
class KVCollabPacket;

// What a chat window's controls do, through the chat controller (held weakly: nothing once it has
// gone). A value the window may keep apart from its dialog. Main thread.
class KVCollabChatActions {
public:
    explicit KVCollabChatActions(std::weak_ptr<KVCollabChatController> chat = {}) : mChat(std::move(chat)) {}
    // Sends the line to everyone (nothing for an empty line).
    void PostChat(const std::string& text) const;
    // Asks the control holder for the editing role.
    void RequestControl() const;
    // Asks whether every guest's copy is to be replaced by this one, and sends it when so.
    void RefreshSession() const;
    // Whether the window may close: while connected the participant is asked first; a window that
    // closes leaves the session.
    bool ShouldClose() const;
    // The local participant's name now; empty once the controller has gone.
    std::string GetLocalName() const;

private:
    std::weak_ptr<KVCollabChatController> mChat;
};

// What the chat controller asks of its window, and what the window's controls do through the
// controller. The platform's factory makes it; the chat controller owns it and it holds the
// controller weakly. Main thread.
class KVCollabChatDialog {
public:
    // A participant as the window lists it.
    struct Participant {
        std::string name;
        KVColor color = KVColor::None;
        bool editing = false;
    };

    // Texts of the window's questions.
    static constexpr const char* kRefreshMessage = "Send your copy of the script to every guest?";
    static constexpr const char* kRefreshInformative =
        "Each guest's copy is replaced by yours, so that every copy is the same again.";
    static constexpr const char* kRefreshButton = "Refresh";
    static constexpr const char* kCancelButton = "Cancel";
    static constexpr const char* kLeaveMessage = "Leave the collaboration session?";
    static constexpr const char* kLeaveButton = "Leave";

    KVCollabChatDialog() = default;
    explicit KVCollabChatDialog(std::weak_ptr<KVCollabChatController> chat) : mChat(std::move(chat)) {}
    virtual ~KVCollabChatDialog() = default;
    KVCollabChatDialog(const KVCollabChatDialog&) = delete;
    KVCollabChatDialog& operator=(const KVCollabChatDialog&) = delete;

    // The session about to start: whether the local participant joined (true) or hosts.
    virtual void Open(bool /*guest*/) {}
    virtual void Show() = 0;
    virtual void Hide() {}
    virtual void Close() = 0;
    // The session's room (shown so the host can pass it on) and the shared script's name.
    virtual void SetRoom(const std::string& room) = 0;
    virtual void SetScriptName(const std::string& name) = 0;
    // A chat line ("chat"), a status line ("status", "sessEnd") and a broadcast line ("bcastMsg").
    virtual void ShowChat(const KVCollabPacket&) {}
    virtual void ShowStatus(const KVCollabPacket&) {}
    virtual void ShowBroadcast(const KVCollabPacket&) {}
    // The other participants (sorted ignoring case) and whether the local one holds the editing role.
    virtual void RefreshUsers(const std::vector<Participant>& /*others*/, bool /*localEditing*/) {}
    virtual void ShowControlHolder(const std::string&) {}
    // The script has been sent or received.
    virtual void DocumentShared() {}

    // What the window's controls do (KVCollabChatActions over this dialog's chat controller).
    void PostChat(const std::string& text) const;
    void RequestControl() const;
    void RefreshSession() const;
    bool ShouldClose() const;

protected:
    std::shared_ptr<KVCollabChatController> GetChat() const { return mChat.lock(); }
    const std::weak_ptr<KVCollabChatController>& GetWeakChat() const { return mChat; }

private:
    std::weak_ptr<KVCollabChatController> mChat;
};
