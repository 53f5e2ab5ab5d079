#pragma once
// KMPrintSession: keeps the print settings' session printer alive.

#include <memory>

#include "Common/Print/KVPrintSessionImp.h"

class KMPrintInfo;
class QPrinter;

// Retains the session of a KMPrintInfo for its lifetime (the lifetime of a print manager).
class KMPrintSession : public KVPrintSessionImp {
public:
    explicit KMPrintSession(KMPrintInfo& info);
    ~KMPrintSession() override;

    QPrinter* GetPrinter() const { return mSession.get(); }

private:
    std::shared_ptr<QPrinter> mSession;
};
