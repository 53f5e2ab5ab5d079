#pragma once
// KVTextToPDFExportObject: a rich-text document written as a PDF file.

#include "FolioText/Print/KVPDFExportObject.h"

// Prints the pages the document's page range selects, front to back, on paper of the text's page
// size, with the job paper printing uses (KVPrintFolioObject). A document without a paged text
// prints nothing.
class KVTextToPDFExportObject : public KVPDFExportObject {
public:
    void PrintToPDF(KVDocument& document, KVPrintContext& context) override;
};
