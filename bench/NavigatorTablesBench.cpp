// The navigator's scenes table over the reference screenplay: a full rebuild, the rebuild a
// buffered change after a typed key causes, one scene's row remade, and sorting by each column.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Print/KVPrintFactory.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVDisplayPane.h"
#include "bench/BenchScriptModel.h"
#include "navigator/Characters/KVCharactersDynamicTableDelegate.h"
#include "navigator/Notes/KVScriptNoteDynamicTableDelegate.h"
#include "navigator/Scenes/KVCastListDynamicTableDelegate.h"
#include "navigator/Scenes/KVSceneDynamicTableDelegate.h"
#include "navigator/Tables/KVDynamicTable.h"
#include "navigator/Tables/KVDynamicTableExporter.h"
#include "navigator/Tables/KVNavigatorPanes.h"
#include "script/Notes/KVScriptNoteMgr.h"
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

// The scenes table, or with `characters` the characters table.
struct ScenesTable {
    explicit ScenesTable(int scenes, bool characters = false)
        : model(scenes, KorvelBench::BenchScriptModel::Styling::kElements), pane(model.Script()) {
        previous = KVNavigatorPanes::SetActivePaneSource([this] { return &pane; });
        if (characters)
            table = std::make_unique<KVDynamicTable>("Char",
                                                     std::make_shared<KVCharactersDynamicTableDelegate>());
        else
            table = std::make_unique<KVDynamicTable>("Sc",
                                                     std::make_shared<KVSceneDynamicTableDelegate>(nullptr));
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

// Every row made again: the rows kept from the last rebuild are dropped first.
void BM_NavigatorScenesRebuild(benchmark::State& state) {
    ScenesTable scenes(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scenes.table->GetRowsForUpdate().Clear();
        scenes.table->Rebuild();
    }
    state.counters["rows"] = scenes.table->GetRowCount();
}

// A typed key changes the text; its buffered message makes the table rebuild, which remakes the
// row of the scene typed in and keeps the others.
void BM_NavigatorScenesAfterTypedKey(benchmark::State& state) {
    ScenesTable scenes(static_cast<int>(state.range(0)));
    KVSPText& text = scenes.model.Text();
    for (auto _ : state) {
        text.TypeText("x");
        scenes.model.Script().UpdateSceneList();
        scenes.table->Rebuild();
    }
}

// A Return halfway through the script: every line below moves, so every scene below has its
// length and page read again (the limit of the kept summary).
void BM_NavigatorScenesAfterReturnMidScript(benchmark::State& state) {
    ScenesTable scenes(static_cast<int>(state.range(0)));
    KVScript& script = scenes.model.Script();
    KVSPText& text = scenes.model.Text();
    const KVScene middle = script.GetScene(script.GetSceneCount() / 2);
    text.SetSelection(KVRangeSpec(text.GetParagraphRange(middle.GetOffset()).end),
                      KVFolioText::CaretDisplay::kHidden);
    for (auto _ : state) {
        text.TypeText("\r");
        script.UpdateSceneList();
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

// The characters table with every count of the whole cast, gathered afresh (a changed text).
void BM_NavigatorCharactersRebuild(benchmark::State& state) {
    ScenesTable characters(static_cast<int>(state.range(0)), true);
    for (auto _ : state) {
        characters.model.Text().TypeText("x");
        characters.table->Rebuild();
    }
    state.counters["rows"] = characters.table->GetRowCount();
}

// A buffered change that the text did not cause (a selection, a scene's properties): the counts
// of the cues are kept, the casts read again.
void BM_NavigatorCharactersBufferedUpdate(benchmark::State& state) {
    ScenesTable characters(static_cast<int>(state.range(0)), true);
    for (auto _ : state) characters.table->Rebuild();
}

void BM_NavigatorCharactersExport(benchmark::State& state) {
    ScenesTable characters(static_cast<int>(state.range(0)), true);
    KVCharacterDynamicExporter exporter;
    std::size_t bytes = 0;
    for (auto _ : state) bytes = exporter.MakeText(characters.table->GetRows()).size();
    state.counters["bytes"] = static_cast<double>(bytes);
}

// The Scenes tab's table with one character column and one arc column.
void BM_NavigatorCastListRebuild(benchmark::State& state) {
    ScenesTable scenes(static_cast<int>(state.range(0)));
    KVScript& script = scenes.model.Script();
    script.GetCharacterTablePrefs().SetColumns(
        {{"Title", 80, ""},
         {"JOHN", 30, KVCastListDynamicTableDelegate::kCharacterColumnType},
         {"JOHN", 90, KVCastListDynamicTableDelegate::kCharacterArcColumnType}});
    KVDynamicTable table("Sc", std::make_shared<KVCastListDynamicTableDelegate>());
    table.LoadColumns();
    for (auto _ : state) table.Rebuild();
    state.counters["rows"] = table.GetRowCount();
}

// One anchored note per scene.
void BM_NavigatorScriptNotesRebuild(benchmark::State& state) {
    ScenesTable scenes(static_cast<int>(state.range(0)));
    KVScript& script = scenes.model.Script();
    KVScriptNoteMgr& notes = script.GetText()->GetScriptNoteMgr();
    for (int scene = 0; scene < script.GetSceneCount(); ++scene)
        notes.CreateNote(KVScriptNoteMgr::Anchoring::kAnchored, KVScriptNoteMgr::kNewID,
                         script.GetScene(scene).GetOffset());
    KVDynamicTable table("SN", std::make_shared<KVScriptNoteDynamicTableDelegate>(nullptr));
    table.LoadColumns();
    for (auto _ : state) table.Rebuild();
    state.counters["rows"] = table.GetRowCount();
}

}  // namespace

BENCHMARK(BM_NavigatorCastListRebuild)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavigatorScriptNotesRebuild)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavigatorCharactersRebuild)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavigatorCharactersBufferedUpdate)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavigatorCharactersExport)->Arg(124)->Arg(1240)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NavigatorScenesRebuild)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavigatorScenesAfterTypedKey)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavigatorScenesAfterReturnMidScript)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavigatorScenesOneRowUpdate)->Arg(124)->Arg(1240)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NavigatorScenesSortByColumn)->DenseRange(0, 8)->Unit(benchmark::kMicrosecond);
