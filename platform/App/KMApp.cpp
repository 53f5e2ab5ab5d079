#include "platform/App/KMApp.h"

namespace {

KMApp* gSingleApp = nullptr;

std::unique_ptr<KMApp>& AdoptedApp() {
    static std::unique_ptr<KMApp> adopted;
    return adopted;
}

}  // namespace

KMApp::KMApp() {
    gSingleApp = this;
}

KMApp::~KMApp() {
    if (gSingleApp == this) gSingleApp = nullptr;
}

KMApp* KMApp::GetApp() {
    return gSingleApp;
}

KMApp& KMApp::Adopt(std::unique_ptr<KMApp> app) {
    DeleteApp();
    AdoptedApp() = std::move(app);
    return *AdoptedApp();
}

void KMApp::DeleteApp() {
    // Moved out first, so that code run by the destructor finds no half-deleted object.
    std::unique_ptr<KMApp> app = std::move(AdoptedApp());
    app.reset();
}
