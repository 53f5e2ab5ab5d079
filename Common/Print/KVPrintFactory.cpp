#include "Common/Print/KVPrintFactory.h"

#include "Common/Print/KVPrintContext.h"
#include "Common/Print/KVPrintSpec.h"

std::optional<KVPrintContext> KVPrintFactory::CreatePDFContext(const KVPrintSpec&, const KVFileSpec&) {
    return std::nullopt;
}

KVPrintSpec KVPrintFactory::CopyPrintSettings() {
    return KVPrintSpec();
}

void KVPrintFactory::RestorePrintSettings(const KVPrintSpec&) {}
