/*
 * Drives the start-up and shut-down of the framework services and the application's idle pass.
 * StartServices and Terminate wrap the virtual InitializeServices and Shutdown, while a scope
 * guard resets the transition state. The initialized flag pairs the two calls and changes only
 * after the wrapped work returns, so work that threw can be tried again.
 */
#include "Common/App/KVApp.h"

#include "Common/App/KVIdleHandler.h"
#include "Common/App/KVTimeHandler.h"
#include "Common/Document/KVAutoSaveMgr.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Files/KVSaveTemporary.h"
#include "Common/Fonts/KVFontMappingMgr.h"
#include "Common/Graphics/KVColor.h"

namespace {

KVApp* gCurrentApp = nullptr;

// Puts the transition state back to steady when start-up or shut-down ends, also by an exception.
class SteadyStateOnExit {
public:
    explicit SteadyStateOnExit(std::int32_t& state) : mState(state) {}
    ~SteadyStateOnExit() { mState = KVApp::kSteady; }
    SteadyStateOnExit(const SteadyStateOnExit&) = delete;
    SteadyStateOnExit& operator=(const SteadyStateOnExit&) = delete;

private:
    std::int32_t& mState;
};

}  // namespace

KVApp::KVApp() = default;

KVApp::~KVApp() {
    // Destroying an older application must not clear a newer one already stored by SetApp.
    if (gCurrentApp == this) gCurrentApp = nullptr;
}

KVApp* KVApp::GetApp() {
    return gCurrentApp;
}

void KVApp::SetApp(KVApp* app) {
    gCurrentApp = app;
}

void KVApp::StartServices() {
    if (mInitialized) return;
    SteadyStateOnExit steady(mTransitionState);
    mTransitionState = kInitializingServices;
    InitializeServices();
    mInitialized = true;
}

void KVApp::Terminate() {
    if (!mInitialized) return;
    SteadyStateOnExit steady(mTransitionState);
    mTransitionState = kShuttingDown;
    Shutdown();
    mInitialized = false;
}

void KVApp::InitializeServices() {
    LoadFontMappingSettings();
    // Made last, so GetAutoSaveMgr still answers null while the font-mapping settings load.
    mAutoSaveMgr = CreateAutoSaveMgr();
}

void KVApp::Shutdown() {
    SaveFontMappingSettings();
    // The manager saves its own settings when it is deleted.
    mAutoSaveMgr.reset();
}

void KVApp::LoadFontMappingSettings() {
    KVAbstractSingleton<KVFontMappingMgr>::GetInstance().LoadPreferences();
}

void KVApp::SaveFontMappingSettings() {
    KVAbstractSingleton<KVFontMappingMgr>::GetInstance().SavePreferences();
}

std::shared_ptr<KVAutoSaveMgr> KVApp::CreateAutoSaveMgr() {
    return std::make_shared<KVAutoSaveMgr>();
}

bool KVApp::DoIdle() {
    // Both results go into locals because a direct || would skip the idle handlers whenever a
    // timed handler is registered.
    const bool timed = KVTimeHandler::ProcessAll();
    const bool idle = KVIdleHandler::RunIdleHandlers();
    return timed || idle;
}

void KVApp::InitializeStandardColors() {
    KVColor::InitializeStandardColors();
}

bool KVApp::OpenWorkspaceEntry(const KVFileSpec& spec) {
    // An entry refused here returns before RemoveLeftOver, so nothing is removed for it.
    if (!spec.Exists() || KVSaveTemporary::IsTemporaryName(spec.GetFileName())) return false;
    KVSaveTemporary::RemoveLeftOver(spec.GetPath());
    return OpenFileSpec(spec);
}
