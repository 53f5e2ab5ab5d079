/*
 * Chooses a navigator by the pane's run-time type, testing for a text display first; a null pane
 * fails both casts and falls through to the null navigator.
 */
#include "script/Panes/KVPaneNavigator.h"

#include "FolioText/Display/KVTextDisplay.h"
#include "script/Panes/KVScenePane.h"
#include "script/Panes/KVScenePaneNavigator.h"
#include "script/Panes/KVScriptTextPaneNavigator.h"

std::unique_ptr<KVPaneNavigator> KVPaneNavigator::Create(KVDisplayPane* pane) {
    if (dynamic_cast<KVTextDisplay*>(pane)) return std::make_unique<KVScriptTextPaneNavigator>(pane);
    if (dynamic_cast<KVScenePane*>(pane)) return std::make_unique<KVScenePaneNavigator>(pane);
    return std::make_unique<KVNullPaneNavigator>(pane);
}
