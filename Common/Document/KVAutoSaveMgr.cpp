/*
 * Saves modified documents once the chosen interval has passed and the user has paused. A periodic
 * action calls Perform, which counts seconds and, when the interval is reached, runs
 * SaveModifiedDocuments; that checks CanSaveNow, asks if required, and saves. The settings are
 * loaded in the constructor and stored in the destructor, and the answers to the question change
 * them too.
 */
#include "Common/Document/KVAutoSaveMgr.h"

#include <array>
#include <cmath>

#include "Common/App/KVPeriodicActionFactory.h"
#include "Common/Core/KVException.h"
#include "Common/Document/KVAskBeforeAutosaveDialog.h"
#include "Common/Document/KVAutoSaveDocument.h"
#include "Common/Document/KVAutoSaveHost.h"
#include "Common/Document/KVAutoSaveSuspender.h"
#include "Common/Events/KVEvent.h"
#include "Common/Prefs/KVPrefsDataStore.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVStringIDs.h"
#include "Common/Strings/KVStringResource.h"
#include "Common/UI/KVDialogUtils.h"

namespace {

// In minutes. SetInterval ignores any other value.
constexpr std::array<std::int32_t, 6> kValidIntervals = {3, 5, 10, 15, 30, 60};

// Bytes of the stream form: two int16 flags and an int32.
constexpr int kStreamSize = 8;

// No question interrupts typing: a save that asks waits this long after the last input event.
constexpr double kAskQuietSeconds = 6.0;
// Any save waits at least this long after the last input event.
constexpr double kSaveQuietSeconds = 5.0;

// Built-in texts used when a resource text is not a usable format.
constexpr const char* kFallbackStatus = "Auto-saving %s\xE2\x80\xA6";
constexpr const char* kFallbackCountMessage = "Do you want to save the changes to the %d modified documents?";

// Retries with the built-in text as both format and fallback. If that fails too, the two are equal
// here and the result is empty, which ends the recursion.
std::string FormatFallback(const std::string& format, char conversion, const std::string& value,
                           const std::string& fallback) {
    if (fallback == format) return std::string();  // the built-in text itself is unusable
    return KVAutoSaveMgr::FormatSingle(fallback, conversion, value, fallback);
}

std::string ResourceText(std::int32_t id) {
    try {
        return KVStringResource(id).GetString();
    } catch (const KVAssert&) {
        throw;  // a bug reaches the caller
    } catch (const KVException&) {
        return std::string();  // no resources installed: texts fail soft
    }
}

}  // namespace

KVAutoSaveMgr::KVAutoSaveMgr() {
    LoadSettings();
    // Zeroed after loading, since SetInterval, called by Read, can adjust the counter.
    mElapsedSeconds = 0;
    mInvoker = KVPeriodicActionFactory::GetInstance().CreateRepeatingWithFrequency(*this, 1.0);
}

KVAutoSaveMgr::~KVAutoSaveMgr() {
    if (KVPrefsDataStore* store = KVPrefsDataStore::TryGetInstance()) {
        try {
            store->Save(*this, kPrefsKey);
        } catch (const KVException&) {
            // Nothing can be reported while shutting down; the previous settings stay stored.
        }
    }
    mInvoker.reset();
}

// Each call counts as one second. With an interval of 3 minutes, the call that finds 180 tries to
// save; if the save is held back, the counter keeps growing and every later call tries again.
// After a completed attempt it restarts at 1, so the next attempt comes 180 calls later.
void KVAutoSaveMgr::Perform() {
    if (!mEnabled) return;
    bool reached = false;
    GetElapsedMinutes(reached);
    if (reached && SaveModifiedDocuments()) mElapsedSeconds = 0;
    ++mElapsedSeconds;
}

void KVAutoSaveMgr::LoadSettings() {
    mInterval = kDefaultInterval;
    mEnabled = true;
    mAskBeforeSaving = true;
    // Damaged stored settings: Read changed nothing, so the defaults stay.
    KVPrefsDataStore::LoadInstalled(*this, kPrefsKey);
}

void KVAutoSaveMgr::Read(KVIStream& stream) {
    bool enabled = false;
    std::int32_t interval = 0;
    bool ask = false;
    const int start = stream.GetPosition();
    stream >> enabled >> interval >> ask;  // all read before anything changes
    // The stream leaves values untouched when the data ends early: short settings are damaged.
    if (stream.GetPosition() - start != kStreamSize) throw KVException("Corrupted file", 0);
    mEnabled = enabled;
    // An interval outside the valid list is ignored without an error, so the current one stays;
    // during LoadSettings that is the default.
    SetInterval(interval);
    mAskBeforeSaving = ask;
}

void KVAutoSaveMgr::Write(KVOStream& stream) {
    stream << mEnabled << mInterval << mAskBeforeSaving;
}

// The pause needed depends on the mode: 5.5 seconds after the last input is enough for a silent
// save but not for one that asks. A pause of exactly 5 seconds is still too short.
bool KVAutoSaveMgr::CanSaveNow() {
    const double quiet = KVEvent::GetSecondsSinceLastEvent();
    if (IsAskingBeforeSaving() && quiet < kAskQuietSeconds) return false;
    if (mSuspended) return false;
    const KVAutoSaveHost& host = KVAutoSaveHost::GetInstance();
    if (host.HasModalWindow() || host.IsMouseButtonDown()) return false;
    return quiet > kSaveQuietSeconds;
}

// Answers whether this interval is used up, not whether anything was saved. False comes only from
// CanSaveNow and makes Perform retry on its next call; finding nothing modified or getting a
// refusal answers true and starts a new interval.
bool KVAutoSaveMgr::SaveModifiedDocuments() {
    if (!CanSaveNow()) return false;
    // Made after CanSaveNow, which refuses while mSuspended is set, and kept in scope through the
    // question and all the saves.
    KVAutoSaveSuspender suspender;
    const KVAutoSaveHost::DocumentList documents = KVAutoSaveHost::GetInstance().GetDocuments();
    if (IsAskingBeforeSaving()) {
        std::int32_t count = 0;
        KVAutoSaveDocument* first = nullptr;
        for (const auto& document : documents) {
            if (!document || !document->IsModified()) continue;
            if (!first) first = document.get();
            ++count;
        }
        if (count == 0) return true;
        // A count of 1 means that first is the only modified document, so the question can name
        // it.
        const bool save = count == 1 ? AskToSaveDocument(*first) : AskToSaveDocuments(count);
        if (!save) return true;
    }
    // IsModified is asked again here, so a document that no longer has changes after the question
    // is skipped.
    for (const auto& document : documents) {
        if (document && document->IsModified()) SaveDocument(*document);
    }
    return true;
}

void KVAutoSaveMgr::SaveDocument(KVAutoSaveDocument& document) {
    const std::string status = FormatSingle(KVStrings::Korvel::kAutoSaveStatus.GetString(), 's',
                                            document.GetFileName(), kFallbackStatus);
    document.ShowStatusText(status);
    document.SaveWithCommand();
    document.HideStatusText();
}

bool KVAutoSaveMgr::AskToSaveDocument(KVAutoSaveDocument& document) {
    // The file name is joined on, not formatted in, so a percent sign in it needs no care.
    const std::string message = ResourceText(kAskMessageID) + " \"" + document.GetFileName() + "\"?";
    // The empty button title makes ApplyTexts leave the platform's own title in place.
    return Ask(message, ResourceText(kAskTitleID), std::string());
}

bool KVAutoSaveMgr::AskToSaveDocuments(std::int32_t count) {
    // Without resources the text is empty and holds no %d, so FormatSingle turns to the built-in
    // message, with 3 giving "the 3 modified documents".
    const std::string message =
        FormatSingle(ResourceText(kAskCountMessageID), 'd', std::to_string(count), kFallbackCountMessage);
    return Ask(message, ResourceText(kAskTitleID), ResourceText(kSaveAllButtonID));
}

bool KVAutoSaveMgr::Ask(const std::string& message, const std::string& title,
                        const std::string& saveButtonTitle) {
    KVAskBeforeAutosaveDialog dialog(message, title, saveButtonTitle);
    const int answer = dialog.GetImp()->DoModal();
    // Both check boxes count whichever button was pressed: choosing to save while turning
    // auto-save off still saves this time, and later Perform calls do nothing.
    if (dialog.GetTurnAutoSaveOff()) KVDialogUtils::Alert(ResourceText(kTurnedOffAlertID));
    mAskBeforeSaving = !dialog.GetDontAskAgain();
    mEnabled = !dialog.GetTurnAutoSaveOff();
    return answer == KVAskBeforeAutosaveDlgImp::kSave;
}

void KVAutoSaveMgr::SetEnabled(bool enabled) {
    // Setting the same state again must not restart the running interval.
    if (enabled == mEnabled) return;
    mEnabled = enabled;
    mElapsedSeconds = 0;
}

void KVAutoSaveMgr::SetInterval(std::int32_t minutes) {
    if (!IsValidInterval(minutes)) return;
    // Caps the time already counted when the interval shrinks. After 25 minutes, going from 30 to
    // 10 sets the counter to 600 seconds, so a save is due at the next call; after 5 minutes the
    // counter is left alone.
    if (minutes < mInterval && minutes < mElapsedSeconds / 60) mElapsedSeconds = minutes * 60;
    mInterval = minutes;
}

bool KVAutoSaveMgr::IsValidInterval(std::int32_t minutes) {
    for (std::int32_t valid : kValidIntervals) {
        if (minutes == valid) return true;
    }
    return false;
}

double KVAutoSaveMgr::GetElapsedMinutes(bool& reached) const {
    // Divided as floating point, so 179 seconds is about 2.98 minutes and does not yet reach 3.
    const double minutes = mElapsedSeconds / 60.0;
    reached = minutes >= mInterval;
    return minutes;
}

// Fills in exactly one conversion by scanning the text itself, so a faulty resource text never
// reaches a printf-style function. For 's' and the value A, "Saving %s 100%%" gives "Saving A
// 100%".
std::string KVAutoSaveMgr::FormatSingle(const std::string& format, char conversion, const std::string& value,
                                        const std::string& fallback) {
    std::string out;
    int conversions = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        // A percent sign at the very end yields a zero character, which matches no conversion and
        // so leads to the fallback.
        const char next = i + 1 < format.size() ? format[i + 1] : '\0';
        ++i;
        if (next == '%') {
            out += '%';
        } else if (next == conversion && ++conversions == 1) {
            // Appended as it stands; percent signs inside the value are not scanned.
            out += value;
        } else {
            // Any other conversion, or a second one: not a format of the expected shape.
            return FormatFallback(format, conversion, value, fallback);
        }
    }
    // A text with no conversion is rejected too, since it would silently drop the value.
    if (conversions == 1) return out;
    return FormatFallback(format, conversion, value, fallback);
}
