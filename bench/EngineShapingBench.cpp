// The engine port's shaping and measuring: every paragraph of the reference screenplay shaped
// with HarfBuzz in "Courier Korvel" 12 and turned into character positions, cold (the line cache
// cleared before each pass, so every line is shaped) and warm (every line found in a cache whose
// budget holds the whole script). The 1,240-scene form shows how lookups hold up at ten times the
// size. The third benchmark
// measures the way the engine does, installing the style's font and measuring each paragraph
// through the port (the fixed-pitch path for the screenplay face; shaped and cached lines for a
// proportional face). One iteration is one pass over the whole script.
#include <benchmark/benchmark.h>

#include <QString>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Common/Fonts/KVAppFonts.h"
#include "bench/BenchScript.h"
#include "engine/document/TEDocument.h"
#include "engine/port/detail/TEFontFace.h"
#include "engine/port/detail/TELineCache.h"
#include "engine/port/detail/TEPortFonts.h"

namespace {

using TextEngine::FontFace;
using TextEngine::LineCache;
using TextEngine::RunString;

// The script's paragraphs as runs in the screenplay face, made once per script size (the runs
// view the characters in texts).
struct ScriptRuns {
    std::vector<std::u16string> texts;
    std::vector<RunString> runs;
    std::int64_t units = 0;
    std::size_t longest = 0;
};

const ScriptRuns& Runs(int scenes) {
    static std::vector<std::pair<int, std::unique_ptr<ScriptRuns>>> made;
    for (const auto& [count, runs] : made)
        if (count == scenes) return *runs;
    auto runs = std::make_unique<ScriptRuns>();
    std::shared_ptr<const FontFace> font = FontFace::Open({KVAppFonts::kScreenplayFamily, 0}, 12);
    if (font) {
        for (const KorvelBench::ScriptParagraph& paragraph : KorvelBench::ReferenceScript(scenes))
            runs->texts.push_back(QString::fromStdString(paragraph.text).toStdU16String());
        for (const std::u16string& text : runs->texts) {
            runs->units += static_cast<std::int64_t>(text.size());
            runs->longest = std::max(runs->longest, text.size());
            runs->runs.push_back(RunString{text, font});
        }
    }
    made.emplace_back(scenes, std::move(runs));
    return *made.back().second;
}

// Shapes (or finds) every run and measures its positions; answers the sum of the widths.
double MeasureScript(LineCache& cache, const ScriptRuns& script, std::vector<float>& positions) {
    double total = 0;
    for (const RunString& run : script.runs) {
        TextEngine::ShapedLinePtr line = cache.CachedLine(run);
        const auto count = static_cast<std::int64_t>(run.chars.size());
        TextEngine::PositionsFromLine(*line, run.chars.data(), count, 0, positions.data());
        total += positions[static_cast<std::size_t>(count)];
    }
    return total;
}

void Report(benchmark::State& state, const ScriptRuns& script) {
    state.counters["paragraphs"] = static_cast<double>(script.runs.size());
    state.counters["units"] = static_cast<double>(script.units);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(script.runs.size()));
}

void BM_ShapeScriptCold(benchmark::State& state) {
    const ScriptRuns& script = Runs(static_cast<int>(state.range(0)));
    if (script.runs.empty()) {
        state.SkipWithError("the screenplay face is not installed");
        return;
    }
    LineCache cache;
    std::vector<float> positions(script.longest + 1);
    for (auto _ : state) {
        state.PauseTiming();
        cache.Clear();
        state.ResumeTiming();
        benchmark::DoNotOptimize(MeasureScript(cache, script, positions));
    }
    Report(state, script);
}
BENCHMARK(BM_ShapeScriptCold)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

void BM_ShapeScriptWarm(benchmark::State& state) {
    const ScriptRuns& script = Runs(static_cast<int>(state.range(0)));
    if (script.runs.empty()) {
        state.SkipWithError("the screenplay face is not installed");
        return;
    }
    // A budget that holds the whole script, so that every line is found.
    LineCache cache(&LineCache::SteadyNow, &TextEngine::RunKeyOf, std::numeric_limits<std::size_t>::max());
    std::vector<float> positions(script.longest + 1);
    MeasureScript(cache, script, positions);  // fills the cache
    for (auto _ : state) benchmark::DoNotOptimize(MeasureScript(cache, script, positions));
    Report(state, script);
    state.counters["shaped"] = static_cast<double>(cache.ShapeCount());
    state.counters["held_MB"] = static_cast<double>(cache.HeldBytes()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ShapeScriptWarm)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

// A style's font record of the given family.
TextEngine::FontRecord FontNamed(const std::u16string& family) {
    TextEngine::FontRecord font;
    font.name[0] = static_cast<std::uint16_t>(family.size());
    for (std::size_t i = 0; i < family.size() && i < TextEngine::kFontNameMaxLength; ++i)
        font.name[i + 1] = family[i];
    return font;
}

void BM_MeasureScriptThroughPort(benchmark::State& state) {
    const ScriptRuns& script = Runs(124);
    if (script.runs.empty()) {
        state.SkipWithError("the screenplay face is not installed");
        return;
    }
    TextEngine::Document doc;
    TextEngine::StyleRecord style;
    const TextEngine::FontRecord font = FontNamed(state.range(0) == 0 ? u"Courier Korvel" : u"DejaVu Sans");
    std::vector<float> positions(script.longest + 1);
    for (auto _ : state) {
        double total = 0;
        for (const RunString& run : script.runs) {
            TextEngine::PortInstallFont(&doc, &style, &font);
            const auto count = static_cast<std::int64_t>(run.chars.size());
            TextEngine::MeasureRunPositions(&doc, run.chars.data(), count, 0, positions.data(), false);
            total += positions[static_cast<std::size_t>(count)];
        }
        benchmark::DoNotOptimize(total);
    }
    Report(state, script);
}
// Argument 0: "Courier Korvel" 12; 1: "DejaVu Sans" 12.
BENCHMARK(BM_MeasureScriptThroughPort)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
