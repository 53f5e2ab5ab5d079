// The screenplay document's way to its command handler, its status captions and its PDF save.
#include "script/Document/KVSPDocument.h"

#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Document/KVSaveAsFormat.h"
#include "Common/Document/KVSaveAsPDFDialog.h"
#include "script/Document/KVSPCommandHndlr.h"
#include "script/Document/KVSPStatusCaptions.h"
#include "script/Print/KVBBToPDFExportObject.h"

// The handler is built afresh on each call and returned by value, so the document keeps none of
// its state.
KVSPCommandHndlr KVSPDocument::GetCommandHandler() {
    return KVSPCommandHndlr(*this);
}

KVSPStatusCaptions KVSPDocument::GetStatusCaptions() {
    return KVSPStatusCaptions(*this);
}

bool KVSPDocument::SaveAsPDF() {
    // Recorded before the dialog runs, so a cancelled save counts as well.
    KVUsageAnalytics::TrackEvent("Save As PDF", std::string(), std::string());
    KVSaveScriptAsPDFDialog dialog(*this, GetTitle(2));
    return dialog.DoModal() != 0;
}

std::vector<KVSaveAsFormat> KVSPDocument::GetExportFormats() {
    // Outside a beat-board export the base class answers, both here and in the lookup by
    // description.
    if (!IsExportingBeatBoard()) return KVFolioDocument::GetExportFormats();
    std::vector<KVSaveAsFormat> formats;
    formats.emplace_back(std::make_unique<KVBBToPDFExportObject>());
    return formats;
}

KVSaveAsFormat KVSPDocument::GetSaveAsFormat(const std::string& description) {
    if (!IsExportingBeatBoard()) return KVFolioDocument::GetSaveAsFormat(description);
    // Searches the same list that is offered, so a format can be found exactly when it was on
    // offer; the match must be exact, including case.
    for (const KVSaveAsFormat& format : GetExportFormats())
        if (format.GetDescription() == description) return format;
    // An unknown description gives the null format, not an error.
    return KVSaveAsFormat::GetNullFormat();
}
