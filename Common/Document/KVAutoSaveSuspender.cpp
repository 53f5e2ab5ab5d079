/*
 * Turns nested suspensions into one switch on the auto-save manager: only the entry from 0
 * suspends it, and a Leave that ends at 0 resumes it.
 */
#include "Common/Document/KVAutoSaveSuspender.h"

#include "Common/App/KVApp.h"
#include "Common/Document/KVAutoSaveMgr.h"

namespace {

std::int32_t gNesting = 0;

// Looked up on each call, and null while there is no application.
KVAutoSaveMgr* CurrentManager() {
    KVApp* app = KVApp::GetApp();
    return app ? app->GetAutoSaveMgr() : nullptr;
}

}  // namespace

void KVAutoSaveSuspender::Enter() {
    if (gNesting == 0) {
        if (KVAutoSaveMgr* manager = CurrentManager()) manager->SetSuspended(true);
    }
    ++gNesting;
}

void KVAutoSaveSuspender::Leave() {
    if (gNesting > 0) --gNesting;
    if (gNesting == 0) {
        if (KVAutoSaveMgr* manager = CurrentManager()) manager->SetSuspended(false);
    }
}

std::int32_t KVAutoSaveSuspender::GetCount() {
    return gNesting;
}
