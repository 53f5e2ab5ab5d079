#pragma once
// KVPrintDialog: the print dialog of a document, made by the common dialog factory.

#include "Common/Print/KVPrintSpec.h"

// Runs the platform's print dialog over a KVPrintSpec (the print settings); owned by the caller. The flag is
// stored for the caller and not used by the dialog itself.
class KVPrintDialog {
public:
    KVPrintDialog() = default;
    KVPrintDialog(const KVPrintDialog&) = delete;
    KVPrintDialog& operator=(const KVPrintDialog&) = delete;
    virtual ~KVPrintDialog() = default;

    // DoModal(spec, 1).
    virtual bool DoModal(KVPrintSpec& spec) { return DoModal(spec, 1); }
    // Shows the dialog for those settings; `pageCount` is the document's page count where the
    // caller knows it. True when the user confirmed printing (the settings are then in `spec`).
    virtual bool DoModal(KVPrintSpec& spec, int pageCount) = 0;
    bool GetFlag() const { return mFlag; }
    void SetFlag(bool flag) { mFlag = flag; }

private:
    bool mFlag = false;
};
