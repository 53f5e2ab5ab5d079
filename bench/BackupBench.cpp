// What the backup after a save costs when the backup folder is full: the dated copy of the native
// file goes in through the safe save and the oldest backup goes out, the folder being scanned once
// for the count and the oldest together. Compared with an empty folder, 1,000 backups present
// should add about one folder listing, not one per deletion; pruning 1,000 backups down to 100
// takes one listing and 900 deletions.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Common/Files/KVDirectoryFactory.h"
#include "Common/Files/KVSafeSave.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "app/Documents/KVBackupFolder.h"
#include "app/Documents/KVBackupUtils.h"
#include "platform/App/KMPlatform.h"
#include "platform/Files/KMKorvelDirectoryFactory.h"
#include "platform/Prefs/KMPreferencesFactory.h"

namespace {

namespace fs = std::filesystem;

// About the size of a native file of a feature-length screenplay.
constexpr std::size_t kNativeFileBytes = 400 * 1024;

// A backup folder and a settings file of their own in the temporary folder, so the user's
// preferences and backups are never touched; both go with the object.
class BackupBenchFolder {
public:
    BackupBenchFolder()
        : mRoot(fs::temp_directory_path() / ("korvel-backup-bench-" + std::to_string(::getpid()))) {
        fs::create_directories(Folder());
        KMPlatform::InstallFileSystem();
        KMPlatform::InstallStreams();
        KVDirectoryFactory::SetInstance(std::make_unique<KMKorvelDirectoryFactory>());
        KVPreferencesFactory::SetInstance(
            std::make_unique<KMPreferencesFactory>((mRoot / "Korvel.ini").string()));
        KVBackupUtils::SetBackupDirectory(KVDirectoryFactory::GetDirectorySpec(Folder().string()));
        KVBackupUtils::SetBackupActive(true);
    }
    ~BackupBenchFolder() {
        KVPreferencesFactory::Reset();
        std::error_code ignored;
        fs::remove_all(mRoot, ignored);
    }
    BackupBenchFolder(const BackupBenchFolder&) = delete;
    BackupBenchFolder& operator=(const BackupBenchFolder&) = delete;

    fs::path Folder() const { return mRoot / "Backup"; }

    // Empties the folder, then fills it with `count` small backups dated in 2020, a minute apart.
    void Fill(int count) const {
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(Folder(), ignored)) fs::remove(entry.path(), ignored);
        for (int i = 0; i < count; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, "202001%02d%02d%02d00Pilot.kvx", 1 + i / 1440, (i / 60) % 24,
                          i % 60);
            std::ofstream(Folder() / name) << "<Korvel/>";
        }
    }

private:
    fs::path mRoot;
};

// Argument: backups already present. The maximum is 1,000, so every save into the full folder
// deletes one. A fixed number of saves, all within a second or so, keeps the same-second names
// few.
void BM_BackupAfterSave(benchmark::State& state) {
    const BackupBenchFolder folder;
    const int present = static_cast<int>(state.range(0));
    KVBackupUtils::SetBackupMaximumFiles(1000);
    const std::string native(kNativeFileBytes, 'x');
    const KVBackupUtils::CopyWriter writer = [&native](const KVFileSpec& target) {
        KVSafeSave::WriteBytes(target, native);
    };
    folder.Fill(present);
    for (auto _ : state) KVBackupUtils::BackupDocument(writer, "Pilot.kvx");
    state.counters["backups"] = KVBackupFolder(KVBackupUtils::GetBackupDirectory()).GetCount();
}
BENCHMARK(BM_BackupAfterSave)->Arg(0)->Arg(1000)->Iterations(50)->Unit(benchmark::kMillisecond);

// 1,000 backups pruned to a maximum of 100.
void BM_BackupPruneTo100(benchmark::State& state) {
    const BackupBenchFolder folder;
    KVBackupUtils::SetBackupMaximumFiles(100);
    for (auto _ : state) {
        state.PauseTiming();
        folder.Fill(1000);
        state.ResumeTiming();
        KVBackupUtils::PruneBackups();
    }
    state.counters["left"] = KVBackupFolder(KVBackupUtils::GetBackupDirectory()).GetCount();
}
BENCHMARK(BM_BackupPruneTo100)->Unit(benchmark::kMillisecond);

}  // namespace
