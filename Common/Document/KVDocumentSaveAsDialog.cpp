#include "Common/Document/KVDocumentSaveAsDialog.h"

#include <utility>
#include "Common/Core/KVException.h"
#include "Common/Core/KVSeams.h"

namespace {

KVDocumentSaveAsDialog::Maker& GetMaker() {
    static KVDocumentSaveAsDialog::Maker maker;
    return maker;
}

// A seam the program's start-up fills (KVSeams).
const KVSeamDeclaration kDocumentSaveAsDialogMakerSeam("Common.KVDocumentSaveAsDialog.Maker",
                                                       [] { return static_cast<bool>(GetMaker()); });

}  // namespace

std::unique_ptr<KVDocumentSaveAsDialog> KVDocumentSaveAsDialog::Create(const Request& request) {
    std::unique_ptr<KVDocumentSaveAsDialog> dialog;
    if (GetMaker()) {
        dialog = GetMaker()(request);
    }
    if (!dialog) {
        throw KVException("No save dialog is installed", 0);
    }
    return dialog;
}

void KVDocumentSaveAsDialog::SetMaker(Maker maker) {
    GetMaker() = std::move(maker);
}
