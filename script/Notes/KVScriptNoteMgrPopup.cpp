/*
 * Closes the current popup, then takes over the given one.
 */
#include "script/Notes/KVScriptNoteMgr.h"

void KVScriptNoteMgr::OpenPopup(Popup popup) {
    ClosePopup();
    mPopup = std::move(popup);
}
