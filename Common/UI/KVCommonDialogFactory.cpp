/*
 * Supplies what the dialog factory does where a platform factory overrides nothing: the virtual
 * creation methods end in an exception that names the kind of dialog. Two convenience methods are
 * not virtual; they adapt their arguments and call a virtual one, so overriding that one serves
 * both forms.
 */
#include "Common/UI/KVCommonDialogFactory.h"

#include <stdexcept>

#include "Common/Core/KVException.h"
#include "Common/Core/KVSeams.h"
#include "Common/Document/KVDocumentSaveAsDialog.h"
#include "Common/Print/KVPrintDialog.h"
#include "Common/UI/KVChooseDialog.h"
#include "Common/UI/KVGenericSaveAsDialog.h"
#include "Common/UI/KVProgressDialog.h"

namespace {

// Being noreturn, it lets callers that must answer a unique_ptr end without a return statement.
// "open panel" gives the message "No open panel is available".
[[noreturn]] void ThrowNotProvided(const char* dialog) {
    throw KVException(std::string("No ") + dialog + " is available", 0);
}

}  // namespace

std::unique_ptr<KVGenericSaveAsDialog> KVCommonDialogFactory::CreateGenericSaveAsDialog(const std::string&) {
    ThrowNotProvided("save panel");
}

std::unique_ptr<KVGenericSaveAsDialog> KVCommonDialogFactory::CreateGenericSaveAsDialogWithExtension(
    const std::string& defaultName, const std::string& extension) {
    // The extension is merged into the name before the virtual call, so an override receives one
    // finished name.
    return CreateGenericSaveAsDialog(KVGenericSaveAsDialog::AppendExtension(defaultName, extension));
}

std::unique_ptr<KVChooseDialog> KVCommonDialogFactory::CreateChooseDialog(const std::string& title,
                                                                          const std::string& prompt) {
    // The empty list selects the default document types in the override.
    return CreateChooseDialogWithTypes(title, prompt, {});
}

std::unique_ptr<KVChooseDialog> KVCommonDialogFactory::CreateChooseDialogWithTypes(
    const std::string&, const std::string&, const std::vector<std::string>&) {
    ThrowNotProvided("open panel");
}

std::unique_ptr<KVDocumentSaveAsDialog> KVCommonDialogFactory::CreateSaveAsDialog(
    KVDocument&, const std::vector<std::string>&, const std::vector<std::string>&, const std::string&,
    const std::string&) {
    // The message is the same as for the generic save panel, so the text alone does not tell which
    // of the two was requested.
    ThrowNotProvided("save panel");
}

std::unique_ptr<KVPrintDialog> KVCommonDialogFactory::CreatePrintDialog(KVDocument*) {
    ThrowNotProvided("print dialog");
}

void KVCommonDialogFactory::WithdrawnOperation() {
    // A handler that catches only KVException does not stop this one.
    throw std::domain_error("DEPRECATED");
}

std::unique_ptr<KVProgressDialog> KVCommonDialogFactory::CreateModalProgressDialog(const std::string&,
                                                                                   const std::string&, int) {
    ThrowNotProvided("progress dialog");
}

// Does not fall back to the modal form: a factory that overrides only one of the two still throws
// for the other.
std::unique_ptr<KVProgressDialog> KVCommonDialogFactory::CreateModelessProgressDialog(const std::string&,
                                                                                      const std::string&,
                                                                                      int) {
    ThrowNotProvided("progress dialog");
}

namespace {

// A seam the program's start-up fills (KVSeams).
const KVSeamDeclaration kCommonDialogFactorySeam("Common.KVCommonDialogFactory",
                                                 &KVCommonDialogFactory::IsFilled);

}  // namespace
