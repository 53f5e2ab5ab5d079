/*
 * Ties a save panel to the controller that offers the formats and answers with the description
 * chosen there.
 */
#include "platform/UI/KMSaveAsDialog.h"

#include "platform/UI/KMSaveAsViewController.h"

KMSaveAsDialog::KMSaveAsDialog(const Request& request, QWidget* parent)
    : KMSaveAsDialogBase(request, parent) {}

KMSaveAsDialog::~KMSaveAsDialog() = default;

void KMSaveAsDialog::PrepareAccessoryView(KMSavePanel& panel) {
    // Each run makes a new controller, since the old one served an earlier panel.
    mViewController = std::make_unique<KMSaveAsViewController>(panel);
    mViewController->InitFileTypesPopup(GetDescriptions(), GetExtensions());
}

std::string KMSaveAsDialog::GetSelectedFormatName() {
    return mViewController ? mViewController->FileFormat() : std::string();
}
