// The tagging windows over the reference screenplay with 2,000 tagged runs: the tag editor made
// ready and shown once its timer fired for a selection (target: under 20 ms past the 0.2 s
// timer), and the navigator's tags pane rebuilt at 150 scenes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Print/KVPrintFactory.h"
#include "app/platform/Tagging/KMNavTagsPane.h"
#include "app/platform/Tagging/KMTagEditController.h"
#include "app/platform/Tagging/KMTagEditPopover.h"
#include "bench/BenchScriptModel.h"
#include "bench/BenchTaggingParts.h"
#include "script/Script/KVScript.h"
#include "script/Script/KVScriptPartsFactory.h"
#include "script/Text/KVSPText.h"
#include "tagging/Display/KVTagDisplayMgr.h"
#include "tagging/KVTaggingHooks.h"
#include "tagging/Manager/KVTagManager.h"
#include "tagging/Model/KVTagMode.h"
#include "tests/support/KVLetterPrintFactory.h"

namespace {

using KorvelBench::BenchScriptModel;
using KorvelBench::TaggingParts;

// The reference screenplay of the scenes with 40 tags of "Props" on 2,000 ranges spread over it,
// and the window's display manager, the active one.
class TaggedWindow {
public:
    explicit TaggedWindow(int scenes)
        : mParts(std::make_unique<TaggingParts>()),
          mModel(std::make_unique<BenchScriptModel>(scenes, BenchScriptModel::Styling::kElements)) {
        KVTagManager& manager = *mModel->Script().GetTagManager();
        mProps = manager.AddCategoryWithNewId("Props", KVFontDesc::MakeStyles(1));
        std::vector<KVUUID> tags;
        for (int i = 0; i < 40; ++i)
            tags.push_back(manager.AddDefinitionWithNewId("TAG " + std::to_string(i), mProps));
        mSpacing = mModel->Text().GetTextLength() / kRanges;
        for (int i = 0; i < kRanges; ++i)
            manager.AddTag(tags[static_cast<std::size_t>(i) % tags.size()], {i * mSpacing, i * mSpacing + 12},
                           false);
        mDisplay = std::make_unique<KVTagDisplayMgr>(&mModel->Script());
        KVTagDisplayMgr::SetActive(mDisplay.get());
        mDisplay->Rebuild();
        mDisplay->SetSettings({1, -1, -1});
        KVTagMode::SetOn(true);
    }
    ~TaggedWindow() {
        KVTagMode::Reset();
        KVTagDisplayMgr::SetActive(nullptr);
        mDisplay.reset();
    }
    static constexpr int kRanges = 2000;
    KVTagDisplayMgr& Display() { return *mDisplay; }
    KVSPText& Text() { return mModel->Text(); }
    int Spacing() const { return mSpacing; }

private:
    KVScriptPartsFactoryScope mParts;
    std::unique_ptr<BenchScriptModel> mModel;
    std::unique_ptr<KVTagDisplayMgr> mDisplay;
    KVUUID mProps;
    int mSpacing = 0;
};

// What follows the timer: the overlapping tags found, the lists filled, the size set, shown.
void BM_TagEditorShownAfterSelection(benchmark::State& state) {
    KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
    TaggedWindow window(static_cast<int>(state.range(0)));
    KMTagEditController controller(window.Display());
    KMTagEditPopover& popover = controller.GetPopover();
    // A selection near the end that three tagged ranges overlap.
    const int at = (TaggedWindow::kRanges - 3) * window.Spacing();
    const KVGenericRange<int> selection{at + 2, at + 2 * window.Spacing() + 8};
    for (auto _ : state) {
        popover.SetSelection(selection, controller.GetTextOf(selection));
        popover.Populate();
        popover.show();
        state.PauseTiming();
        popover.hide();
        state.ResumeTiming();
    }
    state.counters["overlapping"] = popover.GetOverlappingCount();
    KVPrintFactory::Reset();
}
BENCHMARK(BM_TagEditorShownAfterSelection)->Arg(124)->Unit(benchmark::kMillisecond);

// The pane's model rebuilt and its three tables refilled.
void BM_TagsPaneRebuilt(benchmark::State& state) {
    KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
    TaggedWindow window(static_cast<int>(state.range(0)));
    window.Display().SetSettings({0, -1, -1});
    KMNavTagsPane pane;
    for (auto _ : state) pane.GetModel().Refresh();
    state.counters["script tags"] = pane.GetModel().GetScriptTagCount();
    KVPrintFactory::Reset();
}
BENCHMARK(BM_TagsPaneRebuilt)->Arg(150)->Unit(benchmark::kMillisecond);

}  // namespace
