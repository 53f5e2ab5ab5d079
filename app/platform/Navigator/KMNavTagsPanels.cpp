/*
 * Presents the tags pane as a navigator panel; a QPointer holds the pane, so its calls find null
 * once Qt has deleted the widget.
 */
#include "app/platform/Navigator/KMNavTagsPanels.h"

#include "app/platform/Tagging/KMNavTagsPane.h"

KMNavTagsPanePanel::KMNavTagsPanePanel() : mPane(new KMNavTagsPane) {}

KMNavTagsPanePanel::~KMNavTagsPanePanel() {
    delete mPane.data();
}

QWidget* KMNavTagsPanePanel::GetView() const {
    return mPane.data();
}

void KMNavTagsPanePanel::UpdateControls() {
    if (mPane) mPane->UpdateControls();
}

KVNavBottomPaneController* KMNavTagsPanePanel::GetBottomPane() {
    return mPane ? &mPane->GetModel() : nullptr;
}
