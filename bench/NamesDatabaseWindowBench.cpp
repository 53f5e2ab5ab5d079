// A look-up in the names database window (Tools > Names Database...): a letter typed into its
// name field, then Look Up, to the filled and repainted list; the letter taken back between steps
// (not timed). Argument: 0 the program's own database, else a database of that many names. Median
// and 99th percentile in microseconds.

#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QListWidget>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "aids/smarttype/KVNameDatabase.h"
#include "app/platform/Dialogs/KMNamesDatabaseDialog.h"
#include "bench/BenchProgram.h"
#include "bench/BenchProgramWindow.h"
#include "bench/BenchSamples.h"
#include "dialogs/NamesDatabase/KVNamesDatabaseDialog.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLookUps = 50;

// Names spread over the alphabet, several to a two-letter prefix.
std::vector<std::string> ManyNames(int count) {
    const std::string firsts = "AABBCCDDEEFGHIJJJKKLLMMMNOPQRRSSSTTUVWXYZ";
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::string name(1, firsts[static_cast<std::size_t>(i) % firsts.size()]);
        name += static_cast<char>('a' + (i / 7) % 26);
        name += "name" + std::to_string(i);
        names.push_back(name);
    }
    return names;
}

[[gnu::noipa]] Clock::duration NamesLookUp(KMNamesDatabaseDialog& window) {
    const Clock::time_point start = Clock::now();
    window.GetNameField().setText(QStringLiteral("ma"));
    window.LookUp();
    KorvelBench::Settle();
    return Clock::now() - start;
}

void BM_NamesDatabaseWindowLookUp(benchmark::State& state) {
    // The program's platform, which says where the program's own database is.
    const KorvelBench::BenchProgram program;
    const int count = static_cast<int>(state.range(0));
    const std::string path =
        (std::filesystem::temp_directory_path() / "korvel-bench-window-names.kvdat").string();
    KVNamesDatabaseDialog logic;
    if (count > 0) {
        KVNameDatabase::WriteDatabase(ManyNames(count), path);
        logic = KVNamesDatabaseDialog(KVNameDatabase(path));
    }
    KMNamesDatabaseDialog window([]() -> KVSPText* { return nullptr; }, std::move(logic));
    window.show();
    KorvelBench::Settle();
    KorvelBench::BenchSamples samples;
    int found = 0;
    for (auto _ : state) {
        for (int i = 0; i < kLookUps; ++i) {
            samples.Add(NamesLookUp(window));
            found = window.GetTable().count();
            state.PauseTiming();
            window.GetNameField().setText(QStringLiteral("m"));
            window.LookUp();
            KorvelBench::Settle();
            state.ResumeTiming();
        }
    }
    samples.Report(state, "lookup_");
    state.counters["found"] = found;
    window.close();
    if (count > 0) std::remove(path.c_str());
}
BENCHMARK(BM_NamesDatabaseWindowLookUp)
    ->ArgNames({"names"})
    ->Arg(0)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace
