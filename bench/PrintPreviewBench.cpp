// The print preview over the reference screenplay: the first picture of a page (drawn through the
// print path at the size a sheet is shown at on a 1280 by 1024 screen), and scrubbing back over
// pages already shown, which the kept pictures answer without drawing.

#include <benchmark/benchmark.h>

#include <memory>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/platform/Dialogs/KMPrintPreviewDialog.h"
#include "bench/BenchScript.h"
#include "bench/BenchScriptModel.h"
#include "bench/FolioPdfPrinter.h"
#include "dialogs/Preview/KVPrintPreview.h"
#include "platform/App/KMPlatform.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "tests/support/KVLetterPrintFactory.h"

namespace {

// A sheet of letter paper fitted to the height of a 1280 by 1024 screen, two to a view.
constexpr int kSheetWidth = 578;
constexpr int kSheetHeight = 748;

class PreviewDocument {
public:
    explicit PreviewDocument(int scenes) {
        KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
        KVPrintAreaInfo::Invalidate();
        KMPlatform::InstallFileSystem();
        KMPlatform::InstallStreams();
        KMPlatform::InstallGraphics();
        KorvelBench::InstallFolioPrinting();
        mDocument = std::make_shared<KVSPDocument>(nullptr);
        KorvelBench::FillNewScript(*mDocument, KorvelBench::ReferenceScript(scenes));
        KVNotificationCenter::GetInstance().Perform();
        mDocument->GetText()->GetPageCount(KVFolioText::PageLayout::kLayOut);
        mPreview = std::make_unique<KVPrintPreview>(*mDocument);
    }
    ~PreviewDocument() {
        mPreview.reset();
        mDocument.reset();
        KVNotificationCenter::GetInstance().Perform();
        KVPrintFactory::Reset();
        KVPrintAreaInfo::Invalidate();
    }
    PreviewDocument(const PreviewDocument&) = delete;
    PreviewDocument& operator=(const PreviewDocument&) = delete;

    KVPrintPreview& Preview() { return *mPreview; }

private:
    KorvelBench::BenchEngineScope mEngine;
    std::shared_ptr<KVSPDocument> mDocument;
    std::unique_ptr<KVPrintPreview> mPreview;
};

// A page's first picture: each iteration a page not drawn before (the pages taken in turn).
void BM_PrintPreviewFirstPicture(benchmark::State& state) {
    PreviewDocument script(static_cast<int>(state.range(0)));
    const int pages = script.Preview().GetPageCount();
    int page = 0;
    QImage last;
    for (auto _ : state) {
        const QImage picture =
            KMPreviewPictures::Draw(script.Preview(), page, kSheetWidth, kSheetHeight, 1.0);
        benchmark::DoNotOptimize(picture.constBits());
        page = (page + 1) % pages;
        last = picture;
    }
    state.counters["pages"] = pages;
    // The ink of the last picture, so that a page drawn empty shows.
    int ink = 0;
    for (int y = 0; y < last.height(); ++y)
        for (int x = 0; x < last.width(); ++x) ink += qGray(last.pixel(x, y)) < 128 ? 1 : 0;
    state.counters["ink_pixels"] = ink;
}
BENCHMARK(BM_PrintPreviewFirstPicture)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

// One frame of scrubbing back over the last pages shown (two sheets a frame), as the view asks.
void BM_PrintPreviewScrubBack(benchmark::State& state) {
    PreviewDocument script(static_cast<int>(state.range(0)));
    KMPreviewPictures pictures(script.Preview());
    constexpr int kShown = 4;
    for (int page = 0; page < kShown + 1; ++page) pictures.Get(page, kSheetWidth, kSheetHeight, 1.0);
    int page = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pictures.Get(page, kSheetWidth, kSheetHeight, 1.0).constBits());
        benchmark::DoNotOptimize(pictures.Get(page + 1, kSheetWidth, kSheetHeight, 1.0).constBits());
        page = (page + 1) % kShown;
    }
    state.counters["kept"] = static_cast<double>(pictures.GetCount());
    state.counters["kept_MB"] = static_cast<double>(pictures.GetByteCount()) / (1 << 20);
    state.counters["drawn"] = static_cast<double>(pictures.GetDrawnCount());
}
BENCHMARK(BM_PrintPreviewScrubBack)->Arg(124)->Arg(1240)->Unit(benchmark::kMicrosecond);

}  // namespace
