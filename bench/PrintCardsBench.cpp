// File > Print Cards... to a PDF file over the reference screenplay: every scene a card in the grid
// layout (three across, five down), through the platform's print context, from the printer made
// with the dialog's options to the closed file. Arguments: scenes of the reference script; 0 the
// cards show the scenes' summaries, 1 their text. Target: 1,240 cards under 2 s.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <unistd.h>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Print/KVPrintSpec.h"
#include "bench/BenchScript.h"
#include "bench/BenchScriptModel.h"
#include "panes/Print/KVIndexCardPrinter.h"
#include "panes/Print/KVPrintCardsDialog.h"
#include "platform/App/KMPlatform.h"
#include "platform/Print/KMPrintFactory.h"
#include "platform/Print/KMPrintInfo.h"
#include "platform/Print/KMPrintSpec.h"
#include "script/Document/KVSPDocument.h"
#include "script/Script/KVScript.h"
#include "tests/panes/support/PNCardsDialog.h"

namespace {

// The PDF file of the run, removed with it.
class CardsFile {
public:
    CardsFile()
        : mPath(std::filesystem::temp_directory_path() /
                ("korvel-print-cards-bench-" + std::to_string(::getpid()) + ".pdf")) {}
    ~CardsFile() {
        std::error_code ignored;
        std::filesystem::remove(mPath, ignored);
    }
    CardsFile(const CardsFile&) = delete;
    CardsFile& operator=(const CardsFile&) = delete;
    std::string Path() const { return mPath.string(); }
    double Size() const {
        std::error_code ignored;
        return static_cast<double>(std::filesystem::file_size(mPath, ignored));
    }

private:
    std::filesystem::path mPath;
};

// The platform's printing, as the program installs it; the earlier factory back afterwards.
class PlatformPrintScope {
public:
    PlatformPrintScope() {
        KMPlatform::InstallFonts();
        KMPlatform::InstallGraphics();
        KVPrintFactory::SetInstance(std::make_unique<KMPrintFactory>());
        KVPrintAreaInfo::Invalidate();
    }
    ~PlatformPrintScope() {
        KVNotificationCenter::GetInstance().Perform();
        KVPrintFactory::Reset();
        KVPrintAreaInfo::Invalidate();
    }
    PlatformPrintScope(const PlatformPrintScope&) = delete;
    PlatformPrintScope& operator=(const PlatformPrintScope&) = delete;

private:
    KorvelBench::BenchEngineScope mEngine;
};

[[gnu::noinline]] bool PrintCards(KVScript& script, const std::string& path, KVIndexCard::Content content,
                                  int& pages) {
    auto info = std::make_shared<KMPrintInfo>();
    info->SetDestination(KMPrintInfo::Destination::kFile);
    info->SetOutputFile(QString::fromStdString(path));
    PanesTesting::PNCardsDialog dialog;
    dialog.Choose(KVPrintCardsDialog::kGrid);
    dialog.frameCards = true;
    KVIndexCardPrinter printer(KVPrintSpec(std::make_shared<KMPrintSpec>(info)), "Reference.kvx", script, {},
                               content);
    printer.Configure(dialog);
    const int perPage = printer.GetItemsPerPage();
    pages = perPage > 0 ? (script.GetSceneCount() + perPage - 1) / perPage : 0;
    return printer.Print();
}

void BM_PrintCardsGridToPdf(benchmark::State& state) {
    const PlatformPrintScope print;
    auto document = std::make_shared<KVSPDocument>(nullptr);
    KorvelBench::FillNewScript(*document, KorvelBench::ReferenceScript(static_cast<int>(state.range(0))));
    KVNotificationCenter::GetInstance().Perform();
    KVScript& script = *document->GetScript();
    const KVIndexCard::Content content =
        state.range(1) == 0 ? KVIndexCard::Content::kSummary : KVIndexCard::Content::kScriptText;
    const CardsFile file;
    int pages = 0;
    for (auto _ : state) {
        if (!PrintCards(script, file.Path(), content, pages)) {
            state.SkipWithError("the cards did not print");
            break;
        }
    }
    state.counters["cards"] = script.GetSceneCount();
    state.counters["pages"] = pages;
    state.counters["bytes"] = file.Size();
}
BENCHMARK(BM_PrintCardsGridToPdf)
    ->ArgNames({"scenes", "text"})
    ->ArgsProduct({{124, 1240}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
