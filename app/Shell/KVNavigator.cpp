#include "app/Shell/KVNavigator.h"

#include "app/Windows/KVDisplayMgr.h"
#include "script/Panes/KVPaneNavigator.h"

namespace {

KVDisplayPane* FrontPane() {
    const KVDisplayMgr* displays = KVDisplayMgr::TryGetInstance();
    return displays ? displays->GetActiveDisplayPane() : nullptr;
}

}  // namespace

KVNavigator& KVNavigator::GetNavigator() {
    static KVNavigator navigator;
    return navigator;
}

void KVNavigator::GoToScene(int sceneIndex) {
    KVPaneNavigator::Create(FrontPane())->NavigateToScene(sceneIndex);
}

void KVNavigator::GoToScriptNote(int noteID, bool scroll) {
    KVPaneNavigator::Create(FrontPane())->NavigateToScriptNote(noteID, scroll);
}
