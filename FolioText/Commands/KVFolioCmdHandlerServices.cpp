/*
 * Supplies the default services, which do nothing: both makers return an empty command, which
 * sends the image handler's Paste back to the base paste, and the page-break notice is ignored. A
 * seam declaration registers the singleton by name with its IsFilled check.
 */
#include "FolioText/Commands/KVFolioCmdHandlerServices.h"

#include "Common/Core/KVSeams.h"

KVCommand KVFolioCmdHandlerServices::MakePasteCommand(KVFolioText&) {
    return KVCommand();
}

KVCommand KVFolioCmdHandlerServices::MakeInsertImageCommand(const std::shared_ptr<KVFolioText>&) {
    return KVCommand();
}

void KVFolioCmdHandlerServices::PageBreakChanged(KVFolioText&) {}

std::unique_ptr<KVFolioCmdHandlerServices> KVFolioCmdHandlerServices::Create() {
    return std::unique_ptr<KVFolioCmdHandlerServices>(new KVFolioCmdHandlerServices());
}

namespace {

// A seam the program's start-up fills (KVSeams).
const KVSeamDeclaration kFolioCmdHandlerServicesSeam("FolioText.KVFolioCmdHandlerServices",
                                                     &KVFolioCmdHandlerServices::IsFilled);

}  // namespace
