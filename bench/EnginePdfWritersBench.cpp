// The PDF writers side by side on the same glyph runs: every laid-out line of the reference
// screenplay (one run per line, in the screenplay face at 12 points, placed where the layout put
// it on its page) written as a PDF through Qt's writer (QPdfWriter and QPainter), cairo's PDF
// surface, libharu, PoDoFo and our own writer (platform/Print/Pdf, the export's). The runs are made before
// the timing; each loop is one writer and its file. Each reports the file's bytes; with
// KORVEL_PDF_WRITERS_KEEP naming a folder, each writer's last file is kept there as <writer>-<scenes>.pdf,
// for bench/compare_pdf_writers.py (fonts embedded as subsets, words in their boxes, pages as pictures).
//
// What sets them apart besides time: Qt converts the OpenType (CFF) screenplay face to a TrueType
// subset, which the printed pages today are rendered from; cairo embeds a CFF subset of the face
// itself, so its words sit in the same boxes but its pages differ from Qt's in antialiasing.
// libharu opens TrueType faces only, so it writes its built-in Courier, not embedded. PoDoFo
// embeds the whole face, labelled as TrueType (0.9 subsets TrueType only). Ours embeds a CFF
// subset of the face (an OpenType font file) and writes each run as one text operator.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hpdf.h>
#include <podofo/podofo.h>

#include <QGlyphRun>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QString>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Common/Fonts/KVAppFonts.h"
#include "bench/EngineBenchDocument.h"
#include "engine/layout/TELineQueries.h"
#include "engine/memory/TEMemory.h"
#include "engine/port/TEGlyphRunSink.h"
#include "engine/port/detail/TEFontFace.h"
#include "engine/port/detail/TEPortPainter.h"
#include "engine/text/TETextBlock.h"
#include "platform/Print/Pdf/KMPdfDevice.h"

namespace {

using namespace TextEngine;

constexpr double kPaperWidth = 612;
constexpr double kPaperHeight = 792;
constexpr double kSize = 12;

// One line as every writer takes it: its text (the writers that place text themselves), its glyphs
// and their pen positions from the origin (the writers that place glyphs), the blanks left out.
struct Run {
    double x = 0;
    double baseline = 0;
    std::string utf8;
    std::vector<unsigned> glyphs;
    std::vector<double> offsets;
    QGlyphRun qt;
};

struct Script {
    std::vector<std::vector<Run>> pages;
    std::size_t runs = 0;
    std::string fontFile;
};

Run RunOf(const QRawFont& font, const QString& units, double x, double baseline) {
    Run run{x, baseline, units.toStdString(), {}, {}, {}};
    const QList<quint32> all = font.glyphIndexesForString(units);
    const QList<QPointF> advances = font.advancesForGlyphIndexes(all);
    QList<quint32> glyphs;
    QList<QPointF> positions;
    double pen = 0;
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (units[i] != u' ') {
            glyphs.push_back(all[i]);
            positions.push_back({pen, 0});
            run.glyphs.push_back(all[i]);
            run.offsets.push_back(pen);
        }
        pen += advances[i].x();
    }
    run.qt.setRawFont(font);
    run.qt.setGlyphIndexes(glyphs);
    run.qt.setPositions(positions);
    return run;
}

// The file of the screenplay family's regular face, as the application's face table gives it.
std::string RegularFaceFile() {
    return ResolveFontFile({KVAppFonts::kScreenplayFamily, 0}).path;
}

// Every line segment of the laid-out document on its page: its rectangle's left edge and bottom
// less the face's descent, moved so that each page's first line sits 1" down the paper.
Script ScriptRuns(const Document* doc, const QRawFont& font) {
    Script script;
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
            if (page >= script.pages.size()) {
                script.pages.resize(page + 1);
                pageTop.resize(page + 1, static_cast<double>(line.rect.top));
            }
            if (to <= from) continue;
            const QString units =
                QString::fromUtf16(chars + from, static_cast<qsizetype>(to - from)).trimmed();
            if (units.isEmpty()) continue;
            const double y = 72 + (static_cast<double>(line.rect.bottom) - font.descent()) - pageTop[page];
            script.pages[page].push_back(RunOf(font, units, static_cast<double>(line.rect.left), y));
            ++script.runs;
        }
    }
    return script;
}

// The file a writer writes: kept in KORVEL_PDF_WRITERS_KEEP when that names a folder.
class Output {
public:
    Output(const char* writer, int scenes) {
        const char* keep = std::getenv("KORVEL_PDF_WRITERS_KEEP");
        mKept = keep && *keep;
        const std::string name = std::string(writer) + "-" + std::to_string(scenes);
        mPath = mKept ? std::filesystem::path(keep) / (name + ".pdf")
                      : std::filesystem::temp_directory_path() /
                            ("korvel-pdf-writers-" + name + "-" + std::to_string(::getpid()) + ".pdf");
    }
    ~Output() {
        if (!mKept) std::filesystem::remove(mPath);
    }
    const char* Path() const { return mPath.c_str(); }
    double Bytes() const {
        std::error_code error;
        const auto size = std::filesystem::file_size(mPath, error);
        return error ? 0 : static_cast<double>(size);
    }

private:
    std::filesystem::path mPath;
    bool mKept = false;
};

class Bench {
public:
    explicit Bench(benchmark::State& state) : mScenes(static_cast<int>(state.range(0))) {
        const KorvelBench::EngineBenchDocument document(mScenes);
        const std::string file = RegularFaceFile();
        // Opened as drawing opens it: registered with Qt, so that its runs reach Qt's PDF as text.
        if (!file.empty()) mFont = RawFontForFile(file, 0, kSize);
        if (mFont.isValid()) {
            mScript = ScriptRuns(document.Doc(), mFont);
            mScript.fontFile = file;
        }
        if (!mFont.isValid() || mScript.fontFile.empty())
            state.SkipWithError("the screenplay face is not installed");
    }
    bool Ok() const { return mFont.isValid() && !mScript.fontFile.empty(); }
    const Script& Runs() const { return mScript; }
    int Scenes() const { return mScenes; }
    static void Report(benchmark::State& state, const Script& script, const Output& output) {
        state.counters["pages"] = static_cast<double>(script.pages.size());
        state.counters["runs"] = static_cast<double>(script.runs);
        state.counters["bytes"] = output.Bytes();
        if (output.Bytes() == 0) state.SkipWithError("no PDF was written");
    }

private:
    int mScenes;
    QRawFont mFont;
    Script mScript;
};

void BM_PdfWriterQt(benchmark::State& state) {
    const Bench bench(state);
    if (!bench.Ok()) return;
    const Output output("qt", bench.Scenes());
    for (auto _ : state) {
        QPdfWriter writer(QString::fromUtf8(output.Path()));
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        bool first = true;
        for (const auto& page : bench.Runs().pages) {
            if (!first) writer.newPage();
            first = false;
            for (const Run& run : page) painter.drawGlyphRun(QPointF(run.x, run.baseline), run.qt);
        }
        painter.end();
    }
    Bench::Report(state, bench.Runs(), output);
}
BENCHMARK(BM_PdfWriterQt)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

void BM_PdfWriterCairo(benchmark::State& state) {
    const Bench bench(state);
    if (!bench.Ok()) return;
    const Output output("cairo", bench.Scenes());
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) || FT_New_Face(library, bench.Runs().fontFile.c_str(), 0, &face)) {
        state.SkipWithError("FreeType cannot open the screenplay face");
        return;
    }
    std::vector<cairo_glyph_t> glyphs;
    for (auto _ : state) {
        cairo_surface_t* surface = cairo_pdf_surface_create(output.Path(), kPaperWidth, kPaperHeight);
        cairo_t* cr = cairo_create(surface);
        cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
        cairo_set_font_face(cr, cairoFace);
        cairo_set_font_size(cr, kSize);
        cairo_set_source_rgb(cr, 0, 0, 0);
        for (const auto& page : bench.Runs().pages) {
            for (const Run& run : page) {
                glyphs.resize(run.glyphs.size());
                for (std::size_t i = 0; i < glyphs.size(); ++i)
                    glyphs[i] = {run.glyphs[i], run.x + run.offsets[i], run.baseline};
                cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
            }
            cairo_show_page(cr);
        }
        cairo_destroy(cr);
        cairo_surface_finish(surface);
        cairo_surface_destroy(surface);
        cairo_font_face_destroy(cairoFace);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    Bench::Report(state, bench.Runs(), output);
}
BENCHMARK(BM_PdfWriterCairo)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

void IgnoreHaruError(HPDF_STATUS, HPDF_STATUS, void*) {}

void BM_PdfWriterHaru(benchmark::State& state) {
    const Bench bench(state);
    if (!bench.Ok()) return;
    const Output output("haru", bench.Scenes());
    bool embedded = true;
    for (auto _ : state) {
        HPDF_Doc pdf = HPDF_New(IgnoreHaruError, nullptr);
        HPDF_SetCompressionMode(pdf, HPDF_COMP_ALL);
        // Fails for an OpenType (CFF) face: libharu then has only its built-in Courier.
        const char* name = HPDF_LoadTTFontFromFile(pdf, bench.Runs().fontFile.c_str(), HPDF_TRUE);
        embedded = name != nullptr;
        if (!embedded) HPDF_ResetError(pdf);
        HPDF_Font font = HPDF_GetFont(pdf, name ? name : "Courier", nullptr);
        for (const auto& page : bench.Runs().pages) {
            HPDF_Page sheet = HPDF_AddPage(pdf);
            HPDF_Page_SetWidth(sheet, kPaperWidth);
            HPDF_Page_SetHeight(sheet, kPaperHeight);
            HPDF_Page_BeginText(sheet);
            HPDF_Page_SetFontAndSize(sheet, font, kSize);
            for (const Run& run : page)
                HPDF_Page_TextOut(sheet, run.x, kPaperHeight - run.baseline, run.utf8.c_str());
            HPDF_Page_EndText(sheet);
        }
        HPDF_SaveToFile(pdf, output.Path());
        HPDF_Free(pdf);
    }
    state.counters["face_embedded"] = embedded ? 1 : 0;
    Bench::Report(state, bench.Runs(), output);
}
BENCHMARK(BM_PdfWriterHaru)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

void BM_PdfWriterPodofo(benchmark::State& state) {
    const Bench bench(state);
    if (!bench.Ok()) return;
    const Output output("podofo", bench.Scenes());
    for (auto _ : state) {
        PoDoFo::PdfStreamedDocument document(output.Path());
        PoDoFo::PdfFont* font = document.CreateFont(
            "Courier Prime", false, false, false, PoDoFo::PdfEncodingFactory::GlobalWinAnsiEncodingInstance(),
            PoDoFo::PdfFontCache::eFontCreationFlags_None, true, bench.Runs().fontFile.c_str());
        if (!font) {
            state.SkipWithError("PoDoFo cannot open the screenplay face");
            break;
        }
        font->SetFontSize(static_cast<float>(kSize));
        PoDoFo::PdfPainter painter;
        for (const auto& page : bench.Runs().pages) {
            PoDoFo::PdfPage* sheet = document.CreatePage(PoDoFo::PdfRect(0, 0, kPaperWidth, kPaperHeight));
            painter.SetPage(sheet);
            painter.SetFont(font);
            for (const Run& run : page)
                painter.DrawText(run.x, kPaperHeight - run.baseline, PoDoFo::PdfString(run.utf8.c_str()));
            painter.FinishPage();
        }
        document.Close();
    }
    Bench::Report(state, bench.Runs(), output);
}
BENCHMARK(BM_PdfWriterPodofo)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

void BM_PdfWriterOwn(benchmark::State& state) {
    const Bench bench(state);
    if (!bench.Ok()) return;
    const Output output("own", bench.Scenes());
    for (auto _ : state) {
        KMPdfDevice device(QString::fromUtf8(output.Path()), QSizeF(kPaperWidth, kPaperHeight), QString(),
                           QStringLiteral("Korvel"));
        if (!device.Open()) {
            state.SkipWithError("the file cannot be opened");
            break;
        }
        QPainter painter(&device);
        bool first = true;
        for (const auto& page : bench.Runs().pages) {
            if (!first) device.NewPage(QSizeF(kPaperWidth, kPaperHeight));
            first = false;
            for (const Run& run : page) DrawGlyphRun(painter, QPointF(run.x, run.baseline), run.qt);
        }
        painter.end();
        if (!device.Finish()) state.SkipWithError("the file was not written");
    }
    Bench::Report(state, bench.Runs(), output);
}
BENCHMARK(BM_PdfWriterOwn)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

}  // namespace
