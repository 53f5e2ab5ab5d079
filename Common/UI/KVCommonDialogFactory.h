#pragma once
// KVCommonDialogFactory: the application's common dialogs that core code opens.

#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVAbstractSingleton.h"

class KVChooseDialog;
class KVDocument;
class KVDocumentSaveAsDialog;
class KVGenericSaveAsDialog;
class KVPrintDialog;
class KVProgressDialog;

// Process-wide factory of the shell's common dialogs; the platform installs the implementation
// (Linux: KMCommonDialogFactory). No default instance. Every Create operation returns a new
// dialog owned by the caller; every Do operation runs a modal dialog and answers its result. An
// operation the installed factory does not provide throws KVException. Main thread only.
class KVCommonDialogFactory : public KVAbstractSingleton<KVCommonDialogFactory> {
public:
    ~KVCommonDialogFactory() override = default;

    // A "Save As" panel whose name field holds the default name.
    virtual std::unique_ptr<KVGenericSaveAsDialog> CreateGenericSaveAsDialog(const std::string& defaultName);
    // The same with the default name given the extension (without dot) as
    // KVGenericSaveAsDialog::AppendExtension says.
    std::unique_ptr<KVGenericSaveAsDialog> CreateGenericSaveAsDialogWithExtension(
        const std::string& defaultName, const std::string& extension);
    // An open panel for one file of the default document types.
    std::unique_ptr<KVChooseDialog> CreateChooseDialog(const std::string& title, const std::string& prompt);
    // An open panel for one file with one of the extensions (without dot); an empty list means
    // the default document types.
    virtual std::unique_ptr<KVChooseDialog> CreateChooseDialogWithTypes(
        const std::string& title, const std::string& prompt, const std::vector<std::string>& extensions);
    // The save panel with a format choice for the document (see KVDocumentSaveAsDialog);
    // descriptions and extensions are in the same order.
    virtual std::unique_ptr<KVDocumentSaveAsDialog> CreateSaveAsDialog(
        KVDocument& document, const std::vector<std::string>& descriptions,
        const std::vector<std::string>& extensions, const std::string& title, const std::string& defaultName);
    // The print dialog of the document (null: no document); its flag starts false.
    virtual std::unique_ptr<KVPrintDialog> CreatePrintDialog(KVDocument* document);
    // An operation that no longer exists; always throws std::domain_error("DEPRECATED").
    [[noreturn]] void WithdrawnOperation();

    // Shows the Font dialog modally for the front document's text. When the user confirms, the
    // dialog applies the chosen format itself. Answers whether the user confirmed.
    virtual bool DoFontDialog() = 0;

    // An indeterminate progress window, already shown, titled `title` with the caption `message`,
    // that keeps the rest of the application from input while it is up. The int is kept for
    // callers of the older form and not used.
    virtual std::unique_ptr<KVProgressDialog> CreateModalProgressDialog(const std::string& title,
                                                                        const std::string& message,
                                                                        int unused);
    // The same, leaving the rest of the application usable.
    virtual std::unique_ptr<KVProgressDialog> CreateModelessProgressDialog(const std::string& title,
                                                                           const std::string& message,
                                                                           int unused);
};
