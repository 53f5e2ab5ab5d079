#include "Common/Print/KVPrintFactory.h"

#include "Common/Print/KVPrintContext.h"
#include "Common/Print/KVPrintSpec.h"

KVPrintContext KVPrintFactory::CreatePDFContext(const KVPrintSpec&, const KVFileSpec&) {
    return KVPrintContext();
}

KVPrintSpec KVPrintFactory::CopyPrintSettings() {
    return KVPrintSpec();
}

void KVPrintFactory::RestorePrintSettings(const KVPrintSpec&) {}
