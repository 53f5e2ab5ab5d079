// What the page-break marks of the reference screenplay cost when every page is drawn in page
// view: the four marks per page with every switch on, once as the screen draws them and once as
// a printer does (no fills, black text). The graphics draws nothing, so the figures are the
// marks' own work: page starts, element look-ups, cue searches and fonts.
#include <benchmark/benchmark.h>

#include <memory>

#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVPaintSurface.h"
#include "Common/Graphics/KVPaintSurfaceOffscreen.h"
#include "Common/Print/KVPrintNullGraphicsImp.h"
#include "bench/BenchScriptModel.h"
#include "script/Pages/KVMoreContinued.h"
#include "script/Text/KVSPText.h"

namespace {

using KorvelBench::BenchScriptModel;
using Rect = KVGenericRect<int>;

// A graphics that draws nothing on a screen.
class ScreenNullGraphicsImp : public KVPrintNullGraphicsImp {
public:
    using KVPrintNullGraphicsImp::KVPrintNullGraphicsImp;
    bool IsPrinting() const override { return false; }
};

enum class Output { kScreen, kPrinter };

void DrawEveryPage(benchmark::State& state, Output output) {
    BenchScriptModel script(static_cast<int>(state.range(0)), BenchScriptModel::Styling::kElements);
    KVSPText& text = script.Text();
    BenchScriptModel::ShowPagesWithAllMarks(text);
    const int pages = text.GetPageCount(KVFolioText::PageLayout::kLayOut);
    const Rect page{0, 0, 612, 792};
    KVGraphics graphics(output == Output::kScreen ? std::make_unique<ScreenNullGraphicsImp>(page)
                                                  : std::make_unique<KVPrintNullGraphicsImp>(page));
    for (auto _ : state) {
        for (int i = 0; i < pages; ++i)
            benchmark::DoNotOptimize(text.DrawPageExtras(graphics, i, page, KVFolioText::PageKind::kOther));
    }
    state.counters["pages"] = pages;
}

// Argument: scenes of the reference script.
void BM_ScriptPageMarksOnScreen(benchmark::State& state) {
    DrawEveryPage(state, Output::kScreen);
}
BENCHMARK(BM_ScriptPageMarksOnScreen)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

void BM_ScriptPageMarksPrinted(benchmark::State& state) {
    DrawEveryPage(state, Output::kPrinter);
}
BENCHMARK(BM_ScriptPageMarksPrinted)->Arg(124)->Unit(benchmark::kMillisecond);

}  // namespace
