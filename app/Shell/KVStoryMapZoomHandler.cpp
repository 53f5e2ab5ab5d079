/*
 * Maps a run of command ids to zoom percentages through one table, which both the zooming and the
 * menu check mark read, so the two agree on every factor.
 */
#include "app/Shell/KVStoryMapZoomHandler.h"

#include <array>

#include "Common/UI/KVCommandUIObject.h"
#include "Common/UI/KVCommandUIObjectImp.h"
#include "app/Shell/KVAppPrefs.h"
#include "boards/StoryMap/KVStoryMapDisplayBoard.h"

namespace {

// Indexed by id minus kFirstCommand, so the order must follow the ids: 13133 gives index 3, which
// is 200.0.
constexpr std::array<double, KVStoryMapZoomHandler::kLastCommand - KVStoryMapZoomHandler::kFirstCommand + 1>
    kFactors{25.0, 50.0, 100.0, 200.0, 300.0, 400.0};

}  // namespace

double KVStoryMapZoomHandler::ZoomFactorOfCommand(int commandID) {
    return IsZoomCommand(commandID) ? kFactors[static_cast<std::size_t>(commandID - kFirstCommand)] : 0.0;
}

void KVStoryMapZoomHandler::ChangeZoom(int commandID) {
    const double factor = ZoomFactorOfCommand(commandID);
    if (!mBoard || factor <= 0.0) return;
    mBoard->SetZoomLevel(factor);
}

bool KVStoryMapZoomHandler::UpdateZoomCommand(KVCommandUIObject& ui) const {
    const bool shown = mBoard && KVAppPrefs::GetInstance().GetStoryMapShown();
    // The comparison is exact, so a level of 150 checks no item. Testing shown first keeps a null
    // board from being used.
    const bool checked = shown && mBoard->GetZoomLevel() == ZoomFactorOfCommand(ui.GetTag());
    ui.SetEnabled(shown);
    ui.SetState(checked ? KVCommandUIObjectImp::kStateOn : KVCommandUIObjectImp::kStateOff);
    return checked;
}
