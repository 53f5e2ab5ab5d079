#pragma once
// KVPDFExportObject: the export format that writes a document as a PDF file through printing.

#include <string>

#include "Common/Document/KVSaveAsFormatImp.h"

class KVPrintContext;

// Makes a PDF print context for the target and prints the document into it with the job the
// document's kind prints with; the document's modified state is the same afterwards.
class KVPDFExportObject : public KVSaveAsFormatImp {
public:
    // "pdf".
    std::string GetExtension() const override;
    std::string GetDescription() const override;
    void Save(KVDocument& document, const KVFileSpec& target, bool flag) override;
    // Prints the document into the context; nothing here.
    virtual void PrintToPDF(KVDocument& document, KVPrintContext& context);
};
