#include "navigator/Tables/KVNavigatorPanes.h"

#include <utility>

#include "Common/Core/KVSeams.h"
#include "Common/UI/KVDisplayPane.h"
#include "script/Panes/KVScriptPaneInterface.h"

namespace KVNavigatorPanes {
namespace {

// A seam the program's start-up fills (KVSeams).
constexpr char kNavigatorPanesActivePaneSourceSeam[] = "navigator.KVNavigatorPanes.ActivePaneSource";
using SourceSlot = KVSeamSlot<Source, kNavigatorPanesActivePaneSourceSeam>;

}  // namespace

Source SetActivePaneSource(Source source) {
    return std::exchange(SourceSlot::Get(), std::move(source));
}

KVDisplayPane* GetActiveDisplayPane() {
    const Source& source = SourceSlot::Get();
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
