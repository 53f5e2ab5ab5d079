/*
 * Supplies the base answers for a platform without PDF output or kept settings, and declares the
 * factory as a start-up seam with IsFilled as its test.
 */
#include "Common/Print/KVPrintFactory.h"

#include "Common/Core/KVSeams.h"
#include "Common/Print/KVPrintContext.h"
#include "Common/Print/KVPrintSpec.h"

std::optional<KVPrintContext> KVPrintFactory::CreatePDFContext(const KVPrintSpec&, const KVFileSpec&) {
    return std::nullopt;
}

KVPrintSpec KVPrintFactory::CopyPrintSettings() {
    return KVPrintSpec();
}

void KVPrintFactory::RestorePrintSettings(const KVPrintSpec&) {}

namespace {

// A seam the program's start-up fills (KVSeams).
const KVSeamDeclaration kPrintFactorySeam("Common.KVPrintFactory", &KVPrintFactory::IsFilled);

}  // namespace
