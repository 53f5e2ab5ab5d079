// What the story map costs: rebuilding its page tables and placing every scene bar of a long
// screenplay (target 2 ms), one redraw of the strip of a 2,000-page script through the platform's
// graphics (target 8 ms, half a frame), a full reconciliation of 500 beats with their page goals,
// and one zoom step as the view makes it (the zoom, then the rebuild at the view's width).
#include <benchmark/benchmark.h>

#include <memory>

#include "Common/Graphics/KVGraphics.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "app/Documents/KVAppScriptPartsFactory.h"
#include "bench/BenchScript.h"
#include "bench/BenchScriptModel.h"
#include "boards/Canvas/KVBoardZoom.h"
#include "boards/StoryMap/KVStoryMapDisplayBoard.h"
#include "platform/App/KMPlatform.h"
#include "script/Document/KVSPDocument.h"
#include "script/Lists/KVItem.h"
#include "script/Lists/KVListItem.h"
#include "script/Lists/KVListItemType.h"
#include "script/Lists/KVListMgr.h"
#include "script/Script/KVScript.h"
#include "script/Script/KVScriptPartsFactory.h"
#include "script/Text/KVSPText.h"
#include "tests/boards/StoryMap/SMFakePages.h"
#include "tests/support/KVLetterPrintFactory.h"

namespace {

// The reference screenplay of the scene count in a document, with its story map.
class StoryMapDocument {
public:
    explicit StoryMapDocument(int scenes) {
        KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
        KVPrintAreaInfo::Invalidate();
        KMPlatform::InstallFileSystem();
        KMPlatform::InstallStreams();
        KVAppScriptPartsFactory::Install();
        mDocument = std::make_shared<KVSPDocument>(nullptr);
        KorvelBench::FillNewScript(*mDocument, KorvelBench::ReferenceScript(scenes));
        KVNotificationCenter::GetInstance().Perform();
        Script().UpdateSceneList();
        // As the script window shows it once opened: pages, and the scene bars with them.
        Script().GetText()->SetPageView();
        KVNotificationCenter::GetInstance().PostNotification(KVScript::kDocumentFinishedOpening,
                                                             static_cast<KVDocument*>(mDocument.get()));
    }
    ~StoryMapDocument() {
        mDocument.reset();
        KVNotificationCenter::GetInstance().Perform();
        KVScriptPartsFactory::Reset();
        KVPrintFactory::Reset();
    }
    StoryMapDocument(const StoryMapDocument&) = delete;
    StoryMapDocument& operator=(const StoryMapDocument&) = delete;

    KVScript& Script() { return *mDocument->GetScript(); }
    KVStoryMapDisplayBoard& Map() {
        return dynamic_cast<KVStoryMapDisplayBoard&>(
            *Script().GetDisplayBoard(KVScript::kStoryMapBoardType, 0));
    }
    // Beats and structure points with page goals spread over the pages.
    void AddMarkers(int count, int pages) {
        for (int n = 0; n < count; ++n) {
            int result = 0;
            const std::shared_ptr<KVListItem> item =
                Script().CreateListItem(n % 4 == 3 ? kStructurePointListItem : kBeatListItem, result);
            Script().GetListMgr().AddItemToList(item);
            Script().SetItemPageGoal(item->GetID(), (n * 7) % pages);
        }
    }

private:
    std::shared_ptr<KVSPDocument> mDocument;
};

// The page tables rebuilt and every scene bar, marker and item placed, from the text's own pages.
void BM_StoryMapRefreshDisplayArea(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    StoryMapDocument document(static_cast<int>(state.range(0)));
    KVStoryMapDisplayBoard& map = document.Map();
    map.RefreshDisplayArea(2100);
    for (auto _ : state) map.RefreshDisplayArea(2100);
    state.counters["pages"] = document.Script().GetText()->GetPageCount(KVFolioText::PageLayout::kAsLaidOut);
    state.counters["scenes"] = document.Script().GetSceneCount();
    state.counters["records"] = map.GetPageCount();
    int placed = 0;
    for (const KVUUID& id : map.GetStackingOrder())
        if (const std::shared_ptr<KVItem> item = map.GetItem(id);
            item && item->GetKind() == 4 && item->IsActive())
            placed += !item->GetRect().IsEmpty();
    state.counters["bars"] = placed;
}
BENCHMARK(BM_StoryMapRefreshDisplayArea)->Arg(500)->Unit(benchmark::kMillisecond);

// One redraw of a 2,000-page map: the background with its ruler, then every item meeting the clip
// with its badge. Arg 0: a view 1,400 pixels wide scrolled into the middle; 1: the whole board.
void BM_StoryMapRedraw(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    StoryMapDocument document(124);
    KVStoryMapDisplayBoard& map = document.Map();
    auto pages = std::make_unique<storymaptest::SMFakePages>();
    pages->pageCount = 2000;
    pages->textLength = document.Script().GetText()->GetTextSize();
    map.SetPageSource(std::move(pages));
    map.SetZoomLevel(300);
    map.RefreshDisplayArea(1400);
    document.AddMarkers(500, 2000);
    const KVGenericRect<int>& area = map.GetDisplayArea();
    const KVGenericRect<int> clip =
        state.range(0) == 0 ? KVGenericRect<int>{area.width / 2, 0, 1400, area.height + 1} : area;
    std::unique_ptr<KVGraphics> graphics = KVGraphics::CreateOffscreen(clip);
    graphics->SetOrigin({clip.x, clip.y});
    for (auto _ : state) {
        map.DrawBackground(*graphics, clip);
        for (const KVUUID& id : map.GetStackingOrder()) {
            const std::shared_ptr<KVItem> item = map.GetItem(id);
            if (!item || !item->GetRect().Intersects(clip)) continue;
            map.DrawItem(*graphics, id);
            map.DrawItemOverlay(*graphics, id);
        }
    }
    state.counters["records"] = map.GetPageCount();
    state.counters["width"] = clip.width;
}
BENCHMARK(BM_StoryMapRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The whole reconciliation of the beats and structure points after a page goal change, with
// 500 of them on the map, and the scene update of a buffered script change.
void BM_StoryMapFullSync(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    StoryMapDocument document(124);
    KVStoryMapDisplayBoard& map = document.Map();
    map.RefreshDisplayArea(2100);
    document.AddMarkers(static_cast<int>(state.range(0)), map.GetPageCount());
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.ApplySubordinateChanges());
        benchmark::DoNotOptimize(map.UpdateScenes());
    }
    state.counters["items"] = map.GetItemCount();
}
BENCHMARK(BM_StoryMapFullSync)->Arg(500)->Unit(benchmark::kMillisecond);

// One zoom step and the rebuild the view asks for at once, alternating 100 and 150 per cent.
void BM_StoryMapZoomStep(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    StoryMapDocument document(124);
    KVStoryMapDisplayBoard& map = document.Map();
    map.RefreshDisplayArea(2100);
    document.AddMarkers(500, map.GetPageCount());
    for (auto _ : state) {
        if (map.GetZoomLevel() == KVBoardZoom::kDefault)
            map.ZoomIn();
        else
            map.ZoomOut();
        map.RefreshDisplayArea(2100);
    }
}
BENCHMARK(BM_StoryMapZoomStep)->Unit(benchmark::kMillisecond);

}  // namespace
