#pragma once
// KVAutoSaveHost: the application state automatic saving consults.

#include <memory>
#include <vector>

#include "Common/Core/KVAbstractSingleton.h"

class KVAutoSaveDocument;

// Gives the auto-save manager the process-wide list of open documents and the two platform
// queries that hold a save back. The base lists the live documents of the document base and
// answers no modal window and no pressed mouse button; the platform installs a host that asks
// its window system. Main thread only.
class KVAutoSaveHost : public KVAbstractSingleton<KVAutoSaveHost> {
public:
    using DocumentList = std::vector<std::shared_ptr<KVAutoSaveDocument>>;

    ~KVAutoSaveHost() override = default;

    // The open documents in list order (a snapshot; the entries do not own the documents).
    virtual DocumentList GetDocuments() const;
    // Whether the application shows a modal window now.
    virtual bool HasModalWindow() const { return false; }
    // Whether any mouse button is held down now.
    virtual bool IsMouseButtonDown() const { return false; }

    // The base host; used when none was installed.
    static std::unique_ptr<KVAutoSaveHost> Create() { return std::make_unique<KVAutoSaveHost>(); }
};
