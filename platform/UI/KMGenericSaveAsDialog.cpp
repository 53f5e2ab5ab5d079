/*
 * Asks for a path with a save panel and keeps it, so that the file specs can be built from it on
 * request after the panel is gone.
 */
#include "platform/UI/KMGenericSaveAsDialog.h"

#include <utility>

#include "platform/UI/KMSavePanel.h"

KMGenericSaveAsDialog::KMGenericSaveAsDialog(std::string defaultName, QWidget* parent)
    : mDefaultName(std::move(defaultName)), mParent(parent) {}

bool KMGenericSaveAsDialog::DoModal() {
    KMSavePanel panel(mParent);
    panel.SetTitle(kTitle);
    panel.SetDefaultName(mDefaultName);
    // A cancelled run leaves the path of an earlier confirmed run in place.
    if (!panel.Run()) return false;
    mChosenPath = panel.GetChosenPath();
    return true;
}

KVFileSpec KMGenericSaveAsDialog::GetFileSpec() {
    return mChosenPath.empty() ? KVFileSpec() : KVFileSpec(mChosenPath);
}

KVFileSpec KMGenericSaveAsDialog::GetFileSpecWithExtension(const std::string& extension) {
    return mChosenPath.empty() ? KVFileSpec() : KVFileSpec(AppendExtension(mChosenPath, extension));
}
