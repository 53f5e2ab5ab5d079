// Automatic spell checking of the reference screenplay: draining the whole-script queue in idle
// passes of the checker's chunk size, as after a script is opened (the passes and the marks found
// are reported), and a focus of the checked pane followed by one idle pass, which must cost
// nothing more than the check that there is no work.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "Common/Spelling/KVSPAutoSpellChecker.h"
#include "Common/Spelling/KVSpellCheckEngine.h"
#include "Common/Spelling/KVSpellCheckedTextPane.h"
#include "Common/Text/KVRangeSpecStatics.h"
#include "FolioText/Spelling/KVFolioTextSpellMgr.h"
#include "bench/BenchScriptModel.h"
#include "platform/Spelling/KMHunspellDictionary.h"
#include "script/Aids/KVIgnoreUncapInParentheticals.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"

namespace {

using KorvelBench::BenchScriptModel;

// Accepts every word and keeps it.
class CollectingDictionary : public KVSpellCheckEngineImp {
public:
    bool IsAvailable() const override { return true; }
    mutable std::set<std::string> words;

protected:
    bool IsKnownWord(const std::string& word) const override {
        words.insert(word);
        return true;
    }
};

// The words of the text, less every twentieth, so that the check finds something.
std::shared_ptr<KVSpellCheckEngineImp> DictionaryOf(KVSPText& text, const std::shared_ptr<KVSPText>& shared) {
    auto collecting = std::make_shared<CollectingDictionary>();
    KVFolioTextSpellMgr(shared, nullptr, collecting).FindMarks({0, text.GetTextLength()});
    std::set<std::string> words;
    int n = 0;
    for (const std::string& word : collecting->words)
        if (++n % 20 != 0) words.insert(word);
    return std::make_shared<KVWordListSpellCheckEngine>(std::move(words));
}

struct Checking {
    Checking(KVSPText& text, const std::shared_ptr<KVSPText>& shared,
             std::shared_ptr<KVSpellCheckEngineImp> words)
        : manager(std::make_shared<KVFolioTextSpellMgr>(
              shared, std::make_unique<KVIgnoreUncapInParentheticals>(&text), std::move(words))),
          checker(std::make_shared<KVSPAutoSpellChecker>(text, manager)) {
        checker->SetVisibleOnly(false);
    }
    int Drain() {
        int passes = 0;
        while (!checker->GetPendingRegion().empty()) {
            checker->Process(checker->GetChunkSize());
            ++passes;
        }
        return passes;
    }
    std::shared_ptr<KVFolioTextSpellMgr> manager;
    std::shared_ptr<KVSPAutoSpellChecker> checker;
};

// Argument: scenes of the reference script.
void BM_SpellCheckDrain(benchmark::State& state) {
    BenchScriptModel model(static_cast<int>(state.range(0)), BenchScriptModel::Styling::kElements);
    KVSPText& text = model.Text();
    const std::shared_ptr<KVSPText> shared = model.Script().GetTextShared();
    const std::shared_ptr<KVSpellCheckEngineImp> words = DictionaryOf(text, shared);
    int passes = 0;
    std::size_t marks = 0;
    for (auto _ : state) {
        Checking checking(text, shared, words);
        passes = checking.Drain();
        marks = checking.manager->GetMarks().size();
    }
    state.counters["pages"] = static_cast<double>(text.GetPageCount(KVFolioText::PageLayout::kLayOut));
    state.counters["passes"] = passes;
    state.counters["marks"] = static_cast<double>(marks);
}
BENCHMARK(BM_SpellCheckDrain)->Arg(124)->Unit(benchmark::kMillisecond);

void BM_SpellCheckFocusAfterDrain(benchmark::State& state) {
    BenchScriptModel model(static_cast<int>(state.range(0)), BenchScriptModel::Styling::kElements);
    KVSPText& text = model.Text();
    const std::shared_ptr<KVSPText> shared = model.Script().GetTextShared();
    Checking checking(text, shared, DictionaryOf(text, shared));
    checking.Drain();
    KVSpellCheckedTextPane pane;
    pane.SetAutoSpellChecker(checking.checker);
    for (auto _ : state) {
        pane.FocusGained();
        checking.checker->Process(checking.checker->GetChunkSize());
    }
    state.counters["pending"] = static_cast<double>(checking.checker->GetNormalRegion().size());
}
BENCHMARK(BM_SpellCheckFocusAfterDrain)->Arg(124)->Unit(benchmark::kMicrosecond);

// One idle tick of the checker over 600 characters of pending text (the chunk) in the middle of
// the script, checked with the system's dictionary, its marks already in place (a re-check after
// an option or a word learned elsewhere). Argument: scenes.
void BM_SpellCheckTick(benchmark::State& state) {
    BenchScriptModel model(static_cast<int>(state.range(0)), BenchScriptModel::Styling::kElements);
    KVSPText& text = model.Text();
    const std::shared_ptr<KVSPText> shared = model.Script().GetTextShared();
    std::shared_ptr<KVSpellCheckEngineImp> words =
        KMHunspellDictionary::Open(KMHunspellDictionary::kSystemFolder, "en_US", "");
    if (!words) {
        state.SkipWithError("no en_US dictionary in /usr/share/hunspell");
        return;
    }
    Checking checking(text, shared, words);
    const int middle = text.GetTextLength() / 2;
    const KVGenericRange<int> chunk(middle, middle + checking.checker->GetChunkSize());
    checking.checker->AddRange(chunk, KVTextProcessor::Priority::kNormal);
    checking.Drain();
    for (auto _ : state) {
        state.PauseTiming();
        checking.checker->AddRange(chunk, KVTextProcessor::Priority::kNormal);
        state.ResumeTiming();
        checking.checker->Process(checking.checker->GetChunkSize());
    }
    state.counters["pending_after"] = static_cast<double>(checking.checker->GetPendingRegion().size());
    state.counters["marks"] = static_cast<double>(checking.manager->GetMarks().size());
}
BENCHMARK(BM_SpellCheckTick)->Arg(124)->Arg(1240)->Unit(benchmark::kMicrosecond);

// A tick with nothing pending: no text is read, nothing is marked.
void BM_SpellCheckIdleTick(benchmark::State& state) {
    BenchScriptModel model(static_cast<int>(state.range(0)), BenchScriptModel::Styling::kElements);
    KVSPText& text = model.Text();
    const std::shared_ptr<KVSPText> shared = model.Script().GetTextShared();
    Checking checking(text, shared, DictionaryOf(text, shared));
    checking.Drain();
    for (auto _ : state) checking.checker->Perform();
    state.counters["pending"] = static_cast<double>(checking.checker->GetPendingRegion().size());
}
BENCHMARK(BM_SpellCheckIdleTick)->Arg(1240)->Unit(benchmark::kMicrosecond);

// A freshly opened script's first page in view (a window's page, about 3,000 characters): the
// ticks of the chunk until nothing in view is pending, and their time.
void BM_SpellCheckFirstPageTicks(benchmark::State& state) {
    BenchScriptModel model(static_cast<int>(state.range(0)), BenchScriptModel::Styling::kElements);
    KVSPText& text = model.Text();
    const std::shared_ptr<KVSPText> shared = model.Script().GetTextShared();
    std::shared_ptr<KVSpellCheckEngineImp> words =
        KMHunspellDictionary::Open(KMHunspellDictionary::kSystemFolder, "en_US", "");
    if (!words) {
        state.SkipWithError("no en_US dictionary in /usr/share/hunspell");
        return;
    }
    // A tall window's view: the page's width, about 3,000 characters of its text.
    const KVGenericRect<int> page(0, 0, 612, 1900);
    text.SetViewRect(page);
    text.SetVisibleRect(page);
    const KVGenericRange<int> visible = text.GetRange(kVisibleRangeSpec);
    int ticks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The whole text queued, as when a script opens.
        Checking checking(text, shared, words);
        checking.checker->SetVisibleOnly(true);
        state.ResumeTiming();
        ticks = 0;
        while (checking.checker->GetPendingRegion().Intersects(visible)) {
            checking.checker->Process(checking.checker->GetChunkSize());
            ++ticks;
        }
    }
    state.counters["ticks"] = ticks;
    state.counters["page_units"] = visible.GetLength();
}
BENCHMARK(BM_SpellCheckFirstPageTicks)->Arg(1240)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
