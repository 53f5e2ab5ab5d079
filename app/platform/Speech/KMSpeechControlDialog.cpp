/*
 * Keeps one speech window object in a function-local static and connects its script reader to its
 * controls. Show checks for a speech engine before creating the object, then refreshes the buttons
 * and raises the window. A finished reading comes back through the notification centre to Notify,
 * which refreshes the buttons again.
 */
#include "app/platform/Speech/KMSpeechControlDialog.h"

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Speech/KVTextToSpeechEngine.h"
#include "Common/UI/KVDialogUtils.h"
#include "aids/speech/KVTextToSpeechPlayer.h"
#include "app/Windows/KVDisplayMgr.h"
#include "app/platform/Speech/KMSpeechControlDialogController.h"

namespace {

std::unique_ptr<KMSpeechControlDialog>& Instance() {
    static std::unique_ptr<KMSpeechControlDialog> instance;
    return instance;
}

}  // namespace

// Passed to the player as a function, so the front display can be looked up when needed rather
// than fixed at construction.
KVTextDisplay* KMSpeechControlDialog::GetFrontDisplay() {
    KVDisplayMgr* manager = KVDisplayMgr::TryGetInstance();
    return manager ? manager->GetActiveTextDisplay() : nullptr;
}

KMSpeechControlDialog::KMSpeechControlDialog()
    : mPlayer(KVTextToSpeechPlayer::Create(&KMSpeechControlDialog::GetFrontDisplay)) {
    mController = std::make_unique<KMSpeechControlDialogController>(*this);
    KVNotificationCenter::GetInstance().AddObserver(this, KVTextToSpeechPlayer::kFinishedSpeaking);
}

KMSpeechControlDialog::~KMSpeechControlDialog() {
    // The static instance may be destroyed at process exit, when the notification centre may
    // already be gone.
    if (KVNotificationCenter* center = KVNotificationCenter::TryGetInstance()) center->RemoveObserver(this);
    // The controller refers to this object, so it goes while the player still exists.
    mController.reset();
    mPlayer.reset();
}

void KMSpeechControlDialog::Show() {
    KVUsageAnalytics::TrackEvent("Speech Control", std::string(), std::string());
    if (!Instance()) {
        if (!KVTextToSpeechEngine::IsAvailable()) {
            KVDialogUtils::Alert(kUnavailableMessage, kUnavailableInformative,
                                 KVDialogUtils::kAlertKindWarning);
            return;
        }
        // The constructor is private, which rules out make_unique.
        Instance().reset(new KMSpeechControlDialog());
    }
    KMSpeechControlDialogController& window = Instance()->GetController();
    window.UpdateButtons();
    window.show();
    window.raise();
    window.activateWindow();
}

void KMSpeechControlDialog::Close() {
    Instance().reset();
}

KMSpeechControlDialog* KMSpeechControlDialog::GetInstance() {
    return Instance().get();
}

// The notification needs no inspection: the constructor registers for a single name.
void KMSpeechControlDialog::Notify(const KVNotification&) {
    mController->UpdateButtons();
}
