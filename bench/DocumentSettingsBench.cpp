// The document settings dialogs on the reference screenplay, each with the layout it leaves to do:
// the page layout window's OK with one margin changed and with the line spacing changed (to
// compare with BM_DocumentSettingsFullRepagination), its Cancel in page view and in speed view,
// the watermark's OK, renumbering every scene in the 1A scheme keeping 100 numbers, and removing
// the numbers.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/UI/KVDialogUtils.h"
#include "FolioText/Display/KVWatermarkDialog.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Text/KVFolioText.h"
#include "bench/BenchScript.h"
#include "bench/BenchScriptModel.h"
#include "dialogs/PageLayout/KVPageLayoutSheet.h"
#include "engine/text/TEOffsetQueries.h"
#include "platform/App/KMPlatform.h"
#include "script/Document/KVSPCommandHndlr.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElementList.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Numbers/KVParDataInfo.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/Common/Document/KVDocumentTestSupport.h"
#include "tests/support/KVLetterPrintFactory.h"

namespace {

// The reference screenplay in a document, laid out and paginated; its questions answered "yes".
class SettingsDocument {
public:
    explicit SettingsDocument(int scenes) {
        KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
        KVPrintAreaInfo::Invalidate();
        KMPlatform::InstallFileSystem();
        KMPlatform::InstallStreams();
        mPrevious = KVDialogUtils::SetPresenter([](const KVAlertRequest&) { return 0; });
        mDocument = std::make_shared<KVSPDocument>(&mPlatform);
        KorvelBench::FillNewScript(*mDocument, KorvelBench::ReferenceScript(scenes));
        KVNotificationCenter::GetInstance().Perform();
        Paginate();
    }
    ~SettingsDocument() {
        mDocument.reset();
        KVNotificationCenter::GetInstance().Perform();
        KVDialogUtils::SetPresenter(mPrevious);
        KVPrintFactory::Reset();
        KVPrintAreaInfo::Invalidate();
    }
    SettingsDocument(const SettingsDocument&) = delete;
    SettingsDocument& operator=(const SettingsDocument&) = delete;

    KVSPDocument& Document() { return *mDocument; }
    KVSPText& Text() { return *mDocument->GetText(); }
    int Paginate() { return Text().GetPageCount(KVFolioText::PageLayout::kLayOut); }
    const KVElement& SceneHeading() {
        const KVElementList& elements = mDocument->GetScript()->GetElements();
        return elements
            .GetElements()[static_cast<std::size_t>(elements.IndexOfType(KVElementTypes::kSceneHeading))];
    }
    KVSceneNumberMgr& Numbers() { return *Text().GetTextData().GetSceneNumberMgr(); }

private:
    KorvelBench::BenchEngineScope mEngine;
    kvtest::FakePlatformDocument mPlatform;
    KVDialogUtils::Presenter mPrevious;
    std::shared_ptr<KVSPDocument> mDocument;
};

// The bound of the page layout's OK: every block laid out and paginated again.
void BM_DocumentSettingsFullRepagination(benchmark::State& state) {
    SettingsDocument script(static_cast<int>(state.range(0)));
    int pages = 0;
    for (auto _ : state) {
        TextEngine::InvalidateAll(script.Text().GetEngineRef(), false, true);
        pages = script.Paginate();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_DocumentSettingsFullRepagination)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

// The window opened, the top margin one step up (or back down), OK, the pages counted.
void BM_PageLayoutOkOneMargin(benchmark::State& state) {
    SettingsDocument script(static_cast<int>(state.range(0)));
    int step = 1;
    int pages = 0;
    for (auto _ : state) {
        KVPageLayoutSheet sheet(script.Document());
        sheet.GetMargin(KVPageLayoutSheet::kTop).Step(step);
        step = -step;
        sheet.Apply();
        pages = script.Paginate();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PageLayoutOkOneMargin)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

// The line spacing between normal and loose: every dual-dialogue block laid out again too.
void BM_PageLayoutOkLineSpacing(benchmark::State& state) {
    SettingsDocument script(static_cast<int>(state.range(0)));
    bool loose = true;
    int pages = 0;
    for (auto _ : state) {
        KVPageLayoutSheet sheet(script.Document());
        sheet.options.lineSpacingIndex =
            loose ? KVDocOptionsDataTransfer::kLooseIndex : KVDocOptionsDataTransfer::kNormalIndex;
        loose = !loose;
        sheet.Apply();
        pages = script.Paginate();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PageLayoutOkLineSpacing)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

// Opened and cancelled: args {scenes, 0 = page view | 1 = speed view}.
void BM_PageLayoutCancel(benchmark::State& state) {
    SettingsDocument script(static_cast<int>(state.range(0)));
    KVMultiPageText& pages = script.Text();
    if (state.range(1) == 1) pages.SetSpeedView();
    script.Paginate();
    for (auto _ : state) {
        KVPageLayoutSheet sheet(script.Document());
        benchmark::DoNotOptimize(sheet.GetMargin(KVPageLayoutSheet::kTop).GetPoints());
    }
    state.counters["speed_view"] = pages.IsSpeedView() ? 1 : 0;
}
BENCHMARK(BM_PageLayoutCancel)
    ->Args({124, 0})
    ->Args({1240, 0})
    ->Args({124, 1})
    ->Args({1240, 1})
    ->Unit(benchmark::kMillisecond);

// The watermark's OK, before the repaint: no layout.
void BM_WatermarkOk(benchmark::State& state) {
    SettingsDocument script(static_cast<int>(state.range(0)));
    bool draft = true;
    for (auto _ : state) {
        KVWatermarkDialog dialog(&script.Document());
        dialog.SetWatermark(draft ? "DRAFT" : "COPY");
        draft = !draft;
    }
}
BENCHMARK(BM_WatermarkOk)->Arg(124)->Arg(1240)->Unit(benchmark::kMicrosecond);

// Every scene numbered again in the 1A scheme, the first 100 numbered scenes keeping theirs.
void BM_RenumberScenesKeeping100(benchmark::State& state) {
    SettingsDocument script(static_cast<int>(state.range(0)));
    KVSPCommandHndlr handler = script.Document().GetCommandHandler();
    const KVElement heading = script.SceneHeading();
    for (auto _ : state) {
        state.PauseTiming();
        // 100 numbers kept: the others cleared.
        handler.NumberScenes(heading, false, "1", KVSPCommandHndlr::NumberingStart::kTextStart, false,
                             nullptr);
        int kept = 0;
        for (const KVParDataInfo& info :
             script.Numbers().CollectParagraphData(KVSceneNumberMgr::kSceneNumberKind))
            if (++kept > 100)
                script.Numbers().SetParagraphDataText(KVSceneNumberMgr::kSceneNumberKind, "",
                                                      KVPositionSpec(info.GetOffset()));
        state.ResumeTiming();
        handler.NumberScenes(heading, true, "1", KVSPCommandHndlr::NumberingStart::kTextStart, false,
                             nullptr);
    }
}
BENCHMARK(BM_RenumberScenesKeeping100)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

void BM_RemoveSceneNumbers(benchmark::State& state) {
    SettingsDocument script(static_cast<int>(state.range(0)));
    KVSPCommandHndlr handler = script.Document().GetCommandHandler();
    const KVElement heading = script.SceneHeading();
    for (auto _ : state) {
        state.PauseTiming();
        handler.NumberScenes(heading, false, "1", KVSPCommandHndlr::NumberingStart::kTextStart, false,
                             nullptr);
        state.ResumeTiming();
        handler.DeleteSceneNumbers(heading);
    }
}
BENCHMARK(BM_RemoveSceneNumbers)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

}  // namespace
