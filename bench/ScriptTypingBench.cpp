// Typing into the reference screenplay made into a script with the default elements, laid out on
// letter pages with the screenplay page-break rules: each key goes the whole way a pane hands it
// on (the key dispatcher, the command token, the engine, the paragraph runs, the deferred
// notifications) and the text is repaginated after it, as the next drawing would. Single keys
// are timed one by one and reported as the median and the 99th percentile in microseconds; every
// key is undone by the next so the text keeps its size. Also the full repagination of the whole
// text and the write and read back of the text's side data.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVParagraphIterator.h"
#include "Common/Text/KVRangeSpec.h"
#include "bench/BenchScriptModel.h"
#include "engine/text/TEOffsetQueries.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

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

// Key timings in microseconds, one per key.
class KeySamples {
public:
    void Add(Clock::duration elapsed) {
        mSamples.push_back(std::chrono::duration<double, std::micro>(elapsed).count());
    }
    // The sample at or below which this fraction of the samples lie.
    double Percentile(double fraction) {
        if (mSamples.empty()) return 0.0;
        std::sort(mSamples.begin(), mSamples.end());
        const auto rank =
            static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(mSamples.size())));
        return mSamples[std::max<std::size_t>(rank, 1) - 1];
    }
    void Report(benchmark::State& state, const std::string& prefix) {
        state.counters[prefix + "p50_us"] = Percentile(0.50);
        state.counters[prefix + "p99_us"] = Percentile(0.99);
    }

private:
    std::vector<double> mSamples;
};

// The model typed into at a caret, each key followed by what the pane's event loop and its next
// drawing do: the deferred notifications posted and the pages laid out again.
class TypingModel {
public:
    explicit TypingModel(int scenes) : mModel(scenes, BenchScriptModel::Styling::kElements) {
        mPages = Text().GetPageCount(KVFolioText::PageLayout::kLayOut);
        KVNotificationCenter::GetInstance().Perform();
    }

    KVSPText& Text() { return mModel.Text(); }
    void PlaceCaret(int offset) {
        Text().SetSelection(KVRangeSpec(offset, offset), KVFolioText::CaretDisplay::kHidden);
    }
    Clock::duration Press(const KVKey& key) {
        const Clock::time_point start = Clock::now();
        KVKeyEvent event(key);
        Text().CharTyped(event);
        KVNotificationCenter::GetInstance().Perform();
        benchmark::DoNotOptimize(Text().GetPageCount(KVFolioText::PageLayout::kLayOut));
        return Clock::now() - start;
    }
    // The text's size and paragraph count are what they were when the model was made.
    bool Unchanged() {
        return Text().GetTextLength() == mLength && ParagraphsOf(Text()).size() == mParagraphs;
    }
    void Report(benchmark::State& state) {
        state.counters["pages"] = static_cast<double>(mPages);
        state.counters["paragraphs"] = static_cast<double>(mParagraphs);
    }

private:
    BenchScriptModel mModel;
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
        typed.Add(model.Press(character));
        deleted.Add(model.Press(deletion));
    }
    if (!model.Unchanged()) state.SkipWithError("the text did not come back to its size");
    typed.Report(state, "");
    deleted.Report(state, "delete_");
    model.Report(state);
}
BENCHMARK(BM_TypeCharacterInDialogue)->Arg(124)->Arg(1240)->Unit(benchmark::kMicrosecond);

// Each pass presses Return at the end of a character cue, which opens an empty Dialogue paragraph,
// and removes that paragraph again with Delete.
void BM_ReturnAtCueEnd(benchmark::State& state) {
    TypingModel model(static_cast<int>(state.range(0)));
    const std::vector<Paragraph> paragraphs = ParagraphsOf(model.Text());
    const Paragraph* cue = FindInSecondHalf(paragraphs, [&paragraphs](std::size_t i) {
        return paragraphs[i].type == KVElementTypes::kCharacter && i + 1 < paragraphs.size() &&
               paragraphs[i + 1].type == KVElementTypes::kDialogue;
    });
    if (!cue) {
        state.SkipWithError("the script has no cue followed by dialogue");
        return;
    }
    const KVKey enter(KVKey::kEnter);
    const KVKey deletion(KVKey::kDelete);
    KeySamples returned;
    KeySamples deleted;
    for (auto _ : state) {
        model.PlaceCaret(cue->end - 1);
        returned.Add(model.Press(enter));
        deleted.Add(model.Press(deletion));
    }
    if (!model.Unchanged()) state.SkipWithError("the text did not come back to its paragraphs");
    returned.Report(state, "");
    deleted.Report(state, "delete_");
    model.Report(state);
}
BENCHMARK(BM_ReturnAtCueEnd)->Arg(124)->Arg(1240)->Unit(benchmark::kMicrosecond);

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
        refused.Add(model.Press(deletion));
    }
    if (!model.Unchanged()) state.SkipWithError("the refused key changed the text");
    refused.Report(state, "");
    model.Report(state);
}
BENCHMARK(BM_DeleteRefusedAfterCue)->Arg(124)->Arg(1240)->Unit(benchmark::kMicrosecond);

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
