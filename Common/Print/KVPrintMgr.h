#pragma once
// KVPrintMgr: base of the object a print command makes and runs.

#include "Common/Print/KVPrintSession.h"
#include "Common/Print/KVPrintSpec.h"

// Holds the print settings and, for as long as the manager exists, the platform print session
// made for them. A print command makes a subclass, calls Run once and destroys it.
class KVPrintMgr {
public:
    // Copies the settings and makes the session through the print factory (no session when no
    // factory is installed or the settings are not the platform's). `owner` is the window or pane
    // the command came from; opaque, may be null.
    KVPrintMgr(const KVPrintSpec& spec, void* owner);
    KVPrintMgr(const KVPrintMgr&) = delete;
    KVPrintMgr& operator=(const KVPrintMgr&) = delete;
    virtual ~KVPrintMgr();

    // PrepareToPrint; when it answers true, PrintDocument.
    void Run();

    const KVPrintSpec& GetPrintSpec() const { return mSpec; }
    void SetPrintSpec(const KVPrintSpec& spec) { mSpec = spec; }
    void* GetOwner() const { return mOwner; }
    // Null when there is no platform session.
    KVPrintSessionImp* GetSession() const { return mSession.GetImp(); }

protected:
    // False cancels the print (the user declined, nothing to print).
    virtual bool PrepareToPrint() = 0;
    virtual void PrintDocument() = 0;

private:
    KVPrintSpec mSpec;
    KVPrintSession mSession;
    void* mOwner;
};
