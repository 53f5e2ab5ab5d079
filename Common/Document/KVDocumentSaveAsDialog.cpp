/*
 * Makes save dialogs through a replaceable maker function held in a seam slot, so the document
 * flows need no platform dialog class.
 */
#include "Common/Document/KVDocumentSaveAsDialog.h"

#include <utility>
#include "Common/Core/KVException.h"
#include "Common/Core/KVSeams.h"

namespace {

// A seam the program's start-up fills (KVSeams).
constexpr char kDocumentSaveAsDialogMakerSeam[] = "Common.KVDocumentSaveAsDialog.Maker";
using MakerSlot = KVSeamSlot<KVDocumentSaveAsDialog::Maker, kDocumentSaveAsDialogMakerSeam>;

}  // namespace

std::unique_ptr<KVDocumentSaveAsDialog> KVDocumentSaveAsDialog::Create(const Request& request) {
    std::unique_ptr<KVDocumentSaveAsDialog> dialog;
    if (MakerSlot::Get()) {
        dialog = MakerSlot::Get()(request);
    }
    // Covers an empty slot and a maker that returned null, so callers always receive a dialog.
    if (!dialog) {
        throw KVException("No save dialog is installed", 0);
    }
    return dialog;
}

void KVDocumentSaveAsDialog::SetMaker(Maker maker) {
    MakerSlot::Get() = std::move(maker);
}
