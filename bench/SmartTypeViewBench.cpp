// SmartType as the writer types, in the Qt text view over the reference screenplay (the script
// pane's keys, the offscreen platform), each step a Qt key event to its repaint drawn, timed one
// by one (median and 99th percentile in microseconds), with what each step repainted. Argument
// "smarttype": 0 the text with the inert SmartType hooks (the plain key), 1 the program's
// SmartType manager and its list window. Also the names database's prefix search on a large
// database.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/Undo/KVUndoMgr.h"
#include "FolioText/Keys/KMNavigationKeyHandlerFactory.h"
#include "aids/macros/KVMacroParser.h"
#include "aids/smarttype/KVNameDatabase.h"
#include "aids/smarttype/KVSmartTypeLists.h"
#include "aids/smarttype/KVSmartTypeMgrImp.h"
#include "app/platform/SmartType/KMSmartTypeWindow.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "bench/BenchSamples.h"
#include "bench/BenchScriptModel.h"
#include "bench/BenchScriptWindow.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElementList.h"
#include "script/Macros/KVMacroObject.h"
#include "script/Panes/KVScriptPaneKeyHandlerFactory.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"

namespace {

using Clock = std::chrono::steady_clock;
using KorvelBench::BenchSamples;
using KorvelBench::ScriptParagraph;

constexpr int kSteps = 200;

// The SmartType hooks of the step: the program's manager with its window, or the inert ones.
class SmartTypeScope {
public:
    explicit SmartTypeScope(bool on) {
        mPrevious = KVSmartTypeHooks::ExchangeInstance(
            on ? std::unique_ptr<KVSmartTypeHooks>(std::make_unique<KVSmartTypeMgrImp>(
                     KVSmartTypeMgrImp::Settings{}, [] { return std::make_unique<KMSmartTypeWindow>(); }))
               : KVSmartTypeHooks::Create());
    }
    ~SmartTypeScope() { KVSmartTypeHooks::ExchangeInstance(std::move(mPrevious)); }

private:
    std::unique_ptr<KVSmartTypeHooks> mPrevious;
};

class SmartTypeWindow : public KorvelBench::BenchScriptWindow {
public:
    explicit SmartTypeWindow(int scenes) : BenchScriptWindow(scenes) {
        mView = &ShowBareView();
        mView->setFocus(Qt::ActiveWindowFocusReason);
        Settle();
    }

    KMFolioTextView& View() { return *mView; }
    void Key(int key, const QString& text = QString()) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(mView, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(mView, &release);
    }
    void Type(QChar character) { Key(character.isLetter() ? Qt::Key_A : Qt::Key_1, QString(character)); }
    void PlaceCaret(int offset) {
        Text().SetSelection(KVRangeSpec(offset), KVFolioText::CaretDisplay::kShown);
        Text().ScrollRangeIntoView(KVScrollable::kRangeIntoMiddle, KVRangeSpec(offset));
        mView->GetDisplayPane()->SyncScrollPosition();
        Settle();
    }
    // The paragraph of that element in the middle of the script: its start and its text's end.
    std::pair<int, int> MiddleParagraph(const std::string& element) const {
        const std::vector<ScriptParagraph>& paragraphs = Paragraphs();
        for (std::size_t i = paragraphs.size() / 2; i < paragraphs.size(); ++i)
            if (paragraphs[i].element == element)
                return {Starts()[i],
                        Starts()[i] + static_cast<int>(KVString(paragraphs[i].text).ToUTF16().size())};
        return {0, 0};
    }
    // An empty cue made in the middle of the script, the caret in it.
    void EmptyCueInTheMiddle() {
        const auto [start, end] = MiddleParagraph("Character");
        Text().SetText(KVString(""), KVRangeSpec(start, end));
        PlaceCaret(start);
        Document().GetUndoMgr()->ClearAll();
    }

private:
    KMFolioTextView* mView = nullptr;
};

// Names beginning with "Q", the second letter the same for all (one set of rows whatever follows)
// or spread over the alphabet (each second letter a twenty-sixth of them).
void FillCharacters(KVSPText& text, int count, bool sameSecondLetter) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        const char second = sameSecondLetter ? 'A' : static_cast<char>('A' + i % 26);
        names.push_back(std::string("Q") + second + "NAME" + std::to_string(i));
    }
    KVSmartTypeLists(text).ReplaceList(KVSmartTypeListNumber::kCharacters, names);
}

// The arguments of a benchmark run without and with what its option turns on, at 124 and 1,240
// scenes, two rounds of its steps.
void AtBothSizesWithAndWithout(benchmark::internal::Benchmark* benchmark, const char* option) {
    benchmark->ArgNames({"scenes", option})
        ->Args({124, 0})
        ->Args({124, 1})
        ->Args({1240, 0})
        ->Args({1240, 1})
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2);
}
void AtBothSizesWithAndWithoutSmartType(benchmark::internal::Benchmark* benchmark) {
    AtBothSizesWithAndWithout(benchmark, "smarttype");
}
void AtBothSizesWithAndWithoutMacros(benchmark::internal::Benchmark* benchmark) {
    AtBothSizesWithAndWithout(benchmark, "macros");
}

[[gnu::noipa]] Clock::duration SmartTypeStep(const std::function<void()>& step) {
    const Clock::time_point start = Clock::now();
    step();
    KorvelBench::BenchScriptWindow::Settle();
    return Clock::now() - start;
}

void TimeSteps(benchmark::State& state, SmartTypeWindow& window, const std::function<void()>& step,
               const std::function<void()>& back) {
    BenchSamples samples;
    long long pixels = 0;
    int paints = 0;
    int rectangles = 0;
    for (auto _ : state) {
        for (int i = 0; i < kSteps; ++i) {
            window.View().ResetRepaintStats();
            samples.Add(SmartTypeStep(step));
            pixels += window.View().GetRepaintStats().pixels;
            paints += window.View().GetRepaintStats().paints;
            rectangles += window.View().GetRepaintStats().rectangles;
            state.PauseTiming();
            back();
            window.Settle();
            state.ResumeTiming();
        }
    }
    samples.Report(state, "key_");
    // What a step repainted: its paints, their regions' rectangles and view pixels.
    const double steps = static_cast<double>(kSteps * state.iterations());
    state.counters["paints"] = paints / steps;
    state.counters["rectangles"] = rectangles / steps;
    state.counters["pixels"] = static_cast<double>(pixels) / steps;
}

// In a cue "Q" whose key every one of 500 names begins, the letters typed a step each (500 rows
// all the while, each key leaving the rest a letter shorter), taken back with Backspaces after
// the last (argument "smarttype" as above).
void TimeKeysInCue(benchmark::State& state, const QString& typed) {
    const SmartTypeScope smartType(state.range(1) != 0);
    const KorvelBench::BenchEngineScope engine;
    SmartTypeWindow window(static_cast<int>(state.range(0)));
    FillCharacters(window.Text(), 500, true);
    window.EmptyCueInTheMiddle();
    window.Type(QLatin1Char('Q'));
    window.Settle();
    int next = 0;
    TimeSteps(
        state, window, [&] { window.Type(typed[next]); },
        [&] {
            if (++next < typed.size()) return;
            for (; next > 0; --next) window.Key(Qt::Key_Backspace);
        });
}

// A letter typed in the cue ("QA"), taken back with Backspace: matching continues over the same
// 500 rows.
void BM_ViewSmartTypeKeyInCue(benchmark::State& state) {
    TimeKeysInCue(state, QStringLiteral("A"));
}
BENCHMARK(BM_ViewSmartTypeKeyInCue)->Apply(AtBothSizesWithAndWithoutSmartType);

// Typing on through the match: "ANAME" typed a letter a step, taken back with five Backspaces
// after the fifth.
void BM_ViewSmartTypeKeysThroughMatch(benchmark::State& state) {
    TimeKeysInCue(state, QStringLiteral("ANAME"));
}
BENCHMARK(BM_ViewSmartTypeKeysThroughMatch)->Apply(AtBothSizesWithAndWithoutSmartType);

// The same with the 500 names spread over the second letter: each key refilters the list (500
// rows for "Q", about 20 for "QA").
void BM_ViewSmartTypeRefilter(benchmark::State& state) {
    const SmartTypeScope smartType(true);
    const KorvelBench::BenchEngineScope engine;
    SmartTypeWindow window(static_cast<int>(state.range(0)));
    FillCharacters(window.Text(), 500, false);
    window.EmptyCueInTheMiddle();
    window.Type(QLatin1Char('Q'));
    window.Settle();
    TimeSteps(
        state, window, [&] { window.Type(QLatin1Char('A')); }, [&] { window.Key(Qt::Key_Backspace); });
}
BENCHMARK(BM_ViewSmartTypeRefilter)
    ->ArgNames({"scenes"})
    ->Arg(124)
    ->Arg(1240)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// The list's first showing: "Q" typed in an empty cue offers 500 rows; Escape and Backspace take
// it back.
void BM_ViewSmartTypeFirstShowing(benchmark::State& state) {
    const SmartTypeScope smartType(true);
    const KorvelBench::BenchEngineScope engine;
    SmartTypeWindow window(static_cast<int>(state.range(0)));
    FillCharacters(window.Text(), 500, true);
    window.EmptyCueInTheMiddle();
    TimeSteps(
        state, window, [&] { window.Type(QLatin1Char('Q')); },
        [&] {
            window.Key(Qt::Key_Escape);
            window.Key(Qt::Key_Backspace);
        });
}
BENCHMARK(BM_ViewSmartTypeFirstShowing)
    ->ArgNames({"scenes"})
    ->Arg(124)
    ->Arg(1240)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// A letter typed in the middle of a long Dialogue with the text's 50 macros' aliases offered
// every character (argument "macros": 0 no alias handler, 1 the alias recogniser).
void BM_ViewTypeWithMacros(benchmark::State& state) {
    const SmartTypeScope smartType(false);
    const KorvelBench::BenchEngineScope engine;
    SmartTypeWindow window(static_cast<int>(state.range(0)));
    KVSPText& text = window.Text();
    std::vector<KVMacroObject>& macros = text.GetMacros();
    for (int i = 0; i < 50; ++i) {
        KVMacroObject macro("macro " + std::to_string(i), "expansion " + std::to_string(i), "", "");
        // Some end with the typed letter, so that its look-back runs.
        macro.SetAliasText(std::string("q") + static_cast<char>('a' + i % 26) + (i % 5 == 0 ? "x" : "z"));
        macros.push_back(macro);
    }
    text.SetMacroHandler(state.range(1) != 0 ? KVMacroParser::GetInstance() : nullptr);
    const auto [start, end] = window.MiddleParagraph("Dialogue");
    window.PlaceCaret((start + end) / 2);
    TimeSteps(
        state, window, [&] { window.Type(QLatin1Char('x')); }, [&] { window.Key(Qt::Key_Backspace); });
    text.SetMacroHandler(nullptr);
}
BENCHMARK(BM_ViewTypeWithMacros)->Apply(AtBothSizesWithAndWithoutMacros);

// Return at the end of a heading when every list holds 5,000 entries, taken back with Backspace.
void BM_ViewSmartTypeReturnLeavingHeading(benchmark::State& state) {
    const SmartTypeScope smartType(state.range(1) != 0);
    const KorvelBench::BenchEngineScope engine;
    SmartTypeWindow window(static_cast<int>(state.range(0)));
    KVSmartTypeLists lists(window.Text());
    for (int number = 1; number <= 6; ++number) {
        std::vector<std::string> names;
        for (int i = 0; i < 5000; ++i)
            names.push_back("ENTRY " + std::to_string(number) + "-" + std::to_string(i));
        lists.ReplaceList(static_cast<KVSmartTypeListNumber>(number), names);
    }
    const auto [start, end] = window.MiddleParagraph("Scene Heading");
    window.PlaceCaret(end);
    TimeSteps(
        state, window, [&] { window.Key(Qt::Key_Return, QStringLiteral("\r")); },
        [&] { window.Key(Qt::Key_Backspace); });
}
BENCHMARK(BM_ViewSmartTypeReturnLeavingHeading)->Apply(AtBothSizesWithAndWithoutSmartType);

// A two-letter prefix searched in a database of 100,000 names (first letters spread as English
// names' are, roughly: the search reads the prefix's letter's section alone).
void BM_NameDatabaseFindNames(benchmark::State& state) {
    const std::string path = (std::filesystem::temp_directory_path() / "korvel-bench-names.kvdat").string();
    std::vector<std::string> names;
    const std::string firsts = "AABBCCDDEEFGHIJJJKKLLMMMNOPQRRSSSTTUVWXYZ";
    for (int i = 0; i < 100000; ++i) {
        std::string name(1, firsts[static_cast<std::size_t>(i) % firsts.size()]);
        name += static_cast<char>('a' + (i / 7) % 26);
        name += "name" + std::to_string(i);
        names.push_back(name);
    }
    KVNameDatabase::WriteDatabase(names, path);
    const KVNameDatabase database(path);
    std::size_t found = 0;
    for (auto _ : state) found = database.FindNames("Jo").names.size();
    state.counters["found"] = static_cast<double>(found);
    std::remove(path.c_str());
}
BENCHMARK(BM_NameDatabaseFindNames)->Unit(benchmark::kMillisecond);

}  // namespace
