/*
 * Writes time-stamped lines to a log file that the first enabled message opens. Log holds the
 * state's mutex for the whole message: it asks whether logging is on and what time it is, opens
 * the file if none is open, then writes and flushes. SetHooks and Close take the same mutex, so a
 * hook must not call them.
 */
#include "Common/Core/KVLogStream.h"

#include <cstdio>
#include <mutex>

#include "Common/Core/KVException.h"
#include "Common/Files/KVDirectory.h"
#include "Common/Files/KVDirectoryFactory.h"
#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileKind.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/Streams/KVFileStream.h"
#include "Common/Streams/KVOTextStream.h"

namespace {

// Log calls this outside its own try block, so a KVException has to be caught here to keep it from
// the caller.
bool PreferenceIsOn() {
    try {
        bool on = false;
        KVPreferences().GetBool(KVLogStream::kPreferenceName, on);
        return on;
    } catch (const KVException&) {
        return false;  // no preferences yet: no log
    }
}

KVDirectory DefaultFolder() {
    return KVDirectoryFactory::GetAppDataDirectory().CreateSubdirectory(KVLogStream::kFolderName);
}

std::tm LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's buffer, not the static one that localtime shares between
    // threads.
    localtime_r(&now, &local);
    return local;
}

// The mutex guards both other members; the log is declared last and so is destroyed first.
struct LogState {
    std::mutex mutex;
    KVLogStream::Hooks hooks;
    std::unique_ptr<KVLogStream> log;
};

LogState& State() {
    static LogState state;  // destroyed at exit, closing the log
    return state;
}

template <class T>
T Call(const std::function<T()>& hook, T (*fallback)()) {
    return hook ? hook() : fallback();
}

std::unique_ptr<KVFileStream> OpenInFolder(const KVLogStream::Hooks& hooks, const std::string& name) {
    KVDirectory folder = Call(hooks.folder, &DefaultFolder);
    if (!folder.Exists()) return nullptr;
    KVFile file = folder.GetFile(name);
    if (!file.Exists()) file = folder.CreateFile(name, KVFileKind::kText);
    auto stream = std::make_unique<KVFileStream>(file, KVFileStream::kWrite);
    if (stream->GetStatus() != 0) return nullptr;
    return stream;
}

}  // namespace

KVLogStream::KVLogStream(std::unique_ptr<KVFileStream> file)
    : mFile(std::move(file)), mText(std::make_unique<KVOTextStream>(*mFile)) {}

KVLogStream::~KVLogStream() {
    // The text stream was built over *mFile, so it has to go before the file.
    mText.reset();
    mFile.reset();
}

void KVLogStream::WriteLine(const std::string& line) {
    mText->WriteLine(line, true);
    mFile->Flush();
}

void KVLogStream::Log(const std::string& message) {
    // A message logged by the code that serves the log (preferences, folders, the file) is
    // dropped: it would wait for itself.
    static thread_local bool inLog = false;
    if (inLog) return;
    inLog = true;
    // Clears the flag on every way out, including an exception from a hook; otherwise this thread
    // would never log again.
    struct Leave {
        ~Leave() { inLog = false; }
    } leave;

    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (!Call(state.hooks.isEnabled, &PreferenceIsOn)) return;
    const std::tm now = Call(state.hooks.now, &LocalNow);
    try {
        if (!state.log) {
            // Uses the same time as the line below, so the file name carries the stamp of its
            // first line.
            const std::string name = MakeFileName(now);
            auto stream = state.hooks.open ? state.hooks.open(name) : OpenInFolder(state.hooks, name);
            // The log stays empty here, so the next enabled message tries to open a file again.
            if (!stream) return;
            state.log = std::make_unique<KVLogStream>(std::move(stream));
        }
        state.log->WriteLine(FormatTime(now) + ": " + message);
    } catch (const KVException&) {
        // Logging must never break the caller; the line is lost.
    }
}

void KVLogStream::SetHooks(Hooks hooks) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.hooks = std::move(hooks);
}

void KVLogStream::Close() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.log.reset();
}

std::string KVLogStream::FormatTime(const std::tm& time) {
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const char* day = time.tm_wday >= 0 && time.tm_wday < 7 ? kDays[time.tm_wday] : "???";
    const char* month = time.tm_mon >= 0 && time.tm_mon < 12 ? kMonths[time.tm_mon] : "???";
    char text[64];
    // The day is padded with a space (5 becomes " 5"), and tm_year counts from 1900, so 126 prints
    // 2026.
    std::snprintf(text, sizeof text, "%s %s %2d %02d:%02d:%02d %lld", day, month, time.tm_mday, time.tm_hour,
                  time.tm_min, time.tm_sec, 1900LL + time.tm_year);
    return text;
}

// Stamps resolve to one second, so a log closed and restarted within that second gets the same
// name.
std::string KVLogStream::MakeFileName(const std::tm& time) {
    std::string stamp = FormatTime(time);
    for (char& c : stamp)
        if (c == ':') c = '-';
    return std::string(KVDirectoryFactory::kAppDataFolderName) + " " + stamp + ".log";
}
