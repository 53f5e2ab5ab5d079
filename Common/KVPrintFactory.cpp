/*
 * Answers default-constructed contexts and settings whatever spec or file is passed; restoring
 * settings changes nothing.
 */
#include "Common/KVPrintFactory.h"

#include "Common/KVPrintContext.h"
#include "Common/KVPrintSpec.h"

KVPrintContext KVPrintFactory::CreatePDFContext(const KVPrintSpec&, const KVFileSpec&) {
    return KVPrintContext();
}

KVPrintSpec KVPrintFactory::CopyPrintSettings() {
    return KVPrintSpec();
}

void KVPrintFactory::RestorePrintSettings(const KVPrintSpec&) {}
