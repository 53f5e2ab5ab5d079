#pragma once
// KVCollabChatDialog: the platform's chat window of a collaboration session.

#include <memory>
#include <string>
#include <vector>

#include "Common/Graphics/KVColor.h"

class KVCollabChatController;
class KVCollabPacket;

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

    // What the window's controls do; nothing once the chat controller has gone.
    // Sends the line to everyone (nothing for an empty line).
    void PostChat(const std::string& text);
    // Asks the control holder for the editing role.
    void RequestControl();
    // Asks whether every guest's copy is to be replaced by this one, and sends it when so.
    void RefreshSession();
    // Whether the window may close: while connected the participant is asked first; a window that
    // closes leaves the session.
    bool ShouldClose();

protected:
    std::shared_ptr<KVCollabChatController> GetChat() const { return mChat.lock(); }

private:
    std::weak_ptr<KVCollabChatController> mChat;
};
