// What opening File > Open Recent costs: the submenu is rebuilt as it is about to show, from the
// recent documents in the preferences, after one look at whether each file still exists. With 15
// entries, one of them on a path that does not exist, it should stay well under 5 ms: the looks
// run side by side and the missing entry's removal from the stored list waits until the menu has
// shown.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QMenu>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/Prefs/KVPrefsDataStore.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Menus/KMRecentOpenedMenuDelegate.h"
#include "app/platform/Menus/KMRecentOpenedMgr.h"
#include "platform/App/KMPlatform.h"
#include "platform/Prefs/KMPreferencesFactory.h"
#include "platform/Prefs/KMPrefsDataStore.h"

namespace {

namespace fs = std::filesystem;

// Fifteen recent documents in a settings file of their own, the fifth on a path that does not
// exist; both go with the object.
class RecentBenchFolder {
public:
    RecentBenchFolder()
        : mRoot(fs::temp_directory_path() / ("korvel-recent-bench-" + std::to_string(::getpid()))) {
        fs::create_directories(mRoot);
        KMPlatform::InstallFileSystem();
        const std::string settings = (mRoot / "Korvel.ini").string();
        KVPreferencesFactory::SetInstance(std::make_unique<KMPreferencesFactory>(settings));
        KVPrefsDataStore::SetInstance(std::make_unique<KMPrefsDataStore>(settings));
        for (int n = 15; n >= 1; --n) {
            const fs::path file =
                n == 5 ? mRoot / "gone" / "Missing.kvx" : mRoot / ("Script " + std::to_string(n) + ".kvx");
            if (n != 5) std::ofstream(file) << "<Korvel/>";
            KMDocumentController::GetShared().NoteNewRecentDocumentURL(file.string());
        }
    }
    ~RecentBenchFolder() {
        KVPrefsDataStore::Reset();
        KVPreferencesFactory::Reset();
        std::error_code ignored;
        fs::remove_all(mRoot, ignored);
    }
    RecentBenchFolder(const RecentBenchFolder&) = delete;
    RecentBenchFolder& operator=(const RecentBenchFolder&) = delete;

private:
    fs::path mRoot;
};

void BM_OpenRecentMenuRebuild(benchmark::State& state) {
    const RecentBenchFolder folder;
    KMRecentOpenedMgr manager;
    QMenu menu;
    for (auto _ : state) {
        manager.GetMenuDelegate()->MenuWillOpen(menu);
        benchmark::DoNotOptimize(menu.actions().size());
    }
    // 14 files, the separator and the clear item.
    state.counters["items"] = static_cast<double>(menu.actions().size());
}
BENCHMARK(BM_OpenRecentMenuRebuild)->Unit(benchmark::kMillisecond);

}  // namespace
