/*
 * Only picks the omitted-scenes switch; setting and restoring it happen in the base class.
 */
#include "script/Document/StHideOmittedScenes.h"

#include "script/Notes/KVScriptNoteMgr.h"

StHideOmittedScenes::StHideOmittedScenes(KVSPDocument& document)
    : StHideNotesFlag(document, &KVScriptNoteMgr::AreOmittedScenesHidden,
                      &KVScriptNoteMgr::SetOmittedScenesHidden) {}
