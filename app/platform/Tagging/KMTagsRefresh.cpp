#include "app/platform/Tagging/KMTagsRefresh.h"

#include "tagging/Display/KVTagDisplayMgr.h"
#include "tagging/Undo/KVTagsUndo.h"

namespace KMTagsRefresh {

void AfterTagsUndo(KVSPText&) {
    // Its lists keep the ids of the categories it showed: one gone with the undo would be found
    // missing by the next table that reads them.
    KVTagDisplayMgr::RefreshActive();
}

void Install() {
    KVTagsUndo::SetRefresh(&AfterTagsUndo);
}

}  // namespace KMTagsRefresh
