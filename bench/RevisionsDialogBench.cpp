// What opening the revisions dialog costs on the reference screenplay: the working copy of the
// revision sets made, the dialog's controls built and filled, and the dialog shown and painted,
// then closed. The script carries five sets, every tenth paragraph marked with one of them.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdint>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Text/KVRangeSpec.h"
#include "app/platform/Revisions/KMRevisionsSheet.h"
#include "bench/BenchScriptWindow.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Revisions/KVRevisionObject.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

namespace {

using KorvelBench::BenchScriptWindow;

constexpr std::int32_t kSetIDs[] = {1, 2, 3, 4, 5};

void MarkParagraphs(KVSPText& text) {
    text.GetTextData().GetRevisionMgr().SetRevisions(
        {KVRevisionObject("Blue", KVColor::Blue, kSetIDs[0]),
         KVRevisionObject("Pink", KVColor::Pink, kSetIDs[1]),
         KVRevisionObject("Yellow", KVColor::Yellow, kSetIDs[2]),
         KVRevisionObject("Green", KVColor::Green, kSetIDs[3]),
         KVRevisionObject("Goldenrod", KVColor::Red, kSetIDs[4])});
    int paragraph = 0;
    for (int start = 0; start < text.GetTextSize(); ++paragraph) {
        const KVGenericRange<int> range = text.GetParagraphRange(start);
        if (paragraph % 10 == 0)
            text.SetFontDesc(KVFontDesc::MakeCustomStyle(kSetIDs[(paragraph / 10) % 5]), KVRangeSpec(range),
                             KVFolioText::UndoRecording::kNone);
        if (range.end <= start) break;
        start = range.end;
    }
}

// Argument: scenes of the reference script.
void BM_RevisionsDialogOpened(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    BenchScriptWindow window(static_cast<int>(state.range(0)));
    MarkParagraphs(window.Text());
    for (auto _ : state) {
        KMRevisionsSheet sheet(window.Document());
        sheet.show();
        BenchScriptWindow::Settle();
        sheet.close();
    }
}
BENCHMARK(BM_RevisionsDialogOpened)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

}  // namespace
