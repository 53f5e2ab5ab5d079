/*
 * Starts the text engine first, then hands its globals to the wrapper.
 */
#include "app/platform/Shell/KMFolioDependancyMgr.h"

#include "FolioText/Utils/KVTextEngineStart.h"
#include "FolioText/Wrapper/KVFolioWrapper.h"

void KMFolioDependancyMgr::Start() {
    KVFolioUtils::StartTextEngine();
    KVFolioWrapper::SetEngineGlobals(KVFolioUtils::TextEngineGlobals());
}
