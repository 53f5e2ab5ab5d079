// Text through the graphics facade: screenplay lines measured and drawn into an offscreen image.
//
// The lines come from the reference screenplay (BenchScript.h). Drawing needs the Qt GUI
// application that the program's main makes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Common/Fonts/KVAppFonts.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Text/KVParagraphSpec.h"
#include "bench/BenchScript.h"

namespace {

// One screenplay paragraph: its text and the width of its element's column, in points.
struct Line {
    std::string text;
    int width;
};

int ColumnWidth(const std::string& element) {
    if (element == "Dialogue") return 252;       // 3.5 inches
    if (element == "Parenthetical") return 180;  // 2.5 inches
    if (element == "Character") return 216;
    return 432;  // 6 inches: action, headings, transitions
}

// The reference screenplay's lines, each in its element's column.
const std::vector<Line>& Lines() {
    static const std::vector<Line> lines = [] {
        std::vector<Line> made;
        for (const KorvelBench::ScriptParagraph& paragraph : KorvelBench::ReferenceScript(124))
            made.push_back({paragraph.text, ColumnWidth(paragraph.element)});
        return made;
    }();
    return lines;
}

KVFontSpec ScreenplayFont() {
    return KVFontSpec(KVAppFonts::kScreenplayFamily, 12, 0, KVColor(0, 0, 0),
                      KVColor(0xFFFF, 0xFFFF, 0xFFFF));
}

// One run: a line measured in its column and drawn there.
void BM_MeasureAndDrawLine(benchmark::State& state) {
    std::unique_ptr<KVGraphics> graphics = KVGraphics::CreateOffscreen({0, 0, 612, 792});
    if (!graphics) {
        state.SkipWithError("no offscreen graphics");
        return;
    }
    const KVFontSpec font = ScreenplayFont();
    const std::vector<Line>& lines = Lines();
    std::size_t next = 0;
    for (auto _ : state) {
        const Line& line = lines[next++ % lines.size()];
        const KVGraphics::Point size =
            graphics->MeasureTextInWidth(line.text, font, {0, 0, line.width, 10000});
        graphics->DrawTextInRect(line.text, {90, 72, line.width, size.y}, KVParagraphSpec::kAlignLeft, font,
                                 false);
        benchmark::DoNotOptimize(size);
    }
    state.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_MeasureAndDrawLine)->Iterations(10000)->Unit(benchmark::kMicrosecond);

// Single-line widths, as the navigator and the boards measure their cells.
void BM_MeasureText(benchmark::State& state) {
    std::unique_ptr<KVGraphics> graphics = KVGraphics::CreateOffscreen();
    const KVFontSpec font = ScreenplayFont();
    const std::vector<Line>& lines = Lines();
    std::size_t next = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(graphics->MeasureText(lines[next++ % lines.size()].text, font));
}
BENCHMARK(BM_MeasureText)->Iterations(10000)->Unit(benchmark::kMicrosecond);

// Cutting 200-character cell texts to 150 points, one measurement per dropped character.
void BM_TruncateCell(benchmark::State& state) {
    std::unique_ptr<KVGraphics> graphics = KVGraphics::CreateOffscreen();
    const KVFontSpec font = ScreenplayFont();
    std::string cell;
    for (const Line& line : Lines()) {
        cell += line.text + " ";
        if (cell.size() >= 200) break;
    }
    cell.resize(std::min<std::size_t>(cell.size(), 200));
    for (auto _ : state) benchmark::DoNotOptimize(graphics->TruncateText(cell, 150, font, false));
}
BENCHMARK(BM_TruncateCell)->Iterations(1000)->Unit(benchmark::kMicrosecond);

// The 10 × 10 offscreen graphics made to measure when no view exists.
void BM_CreateOffscreen(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(KVGraphics::CreateOffscreen());
}
BENCHMARK(BM_CreateOffscreen)->Unit(benchmark::kMicrosecond);

}  // namespace
