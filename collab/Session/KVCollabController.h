#pragma once
// KVCollabController: runs the collaboration session of the process (hosting or joining one).

#include <functional>
#include <memory>

class KVDocument;
class KVFileSpec;
class KVWindow;

// The controller the application asks before quitting and through which the user hosts or joins
// a session. This form has no session: quitting is always allowed, the session dialog answers
// cancelled and nothing can be started. The collaboration subsystem derives its controller from
// this one. Main thread only, except where a callback says otherwise.
class KVCollabController {
public:
    // Called with the file a host chose in the session dialog.
    using FileCallback = std::function<void(const KVFileSpec& file)>;
    // Called when a start has been processed; may run on a thread of the session's connection.
    using StartCallback = std::function<void()>;

    KVCollabController() = default;
    KVCollabController(const KVCollabController&) = delete;
    KVCollabController& operator=(const KVCollabController&) = delete;
    virtual ~KVCollabController() = default;

    // Whether the application may quit: true without a session, otherwise the session's answer
    // (which may ask the user).
    virtual bool CanQuit() { return true; }
    // Runs the host-or-join dialog; false when the user cancelled. Sets the process-wide hosting
    // flag (true for host) and, for a host that chose a file, calls `openFile` with it.
    virtual bool RunSessionDialog(const FileCallback& openFile);
    // Whether the document can be shared by a host (it must be a script).
    virtual bool CanShare(const std::shared_ptr<KVDocument>& document);
    // Starts hosting (with the host's window and document) or joining (no window, null document);
    // may throw. Runs `started` when the start has been processed.
    virtual void Start(bool isHost, KVWindow* window, std::shared_ptr<KVDocument> document,
                       StartCallback started);
    // Abandons the session attempt.
    virtual void EndAttempt() {}
    // Whether a session is running and active.
    virtual bool IsSessionActive() const { return false; }
    // Whether the document is the document of the running session.
    virtual bool IsSessionDocument(const KVDocument* document) const;
    // Whether the local participant (participant 0) holds control of the session; true without a
    // session or participant list.
    virtual bool LocalUserHasControl() const { return true; }
    // Stores the window of the local participant (participant 0) once the host is set up.
    virtual void SetLocalParticipantWindow(KVWindow* window);
};
