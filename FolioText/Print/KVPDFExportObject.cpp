#include "FolioText/Print/KVPDFExportObject.h"

std::string KVPDFExportObject::GetExtension() const {
    return "pdf";
}
std::string KVPDFExportObject::GetDescription() const {
    return {};
}
void KVPDFExportObject::Save(KVDocument&, const KVFileSpec&, bool) {}
void KVPDFExportObject::PrintToPDF(KVDocument&, KVPrintContext&) {}
