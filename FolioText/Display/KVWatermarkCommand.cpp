/*
 * Runs the watermark dialog modally for the command's document.
 */
#include "FolioText/Display/KVWatermarkCommand.h"

#include <memory>
#include <string>

#include "Common/Core/KVUsageAnalytics.h"
#include "FolioText/Display/KVFolioDocument.h"
#include "FolioText/Display/KVWatermarkDialog.h"

bool KVWatermarkCommand::Execute() {
    // Recorded before the checks, so a use that shows no dialog counts too.
    KVUsageAnalytics::TrackEvent(kUsageEvent, std::string(), std::string());
    auto* document = dynamic_cast<KVFolioDocument*>(GetDocument());
    KVWatermarkDialogFactory* factory = KVWatermarkDialogFactory::TryGetInstance();
    if (!document || !factory) return true;
    // The factory may answer null; otherwise the dialog lives until DoModal returns.
    if (std::unique_ptr<KVWatermarkDialog> dialog = factory->NewDialog(document)) dialog->DoModal();
    return true;
}
