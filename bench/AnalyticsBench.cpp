// Usage analytics: one event with the writer's consent (the library's and the kit's lines written
// and flushed, not synced) and without it, and the versions of the installed copies collected.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "Common/Core/KVUsageAnalytics.h"
#include "analytics/KVReportKitBridge.h"
#include "analytics/KVUsageLog.h"
#include "analytics/KVUsageService.h"

namespace fs = std::filesystem;

namespace {

// A temporary application-support folder for the run, the service installed over it.
class ServiceFolder {
public:
    // The process id in the name keeps simultaneous runs apart. The support folder is set before
    // Install, and the previous folder and sink are kept so that the destructor can put them back.
    ServiceFolder()
        : mPath(fs::temp_directory_path() / ("korvel-analytics-bench-" + std::to_string(::getpid()))) {
        fs::create_directories(mPath);
        mPrevious = KVUsageService::SetSupportFolder(mPath.string());
        mSink = KVUsageAnalytics::SetSink({});
        KVUsageService::Install();
    }
    // Shuts the service down and closes the log before the folder under them is deleted. The
    // error_code form of remove_all reports a failure there instead of throwing out of the
    // destructor.
    ~ServiceFolder() {
        KVUsageService::Shutdown();
        KVReportKitBridge::Reset();
        KVUsageLog::Close();
        KVUsageAnalytics::SetSink(std::move(mSink));
        KVUsageService::SetSupportFolder(mPrevious);
        std::error_code error;
        fs::remove_all(mPath, error);
    }
    const fs::path& Path() const { return mPath; }

private:
    fs::path mPath;
    std::string mPrevious;
    KVUsageAnalytics::Sink mSink;
};

void BM_TrackEventWithConsent(benchmark::State& state) {
    ServiceFolder folder;
    KVUsageService::StartDefault("Bench");
    KVReportKitBridge::InitializeService(KVUsageService::GetLogsFolder(), [](bool) { return true; });
    // After SkipWithError the loop below runs no iterations, so a service that did not start
    // yields an error and not a misleading time.
    if (!KVUsageService::IsRunning()) state.SkipWithError("the service did not start");
    for (auto _ : state) KVUsageAnalytics::TrackEvent("Save", "", "");
}
BENCHMARK(BM_TrackEventWithConsent);

// The service is installed but neither started nor given a consent callback here.
void BM_TrackEventWithoutConsent(benchmark::State& state) {
    ServiceFolder folder;
    for (auto _ : state) KVUsageAnalytics::TrackEvent("Save", "", "");
}
BENCHMARK(BM_TrackEventWithoutConsent);

void BM_CollectInstalledVersions(benchmark::State& state) {
    ServiceFolder folder;
    const fs::path product = folder.Path() / "Korvel";
    // Each copy gets its own folder and version: i = 25 writes PRODVERSION=3.4.25 into "Korvel
    // 25/Data/kv.cfg", since 25 % 11 is 3 and 25 % 7 is 4. The temporary stream closes at the end
    // of its statement, so the files are complete before timing starts.
    for (int i = 0; i < state.range(0); ++i) {
        const fs::path data = product / ("Korvel " + std::to_string(i)) / "Data";
        fs::create_directories(data);
        std::ofstream(data / "kv.cfg") << "PRODVERSION=" << (i % 11) << "." << (i % 7) << "." << i;
    }
    for (auto _ : state) benchmark::DoNotOptimize(KVUsageService::CollectInstalledVersions(product.string()));
}
BENCHMARK(BM_CollectInstalledVersions)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
