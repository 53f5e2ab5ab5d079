#pragma once
// KVCollabChatController: the chat side of a collaboration session.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "collab/Session/KVCollabChatDialog.h"
#include "collab/Session/KVCollabPacketHandler.h"

class KVCollabController;

// Keeps the session's room and script name for the chat window and sends the session's own
// notices (the script hand-over request, the leave). Main thread.
class KVCollabChatController : public KVCollabPacketHandler,
                               public std::enable_shared_from_this<KVCollabChatController> {
public:
    KVCollabChatController(KVCollabController& controller, std::string localName);
    ~KVCollabChatController() override;

    // Makes the window through the collaboration factory (none without a platform).
    void CreateDialog();
    // The role and room of the session about to start.
    void OpenDialog(bool guest, const std::string& room);
    void ShowDialog();
    // Whether the session may be left now (the application may quit).
    bool ShouldClose();
    void SetScriptName(const std::string& name);
    const std::string& GetScriptName() const { return mScriptName; }
    const std::string& GetRoom() const { return mRoom; }
    bool IsGuest() const { return mGuest; }
    void DocumentShared();
    // The window lists the participants again.
    void RefreshUsers();
    // The others of the session as the window lists them: sorted ignoring case, the local
    // participant left out.
    std::vector<KVCollabChatDialog::Participant> ListedParticipants() const;
    // Whether the session's client is connected, and whether the local participant holds the
    // editing role of the shared script.
    bool IsConnected() const;
    bool HasControl() const;
    // The local participant's name now.
    std::string GetLocalName() const;
    KVCollabChatDialog* GetDialog() const { return mDialog.get(); }
    // Asks the control holder to send the script to everyone else.
    void SendSessionStart();
    // Leaves the session.
    void SendDisconnect();
    // Sends a chat line to everyone, the sender included; nothing for an empty line.
    void SendChat(const std::string& text);
    // Asks for the editing role: a "status" line to everyone, then the request to the others.
    void RequestControl();

    // The texts of the chat window's status lines.
    static std::string JoinedText(const std::string& room, bool hosting);
    // The line of a participant's status word ("ctlReq", "userAdd", "disconn", "ctlChg"); empty
    // for any other word.
    static std::string StatusText(const std::string& name, const std::string& word);
    // The participants' names to list: the local participant left out, sorted ignoring case.
    static std::vector<std::string> ListedNames(const std::vector<std::string>& names,
                                                const std::string& local);

    // "roomName" notices update the room shown; "chat", "status", "sessEnd" and "bcastMsg"
    // packets reach the window, and so do the notices of a participant who left ("disconn" and
    // "cnclJoin" naming it) as its status line.
    void HandlePacket(const KVCollabPacket& packet) override;

private:
    KVCollabController& mController;
    std::string mLocalName;
    std::string mRoom;
    std::string mScriptName;
    bool mGuest = false;
    std::unique_ptr<KVCollabChatDialog> mDialog;
};
