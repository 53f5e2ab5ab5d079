// One toolbar refresh of a script window with the whole reference screenplay selected: every item
// of the script window's toolbar validates itself (style, alignment and bookmark segments through
// the text view, the element pop-up, the split controls through the split view); the menu bar is
// validated only as its menus show, so a refresh leaves it alone. A refresh that changes nothing
// sets no control (the paints counted over the passes stay 0). The target is under 1 ms at 1,240
// scenes.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>

#include <memory>
#include <vector>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVRangeSpecs.h"
#include "app/platform/Commands/KMCommandValidation.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Toolbar/KMScriptToolbar.h"
#include "app/platform/Toolbar/KMSegmentedControlToolbarItem.h"
#include "app/platform/Toolbar/KMSplitToolbarItems.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "bench/BenchPaintCounter.h"
#include "bench/BenchProgram.h"
#include "bench/BenchScript.h"
#include "bench/BenchScriptModel.h"
#include "script/Commands/KVEditingCommandMaker.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"

namespace {

void BM_ToolbarRefreshWholeScriptSelected(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    KVEditingCommandMaker::Install();
    KMKorvelDocument* document = KMKorvelDocument::DocumentWithBlankScriptDoc(KMKorvelDocument::Show::kShown);
    auto& controller = static_cast<KMScriptWindowController&>(*document->GetFirstWindowController());
    KorvelBench::FillNewScript(*controller.GetKVSPDocument(),
                               KorvelBench::ReferenceScript(static_cast<int>(state.range(0))));
    KVSPText& text = *controller.GetKVSPDocument()->GetText();
    KVNotificationCenter::GetInstance().Perform();
    controller.ShowWindow();
    controller.GetTextView()->setFocus(Qt::OtherFocusReason);
    for (int pass = 0; pass < 20; ++pass) QApplication::processEvents();
    // Selected once the view is active: activation gives the pane's remembered selection back.
    text.SetSelection(KVRangeSpec(0, text.GetTextSize()), false);
    KVNotificationCenter::GetInstance().Perform();
    QApplication::processEvents();
    auto* toolbar = controller.GetWindow()->findChild<KMScriptToolbar*>();
    if (!toolbar) {
        state.SkipWithError("the script window has no toolbar");
        return;
    }

    KMCommandValidation validation;
    validation.WatchToolbar(*toolbar);
    validation.WatchMenuBar(controller.GetMenuBar());
    for (int pass = 0; pass < 5; ++pass) QApplication::processEvents();
    KorvelBench::BenchPaintCounter painted(*toolbar);
    std::vector<std::unique_ptr<KorvelBench::BenchPaintCounter>> parts;
    for (QWidget* part : toolbar->findChildren<QWidget*>())
        parts.push_back(std::make_unique<KorvelBench::BenchPaintCounter>(*part));
    for (auto _ : state) {
        validation.RefreshToolbars();
        QApplication::processEvents();
    }
    int paints = painted.paints;
    for (const auto& part : parts) paints += part->paints;
    state.counters["paints"] = paints;

    int enabled = 0;
    for (KMSegmentedControlToolbarItem* item : std::initializer_list<KMSegmentedControlToolbarItem*>{
             &toolbar->GetStyleItem(), &toolbar->GetAlignmentItem(), &toolbar->GetSplitSegmentItem()})
        for (int index = 0; index < item->GetSegmentCount(); ++index)
            enabled += item->GetSegment(index)->isEnabled() ? 1 : 0;
    state.counters["segments_enabled"] = enabled;
    state.counters["selected"] = text.GetSelection().end - text.GetSelection().start;

    KorvelBench::CloseEveryDocument();
}

}  // namespace

BENCHMARK(BM_ToolbarRefreshWholeScriptSelected)->Arg(124)->Arg(1240)->Unit(benchmark::kMicrosecond);
