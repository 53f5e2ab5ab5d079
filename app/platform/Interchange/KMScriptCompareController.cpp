/*
 * Compares the front script with a script file and leaves the differences in a new document. Run
 * finds the front script and asks for a file, and Compare loads that file into a temporary
 * document, makes a hidden blank script for the result and lets KVCompareDocument fill it. The
 * result's window is shown only after the comparison has run to its end. Ending early for any
 * reason gives null.
 */
#include "app/platform/Interchange/KMScriptCompareController.h"

#include <memory>

#include "Common/UI/KVDialogFactory.h"
#include "Common/UI/KVDialogType.h"
#include "Common/UI/KVDialogUtils.h"
#include "Common/UI/KVProgressDialog.h"
#include "FolioText/Display/KVFolioDocument.h"
#include "app/Documents/KVDocumentTypes.h"
#include "app/Windows/KVDisplayMgr.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Documents/KMNSDocument.h"
#include "app/platform/Documents/KMOpenPanel.h"
#include "interchange/Compare/KVCompareDocument.h"
#include "platform/Document/KMDocument.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"

namespace {

// Null at any step gives null, so callers need just one test for "no document", "no core document"
// and "not a script".
KVSPDocument* ScriptOf(KMNSDocument* document) {
    KMDocument* platform = document ? document->GetMacDocument() : nullptr;
    return platform ? dynamic_cast<KVSPDocument*>(platform->GetCoreDocument()) : nullptr;
}

}  // namespace

KMNSDocument* KMScriptCompareController::FrontScript() {
    KVDisplayMgr* displays = KVDisplayMgr::TryGetInstance();
    KVFolioDocument* current = displays ? displays->GetCurrentDocument() : nullptr;
    const std::vector<KMNSDocument*> documents = KMDocumentController::GetShared().GetOrderedDocuments();
    // When the current document is found but is no script, the answer is null; a script behind it
    // is not taken instead. The fallback below is reached only if no open document matches.
    for (KMNSDocument* document : documents)
        if (current && document->GetMacDocument() && document->GetMacDocument()->GetCoreDocument() == current)
            return ScriptOf(document) ? document : nullptr;
    // Without a current document of the display manager: the frontmost script.
    for (KMNSDocument* document : documents)
        if (ScriptOf(document)) return document;
    return nullptr;
}

std::string KMScriptCompareController::ChangesTitle(const std::string& frontTitle) {
    // Only the last dot counts: "Draft.v2.kvx" becomes "Draft.v2 Changes", and "Untitled" becomes
    // "Untitled Changes".
    const std::size_t dot = frontTitle.rfind('.');
    return (dot == std::string::npos ? frontTitle : frontTitle.substr(0, dot)) + kChangesSuffix;
}

void KMScriptCompareController::Run() {
    KMNSDocument* front = FrontScript();
    if (!front) return;
    const std::vector<std::string> chosen = KMOpenPanel::Run(KMOpenPanel::Selection::kSingle, {".kvx"});
    if (chosen.empty()) return;
    Compare(*front, chosen.front());
}

KMNSDocument* KMScriptCompareController::Compare(KMNSDocument& front, const std::string& path) {
    KVSPDocument* first = ScriptOf(&front);
    // Owned here until the function returns, because second points into it and the comparison
    // reads its text.
    auto other = std::make_unique<KMKorvelDocument>();
    KVSPDocument* second =
        other->InitWithContentsOfURL(path, KVDocumentTypes::kNative) ? ScriptOf(other.get()) : nullptr;
    if (!first || !second) {
        KVDialogUtils::Alert(
            "\"" + path.substr(path.rfind('/') + 1) + "\" is not a script that can be compared.",
            std::string(), KVDialogUtils::kAlertKindWarning, KVDialogType::GetConstant(0));
        return nullptr;
    }
    KMKorvelDocument* result = KMKorvelDocument::DocumentWithBlankScriptDoc(KMKorvelDocument::Show::kHidden);
    KVSPDocument* target = ScriptOf(result);
    if (!target) return nullptr;
    std::unique_ptr<KVProgressDialog> progress;
    if (KVDialogFactory* dialogs = KVDialogFactory::TryGetInstance()) {
        progress =
            dialogs->CreateProgressDialog("Compare Scripts", KVDialogFactory::ProgressModality::kModeless,
                                          KVDialogFactory::ProgressCancel::kCancellable);
        progress->SetCaption("Comparing the scripts...");
    }
    KVCompareDocument compare(first->GetText(), second->GetText(), target->GetText(),
                              [&] { return progress && progress->WasCancelled(); });
    const bool done = compare.Compare();
    // The progress window goes first, before the result is closed or shown.
    progress.reset();
    if (!done) {
        result->Close();
        return nullptr;
    }
    result->SetDocumentTitle(ChangesTitle(front.GetDisplayName()));
    result->ShowWindows();
    target->SetModified(true);
    return result;
}
