#include "app/platform/Shell/KMFolioDependancyMgr.h"

#include "FolioText/Utils/KVTextEngineStart.h"
#include "FolioText/Wrapper/KVFolioWrapper.h"
#include "app/platform/Commands/KMFolioCommandFactory.h"
#include "script/Commands/KVEditingCommandMaker.h"
#include "xml/KVXMLUserDataCollection.h"

void KMFolioDependancyMgr::Start() {
    KVFolioUtils::StartTextEngine();
    KVFolioWrapper::SetEngineGlobals(KVFolioUtils::TextEngineGlobals());
    // Cut, copy, paste, clear and select-all of the text panes.
    KVEditingCommandMaker::Install();
    // The font, size, space-before and zoom commands of the text menus.
    KMFolioCommandFactory::Install();
    // Documents and paragraphs keep the XML fragments of their files' user data.
    KVXMLUserDataCollection::Install();
}
