// The screenplay document's way to its command handler, its status captions and its PDF save.
#include "script/Document/KVSPDocument.h"

#include <string>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Document/KVSaveAsPDFDialog.h"
#include "script/Document/KVSPCommandHndlr.h"
#include "script/Document/KVSPStatusCaptions.h"

KVSPCommandHndlr KVSPDocument::GetCommandHandler() {
    return KVSPCommandHndlr(*this);
}

KVSPStatusCaptions KVSPDocument::GetStatusCaptions() {
    return KVSPStatusCaptions(*this);
}

bool KVSPDocument::SaveAsPDF() {
    KVUsageAnalytics::TrackEvent("Save As PDF", std::string(), std::string());
    KVSaveScriptAsPDFDialog dialog(*this, GetTitle(2));
    return dialog.DoModal() != 0;
}
