// Speech and dictation: the main thread's share of speaking a paragraph with espeak-ng into memory,
// how soon a pause silences the output, reading the reference screenplay aloud a paragraph at a time
// with read-along, a dictated phrase from the input method's event to the repainted view, and a
// voice preview of the Assign Voices window from the click to its first sound.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QListWidget>
#include <QPushButton>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Undo/KVUndoMgr.h"
#include "FolioText/Keys/KMNavigationKeyHandlerFactory.h"
#include "aids/speech/KVTextToSpeechPlayer.h"
#include "app/platform/Dialogs/KMAssignVoicesDialog.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextViewController.h"
#include "app/platform/Views/KMScriptFolioTextView.h"
#include "bench/BenchSamples.h"
#include "bench/BenchScriptModel.h"
#include "bench/BenchScriptWindow.h"
#include "platform/Speech/KMEspeakEngine.h"
#include "platform/Speech/KMSpeechOutput.h"
#include "script/Aids/KVActor.h"
#include "script/Document/KVSPDocument.h"
#include "script/Panes/KVScriptPaneKeyHandlerFactory.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

namespace {

using KorvelBench::BenchSamples;
using Clock = std::chrono::steady_clock;

// Sixty words in four sentences.
const char* const kParagraph =
    "Mara crosses the kitchen without a word and sets the kettle on the stove. Outside the rain has "
    "not stopped since noon, and the window shakes in its frame. She counts the cups twice, then "
    "once more, as if one of them might have gone. When the phone rings she lets it ring until the "
    "house is quiet again.";

template <class Step>
Clock::duration Timed(Step step) {
    const Clock::time_point start = Clock::now();
    step();
    return Clock::now() - start;
}

// An engine over memory; the library's absence skips the benchmark.
struct MemoryEngine {
    MemoryEngine() {
        auto sink = std::make_unique<KMMemorySpeechOutput>();
        output = sink.get();
        KVTextToSpeechEngine::Reset();
        previousCreator = KVTextToSpeechEngine::ExchangeCreator({});
        auto made =
            std::make_unique<KMEspeakEngine>(KMEspeakEngine::kLibraryName, std::string(), std::move(sink));
        engine = made.get();
        KVTextToSpeechEngine::SetInstance(std::move(made));
    }
    ~MemoryEngine() {
        KVTextToSpeechEngine::Reset();
        KVTextToSpeechEngine::ExchangeCreator(std::move(previousCreator));
    }
    // One timer tick after a tenth of a second of playing (the synthesis thread given its time).
    Clock::duration PlayATick() {
        output->Play(static_cast<std::size_t>(output->GetSampleRate() / 10));
        engine->WaitForSynthesis(2);
        return Timed([&] { engine->Tick(); });
    }

    KMEspeakEngine* engine = nullptr;
    KMMemorySpeechOutput* output = nullptr;
    KVTextToSpeechEngine::Creator previousCreator;
};

void BM_SpeechSpeakParagraph(benchmark::State& state) {
    MemoryEngine speech;
    if (!speech.engine->IsLoaded()) {
        state.SkipWithError("espeak-ng is not installed");
        return;
    }
    BenchSamples steps;
    BenchSamples pauses;
    for (auto _ : state) {
        steps.Add(Timed([&] { speech.engine->Speak(kParagraph, {"gmw/en-US"}, nullptr); }));
        for (int i = 0; i < 3; ++i) steps.Add(speech.PlayATick());
        pauses.Add(Timed([&] { speech.engine->Pause(); }));
        if (speech.output->Play() != 0) state.SkipWithError("the paused output went on playing");
        speech.engine->Continue();
        for (int i = 0; i < 400 && speech.engine->IsBusy(); ++i) steps.Add(speech.PlayATick());
    }
    steps.Report(state, "main_thread_step_");
    pauses.Report(state, "pause_");
}
BENCHMARK(BM_SpeechSpeakParagraph)->Unit(benchmark::kMillisecond)->Iterations(5);

// A shown script view over the reference screenplay, its Return and Tab those of a script pane.
struct DictationWindow {
    explicit DictationWindow(int scenes) : window(scenes) {
        auto view = std::make_unique<KMScriptFolioTextView>();
        view->SetTheFolioText(window.Document().GetSharedText());
        view->GetDisplayPane()->SetKeyHandlerFactory(std::make_unique<KVScriptPaneKeyHandlerFactory>(
            std::make_unique<KMNavigationKeyHandlerFactory>(), window.Document().GetText()));
        textView = view.get();
        window.Show(new KMFolioTextViewController(window.Document().GetSharedText(), std::move(view)));
        textView->setFocus();
        KorvelBench::BenchScriptWindow::Settle();
    }
    void Commit(const QString& phrase) {
        QInputMethodEvent event;
        event.setCommitString(phrase);
        QCoreApplication::sendEvent(textView, &event);
        KorvelBench::BenchScriptWindow::Settle();
    }

    KorvelBench::BenchScriptWindow window;
    KMScriptFolioTextView* textView = nullptr;
};

void BM_SpeechReadScriptAloud(benchmark::State& state) {
    const KorvelBench::BenchEngineScope textEngine;
    MemoryEngine speech;
    if (!speech.engine->IsLoaded()) {
        state.SkipWithError("espeak-ng is not installed");
        return;
    }
    DictationWindow shown(static_cast<int>(state.range(0)));
    KVTextDisplay* display = shown.textView->GetTextDisplay();
    BenchSamples steps;
    int read = 0;
    bool inOrder = true;
    for (auto _ : state) {
        auto player = KVTextToSpeechPlayer::Create([display] { return display; }, [] { return false; });
        int last = -1;
        steps.Add(Timed([&] { player->Start(KVRangeSpec(0), nullptr); }));
        while (player->GetState() == KVTextToSpeechPlayer::kSpeaking) {
            // The whole paragraph plays at once: the timer's ticks synthesise and deliver its end.
            Clock::duration paragraph{};
            while (speech.engine->IsBusy() || speech.engine->IsSpeechDonePending()) {
                speech.output->Play();
                speech.engine->WaitForSynthesis(2);
                const int before = player->GetParagraphStart();
                paragraph += Timed([&] { speech.engine->Tick(); });
                if (player->GetParagraphStart() != before) break;
            }
            steps.Add(paragraph);
            if (player->GetParagraphStart() <= last && player->GetState() != KVTextToSpeechPlayer::kStopped)
                inOrder = false;
            last = player->GetParagraphStart();
            ++read;
        }
    }
    steps.Report(state, "per_paragraph_");
    state.counters["paragraphs_read"] = read;
    state.counters["in_order"] = inOrder ? 1 : 0;
}
BENCHMARK(BM_SpeechReadScriptAloud)->Arg(124)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SpeechDictatePhrase(benchmark::State& state) {
    const KorvelBench::BenchEngineScope textEngine;
    DictationWindow shown(static_cast<int>(state.range(0)));
    KVSPText& text = shown.window.Text();
    const int end = text.GetTextLength();
    BenchSamples samples;
    const QString phrases[] = {QStringLiteral("interior kitchen night"),
                               QStringLiteral("Mara says I will be late"), QStringLiteral("cut to")};
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i) {
            state.PauseTiming();
            text.SetSelection(KVRangeSpec(end), true);
            KorvelBench::BenchScriptWindow::Settle();
            state.ResumeTiming();
            for (const QString& phrase : phrases) samples.Add(Timed([&] { shown.Commit(phrase); }));
            state.PauseTiming();
            for (int undo = 0; undo < 3; ++undo) shown.window.Document().GetUndoMgr()->Undo();
            KorvelBench::BenchScriptWindow::Settle();
            state.ResumeTiming();
        }
    }
    samples.Report(state, "phrase_");
}
BENCHMARK(BM_SpeechDictatePhrase)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond)->Iterations(1);

// The Assign Voices window over the reference screenplay, an actor with an espeak voice chosen:
// a click on the actors' Preview button to the first of its sound handed to the output, the
// window's event loop running (the engine's timer hands the synthesised sound over), measured
// in wall time a click at a time. A click stops the preview before it. Target: 150 ms.
void BM_AssignVoicesPreviewFirstSound(benchmark::State& state) {
    MemoryEngine speech;
    if (!speech.engine->IsLoaded()) {
        state.SkipWithError("espeak-ng is not installed");
        return;
    }
    const KorvelBench::BenchEngineScope engine;
    KorvelBench::BenchScriptWindow script(124);
    KVSPText& text = *script.Document().GetText();
    text.GetTextData().GetActors() = {KVActor("Ann Actor", KVVoiceSpec("", "gmw/en-US"))};
    KMAssignVoicesDialog window(text);
    window.show();
    KorvelBench::BenchScriptWindow::Settle();
    window.GetActorTable().setCurrentRow(0);
    auto* preview = window.findChild<QPushButton*>(QStringLiteral("actorsPreview"));
    if (!preview || !preview->isEnabled()) {
        state.SkipWithError("the window offers no preview");
        return;
    }
    BenchSamples firstSound;
    for (auto _ : state) {
        speech.output->Play();
        const Clock::time_point click = Clock::now();
        preview->click();
        while (speech.output->GetQueuedSamples() == 0 && Clock::now() - click < std::chrono::seconds(5)) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::usleep(200);
        }
        firstSound.Add(Clock::now() - click);
        if (speech.output->GetQueuedSamples() == 0) state.SkipWithError("the preview made no sound");
        state.PauseTiming();
        KVTextToSpeechEngine::GetInstance().Stop();
        speech.output->Play();
        KorvelBench::BenchScriptWindow::Settle();
        state.ResumeTiming();
    }
    firstSound.Report(state, "first_sound_");
}
BENCHMARK(BM_AssignVoicesPreviewFirstSound)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

}  // namespace
