#pragma once
// KVAutoSaveMgr: saves the modified documents every few minutes, optionally after asking.

#include <cstdint>
#include <memory>
#include <string>

#include "Common/App/KVPeriodicAction.h"
#include "Common/Streams/KVStreamObject.h"

class KVAutoSaveDocument;
class KVPeriodicActionInvoker;

// A periodic action run once a second: it counts seconds while automatic saving is enabled and,
// once the chosen interval has passed, saves every modified document (after a question when the
// user wants one). Its settings are stored in the preferences under "AutO": read when it is made,
// written when it is destroyed. Main thread only.
class KVAutoSaveMgr : public KVPeriodicAction, public KVStreamObject {
public:
    static constexpr std::int32_t kDefaultInterval = 15;
    static constexpr const char* kPrefsKey = "AutO";
    // Resource ids of the question texts.
    static constexpr std::int32_t kAskMessageID = 65022;
    static constexpr std::int32_t kAskTitleID = 65023;
    static constexpr std::int32_t kTurnedOffAlertID = 65026;
    static constexpr std::int32_t kSaveAllButtonID = 65031;
    static constexpr std::int32_t kAskCountMessageID = 65032;

    // Reads the stored settings over the defaults and starts the once-a-second timer.
    KVAutoSaveMgr();
    KVAutoSaveMgr(const KVAutoSaveMgr&) = delete;
    KVAutoSaveMgr& operator=(const KVAutoSaveMgr&) = delete;
    // Stores the settings under "AutO", then stops the timer.
    ~KVAutoSaveMgr() override;

    // One second: while enabled, starts a save cycle once the interval has passed, then counts.
    void Perform() override;
    bool IsReady() override { return false; }

    // Defaults (enabled, 15 minutes, ask), then the stored settings over them.
    virtual void LoadSettings();
    // Stream form: enabled (int16 bool), interval in minutes (int32), ask (int16 bool). An
    // interval outside the valid set leaves the current one.
    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    // Whether a save may start now (not while the user types, a modal window is up, a mouse
    // button is pressed, or a save is already running).
    virtual bool CanSaveNow();
    // Asks about one document; true when the user chose to save. Applies the check-box choices.
    virtual bool AskToSaveDocument(KVAutoSaveDocument& document);
    // Asks about `count` documents at once; true when the user chose to save.
    bool AskToSaveDocuments(std::int32_t count);
    // One save cycle: true when it is over (saved, declined or nothing to save), false to try
    // again next second.
    bool SaveModifiedDocuments();

    bool IsEnabled() const { return mEnabled; }
    // A change resets the count.
    void SetEnabled(bool enabled);
    std::int32_t GetInterval() const { return mInterval; }
    // Ignores values outside 3, 5, 10, 15, 30, 60. Lowering the interval below the minutes
    // already counted makes the next second save.
    void SetInterval(std::int32_t minutes);
    static bool IsValidInterval(std::int32_t minutes);
    bool GetAskBeforeSaving() const { return mAskBeforeSaving; }
    void SetAskBeforeSaving(bool ask) { mAskBeforeSaving = ask; }
    // Enabled and asking before saving.
    bool IsAskingBeforeSaving() const { return mEnabled && mAskBeforeSaving; }
    // Minutes counted so far, and whether they reach the interval.
    double GetElapsedMinutes(bool& reached) const;
    std::int32_t GetElapsedSeconds() const { return mElapsedSeconds; }
    void ResetTimer() { mElapsedSeconds = 0; }
    void SetSuspended(bool suspended) { mSuspended = suspended; }
    bool IsSuspended() const { return mSuspended; }

    // Substitutes `value` for the single conversion `conversion` ('s' or 'd') of a format taken
    // from the resources; "%%" gives "%". A format with any other conversion, or not exactly one,
    // is replaced by `fallback` (a built-in format of the same shape).
    static std::string FormatSingle(const std::string& format, char conversion, const std::string& value,
                                    const std::string& fallback);

private:
    // Runs the question dialog and applies its check boxes; true for the save button.
    bool Ask(const std::string& message, const std::string& title, const std::string& saveButtonTitle);
    void SaveDocument(KVAutoSaveDocument& document);

    std::int32_t mElapsedSeconds = 0;
    std::unique_ptr<KVPeriodicActionInvoker> mInvoker;
    bool mEnabled = false;
    std::int32_t mInterval = kDefaultInterval;
    bool mAskBeforeSaving = false;
    bool mSuspended = false;
};
