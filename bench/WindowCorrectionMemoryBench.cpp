// The memory the undo history of corrections holds in the program's own script window, under the
// offscreen platform: at seeded random places of the reference screenplay's Dialogue a writer
// types a misspelt word, takes it back with Backspace and types it again; every third correction
// then selects the word and types another over it, and every third changes the paragraph's
// element to Action and back to Dialogue with the element keys (Ctrl+Alt+2, Ctrl+Alt+5). Each
// correction is at a new place, so each is an undo step of its own (an element change two more).
// Reported as how far the heap in use grew over the corrections (heap_growth_MiB: the figure to
// keep within 20 MiB at 1,240 scenes), the heap each correction kept (bytes_per_correction), the
// undo steps the document holds and what they say they hold (undo_MiB), and the heap once the
// history is cleared (heap_after_clear_MiB, above the heap before the corrections).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Undo/KVUndoMgr.h"
#include "app/Documents/KVAppScriptPartsFactory.h"
#include "app/Shell/KVAppPrefs.h"
#include "app/platform/Boards/KMStoryMapStrip.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Shell/KMApplicationParts.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "bench/BenchPeakMemory.h"
#include "bench/BenchProgram.h"
#include "bench/BenchScript.h"
#include "bench/BenchScriptModel.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"

namespace {

constexpr double kMiB = 1024.0 * 1024.0;

void Settle() {
    KVNotificationCenter::GetInstance().Perform();
    QApplication::processEvents();
    QApplication::sendPostedEvents();
    QApplication::processEvents();
}

void SendKey(QWidget& view, int key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&view, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(&view, &release);
}

void TypeWord(QWidget& view, const std::string& word) {
    for (const char letter : word) {
        SendKey(view, Qt::Key_A + (letter - 'a'), QString(QChar(letter)));
        Settle();
    }
}

// The middles of the script's Dialogue paragraphs, as offsets of the filled text.
std::vector<int> DialogueMiddles(const std::vector<KorvelBench::ScriptParagraph>& paragraphs) {
    std::vector<int> middles;
    int start = 0;
    for (const KorvelBench::ScriptParagraph& paragraph : paragraphs) {
        const int units = static_cast<int>(KVString(paragraph.text).ToUTF16().size());
        if (paragraph.element == "Dialogue" && units > 2) middles.push_back(start + units / 2);
        start += units + 1;  // the paragraph's break
    }
    return middles;
}

// Arguments: scenes, corrections.
void BM_WindowCorrectionMemory(benchmark::State& state) {
    const KorvelBench::BenchProgram program;
    KMApplicationParts::Install();
    KVAppScriptPartsFactory::Install();
    const bool storyMapShown = KVAppPrefs::GetInstance().GetStoryMapShown();
    KVAppPrefs::GetInstance().SetStoryMapShown(false);
    KMKorvelDocument* document = KMKorvelDocument::DocumentWithBlankScriptDoc(KMKorvelDocument::Show::kShown);
    auto& controller = static_cast<KMScriptWindowController&>(*document->GetFirstWindowController());
    const std::vector<KorvelBench::ScriptParagraph> paragraphs =
        KorvelBench::ReferenceScript(static_cast<int>(state.range(0)));
    KorvelBench::FillNewScript(*controller.GetKVSPDocument(), paragraphs);
    KVUndoMgr& history = *controller.GetKVSPDocument()->GetUndoMgr();
    history.ClearAll();
    controller.ShowWindow();
    if (KMStoryMapStrip* strip = controller.GetStoryMapStrip()) strip->UpdateVisibility();
    KMFolioTextView& view = *controller.GetTextView();
    view.setFocus(Qt::OtherFocusReason);
    for (int pass = 0; pass < 20; ++pass) Settle();

    KVSPText& text = *controller.GetKVSPDocument()->GetText();
    const std::vector<int> middles = DialogueMiddles(paragraphs);
    const auto corrections = static_cast<int>(state.range(1));
    const std::string typo = "wrod";
    const std::string word = "word";
    const std::string replacement = "ward";
    const auto elementKey = [&view](int key) {
        SendKey(view, key, QString(), Qt::ControlModifier | Qt::AltModifier);
        Settle();
    };
    for (auto _ : state) {
        std::mt19937 random(20270101);
        // The places are chosen before the first key: each correction moves the later ones by the
        // word it leaves, so the places are taken from the end of the text backwards.
        std::vector<int> places;
        for (int i = 0; i < corrections; ++i)
            places.push_back(
                middles[std::uniform_int_distribution<std::size_t>(0, middles.size() - 1)(random)]);
        std::sort(places.rbegin(), places.rend());
        const std::int64_t heapBefore = KorvelBench::HeapInUseBytes();
        for (std::size_t k = 0; k < places.size(); ++k) {
            const int place = places[k];
            text.SetSelection(KVRangeSpec(place), KVFolioText::CaretDisplay::kShown);
            Settle();
            TypeWord(view, typo);
            for (std::size_t i = 0; i < typo.size(); ++i) {
                SendKey(view, Qt::Key_Backspace, QString());
                Settle();
            }
            TypeWord(view, word);
            if (k % 3 == 1) {
                const int wordEnd = text.GetSelection().start;
                text.SetSelection(KVRangeSpec(wordEnd - static_cast<int>(word.size()), wordEnd),
                                  KVFolioText::CaretDisplay::kShown);
                Settle();
                TypeWord(view, replacement);
            } else if (k % 3 == 2) {
                elementKey(Qt::Key_2);
                elementKey(Qt::Key_5);
            }
        }
        for (int pass = 0; pass < 5; ++pass) Settle();
        const std::int64_t heapAfter = KorvelBench::HeapInUseBytes();
        state.counters["undo_steps"] = static_cast<double>(history.GetUndoCount());
        state.counters["undo_MiB"] = static_cast<double>(history.GetByteSize()) / kMiB;
        history.ClearAll();
        Settle();
        const std::int64_t heapCleared = KorvelBench::HeapInUseBytes();
        state.counters["heap_growth_MiB"] = static_cast<double>(heapAfter - heapBefore) / kMiB;
        state.counters["bytes_per_correction"] = static_cast<double>(heapAfter - heapBefore) / corrections;
        state.counters["heap_after_clear_MiB"] = static_cast<double>(heapCleared - heapBefore) / kMiB;
    }

    KVAppPrefs::GetInstance().SetStoryMapShown(storyMapShown);
    KorvelBench::CloseEveryDocument();
}

}  // namespace

BENCHMARK(BM_WindowCorrectionMemory)
    ->Args({124, 300})
    ->Args({1240, 300})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
