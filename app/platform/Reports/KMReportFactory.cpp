/*
 * Opens the option sheet for a report kind and supplies the blank, shown documents that reports
 * are written into. Install hands an instance to KVReportFactory, which keeps it as the factory in
 * use. ShowReportDialog needs a window that is a KMWindow, since the sheet is parented to its
 * widget. Both Create methods pass their new document through Made, which pairs the core document
 * with its text.
 */
#include "app/platform/Reports/KMReportFactory.h"

#include <memory>

#include "Common/Strings/KVString.h"
#include "Common/Strings/KVStringIDs.h"
#include "Common/UI/KVDialogUtils.h"
#include "FolioText/Display/KVFolioDocument.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Reports/KMReportSheet.h"
#include "app/platform/Reports/KMReportSheets.h"
#include "platform/Document/KMDocument.h"
#include "platform/UI/KMWindow.h"
#include "reports/Dialogs/KVCharacterReportDialog.h"
#include "reports/Factory/KVReportKinds.h"

namespace {

// A break at any link gives an empty ReportDocument, never a half-filled one: no document made, no
// platform document behind it, or a core document that is not a KVFolioDocument.
KVReportFactory::ReportDocument Made(KMKorvelDocument* made) {
    if (!made) return {};
    auto* document = dynamic_cast<KVFolioDocument*>(
        made->GetMacDocument() ? made->GetMacDocument()->GetCoreDocument() : nullptr);
    if (!document) return {};
    return {document, document->GetFolioText()};
}

}  // namespace

void KMReportFactory::Install() {
    KVReportFactory::SetInstance(std::make_unique<KMReportFactory>());
}

void KMReportFactory::ShowReportDialog(int kind, KVWindow* window, KVSPDocument& document) {
    // The cast also gives null for a null window, so both cases end at the return below.
    auto* platform = dynamic_cast<KMWindow*>(window);
    if (!platform) return;
    // A script without cast has no character to report on: the writer is told, and no sheet opens.
    if (kind == KVReportKinds::kCharacterReport && KVCharacterReportDialog::CastNames(document).empty()) {
        KVDialogUtils::Alert(KVString(KVStrings::Korvel::kCharacterReportNoCastAlert).ToStdString());
        return;
    }
    if (KMReportSheet* sheet = KMReportSheets::Make(kind, document, platform->GetWidget())) sheet->Open();
}

KVReportFactory::ReportDocument KMReportFactory::CreateTextReportDocument() {
    return Made(KMKorvelDocument::DocumentWithBlankTextDoc(KMKorvelDocument::Show::kShown));
}

KVReportFactory::ReportDocument KMReportFactory::CreateScriptReportDocument() {
    return Made(KMKorvelDocument::DocumentWithBlankScriptDoc(KMKorvelDocument::Show::kShown));
}
