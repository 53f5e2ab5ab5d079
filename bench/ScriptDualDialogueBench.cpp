// What drawing dual-dialogue blocks costs on the long reference screenplay: the first N pairs of
// consecutive speeches are made into blocks, then every block is drawn as the page drawing asks
// for it (the block rebuilt from its record, both columns formatted and drawn into the text's
// port). The graphics draws nothing, so the figures are the blocks' own work; they should grow
// about linearly with the number of blocks.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Common/Graphics/KVGraphics.h"
#include "Common/Print/KVPrintNullGraphicsImp.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVDialogUtils.h"
#include "FolioText/Embedded/KVEmbeddedRefMsgHandler.h"
#include "FolioText/Embedded/KVEmbeddedType.h"
#include "FolioText/Utils/KVExternalDrawingScope.h"
#include "bench/BenchScriptModel.h"
#include "script/Elements/KVElementTypeID.h"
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

void BM_ScriptDualDialogueDraw(benchmark::State& state) {
    BenchScriptModel script(1240, BenchScriptModel::Styling::kElements);
    KVSPText& text = script.Text();
    text.SetPageView();
    const int blocks = MakeBlocks(text, static_cast<int>(state.range(0)));
    std::vector<KVEmbeddedObjectRef> objects;
    text.FindEmbeddedRef(kDualDialogueType, KVRangeSpec(0, text.GetTextLength()),
                         [&objects](const KVEmbeddedObjectRef& object) { objects.push_back(object); });
    const Rect page{0, 0, 612, 792};
    KVGraphics graphics(std::make_unique<KVPrintNullGraphicsImp>(page));
    const KVEmbeddedRefMsgHandler& handler = *text.GetEmbeddedMsgHandler();
    const KVFolioUtils::ExternalDrawingScope external(text.GetEngineRef());
    for (auto _ : state) {
        for (const KVEmbeddedObjectRef& object : objects) {
            const int offset = object.GetOffset();
            handler.DrawRef(kDualDialogueType, offset, text, object.GetEngineObject(), graphics,
                            Rect{108, 72, 432, 120});
        }
    }
    state.counters["blocks"] = blocks;
    state.counters["per block"] =
        benchmark::Counter(static_cast<double>(blocks),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// Argument: the number of blocks.
BENCHMARK(BM_ScriptDualDialogueDraw)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
