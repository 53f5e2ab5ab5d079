#pragma once
// KVSPToPDFExportObject: a screenplay written as a PDF file, with or without its title page.

#include "FolioText/Print/KVPDFExportObject.h"

// Prints every page the document's page range selects, in page view, with script notes and
// omitted scenes hidden, under the printing colour theme.
class KVSPToPDFExportObject : public KVPDFExportObject {
public:
    explicit KVSPToPDFExportObject(bool includeTitlePage) : mIncludeTitlePage(includeTitlePage) {}
    void PrintToPDF(KVDocument& document, KVPrintContext& context) override;

private:
    bool mIncludeTitlePage;
};
