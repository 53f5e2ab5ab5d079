#include "Common/Core/KVUsageAnalytics.h"

#include <ctime>

#include "Common/Core/KVException.h"
#include "Common/Core/KVLogStream.h"
#include "Common/Core/KVSeams.h"
#include "Common/Files/KVDirectory.h"
#include "Common/Files/KVDirectoryFactory.h"
#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileKind.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/Streams/KVFileStream.h"
#include "Common/Streams/KVOTextStream.h"

namespace {

// The program's usage service is the one sink of the run.
constexpr char kUsageSinkSeam[] = "Common.KVUsageAnalytics.Sink";
using SinkSlot = KVSeamSlot<KVUsageAnalytics::Sink, kUsageSinkSeam>;

bool& Running() {
    static bool running = true;
    return running;
}

std::tm LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// Appends one line to the usage log; the file is opened per event so nothing stays open.
void AppendToLog(const KVUsageAnalytics::Event& event) {
    KVDirectory folder =
        KVDirectoryFactory::GetAppDataDirectory().CreateSubdirectory(KVLogStream::kFolderName);
    if (!folder.Exists()) return;
    KVFile file = folder.GetFile(KVUsageAnalytics::kLogFileName);
    if (!file.Exists()) file = folder.CreateFile(KVUsageAnalytics::kLogFileName, KVFileKind::kText);
    KVFileStream stream(file, KVFileStream::kWrite);
    if (stream.GetStatus() != 0) return;
    stream.SetPosition(stream.GetLength());
    KVOTextStream text(stream);
    text.WriteLine(KVUsageAnalytics::FormatLine(KVLogStream::FormatTime(LocalNow()), event), true);
    stream.Flush();
}

}  // namespace

void KVUsageAnalytics::TrackEvent(const std::string& name, const std::string& category,
                                  const std::string& value) {
    if (!Running()) return;
    const Event event{name, category, value};
    try {
        if (const Sink& sink = SinkSlot::Get()) {
            sink(event);
        } else if (IsEnabled()) {
            AppendToLog(event);
        }
    } catch (const KVAssert&) {
        throw;
    } catch (const std::exception&) {
        // Usage records are best effort: the feature that reported itself goes on regardless.
    }
}

bool KVUsageAnalytics::IsEnabled() {
    bool enabled = true;  // the first launch asks before the service starts
    try {
        KVPreferences().GetBool(kConsentPreferenceName, enabled);
    } catch (const KVAssert&) {
        throw;  // a bug reaches the caller
    } catch (const KVException&) {
        // No preferences store yet: the default applies.
    }
    return enabled;
}

void KVUsageAnalytics::SetEnabled(bool enabled) {
    KVPreferences().SetBool(kConsentPreferenceName, enabled);
}

void KVUsageAnalytics::Initialize() {
    Running() = true;
}

void KVUsageAnalytics::Shutdown() {
    Running() = false;
}

bool KVUsageAnalytics::IsRunning() {
    return Running();
}

KVUsageAnalytics::Sink KVUsageAnalytics::SetSink(Sink sink) {
    Sink previous = std::move(SinkSlot::Get());
    SinkSlot::Get() = std::move(sink);
    return previous;
}

std::string KVUsageAnalytics::FormatLine(const std::string& timeText, const Event& event) {
    return timeText + "\t" + event.name + "\t" + event.category + "\t" + event.value;
}
