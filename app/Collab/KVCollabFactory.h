#pragma once
// KVCollabFactory: what the rest of the program asks of collaboration sessions.

class KVDocument;

// Until sessions exist there is never one: no document takes part in a session and nothing is
// restricted by one. Main thread only.
class KVCollabFactory {
public:
    static KVCollabFactory& GetInstance();

    // Whether a session is running.
    bool IsSessionActive() const { return false; }
    // Whether the document (may be null) is the document of the running session.
    bool IsSessionDocument(const KVDocument* document) const;
};
