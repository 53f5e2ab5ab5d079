// Locked pages of the reference screenplay in page view: locking every page, answering 100 page
// labels, and an edit that grows a locked page into an A-page. Next to them, the labels of every
// run of a long locked script worked out one run at a time (a walk back and a count forward per
// run, as filling the labels does) against the one-pass table the manager keeps.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "bench/BenchScriptModel.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Pages/KVRunLabels.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

namespace {

using KorvelBench::BenchScriptModel;
constexpr auto kLayOut = KVFolioText::PageLayout::kLayOut;

KVLockedPageMgr& LockedPagesOf(KVSPText& text) {
    return text.GetTextData().GetLockedPageMgr();
}

// Page view, laid out, every page locked.
KVSPText& LockedText(BenchScriptModel& script) {
    KVSPText& text = script.Text();
    text.SetPageView();
    text.GetPageCount(kLayOut);
    LockedPagesOf(text).LockPages();
    return text;
}

// Argument: scenes of the reference script.
void BM_ScriptLockAllPages(benchmark::State& state) {
    BenchScriptModel script(static_cast<int>(state.range(0)), BenchScriptModel::Styling::kElements);
    KVSPText& text = LockedText(script);
    KVLockedPageMgr& pages = LockedPagesOf(text);
    for (auto _ : state) {
        pages.Unlock(true);
        benchmark::DoNotOptimize(pages.LockPages());
    }
    state.counters["pages"] = pages.GetRunCount();
}
BENCHMARK(BM_ScriptLockAllPages)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

void BM_ScriptLockedPageLabels100(benchmark::State& state) {
    BenchScriptModel script(static_cast<int>(state.range(0)), BenchScriptModel::Styling::kElements);
    KVSPText& text = LockedText(script);
    const int count = text.GetPageCount(kLayOut);
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) benchmark::DoNotOptimize(text.GetPageLabel(i * count / 100));
    }
    state.counters["pages"] = count;
}
BENCHMARK(BM_ScriptLockedPageLabels100)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

// Sixty lines typed into a page in the middle push its end onto an A-page, whose label is asked;
// then they are taken out again.
void BM_ScriptLockedPageGrowsAnAPage(benchmark::State& state) {
    BenchScriptModel script(static_cast<int>(state.range(0)), BenchScriptModel::Styling::kElements);
    KVSPText& text = LockedText(script);
    const int page = text.GetPageCount(kLayOut) / 2;
    const int at = text.GetPageRange(page).start + 1;
    std::string lines;
    for (int i = 0; i < 60; ++i) lines += "more\r";
    const KVString more(lines);
    const int length = static_cast<int>(lines.size());
    for (auto _ : state) {
        text.InsertTextAt(more, KVRangeSpec(at));
        benchmark::DoNotOptimize(text.GetPageLabel(page + 1));
        text.SetText(KVString(""), KVRangeSpec(at, at + length));
    }
    state.counters["label"] = text.GetPageLabel(page).ToInt();
}
BENCHMARK(BM_ScriptLockedPageGrowsAnAPage)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

// ---- Labels of every run ----------------------------------------------------------------------

// Every page locked, then one A-page after every second page locked at the next level.
std::vector<KVPageRun> LockedRuns(int pages) {
    std::vector<KVPageRun> runs;
    for (int i = 0; i < pages; ++i) {
        runs.emplace_back(i * 200, i, 0, std::string());
        if (i % 2) runs.emplace_back(i * 200 + 100, 0, 1, std::string());
    }
    return runs;
}

// The label of the page at an offset as found one run at a time: a scan from the front for the
// run holding the offset, a walk back to its base and a count forward for every letter group.
std::string LabelByWalking(const std::vector<KVPageRun>& runs, int offset, int firstPage) {
    std::size_t index = 0;
    for (std::size_t i = 0; i < runs.size() && runs[i].GetOffset() <= offset; ++i) index = i;
    std::string letters;
    int wanted = runs[index].GetLevel();
    std::size_t base = index;
    for (std::size_t j = index + 1; j-- > 0;) {
        const KVPageRun& run = runs[j];
        base = j;
        if (run.GetLevel() == 0) break;
        if (run.GetLevel() != wanted || wanted < 1) continue;
        int same = 0;
        for (std::size_t k = j + 1; k < runs.size() && runs[k].GetLevel() >= run.GetLevel(); ++k)
            same += runs[k].GetLevel() == run.GetLevel() && runs[k].GetIndex() == run.GetIndex();
        letters.insert(
            0, std::string(static_cast<std::size_t>(same), 'a') + KVRunLabels::Letters(run.GetIndex()));
        --wanted;
    }
    return std::to_string(runs[base].GetIndex() + firstPage) + letters;
}

// Argument: locked pages.
void BM_ScriptRunLabelsOneByOne(benchmark::State& state) {
    const std::vector<KVPageRun> runs = LockedRuns(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (const KVPageRun& run : runs) benchmark::DoNotOptimize(LabelByWalking(runs, run.GetOffset(), 1));
    }
    state.counters["runs"] = static_cast<double>(runs.size());
}
BENCHMARK(BM_ScriptRunLabelsOneByOne)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_ScriptRunLabelsInOnePass(benchmark::State& state) {
    const std::vector<KVPageRun> runs = LockedRuns(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const KVRunLabels labels(runs, 1);
        benchmark::DoNotOptimize(labels.GetRunLabel(runs.size() - 1));
    }
    state.counters["runs"] = static_cast<double>(runs.size());
}
BENCHMARK(BM_ScriptRunLabelsInOnePass)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
