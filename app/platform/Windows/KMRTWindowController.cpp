#include "app/platform/Windows/KMRTWindowController.h"

#include "app/platform/Documents/KMRTDocument.h"
#include "app/platform/Windows/KMTextDocumentWindow.h"

KMRTWindowController::KMRTWindowController(KMRTDocument& document)
    : KMDocumentWindowController(&document, std::make_unique<KMTextDocumentWindow>()) {
    GetWindow()->resize(kWindowWidth, kWindowHeight);
}

KMRTWindowController::~KMRTWindowController() = default;
