#pragma once
// KVSaveAsPDFDialog: the save dialog of a document's Save As PDF command.

#include <memory>
#include <string>

#include "Common/Core/KVAbstractSingleton.h"

class KVDocument;
class KVDocumentSaveAsDialog;

// Runs the platform's PDF save dialog for the document with whole-document print settings: for
// the time of the dialog the page range typed for printing and the print options are cleared
// (KVPrintSettingsScope), so the PDF holds the whole script whatever the last print job chose,
// and they are as before afterwards. Made for one command.
class KVSaveAsPDFDialog {
public:
    // The platform dialog may be null (no dialog factory): DoModal then answers 0.
    KVSaveAsPDFDialog(std::shared_ptr<KVDocumentSaveAsDialog> platformDialog, KVDocument& document);
    KVSaveAsPDFDialog(const KVSaveAsPDFDialog&) = delete;
    KVSaveAsPDFDialog& operator=(const KVSaveAsPDFDialog&) = delete;
    virtual ~KVSaveAsPDFDialog();

    // 1 when the PDF was written, 0 when the user cancelled or the export failed (the user has
    // been told why).
    int DoModal();

    KVDocumentSaveAsDialog* GetPlatformDialog() const { return mPlatformDialog.get(); }

private:
    std::shared_ptr<KVDocumentSaveAsDialog> mPlatformDialog;
    KVDocument* mDocument;  // borrowed; outlives the dialog
};

// The script's dialog, with the choice of including the title page.
class KVSaveScriptAsPDFDialog : public KVSaveAsPDFDialog {
public:
    // An empty default file name proposes the document's window title.
    KVSaveScriptAsPDFDialog(KVDocument& screenplay, const std::string& defaultFileName);
};

// The rich-text document's dialog.
class KVSaveTextAsPDFDialog : public KVSaveAsPDFDialog {
public:
    KVSaveTextAsPDFDialog(KVDocument& text, const std::string& defaultFileName);
};

// Makes the platform's PDF save dialogs (KVAbstractSingleton<KVSaveAsPDFDialogImpFactory>; Linux:
// KMSaveAsPDFDialogImpFactory; tests install fakes). Each dialog lives for one command.
class KVSaveAsPDFDialogImpFactory : public KVAbstractSingleton<KVSaveAsPDFDialogImpFactory> {
public:
    ~KVSaveAsPDFDialogImpFactory() override = default;

    virtual std::unique_ptr<KVDocumentSaveAsDialog> CreateScriptDialog(
        KVDocument& document, const std::string& title, const std::string& defaultFileName) = 0;
    virtual std::unique_ptr<KVDocumentSaveAsDialog> CreateTextDialog(KVDocument& document,
                                                                     const std::string& title,
                                                                     const std::string& defaultFileName) = 0;
};
