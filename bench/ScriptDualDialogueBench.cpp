// What drawing dual-dialogue blocks costs on the long reference screenplay: the first N pairs of
// consecutive speeches are made into blocks, then every block is drawn as the page drawing asks
// for it (both columns drawn into the text's port). The screenplay text keeps its blocks decoded
// and laid out, so a page drawn again costs the columns' drawing only; the first drawing of a
// block also decodes it from its record and formats its columns. The graphics draws nothing, so
// the figures are the blocks' own work; they should grow about linearly with the number of
// blocks.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Common/Graphics/KVGraphics.h"
#include "Common/Print/KVPrintNullGraphicsImp.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVDialogUtils.h"
#include "FolioText/Embedded/KVEmbeddedRefMsgHandler.h"
#include "FolioText/Embedded/KVEmbeddedType.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "FolioText/Utils/KVExternalDrawingScope.h"
#include "bench/BenchScriptModel.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Embedded/KVDualDialogueCache.h"
#include "script/Text/KVSPText.h"

namespace {

using KorvelBench::BenchScriptModel;
using Rect = KVGenericRect<int>;

// Makes blocks of the first pairs of speeches, walking the text once; answers how many it made.
int MakeBlocks(KVSPText& text, int wanted) {
    // A cue that starts no pair is passed over without its alert.
    const KVDialogUtils::Presenter previous =
        KVDialogUtils::SetPresenter([](const KVAlertRequest&) { return 0; });
    int made = 0;
    for (int at = 0; made < wanted && at < text.GetTextLength();) {
        if (text.GetElementTypeAt(KVRangeSpec(at)) == KVElementTypes::kCharacter &&
            text.InsertDualDialogue(KVRangeSpec(at)) >= 0)
            ++made;
        const int next = text.GetParagraphRange(at).end;
        if (next <= at) break;
        at = next;
    }
    KVDialogUtils::SetPresenter(previous);
    return made;
}

// The text with its blocks, and the page drawing's calls for each of them.
class DualDialoguePage {
public:
    explicit DualDialoguePage(int wanted)
        : mScript(1240, BenchScriptModel::Styling::kElements),
          mGraphics(std::make_unique<KVPrintNullGraphicsImp>(Rect{0, 0, 612, 792})) {
        KVSPText& text = mScript.Text();
        text.SetPageView();
        mBlocks = MakeBlocks(text, wanted);
        text.FindEmbeddedRef(kDualDialogueType, KVRangeSpec(0, text.GetTextLength()),
                             [this](const KVEmbeddedObjectRef& object) { mObjects.push_back(object); });
    }

    void DrawBlocks() {
        KVSPText& text = mScript.Text();
        const KVEmbeddedRefMsgHandler& handler = *text.GetEmbeddedMsgHandler();
        const KVFolioUtils::ExternalDrawingScope external(text.GetEngineRef());
        for (const KVEmbeddedObjectRef& object : mObjects) {
            const int offset = object.GetOffset();
            handler.DrawRef(kDualDialogueType, offset, text, object.GetEngineObject(), mGraphics,
                            Rect{108, 72, 432, 120});
        }
    }
    void ForgetBlocks() { mScript.Text().GetDualDialogueCache().Clear(); }

    void SetCounters(benchmark::State& state) const {
        state.counters["blocks"] = mBlocks;
        state.counters["per block"] =
            benchmark::Counter(static_cast<double>(mBlocks),
                               benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }

private:
    BenchScriptModel mScript;
    KVGraphics mGraphics;
    int mBlocks = 0;
    std::vector<KVEmbeddedObjectRef> mObjects;
};

// Pages drawn again: the blocks were decoded by the first drawing.
void BM_ScriptDualDialogueDraw(benchmark::State& state) {
    DualDialoguePage page(static_cast<int>(state.range(0)));
    page.DrawBlocks();
    for (auto _ : state) page.DrawBlocks();
    page.SetCounters(state);
}
// Argument: the number of blocks.
BENCHMARK(BM_ScriptDualDialogueDraw)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

// Pages drawn for the first time: every block is decoded, laid out and formatted, then drawn.
void BM_ScriptDualDialogueFirstDraw(benchmark::State& state) {
    DualDialoguePage page(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        page.ForgetBlocks();
        state.ResumeTiming();
        page.DrawBlocks();
    }
    page.SetCounters(state);
}
BENCHMARK(BM_ScriptDualDialogueFirstDraw)->Arg(25)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
