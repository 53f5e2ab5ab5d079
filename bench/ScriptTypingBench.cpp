// Typing into the reference screenplay made into a script with the default elements, laid out on
// letter pages with the screenplay page-break rules: each key goes the whole way a pane hands it
// on (the key dispatcher, the command token, the engine, the paragraph runs, the deferred
// notifications) and the pages a window shows are laid out after it, with a page more, as the
// window's next drawing does; the pages below are laid out afterwards in the idle layout's
// slices, as the window's timer runs them while the writer pauses, and the page count is taken
// then. Single keys are timed one by one and reported as the median, the 99th percentile and the
// slowest in microseconds, and the idle pass after each key under "idle_"; every key is taken back by the
// next (its own sample, "delete_" or "return_") so the text keeps its size. The keys go in at one place, or
// at seeded random places over the whole text: inside Dialogue, a Return at the end of a cue, a Delete
// joining two Action paragraphs and a page pasted before a scene heading. Also the full repagination of the
// whole text and the write and read back of the text's side data.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Common/App/KVPeriodicActionFactory.h"
#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVParagraphIterator.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Display/KVFolioScrapText.h"
#include "FolioText/Display/KVTextLayoutListener.h"
#include "FolioText/Text/KVFolioTextLayoutWatch.h"
#include "bench/BenchSamples.h"
#include "bench/BenchScriptModel.h"
#include "engine/text/TEOffsetQueries.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/FolioText/support/FTSteppedIdleLayout.h"

namespace {

using KorvelBench::BenchScriptModel;
using Clock = std::chrono::steady_clock;

struct Paragraph {
    int start;
    int end;  // after the paragraph's break
    KVElementTypeID type;
};

std::vector<Paragraph> ParagraphsOf(KVSPText& text) {
    std::vector<Paragraph> paragraphs;
    const KVParagraphIterator end = KVParagraphIterator::End(text);
    for (KVParagraphIterator it = KVParagraphIterator::Begin(text, nullptr); it != end; ++it) {
        const auto range = *it;
        paragraphs.push_back({range.start, range.end, text.GetElementTypeAt(KVRangeSpec(range.start))});
    }
    return paragraphs;
}

using KeySamples = KorvelBench::BenchSamples;

// The pane of a window showing the text, as the text's layout asks it: a window's height of the
// pages (document units at 100 % zoom), scrolled so that the caret stands in its middle.
class ShownPane final : public KVTextLayoutListener {
public:
    static constexpr std::int64_t kHeight = 700;

    void CentreOn(std::int64_t y) { mTop = std::max<std::int64_t>(y - kHeight / 2, 0); }
    void LinesChanged(std::int64_t, std::int64_t) override {}
    bool GetShownBand(std::int64_t& top, std::int64_t& bottom) const override {
        top = mTop;
        bottom = mTop + kHeight;
        return true;
    }

private:
    std::int64_t mTop = 0;
};

// The model typed into at a caret, each key followed by what the pane's event loop and its next
// drawing do: the deferred notifications posted and the pages shown laid out; then what idle
// time does before the next key: the pages below laid out and the page count taken.
class TypingModel {
public:
    explicit TypingModel(int scenes) : mModel(scenes, BenchScriptModel::Styling::kElements) {
        mPages = Text().GetPageCount(KVFolioText::PageLayout::kLayOut);
        KVNotificationCenter::GetInstance().Perform();
        // The idle layout's slices run when idle time comes between keys; no other action fires.
        auto timers = std::make_unique<FolioTesting::FTSteppedIdleLayout>();
        mTimers = timers.get();
        KVPeriodicActionFactory::SetInstance(std::move(timers));
        Text().GetLayoutWatch().AddListener(mPane);
    }
    ~TypingModel() {
        Text().GetLayoutWatch().RemoveListener(mPane);
        KVPeriodicActionFactory::Reset();
    }
    TypingModel(const TypingModel&) = delete;
    TypingModel& operator=(const TypingModel&) = delete;

    KVSPText& Text() { return mModel.Text(); }
    // The caret at the offset, the pane scrolled to show it in its middle. The caret's rectangle
    // from the top of the first page, whatever the text's own scroll position: the text follows
    // the caret as it types, and so does a window.
    void PlaceCaret(int offset) {
        Text().SetSelection(KVRangeSpec(offset, offset), KVFolioText::CaretDisplay::kHidden);
        const KVGenericRect<int> caret = Text().GetCharacterRect(
            KVFolioText::RectOrigin::kView, KVFolioText::RectUnits::kDocument, KVRangeSpec(offset));
        mPane.CentreOn(caret.y);
    }
    // A key, timed, then the idle pass after it (timed under "idle_").
    Clock::duration Key(const KVKey& key) {
        const Clock::duration time = Press(key);
        mIdle.Add(FinishIdle());
        return time;
    }
    // The key that takes the measured one back, then its idle pass (untimed).
    Clock::duration KeyBack(const KVKey& key) {
        const Clock::duration time = PressBack(key);
        FinishIdleAfterBack();
        return time;
    }
    Clock::duration PasteAt(KVMemObject& scrap, int offset) {
        const Clock::duration time = Paste(scrap, offset);
        mIdle.Add(FinishIdle());
        return time;
    }
    Clock::duration RemoveBetween(int start, int end) {
        const Clock::duration time = Remove(start, end);
        FinishIdleAfterBack();
        return time;
    }
    // The text's size and paragraph count are what they were when the model was made.
    bool Unchanged() {
        return Text().GetTextLength() == mLength && ParagraphsOf(Text()).size() == mParagraphs;
    }
    void Report(benchmark::State& state) {
        mIdle.Report(state, "idle_");
        state.counters["pages"] = static_cast<double>(mPages);
        state.counters["paragraphs"] = static_cast<double>(mParagraphs);
    }

private:
    // The key measured. Kept out of line (as PressBack, Paste, Remove and FinishIdle are), so
    // that an instruction count can be taken of it alone: valgrind --tool=callgrind
    // --toggle-collect='*TypingModel::Press(*'; with the idle pass after it, add
    // --toggle-collect='*TypingModel::FinishIdle(*'.
    [[gnu::noipa]] Clock::duration Press(const KVKey& key) {
        return Timed([&] { Type(key); });
    }
    [[gnu::noipa]] Clock::duration PressBack(const KVKey& key) {
        return Timed([&] { Type(key); });
    }
    [[gnu::noipa]] Clock::duration Paste(KVMemObject& scrap, int offset) {
        return Timed([&] { Text().PasteScrapMemory(scrap, KVRangeSpec(offset)); });
    }
    [[gnu::noipa]] Clock::duration Remove(int start, int end) {
        return Timed([&] { Text().RemoveRange(KVRangeSpec(start, end)); });
    }
    void Type(const KVKey& key) {
        KVKeyEvent event(key);
        Text().CharTyped(event);
    }
    // The edit, then what follows it before the next drawing: the deferred notifications, and the
    // pages the pane shows laid out, with one page more (the window does this as its focus ends).
    template <class Edit>
    Clock::duration Timed(Edit edit) {
        const Clock::time_point start = Clock::now();
        edit();
        KVNotificationCenter::GetInstance().Perform();
        Text().GetLayoutWatch().LayOutShownPages();
        return Clock::now() - start;
    }
    // What idle time does after a measured key: the idle layout's slices until no page waits,
    // and the page count of the finished pages.
    [[gnu::noipa]] Clock::duration FinishIdle() {
        const Clock::time_point start = Clock::now();
        mTimers->RunToEnd();
        benchmark::DoNotOptimize(Text().GetPageCount(KVFolioText::PageLayout::kLayOut));
        return Clock::now() - start;
    }
    // The same after the key that takes it back, outside the names an instruction count toggles.
    [[gnu::noipa]] void FinishIdleAfterBack() {
        mTimers->RunToEnd();
        benchmark::DoNotOptimize(Text().GetPageCount(KVFolioText::PageLayout::kLayOut));
    }

    BenchScriptModel mModel;
    ShownPane mPane;
    FolioTesting::FTSteppedIdleLayout* mTimers = nullptr;  // owned by the factory slot while the model lives
    KeySamples mIdle;
    int mPages = 0;
    int mLength = mModel.Text().GetTextLength();
    std::size_t mParagraphs = ParagraphsOf(mModel.Text()).size();
};

// The first paragraph in the text's second half that the predicate accepts; null when none.
const Paragraph* FindInSecondHalf(const std::vector<Paragraph>& paragraphs,
                                  const std::function<bool(std::size_t)>& accepts) {
    for (std::size_t i = paragraphs.size() / 2; i < paragraphs.size(); ++i)
        if (accepts(i)) return &paragraphs[i];
    return nullptr;
}

// Keys measured by the key benchmarks: at random places, enough for a 99th percentile that is not
// one slow key. An instruction count under callgrind takes fewer: KORVEL_BENCH_KEYS sets how many.
int KeysTimed(int keys) {
    const char* set = std::getenv("KORVEL_BENCH_KEYS");
    return set ? std::max(std::atoi(set), 1) : keys;
}

// Each pass types "x" in the middle of a long Dialogue paragraph and deletes it again.
void BM_TypeCharacterInDialogue(benchmark::State& state) {
    TypingModel model(static_cast<int>(state.range(0)));
    const std::vector<Paragraph> paragraphs = ParagraphsOf(model.Text());
    const Paragraph* line = FindInSecondHalf(paragraphs, [&paragraphs](std::size_t i) {
        return paragraphs[i].type == KVElementTypes::kDialogue &&
               paragraphs[i].end - paragraphs[i].start > 120;
    });
    if (!line) {
        state.SkipWithError("the script has no long Dialogue paragraph");
        return;
    }
    const int caret = (line->start + line->end) / 2;
    const KVKey character(U'x', 0);
    const KVKey deletion(KVKey::kDelete);
    KeySamples typed;
    KeySamples deleted;
    for (auto _ : state) {
        model.PlaceCaret(caret);
        typed.Add(model.Key(character));
        deleted.Add(model.KeyBack(deletion));
    }
    if (!model.Unchanged()) state.SkipWithError("the text did not come back to its size");
    typed.Report(state, "");
    deleted.Report(state, "delete_");
    model.Report(state);
}
BENCHMARK(BM_TypeCharacterInDialogue)
    ->Arg(124)
    ->Arg(1240)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(KeysTimed(1000));

// Picks among candidates with a fixed seed, so that every run and every build types at the same
// places.
class Places {
public:
    explicit Places(std::vector<int> candidates) : mCandidates(std::move(candidates)) {}
    bool Empty() const { return mCandidates.empty(); }
    int Next() {
        std::uniform_int_distribution<std::size_t> pick(0, mCandidates.size() - 1);
        return mCandidates[pick(mRandom)];
    }

private:
    std::vector<int> mCandidates;
    std::mt19937 mRandom{20240611};
};

// Every offset inside a Dialogue paragraph, away from its ends.
std::vector<int> OffsetsInDialogue(const std::vector<Paragraph>& paragraphs) {
    std::vector<int> offsets;
    for (const Paragraph& paragraph : paragraphs) {
        if (paragraph.type != KVElementTypes::kDialogue) continue;
        for (int at = paragraph.start + 1; at < paragraph.end - 2; ++at) offsets.push_back(at);
    }
    return offsets;
}

// Each pass types "x" at a random place inside a Dialogue paragraph and deletes it again: a
// writer going back over the whole script.
void BM_TypeAtRandomDialoguePlaces(benchmark::State& state) {
    TypingModel model(static_cast<int>(state.range(0)));
    Places places(OffsetsInDialogue(ParagraphsOf(model.Text())));
    if (places.Empty()) {
        state.SkipWithError("the script has no Dialogue paragraph");
        return;
    }
    const KVKey character(U'x', 0);
    const KVKey deletion(KVKey::kDelete);
    KeySamples typed;
    KeySamples deleted;
    for (auto _ : state) {
        model.PlaceCaret(places.Next());
        typed.Add(model.Key(character));
        deleted.Add(model.KeyBack(deletion));
    }
    if (!model.Unchanged()) state.SkipWithError("the text did not come back to its size");
    typed.Report(state, "");
    deleted.Report(state, "delete_");
    model.Report(state);
}
BENCHMARK(BM_TypeAtRandomDialoguePlaces)
    ->Arg(124)
    ->Arg(1240)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(KeysTimed(4000));

// The starts of Action paragraphs that follow another Action paragraph.
std::vector<int> ActionAfterAction(const std::vector<Paragraph>& paragraphs) {
    std::vector<int> starts;
    for (std::size_t i = 1; i < paragraphs.size(); ++i) {
        if (paragraphs[i].type == KVElementTypes::kAction &&
            paragraphs[i - 1].type == KVElementTypes::kAction &&
            paragraphs[i - 1].end - paragraphs[i - 1].start > 1)
            starts.push_back(paragraphs[i].start);
    }
    return starts;
}

// Each pass places the caret at the next of the places, presses key and then back, which puts the
// text back as it was; both keys are timed, back's counters under backPrefix.
void TimeKeyAndBack(benchmark::State& state, std::vector<int> (*placesOf)(const std::vector<Paragraph>&),
                    const char* noPlaces, const KVKey& key, const KVKey& back, const char* backPrefix) {
    TypingModel model(static_cast<int>(state.range(0)));
    Places places(placesOf(ParagraphsOf(model.Text())));
    if (places.Empty()) {
        state.SkipWithError(noPlaces);
        return;
    }
    KeySamples pressed;
    KeySamples pressedBack;
    for (auto _ : state) {
        model.PlaceCaret(places.Next());
        pressed.Add(model.Key(key));
        pressedBack.Add(model.KeyBack(back));
    }
    if (!model.Unchanged()) state.SkipWithError("the text did not come back to its paragraphs");
    pressed.Report(state, "");
    pressedBack.Report(state, backPrefix);
    model.Report(state);
}

// Each pass presses Delete at the start of an Action paragraph after another, which joins the
// two, and Return, which parts them again.
void BM_DeleteJoiningParagraphs(benchmark::State& state) {
    TimeKeyAndBack(state, ActionAfterAction, "the script has no Action paragraph after another",
                   KVKey(KVKey::kDelete), KVKey(KVKey::kEnter), "return_");
}
BENCHMARK(BM_DeleteJoiningParagraphs)
    ->Arg(124)
    ->Arg(1240)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(KeysTimed(1000));

// The paragraphs of about one page from the first quarter of the text, written as the clipboard
// holds them.
KVMemObject CopyOnePage(KVSPText& text, int pages) {
    const int size = text.GetTextSize();
    const int start = text.GetParagraphRange(size / 4).start;
    const int end = text.GetParagraphRange(start + size / std::max(pages, 1)).end;
    std::unique_ptr<KVFolioScrapText> scrap = text.CopyToNewScrap(KVRangeSpec(start, end));
    KVMemObject block;
    KVOStream out(block);
    out.WriteObject(*scrap);
    return block;
}

// The starts of the scene headings in the text's second half: a page pasted there changes no
// paragraph around it (pasted before a speech, it would bring the speech's cue along).
std::vector<int> HeadingsInSecondHalf(const std::vector<Paragraph>& paragraphs) {
    std::vector<int> starts;
    for (std::size_t i = paragraphs.size() / 2; i < paragraphs.size(); ++i)
        if (paragraphs[i].type == KVElementTypes::kSceneHeading) starts.push_back(paragraphs[i].start);
    return starts;
}

// Each pass pastes a page of the script before a random scene heading and removes it again.
void BM_PasteOnePage(benchmark::State& state) {
    TypingModel model(static_cast<int>(state.range(0)));
    KVSPText& text = model.Text();
    KVMemObject page = CopyOnePage(text, text.GetPageCount(KVFolioText::PageLayout::kLayOut));
    Places places(HeadingsInSecondHalf(ParagraphsOf(text)));
    const int size = text.GetTextSize();
    KeySamples pasted;
    KeySamples removed;
    for (auto _ : state) {
        const int at = places.Next();
        page.SetPosition(0);
        pasted.Add(model.PasteAt(page, at));
        removed.Add(model.RemoveBetween(at, at + text.GetTextSize() - size));
    }
    if (!model.Unchanged()) state.SkipWithError("the text did not come back to its paragraphs");
    pasted.Report(state, "");
    removed.Report(state, "remove_");
    model.Report(state);
}
BENCHMARK(BM_PasteOnePage)->Arg(124)->Arg(1240)->Unit(benchmark::kMicrosecond)->Iterations(KeysTimed(200));

// The ends (before the break) of character cues followed by dialogue.
std::vector<int> CueEnds(const std::vector<Paragraph>& paragraphs) {
    std::vector<int> ends;
    for (std::size_t i = 0; i + 1 < paragraphs.size(); ++i) {
        if (paragraphs[i].type == KVElementTypes::kCharacter &&
            paragraphs[i + 1].type == KVElementTypes::kDialogue)
            ends.push_back(paragraphs[i].end - 1);
    }
    return ends;
}

// Each pass presses Return at the end of a random character cue, which opens an empty Dialogue
// paragraph, and removes that paragraph again with Delete.
void BM_ReturnAtCueEnd(benchmark::State& state) {
    TimeKeyAndBack(state, CueEnds, "the script has no cue followed by dialogue", KVKey(KVKey::kEnter),
                   KVKey(KVKey::kDelete), "delete_");
}
BENCHMARK(BM_ReturnAtCueEnd)->Arg(124)->Arg(1240)->Unit(benchmark::kMicrosecond)->Iterations(KeysTimed(1000));

// Each pass presses Delete at the start of a Dialogue paragraph, which is refused after its
// character cue and leaves the text as it was.
void BM_DeleteRefusedAfterCue(benchmark::State& state) {
    TypingModel model(static_cast<int>(state.range(0)));
    const std::vector<Paragraph> paragraphs = ParagraphsOf(model.Text());
    const Paragraph* line = FindInSecondHalf(paragraphs, [&paragraphs](std::size_t i) {
        return paragraphs[i].type == KVElementTypes::kDialogue &&
               paragraphs[i - 1].type == KVElementTypes::kCharacter;
    });
    if (!line) {
        state.SkipWithError("the script has no dialogue after a cue");
        return;
    }
    const KVKey deletion(KVKey::kDelete);
    KeySamples refused;
    for (auto _ : state) {
        model.PlaceCaret(line->start);
        refused.Add(model.Key(deletion));
    }
    if (!model.Unchanged()) state.SkipWithError("the refused key changed the text");
    refused.Report(state, "");
    model.Report(state);
}
BENCHMARK(BM_DeleteRefusedAfterCue)
    ->Arg(124)
    ->Arg(1240)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(KeysTimed(1000));

// Every block marked for layout, then the whole text laid out and paginated again.
void BM_FullRepagination(benchmark::State& state) {
    BenchScriptModel model(static_cast<int>(state.range(0)), BenchScriptModel::Styling::kElements);
    KVSPText& text = model.Text();
    int pages = text.GetPageCount(KVFolioText::PageLayout::kLayOut);
    for (auto _ : state) {
        TextEngine::InvalidateAll(text.GetEngineRef(), false, true);
        pages = text.GetPageCount(KVFolioText::PageLayout::kLayOut);
    }
    state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_FullRepagination)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

// The side data written into memory and read back into the same text, as a save and an open do.
void BM_SideDataRoundTrip(benchmark::State& state) {
    BenchScriptModel model(static_cast<int>(state.range(0)), BenchScriptModel::Styling::kElements);
    KVSPTextData& data = model.Text().GetTextData();
    std::int64_t bytes = 0;
    for (auto _ : state) {
        KVMemObject block;
        {
            KVOStream out(block);
            data.Write(out);
        }
        bytes = block.GetLength();
        block.SetPosition(0);
        KVIStream in(block);
        data.Read(in);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SideDataRoundTrip)->Arg(124)->Arg(1240)->Unit(benchmark::kMicrosecond);

}  // namespace
