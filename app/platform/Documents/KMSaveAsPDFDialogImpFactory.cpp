/*
 * Builds the Save As PDF panels for scripts and for rich text, and registers the factory that
 * makes them. The parent of a panel is whichever window is active at the moment of the call, or
 * none if the application has no active window.
 */
#include "app/platform/Documents/KMSaveAsPDFDialogImpFactory.h"

#include <QApplication>

#include "app/platform/Documents/KMSaveAsPDFDialogs.h"

std::unique_ptr<KVDocumentSaveAsDialog> KMSaveAsPDFDialogImpFactory::CreateScriptDialog(
    KVDocument& document, const std::string& title, const std::string& defaultFileName) {
    return std::make_unique<KMSaveScriptAsPDFDialog>(document, title, defaultFileName,
                                                     QApplication::activeWindow());
}

std::unique_ptr<KVDocumentSaveAsDialog> KMSaveAsPDFDialogImpFactory::CreateTextDialog(
    KVDocument& document, const std::string& title, const std::string& defaultFileName) {
    return std::make_unique<KMSaveTextAsPDFDialog>(document, title, defaultFileName,
                                                   QApplication::activeWindow());
}

void KMSaveAsPDFDialogImpFactory::Install() {
    // The creator captures nothing, so it can be called at any later time and yields a fresh
    // factory on each call.
    KVSaveAsPDFDialogImpFactory::SetCreator([] { return std::make_unique<KMSaveAsPDFDialogImpFactory>(); });
}
