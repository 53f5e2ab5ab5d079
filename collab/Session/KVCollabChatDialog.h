#pragma once
// KVCollabChatDialog: the platform's chat window of a collaboration session.

#include <string>

// What the chat controller asks of its window. The platform's factory makes it.
class KVCollabChatDialog {
public:
    virtual ~KVCollabChatDialog() = default;
    virtual void Show() = 0;
    virtual void Close() = 0;
    // The session's room (shown so the host can pass it on) and the shared script's name.
    virtual void SetRoom(const std::string& room) = 0;
    virtual void SetScriptName(const std::string& name) = 0;
};
