#pragma once
// KVTextDocumentPrinter: the print manager of a rich-text document.

#include "Common/Print/KVPrintMgr.h"

class KVFolioDocument;

// Runs the document's print dialog with its page count, then prints its paged text with
// KVPrintFolioObject on paper of the text's page size. No format check and no print flags: the
// page drawer switches the theme for each page.
class KVTextDocumentPrinter : public KVPrintMgr {
public:
    // The document (borrowed) outlives the manager.
    KVTextDocumentPrinter(const KVPrintSpec& spec, KVFolioDocument& document);

    // The common dialog factory's print dialog of the document, run with its page count.
    bool ShowPrintDialog() override;
    // Nothing without a paged text.
    bool Print() override;

private:
    KVFolioDocument& mDocument;
};
