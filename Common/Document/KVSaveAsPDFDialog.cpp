/*
 * Runs a platform PDF save dialog for a document while whole-document print settings are in force.
 * The script and text classes differ only in the factory method that makes their dialog; DoModal
 * is shared. Without an installed factory the dialog pointer stays null and DoModal answers 0.
 */
#include "Common/Document/KVSaveAsPDFDialog.h"

#include <utility>

#include "Common/Core/KVSeams.h"
#include "Common/Document/KVDocument.h"
#include "Common/Document/KVDocumentSaveAsDialog.h"
#include "Common/Print/KVPrintSettingsScope.h"
#include "Common/Print/KVPrintSpec.h"

namespace {

using Make = std::unique_ptr<KVDocumentSaveAsDialog> (KVSaveAsPDFDialogImpFactory::*)(KVDocument&,
                                                                                      const std::string&,
                                                                                      const std::string&);

// Calls the factory method given as a member pointer; the call is still virtual, so the installed
// factory's version runs. It is a free function because the constructors below need its result
// before their base class exists.
std::shared_ptr<KVDocumentSaveAsDialog> MakeDialog(Make make, KVDocument& document,
                                                   const std::string& defaultFileName) {
    KVSaveAsPDFDialogImpFactory* factory = KVSaveAsPDFDialogImpFactory::TryGetInstance();
    if (!factory) return nullptr;
    return (factory->*make)(document, std::string(), defaultFileName);
}

}  // namespace

KVSaveAsPDFDialog::KVSaveAsPDFDialog(std::shared_ptr<KVDocumentSaveAsDialog> platformDialog,
                                     KVDocument& document)
    : mPlatformDialog(std::move(platformDialog)), mDocument(&document) {}

KVSaveAsPDFDialog::~KVSaveAsPDFDialog() = default;

int KVSaveAsPDFDialog::DoModal() {
    // Tested before the scope is made, so the print settings are not touched when there is no
    // dialog to run.
    if (!mPlatformDialog) return 0;
    // The scope must be a named local: it then lasts until RunModal has returned, whereas an
    // unnamed temporary would end with its own statement, before the dialog ran.
    const KVPrintSettingsScope wholeDocument(mDocument->GetPrintSpec());
    return mPlatformDialog->RunModal(false) ? 1 : 0;
}

KVSaveScriptAsPDFDialog::KVSaveScriptAsPDFDialog(KVDocument& screenplay, const std::string& defaultFileName)
    : KVSaveAsPDFDialog(
          MakeDialog(&KVSaveAsPDFDialogImpFactory::CreateScriptDialog, screenplay, defaultFileName),
          screenplay) {}

KVSaveTextAsPDFDialog::KVSaveTextAsPDFDialog(KVDocument& text, const std::string& defaultFileName)
    : KVSaveAsPDFDialog(MakeDialog(&KVSaveAsPDFDialogImpFactory::CreateTextDialog, text, defaultFileName),
                        text) {}

namespace {

// A seam the program's start-up fills (KVSeams).
const KVSeamDeclaration kSaveAsPDFDialogImpFactorySeam("Common.KVSaveAsPDFDialogImpFactory",
                                                       &KVSaveAsPDFDialogImpFactory::IsFilled);

}  // namespace
