#pragma once
// KVCollabChatDialog: the platform's chat window of a collaboration session.

#include <string>

class KVCollabPacket;

// What the chat controller asks of its window. The platform's factory makes it.
class KVCollabChatDialog {
public:
    virtual ~KVCollabChatDialog() = default;
    virtual void Show() = 0;
    virtual void Close() = 0;
    // The session's room (shown so the host can pass it on) and the shared script's name.
    virtual void SetRoom(const std::string& room) = 0;
    virtual void SetScriptName(const std::string& name) = 0;
    // A chat line ("chat"), a status line ("status", "sessEnd") and a broadcast line ("bcastMsg").
    virtual void ShowChat(const KVCollabPacket&) {}
    virtual void ShowStatus(const KVCollabPacket&) {}
    virtual void ShowBroadcast(const KVCollabPacket&) {}
    // The participant list is to be rebuilt; the named participant holds the editing role.
    virtual void RefreshUsers() {}
    virtual void ShowControlHolder(const std::string&) {}
};
