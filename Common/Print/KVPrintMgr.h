#pragma once
// KVPrintMgr: base of the object a document's print command makes and runs.

#include "Common/Print/KVPrintSession.h"
#include "Common/Print/KVPrintSpec.h"

class KVDocument;

// Holds the document's print settings (a handle that shares them with the document), the
// platform print session the print factory makes for them for as long as the manager exists,
// and the document. A print command makes the document kind's subclass, runs PrintWithDialog
// (or ShowPrintDialog, then Print when it answered true) once and destroys it.
class KVPrintMgr {
public:
    // Shares the settings and makes the session through the print factory (no session when no
    // factory is installed or the settings are not the platform's). The document (borrowed, may
    // be null for a manager without one) outlives the manager.
    KVPrintMgr(const KVPrintSpec& spec, KVDocument* document);
    KVPrintMgr(const KVPrintMgr&) = delete;
    KVPrintMgr& operator=(const KVPrintMgr&) = delete;
    virtual ~KVPrintMgr();

    // Runs the print dialog over the settings; true to go on and print.
    virtual bool ShowPrintDialog() = 0;
    // Prints the document with the settings. True when pages were printed; false when nothing
    // was (nothing selected, or a failure, which has been told to the user).
    virtual bool Print() = 0;
    // ShowPrintDialog; when it answers true, Print. Answers whether pages were printed.
    bool PrintWithDialog();

    KVPrintSpec& GetPrintSpec() { return mSpec; }
    const KVPrintSpec& GetPrintSpec() const { return mSpec; }
    KVDocument* GetDocument() const { return mDocument; }
    // Null when there is no platform session.
    KVPrintSessionImp* GetSession() const { return mSession.GetImp(); }

private:
    KVPrintSpec mSpec;
    KVPrintSession mSession;
    KVDocument* mDocument;
};
