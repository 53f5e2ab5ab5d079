#include "script/Print/KVSPToPDFExportObject.h"

void KVSPToPDFExportObject::PrintToPDF(KVDocument&, KVPrintContext&) {}
