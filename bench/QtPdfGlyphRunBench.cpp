// What Qt's PDF writer alone takes to print the reference screenplay: the glyph runs of every laid
// out line (one run per line segment, in the screenplay face at 12 points, placed where the
// layout put the line on its page) drawn through QPdfWriter page by page, with no engine in
// between. The runs are made before the timing; the loop is QPdfWriter, QPainter and the file.
// Set beside BM_ScriptPrintToPdf and BM_PrintScriptToPdf, it says what part of a printed page the
// writer takes.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QFont>
#include <QGlyphRun>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QString>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/EngineBenchDocument.h"
#include "engine/layout/TELineQueries.h"
#include "engine/memory/TEMemory.h"
#include "engine/text/TETextBlock.h"

namespace {

using namespace TextEngine;

struct PlacedRun {
    QPointF origin;
    QGlyphRun run;
};

// How the runs are handed to the writer.
enum class RunGlyphs : int {
    kEvery = 0,  // every glyph of the line, blanks included
    kInked = 1,  // the blanks' glyphs left out: they put no ink on the page
};

// The glyph run of the units in the face, from x = 0 along the baseline.
QGlyphRun RunOf(const QRawFont& font, const QString& units, RunGlyphs kept) {
    const QList<quint32> all = font.glyphIndexesForString(units);
    const QList<QPointF> advances = font.advancesForGlyphIndexes(all);
    QList<quint32> glyphs;
    QList<QPointF> positions;
    glyphs.reserve(all.size());
    positions.reserve(all.size());
    double x = 0;
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (kept == RunGlyphs::kEvery || units[i] != u' ') {
            glyphs.push_back(all[i]);
            positions.push_back({x, 0});
        }
        x += advances[i].x();
    }
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    return run;
}

// Every line segment of the laid-out document as a run on its page: its rectangle's left edge and
// bottom less the font's descent, moved so that each page's first line sits 1" down the paper.
std::vector<std::vector<PlacedRun>> RunsByPage(const Document* doc, const QRawFont& font, RunGlyphs kept) {
    std::vector<std::vector<PlacedRun>> pages;
    std::vector<double> pageTop;
    const MemoryLock blocksLock(doc->blocks);
    const TextBlock* blocks = blocksLock.As<TextBlock>();
    for (std::int64_t b = 0; b < GetRecordCount(doc->blocks); ++b) {
        const TextBlock& block = blocks[b];
        if (!block.text) continue;
        const BlockLineView lines(block);
        const MemoryLock textLock(block.text);
        const auto* chars = textLock.As<char16_t>();
        const std::int64_t held = GetRecordCount(block.text);
        for (std::int64_t k = 0; k < lines.Count(); ++k) {
            const LineInfo line = lines.Info(k);
            const std::int64_t from = line.start - block.begin;
            const std::int64_t next = k + 1 < lines.Count() ? lines.Info(k + 1).start : block.end;
            const std::int64_t to = std::min<std::int64_t>(next - block.begin, held);
            const auto page = static_cast<std::size_t>(line.page);
            if (page >= pages.size()) {
                pages.resize(page + 1);
                pageTop.resize(page + 1, static_cast<double>(line.rect.top));
            }
            if (to <= from) continue;
            const QString units =
                QString::fromUtf16(chars + from, static_cast<qsizetype>(to - from)).trimmed();
            if (units.isEmpty()) continue;
            const double y = 72 + (static_cast<double>(line.rect.bottom) - font.descent()) - pageTop[page];
            pages[page].push_back({QPointF(line.rect.left, y), RunOf(font, units, kept)});
        }
    }
    return pages;
}

QString TemporaryPdfPath() {
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("korvel-glyph-run-bench-" + std::to_string(::getpid()) + ".pdf");
    return QString::fromStdString(path.string());
}

// Arguments: scenes of the reference script; the glyphs kept (RunGlyphs); 1 to draw each run
// inside its own saved painter state with its pen set, as a drawing port does for a run.
void BM_QtPdfWriterGlyphRuns(benchmark::State& state) {
    const KorvelBench::EngineBenchDocument script(static_cast<int>(state.range(0)));
    QFont face(QStringLiteral("Courier Prime"));
    face.setPixelSize(12);
    const QRawFont font = QRawFont::fromFont(face);
    if (!font.isValid()) {
        state.SkipWithError("the screenplay face is not installed");
        return;
    }
    const std::vector<std::vector<PlacedRun>> pages =
        RunsByPage(script.Doc(), font, static_cast<RunGlyphs>(state.range(1)));
    const bool eachInItsState = state.range(2) != 0;
    const QString path = TemporaryPdfPath();
    std::size_t runs = 0;
    for (const auto& page : pages) runs += page.size();
    for (auto _ : state) {
        QPdfWriter writer(path);
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        for (std::size_t page = 0; page < pages.size(); ++page) {
            if (page > 0) writer.newPage();
            for (const PlacedRun& placed : pages[page]) {
                if (eachInItsState) {
                    painter.save();
                    painter.setPen(Qt::black);
                }
                painter.drawGlyphRun(placed.origin, placed.run);
                if (eachInItsState) painter.restore();
            }
        }
        painter.end();
    }
    std::filesystem::remove(path.toStdString());
    state.counters["pages"] = static_cast<double>(pages.size());
    state.counters["runs"] = static_cast<double>(runs);
}
BENCHMARK(BM_QtPdfWriterGlyphRuns)
    ->Args({124, 0, 0})
    ->Args({124, 0, 1})
    ->Args({124, 1, 0})
    ->Args({124, 1, 1})
    ->Args({1240, 0, 0})
    ->Args({1240, 1, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
