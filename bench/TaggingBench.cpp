// Production tagging over the reference screenplay: tagging 1,000 ranges, tagging every speaker,
// the tags under a selection at the end of the script, the "TagData" part of a save with 10,000 tag
// numbers and 2,000 tags, and the navigator's tags table with 20 added columns. Targets: the tags
// under a selection in under 1 ms (not walked from the text's start), the tag part of a save under
// a tenth of the plain save (BM_NativeScriptSave), the tags table of 150 scenes in under 5 ms.
// Tagging every speaker applies one tag number per cue and scene; each application costs the
// engine a renumbering of the text's run list, which bounds it on long scripts.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Text/KVRangeSpec.h"
#include "bench/BenchScript.h"
#include "bench/BenchScriptModel.h"
#include "bench/BenchTaggingParts.h"
#include "navigator/Tables/KVDynamicTable.h"
#include "script/Document/KVSPDocument.h"
#include "script/Script/KVScript.h"
#include "script/Script/KVScriptPartsFactory.h"
#include "script/Text/KVSPText.h"
#include "tagging/Commands/KVTagAllCharactersCommand.h"
#include "tagging/Document/KVXMLTagDataNode.h"
#include "tagging/KVTaggingHooks.h"
#include "tagging/Manager/KVTagManager.h"
#include "tagging/Navigator/KVTagsDynamicTableDelegate.h"
#include "tests/support/KVLetterPrintFactory.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"

namespace {

using KorvelBench::BenchScriptModel;
using KorvelBench::TaggingParts;

// The reference screenplay whose script has a tag manager.
class TaggedModel {
public:
    explicit TaggedModel(int scenes)
        : mParts(std::make_unique<TaggingParts>()),
          mModel(std::make_unique<BenchScriptModel>(scenes, BenchScriptModel::Styling::kElements)) {}
    KVScript& Script() { return mModel->Script(); }
    KVSPText& Text() { return mModel->Text(); }
    KVTagManager& Manager() { return *Script().GetTagManager(); }

private:
    KVScriptPartsFactoryScope mParts;
    std::unique_ptr<BenchScriptModel> mModel;
};

// `count` tags of one category, named "TAG n".
std::vector<KVUUID> MakeTags(KVTagManager& manager, int count) {
    const KVUUID category = manager.AddCategoryWithNewId("Props", KVFontDesc::MakeStyles(1));
    std::vector<KVUUID> tags;
    for (int i = 0; i < count; ++i)
        tags.push_back(manager.AddDefinitionWithNewId("TAG " + std::to_string(i), category));
    return tags;
}

// `count` ranges of 12 units spread evenly over the text, each tagged with one of the tags.
void TagRanges(KVTagManager& manager, const std::vector<KVUUID>& tags, int count, int length) {
    const int spacing = length / count;
    for (int i = 0; i < count; ++i)
        manager.AddTag(tags[static_cast<std::size_t>(i) % tags.size()], {i * spacing, i * spacing + 12},
                       false);
}

void BM_TagThousandRanges(benchmark::State& state) {
    TaggedModel model(static_cast<int>(state.range(0)));
    const std::vector<KVUUID> tags = MakeTags(model.Manager(), 50);
    const int length = model.Text().GetTextLength();
    for (auto _ : state) {
        TagRanges(model.Manager(), tags, 1000, length);
        state.PauseTiming();
        model.Manager().ClearTagNumbersInText(model.Manager().GetUsedTagNumbers());
        state.ResumeTiming();
    }
    state.counters["numbers"] = static_cast<double>(model.Manager().GetTagNumberCount());
}
BENCHMARK(BM_TagThousandRanges)->Arg(124)->Arg(1240)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_TagAllCharacters(benchmark::State& state) {
    TaggedModel model(static_cast<int>(state.range(0)));
    model.Manager().AddDefaultCategories();
    for (auto _ : state) {
        KVTagAllCharactersCommand(model.Script()).Execute();
        state.PauseTiming();
        model.Manager().DeleteCategory(model.Manager().GetCastCategory(false)->GetId());
        state.ResumeTiming();
    }
    state.counters["tags"] = static_cast<double>(model.Manager().GetDefinitions().size());
}
BENCHMARK(BM_TagAllCharacters)->Arg(124)->Arg(1240)->Iterations(10)->Unit(benchmark::kMillisecond);

// Tag All and its undo in a document, which keeps the undo history: each pass is timed, tag all
// and undo alone reported beside it. The undo gives the text back its untagged runs.
void BM_TagAllCharactersAndUndo(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const KorvelBench::BenchEngineScope engine;
    const KVScriptPartsFactoryScope parts(std::make_unique<TaggingParts>());
    KVTaggingHooks::InstallHooks();
    auto document = std::make_shared<KVSPDocument>(nullptr);
    KorvelBench::FillNewScript(*document, KorvelBench::ReferenceScript(static_cast<int>(state.range(0))));
    KVNotificationCenter::GetInstance().Perform();
    KVScript& script = *document->GetScript();
    script.GetTagManager()->AddDefaultCategories();
    document->ClearAll();
    double tagMs = 0;
    double undoMs = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        KVTagAllCharactersCommand(script).Execute();
        const Clock::time_point tagged = Clock::now();
        document->Undo();
        const Clock::time_point undone = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(undone - start).count());
        tagMs += std::chrono::duration<double, std::milli>(tagged - start).count();
        undoMs += std::chrono::duration<double, std::milli>(undone - tagged).count();
        document->ClearAll();
    }
    if (!script.GetTagManager()->GetUsedTagNumbers().empty())
        state.SkipWithError("the undo left tagged runs");
    document.reset();
    KVTaggingHooks::RemoveHooks();
    const auto passes = static_cast<double>(state.iterations());
    state.counters["tag_ms"] = tagMs / passes;
    state.counters["undo_ms"] = undoMs / passes;
}
BENCHMARK(BM_TagAllCharactersAndUndo)
    ->Arg(124)
    ->Arg(1240)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The tags under a selection near the end of a script tagged in 2,000 places.
void BM_OverlappingDefinitionsAtTheEnd(benchmark::State& state) {
    TaggedModel model(static_cast<int>(state.range(0)));
    const std::vector<KVUUID> tags = MakeTags(model.Manager(), 20);
    const int length = model.Text().GetTextLength();
    TagRanges(model.Manager(), tags, 2000, length);
    const int spacing = length / 2000;
    const int near = 1998 * spacing + 4;
    std::size_t found = 0;
    for (auto _ : state) found = model.Manager().GetOverlappingDefinitions({near, near + 2}).size();
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_OverlappingDefinitionsAtTheEnd)->Arg(124)->Arg(1240)->Unit(benchmark::kMicrosecond);

// "TagData" of 2,000 tags and 10,000 tag numbers carried by the text's runs.
void BM_SaveTagData(benchmark::State& state) {
    TaggedModel model(static_cast<int>(state.range(0)));
    KVTagManager& manager = model.Manager();
    const std::vector<KVUUID> tags = MakeTags(manager, 2000);
    const int length = model.Text().GetTextLength();
    const int spacing = length / 10000;
    for (int i = 0; i < 10000; ++i) {
        const auto number = static_cast<std::uint16_t>(i + 1);
        manager.AddTag(number, tags[static_cast<std::size_t>(i) % tags.size()], false);
        model.Text().ApplyFontDesc(KVFontDesc::MakeTagNumber(number),
                                   KVRangeSpec(i * spacing, i * spacing + 3),
                                   KVFolioText::UndoRecording::kNone);
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::unique_ptr<KVXML> xml = KVXMLFactory::GetInstance().CreateXML();
        xml->CreateDocument("root");
        KVXMLTagDataNode(*xml, model.Script()).Write();
        bytes = xml->SaveToString().size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["numbers"] = static_cast<double>(manager.GetTagNumberCount());
}
BENCHMARK(BM_SaveTagData)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

// The rows of the tags table: every scene with its tags and categories and 20 tag columns.
void BM_TagsTableRows(benchmark::State& state) {
    KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
    TaggedModel model(static_cast<int>(state.range(0)));
    const std::vector<KVUUID> tags = MakeTags(model.Manager(), 20);
    TagRanges(model.Manager(), tags, 2000, model.Text().GetTextLength());
    auto delegate = std::make_shared<KVTagsDynamicTableDelegate>();
    std::vector<KVTableColumnSpec> columns(KVTagsDynamicTableDelegate::GetDefaultColumnSpecs());
    for (int i = 0; i < 20; ++i)
        columns.emplace_back("TAG " + std::to_string(i), 50, KVTagsDynamicTableDelegate::kTagColumnType);
    model.Script().GetTagsTablePrefs().SetColumns(columns);
    delegate->LoadColumns(&model.Script());
    KVDynamicTable table("Tags", delegate);
    const int scenes = model.Script().GetSceneCount();
    delegate->PrepareRows(&model.Script());
    std::size_t cells = 0;
    for (auto _ : state) {
        cells = 0;
        for (int scene = 0; scene < scenes; ++scene)
            cells += delegate->MakeRow(scene, &model.Script(), table, false).size();
    }
    state.counters["scenes"] = static_cast<double>(scenes);
    state.counters["cells"] = static_cast<double>(cells);
    KVPrintFactory::Reset();
}
BENCHMARK(BM_TagsTableRows)->Arg(150)->Arg(1240)->Unit(benchmark::kMillisecond);

}  // namespace
