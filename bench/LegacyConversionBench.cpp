// What the command-line conversion of a folder of legacy documents costs: ten legacy files of the
// reference screenplay, each opened hidden through the document controller (read, laid out into
// its pages, given its window), written as a native file and closed, one event-loop turn after
// another, as the program converts them. Target: per file at most an open plus a save of the
// native file (NativeFileBench: 13 ms and 10 ms at 124 scenes), so at most 230 ms for the ten.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QEventLoop>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVODataStream.h"
#include "Common/UI/KVDialogUtils.h"
#include "app/Documents/KVImportFormatPrompt.h"
#include "app/platform/Documents/KMSPDocument.h"
#include "app/platform/Shell/KMLegacyConversion.h"
#include "bench/BenchProgram.h"
#include "bench/BenchScript.h"
#include "bench/BenchScriptModel.h"
#include "platform/Prefs/KMPreferencesFactory.h"
#include "script/Document/KVSPDocument.h"
#include "script/Pages/KVMoreContinued.h"
#include "script/Script/KVScript.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 10;

// No older-format note comes up: there is nobody to close it.
class SilentPromptFactory : public KVImportFormatPromptFactory {
public:
    std::unique_ptr<KVImportFormatPrompt> CreatePrompt(const std::string&) override {
        return std::make_unique<KVSilentImportFormatPrompt>();
    }
};

// The source folder of legacy files, the destination and a settings file of their own in the
// temporary folder, so the user's preferences are never touched; all go with the object.
class ConversionBenchFolders {
public:
    ConversionBenchFolders()
        : mRoot(fs::temp_directory_path() / ("korvel-conversion-bench-" + std::to_string(::getpid()))) {
        fs::create_directories(Source());
        KVPreferencesFactory::SetInstance(
            std::make_unique<KMPreferencesFactory>((mRoot / "Korvel.ini").string()));
        KVImportFormatPromptFactory::SetInstance(std::make_unique<SilentPromptFactory>());
        // A file that does not read is counted, never shown: nobody is there to answer.
        mPreviousPresenter = KVDialogUtils::SetPresenter([this](const KVAlertRequest&) {
            ++mAlerts;
            return 0;
        });
    }
    ~ConversionBenchFolders() {
        KVDialogUtils::SetPresenter(std::move(mPreviousPresenter));
        KVImportFormatPromptFactory::SetInstance(nullptr);
        KVPreferencesFactory::Reset();
        std::error_code ignored;
        fs::remove_all(mRoot, ignored);
    }
    ConversionBenchFolders(const ConversionBenchFolders&) = delete;
    ConversionBenchFolders& operator=(const ConversionBenchFolders&) = delete;

    fs::path Source() const { return mRoot / "legacy"; }
    fs::path Destination() const { return mRoot / "converted"; }

    // Ten legacy files of the reference screenplay of that many scenes.
    void Fill(int scenes) const {
        // A legacy file is the data stream of the application's screenplay document. Its cues
        // carry no automatic CONT'D marks: those are kept in the scenes' own records, whose layout
        // the legacy format had otherwise.
        KMSPDocument script;
        KVScript& model = *script.GetSPDocument()->GetScript();
        KVMoreContinued settings = model.GetMoreContinued();
        settings.SetAutomaticCharacterContinueds(false);
        model.SetMoreContinued(settings);
        KorvelBench::FillNewScript(*script.GetSPDocument(), KorvelBench::ReferenceScript(scenes));
        KVNotificationCenter::GetInstance().Perform();
        KVMemObject block;
        {
            KVODataStream out(block);
            script.GetCoreDocument()->Write(out);
        }
        const std::string bytes(reinterpret_cast<const char*>(block.GetData()),
                                static_cast<std::size_t>(block.GetLength()));
        for (int file = 1; file <= kFiles; ++file)
            std::ofstream(Source() / ("Draft " + std::to_string(file) + ".kvr"), std::ios::binary) << bytes;
    }
    void EmptyDestination() const {
        std::error_code ignored;
        fs::remove_all(Destination(), ignored);
    }

    int Alerts() const { return mAlerts; }

private:
    fs::path mRoot;
    KVDialogUtils::Presenter mPreviousPresenter;
    int mAlerts = 0;
};

// Converts the folder as the program does; answers the status it ended with.
[[gnu::noinline]] int ConvertFolder(const ConversionBenchFolders& folders, int& savedLines) {
    int status = -1;
    QEventLoop loop;
    KMLegacyConversion::Hooks hooks;
    hooks.finish = [&](int ended) {
        status = ended;
        loop.quit();
    };
    hooks.print = [&](const std::string& line) { savedLines += line.starts_with("Saved") ? 1 : 0; };
    KMLegacyConversion conversion(std::move(hooks));
    const std::vector<std::string> arguments{"korvel", "--kvr-src", folders.Source().string(), "--kvr-dest",
                                             folders.Destination().string()};
    if (conversion.Begin(arguments) == KMLegacyConversion::Outcome::kConverting) loop.exec();
    return status;
}

// Argument: scenes of the reference script.
void BM_LegacyFolderConversion(benchmark::State& state) {
    const KorvelBench::BenchProgram program;
    const ConversionBenchFolders folders;
    folders.Fill(static_cast<int>(state.range(0)));
    const fs::path previous = fs::current_path();
    int savedLines = 0;
    for (auto _ : state) {
        const int status = ConvertFolder(folders, savedLines);
        state.PauseTiming();
        fs::current_path(previous);
        KorvelBench::CloseEveryDocument();
        folders.EmptyDestination();
        if (status != 0 || folders.Alerts() > 0) {
            state.SkipWithError("the folder did not convert");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["files"] = kFiles;
    // Files converted a second: the target of at most 23 ms a file is 43 a second or more.
    state.counters["files_per_second"] =
        benchmark::Counter(kFiles, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["saved"] =
        static_cast<double>(savedLines) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_LegacyFolderConversion)->Arg(124)->Unit(benchmark::kMillisecond);

}  // namespace
