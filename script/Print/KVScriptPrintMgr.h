#pragma once
// KVScriptPrintMgr: the print manager of a screenplay document.

#include "Common/Print/KVPrintMgr.h"

class KVSPDocument;

// Runs the document's print dialog and the format check before printing, then prints the
// screenplay with KVPrintScript: the header and footer margins checked against the printable
// area, the script notes hidden, the paper set to the script's page size, the text's print
// flags set and its colour theme "Printing-Mode", all put back when the job ends.
class KVScriptPrintMgr : public KVPrintMgr {
public:
    // The document (borrowed) outlives the manager.
    KVScriptPrintMgr(const KVPrintSpec& spec, KVSPDocument& document);

    // The print dialog; when confirmed and "Print Run Format Assistant" is on, the question
    // before printing (when "Print Run Format Assistant Ask" is on) or the format check itself.
    // False when the dialog was cancelled or the check found problems.
    bool ShowPrintDialog() override;
    bool Print() override;

    KVSPDocument& GetScriptDocument() const { return mDocument; }

private:
    KVSPDocument& mDocument;
};
