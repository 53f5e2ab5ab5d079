/*
 * Puts the tags table and the tags pane behind the navigator's panel interface, passing calls on
 * to the pane only while its widget still exists.
 */
#include "app/platform/Tagging/KMNavTagsPanels.h"

#include <memory>

#include "app/platform/Tagging/KMNavTagsPane.h"
#include "tagging/Navigator/KVTagsDynamicTableDelegate.h"

KMNavTagsDynamicController::KMNavTagsDynamicController()
    : KMNavTablePanel(kTableName, std::make_shared<KVTagsDynamicTableDelegate>()) {}

KMNavTagsPanePanel::KMNavTagsPanePanel() : mPane(new KMNavTagsPane) {}

KMNavTagsPanePanel::~KMNavTagsPanePanel() {
    // The QPointer turns null if Qt has already destroyed the widget, and deleting null does
    // nothing.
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
