#pragma once
// KMSpeechControlDialog: the speech control window's object: the one script reader and its window.

#include <memory>
#include <string>

#include "Common/Notify/KVObserver.h"

class KMSpeechControlDialogController;
class KVTextDisplay;
class KVTextToSpeechPlayer;

// Made on first Show and kept until Close (the application's quit); closing the window only stops
// the reading. It owns the application's only script reader, which reads the front screenplay,
// and refreshes the window's controls at every "Finished Speaking". Main thread only.
class KMSpeechControlDialog : public KVObserver {
public:
    // Why speech cannot be used, shown when the window cannot open.
    static constexpr const char* kUnavailableMessage = "Speech is not available.";
    static constexpr const char* kUnavailableInformative =
        "The speech library espeak-ng or its voice data could not be loaded. Install the packages "
        "espeak-ng-data and libespeak-ng1 to have scripts read aloud.";

    // Opens the window (made on first use) and brings it to the front; without a speech engine it
    // says why in an alert instead.
    static void Show();
    // Deletes the window object, stopping the reading.
    static void Close();
    // The window object; null before the first Show and after Close.
    static KMSpeechControlDialog* GetInstance();

    ~KMSpeechControlDialog() override;
    KMSpeechControlDialog(const KMSpeechControlDialog&) = delete;
    KMSpeechControlDialog& operator=(const KMSpeechControlDialog&) = delete;

    void Notify(const KVNotification& notification) override;

    KVTextToSpeechPlayer* GetPlayer() const { return mPlayer.get(); }
    KMSpeechControlDialogController& GetController() const { return *mController; }

    // The front document window's text display; null when none.
    static KVTextDisplay* GetFrontDisplay();

private:
    KMSpeechControlDialog();

    std::shared_ptr<KVTextToSpeechPlayer> mPlayer;
    std::unique_ptr<KMSpeechControlDialogController> mController;
};
