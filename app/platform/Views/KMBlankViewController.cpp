/*
 * Ties the life of a blank view to that of its controller.
 */
#include "app/platform/Views/KMBlankViewController.h"

KMBlankViewController::KMBlankViewController(QWidget* parent) : mBlankView(new KMBlankView(parent)) {
    mBlankView->SetViewController(this);
}

KMBlankViewController::~KMBlankViewController() {
    // Null if the parent deleted the view first, which makes this a no-op.
    delete mBlankView.data();
}
