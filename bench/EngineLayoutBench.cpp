// Engine line computation: a full layout of the reference screenplay into pages, in "Courier
// Korvel" 12 with the screenplay's paragraph indents on US-letter pages (1.5" and 1" side
// margins, 1" top and bottom), as opening or repaginating a script pays it.
#include <benchmark/benchmark.h>

#include <QString>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "bench/BenchScript.h"
#include "engine/TEDocument.h"
#include "engine/TEDocumentOps.h"
#include "engine/TEGlobals.h"
#include "engine/TELineLayout.h"
#include "engine/TEMemory.h"
#include "engine/TERuns.h"
#include "engine/TETextBlocks.h"
#include "engine/port/TEPortFonts.h"

namespace {

using namespace TextEngine;

constexpr std::int64_t kInch = 72;

// Indents from the text column (1.5" to 7.5" of the paper), and the space before, by element.
struct ElementFormat {
    std::int64_t left = 0;
    std::int64_t right = 0;
    std::int64_t spaceBefore = 0;
};

const std::map<std::string, ElementFormat>& ElementFormats() {
    static const std::map<std::string, ElementFormat> formats = {
        {"Scene Heading", {0, 0, 24}},
        {"Action", {0, 0, 12}},
        {"Character", {158, 0, 12}},                 // 3.7"
        {"Parenthetical", {115, 137, 0}},            // 3.1" to 5.6"
        {"Dialogue", {kInch, 108, 0}},               // 2.5" to 6.0"
        {"Transition", {324, 0, 12}},                // 6.0"
    };
    return formats;
}

FontRecord ScreenplayFont() {
    const std::u16string family = u"Courier Korvel";
    FontRecord font;
    font.name[0] = static_cast<std::uint16_t>(family.size());
    for (std::size_t i = 0; i < family.size(); ++i) font.name[i + 1] = family[i];
    return font;
}

// A started engine with the script in one document, split into blocks, with its paragraph runs.
struct ScriptDocument {
    explicit ScriptDocument(int scenes) {
        InitMemoryManager(&memory, 0);
        StartEngine(&globals, &memory);
        ref = NewDefaultDocument(&globals);
        doc = Lock<Document>(ref);
        SetUpPages();
        SetUpStyle();
        SetText(KorvelBench::ScriptOrSample(scenes));
    }
    ~ScriptDocument() {
        UnlockMemory(ref);
        DisposeDocument(ref);
        StopEngine(&globals);
        ShutdownMemoryManager(&memory);
    }

    void SetUpPages() {
        // The paper is the cycle's bounds; the text column is the page rectangle.
        SetRecordCount(doc->pageArea, 2);
        MemoryLock lock(doc->pageArea);
        lock.As<Rect>()[0] = Rect{0, 0, 11 * kInch, 612};
        lock.As<Rect>()[1] = Rect{kInch, 108, 10 * kInch, 540};
        doc->docInfo.flags |= kPagesRepeatDown;
        doc->docInfo.verticalGap = 0;
    }

    void SetUpStyle() {
        MemoryLock fonts(doc->fonts);
        FontRecord& font = fonts.As<FontRecord>()[0];
        font = ScreenplayFont();
        PrepareFontRecord(doc, &font);
        MemoryLock styles(doc->styles);
        StyleRecord& style = styles.As<StyleRecord>()[0];
        style.pointSize = 12 << 16;
        style.procs.init(doc, &style, &font);
    }

    std::int64_t ParagraphFor(const std::string& element) {
        const auto found = paragraphIndex.find(element);
        if (found != paragraphIndex.end()) return found->second;
        ParagraphRecord record;
        GetRecord(doc->paragraphs, 0, &record);
        const auto format = ElementFormats().find(element);
        if (format != ElementFormats().end()) {
            record.leftIndent = format->second.left;
            record.rightIndent = format->second.right;
            record.spaceBefore = format->second.spaceBefore;
        }
        const std::int64_t index = AddParagraph(ref, nullptr, 0, &record);
        paragraphIndex[element] = index;
        return index;
    }

    void SetText(const std::vector<KorvelBench::ScriptParagraph>& script) {
        std::u16string text;
        std::vector<FormatRun> runs;
        for (const KorvelBench::ScriptParagraph& paragraph : script) {
            const auto index = static_cast<std::uint16_t>(ParagraphFor(paragraph.element));
            runs.push_back(FormatRun{static_cast<std::int64_t>(text.size()), index, 0, 0});
            text += QString::fromStdString(paragraph.text).toStdU16String();
            text += u'\r';
        }
        const auto length = static_cast<std::int64_t>(text.size());
        runs.push_back(FormatRun{length + kSentinelExtra, runs.empty() ? std::uint16_t{0} : runs.back().recordIndex, 0, 0});
        SetRecordCount(doc->paragraphRuns, static_cast<std::int64_t>(runs.size()));
        {
            MemoryLock lock(doc->paragraphRuns);
            std::copy(runs.begin(), runs.end(), lock.As<FormatRun>());
        }
        {
            MemoryLock lock(doc->styleRuns);
            lock.As<FormatRun>()[GetRecordCount(doc->styleRuns) - 1].offset = length + kSentinelExtra;
        }
        MemoryRef units = NewTaggedMemory(&memory, sizeof(char16_t), length, kBlockTextGrowBy, doc->memoryTag);
        {
            MemoryLock lock(units);
            std::copy(text.begin(), text.end(), lock.As<char16_t>());
        }
        TextBlock block;
        GetRecord(doc->blocks, 0, &block);
        DisposeMemoryIfAny(block.text);
        DisposeMemoryIfAny(block.lines);
        InitTextBlock(doc, 0, units, &block);
        {
            MemoryLock lock(doc->blocks);
            lock.As<TextBlock>()[0] = block;
        }
        doc->textLength = length;
        for (int pass = 0; pass < 8 && BalanceTextBlocks(doc); ++pass) {
        }
    }

    // Every block's lines must be built again.
    void Invalidate() {
        MemoryLock lock(doc->blocks);
        TextBlock* blocks = lock.As<TextBlock>();
        for (std::int64_t i = 0; i < GetRecordCount(doc->blocks); ++i) blocks[i].flags = kBlockEditedFlags;
    }

    std::int64_t Pages() {
        TextBlock last;
        GetRecord(doc->blocks, GetRecordCount(doc->blocks) - 1, &last);
        return last.endLine.container + 1;
    }

    MemoryGlobals memory{};
    EngineGlobals globals{};
    MemoryRef ref = nullptr;
    Document* doc = nullptr;
    std::map<std::string, std::int64_t> paragraphIndex;
};

// Argument: scenes of the reference script (124 scenes are about 120 pages).
void BM_LayoutScriptIntoPages(benchmark::State& state) {
    ScriptDocument script(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        script.Invalidate();
        state.ResumeTiming();
        LayoutText(script.doc);
    }
    state.counters["pages"] = static_cast<double>(script.Pages());
    state.counters["blocks"] = static_cast<double>(GetRecordCount(script.doc->blocks));
    state.counters["units"] = static_cast<double>(script.doc->textLength);
}
BENCHMARK(BM_LayoutScriptIntoPages)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

}  // namespace
