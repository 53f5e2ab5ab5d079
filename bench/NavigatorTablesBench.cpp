// The navigator's scenes table over the reference screenplay: a full rebuild, the rebuild a
// buffered change after a typed key causes, one scene's row remade, and sorting by each column.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Print/KVPrintFactory.h"
#include "Common/UI/KVDisplayPane.h"
#include "bench/BenchScriptModel.h"
#include "navigator/Scenes/KVSceneDynamicTableDelegate.h"
#include "navigator/Tables/KVDynamicTable.h"
#include "navigator/Tables/KVNavigatorPanes.h"
#include "script/Panes/KVScriptPaneInterface.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/support/KVLetterPrintFactory.h"

namespace {

class BenchPane : public KVDisplayPane, public KVScriptPaneInterface {
public:
    explicit BenchPane(KVScript& script) : mScript(script) {}
    KVScript* GetScript() const override { return &mScript; }

private:
    KVScript& mScript;
};

// The reference screenplay in front and a scenes table over it, built once.
// Pages are measured on US Letter paper, as without a printer.
struct LetterPages {
    LetterPages() { KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>()); }
    ~LetterPages() { KVPrintFactory::Reset(); }
};

struct ScenesTable {
    explicit ScenesTable(int scenes)
        : model(scenes, KorvelBench::BenchScriptModel::Styling::kElements), pane(model.Script()) {
        previous = KVNavigatorPanes::SetActivePaneSource([this] { return &pane; });
        table =
            std::make_unique<KVDynamicTable>("Sc", std::make_shared<KVSceneDynamicTableDelegate>(nullptr));
        table->LoadColumns();
        table->Rebuild();
    }
    ~ScenesTable() {
        table.reset();
        KVNavigatorPanes::SetActivePaneSource(previous);
    }

    LetterPages pages;
    KorvelBench::BenchScriptModel model;
    BenchPane pane;
    KVNavigatorPanes::Source previous;
    std::unique_ptr<KVDynamicTable> table;
};

void BM_NavigatorScenesRebuild(benchmark::State& state) {
    ScenesTable scenes(static_cast<int>(state.range(0)));
    for (auto _ : state) scenes.table->Rebuild();
    state.counters["rows"] = scenes.table->GetRowCount();
}

// A typed key changes the text; its buffered message makes the table rebuild.
void BM_NavigatorScenesAfterTypedKey(benchmark::State& state) {
    ScenesTable scenes(static_cast<int>(state.range(0)));
    KVSPText& text = scenes.model.Text();
    for (auto _ : state) {
        text.TypeText("x");
        scenes.model.Script().UpdateSceneList();
        scenes.table->Rebuild();
    }
}

// "scene properties changed" for one scene: only its row is remade.
void BM_NavigatorScenesOneRowUpdate(benchmark::State& state) {
    ScenesTable scenes(static_cast<int>(state.range(0)));
    const KVScene scene = scenes.model.Script().GetScene(scenes.model.Script().GetSceneCount() / 2);
    const std::string offset = std::to_string(scene.GetOffset());
    for (auto _ : state) scenes.table->UpdateRows("scene properties changed", offset);
}

void BM_NavigatorScenesSortByColumn(benchmark::State& state) {
    ScenesTable scenes(1240);
    const std::string column =
        KVSceneDynamicTableDelegate::GetSceneColumnNames()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(column);
    bool ascending = true;
    for (auto _ : state) {
        ascending = !ascending;
        scenes.table->SetSort(column, ascending);
    }
}

}  // namespace

BENCHMARK(BM_NavigatorScenesRebuild)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavigatorScenesAfterTypedKey)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavigatorScenesOneRowUpdate)->Arg(124)->Arg(1240)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NavigatorScenesSortByColumn)->DenseRange(0, 8)->Unit(benchmark::kMicrosecond);
