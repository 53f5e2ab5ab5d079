#include "navigator/Tables/KVNavigatorPanes.h"

#include <utility>

#include "Common/Core/KVSeams.h"
#include "Common/UI/KVDisplayPane.h"
#include "script/Panes/KVScriptPaneInterface.h"

namespace KVNavigatorPanes {
namespace {

Source& InstalledSource() {
    static Source source;
    return source;
}

// A seam the program's start-up fills (KVSeams).
const KVSeamDeclaration kNavigatorPanesActivePaneSourceSeam("navigator.KVNavigatorPanes.ActivePaneSource",
                                                            [] {
                                                                return static_cast<bool>(InstalledSource());
                                                            });

}  // namespace

Source SetActivePaneSource(Source source) {
    return std::exchange(InstalledSource(), std::move(source));
}

KVDisplayPane* GetActiveDisplayPane() {
    const Source& source = InstalledSource();
    return source ? source() : nullptr;
}

KVScriptPaneInterface* AsScriptPane(const void* sender) {
    // A sender is only an address: it is never cast, only compared with the active pane's.
    KVDisplayPane* pane = GetActiveDisplayPane();
    if (!pane || !sender || pane->GetSubjectSender() != sender) return nullptr;
    return dynamic_cast<KVScriptPaneInterface*>(pane);
}

KVScriptPaneInterface* GetActiveScriptPane() {
    KVDisplayPane* pane = GetActiveDisplayPane();
    return pane ? dynamic_cast<KVScriptPaneInterface*>(pane) : nullptr;
}

KVScript* GetActiveScript() {
    KVScriptPaneInterface* pane = GetActiveScriptPane();
    return pane ? pane->GetScript() : nullptr;
}

}  // namespace KVNavigatorPanes
