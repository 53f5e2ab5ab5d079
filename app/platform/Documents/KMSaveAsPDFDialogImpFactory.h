#pragma once
// KMSaveAsPDFDialogImpFactory: makes the Linux save panels of Save As PDF.

#include "Common/Document/KVSaveAsPDFDialog.h"

// Installed at start-up as the KVSaveAsPDFDialogImpFactory; the panels belong to the active window.
class KMSaveAsPDFDialogImpFactory : public KVSaveAsPDFDialogImpFactory {
public:
    // A KMSaveScriptAsPDFDialog.
    std::unique_ptr<KVDocumentSaveAsDialog> CreateScriptDialog(KVDocument& document, const std::string& title,
                                                               const std::string& defaultFileName) override;
    // A KMSaveTextAsPDFDialog.
    std::unique_ptr<KVDocumentSaveAsDialog> CreateTextDialog(KVDocument& document, const std::string& title,
                                                             const std::string& defaultFileName) override;

    // Makes this factory the installed one's creator.
    static void Install();
};
