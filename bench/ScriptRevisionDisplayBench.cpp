// What the screenplay's revision display, notes and cast lists cost on the reference screenplay:
// every page printed into a PDF and drawn in page view with five revision sets (every fifth
// paragraph revised under one of them in turn, a deletion every fiftieth paragraph), all marks
// shown, "Last" mode, page colours, ten highlighted characters and tag mode over 2,000 tagged
// runs, against the same script with every decoration off (argument 1 = decorated, 0 = plain);
// the note table rebuilt with 500 notes spread over the script; and the cast of the whole script
// gathered.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QString>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVUUID.h"
#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVRangeSpec.h"
#include "bench/BenchScriptModel.h"
#include "bench/BenchTaggingParts.h"
#include "bench/FolioPdfPrinter.h"
#include "script/Characters/KVCastListUtils.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Revisions/KVDeletionMgr.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Revisions/KVRevisionObject.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Script/KVScriptPartsFactory.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tagging/KVTaggingHooks.h"
#include "tagging/Manager/KVTagManager.h"
#include "tagging/Model/KVTagMode.h"

namespace {

using KorvelBench::BenchScriptModel;
using Rect = KVGenericRect<int>;

constexpr std::int32_t kSetIDs[] = {11, 12, 13, 14, 15};
constexpr int kNonSpeakingCharacters = 46;

// Calls f with the start and end of every paragraph and its index.
template <class Visit>
void ForEachParagraph(KVSPText& text, Visit visit) {
    int paragraph = 0;
    for (int start = 0; start < text.GetTextSize(); ++paragraph) {
        const KVGenericRange<int> range = text.GetParagraphRange(start);
        visit(range, paragraph);
        if (range.end <= start) break;
        start = range.end;
    }
}

void Decorate(KVSPText& text) {
    KVRevisionMgr& revisions = text.GetTextData().GetRevisionMgr();
    const KVColor pages[] = {KVColor(50886, 60909, 65278), KVColor(65021, 52428, 54484),
                             KVColor(65021, 65535, 43947), KVColor(53713, 65278, 53456),
                             KVColor(64250, 52685, 14649)};
    KVRevisionMgr::Revisions sets;
    const char* names[] = {"Blue", "Pink", "Yellow", "Green", "Goldenrod"};
    for (int i = 0; i < 5; ++i) {
        KVRevisionObject set(names[i], KVColor::Red, kSetIDs[i]);
        set.SetPageColor(pages[i]);
        set.SetStyle(i == 4 ? 0x1 : 0);
        sets.push_back(set);
    }
    revisions.SetRevisions(sets);
    revisions.SetActiveIndex(4);
    revisions.SetShowAllMarks(true);
    revisions.SetRevisionsShown(KVRevisionMgr::kShowLast);
    revisions.SetShowPageColor(true);
    KVDeletionMgr* deletions = text.GetDeletionMgr();
    ForEachParagraph(text, [&](KVGenericRange<int> range, int paragraph) {
        if (paragraph % 5 == 0)
            text.SetFontDesc(KVFontDesc::MakeCustomStyle(kSetIDs[(paragraph / 5) % 5]), KVRangeSpec(range),
                             KVFolioText::UndoRecording::kNone);
        if (paragraph % 50 == 25 && deletions)
            deletions->AddDeletionRun(kSetIDs[paragraph % 5], range.start + 1);
    });
    // Ten highlighted characters of the cast.
    KVScript& script = *text.GetScript();
    std::vector<KVCharacterHighlight>& highlights = text.GetTextData().GetCharacterHighlights();
    const KVCastMemberList cast = KVCastListUtils(script).GetScriptCastList();
    for (const KVCastMember& member : cast.GetMembers()) {
        if (highlights.size() >= 10) break;
        if (member.speaking) highlights.push_back({member.name, true, KVColor::Yellow});
    }
}

// The decorated script's tags: 2,000 runs tagged with 40 tags of "Props", drawn in tag mode with
// the program's tag colours; nothing for the plain script.
class TagModeScope {
public:
    TagModeScope(KVSPText& text, bool decorated) : mOn(decorated) {
        if (!mOn) return;
        KVTaggingHooks::InstallHooks();
        KVTagManager& manager = *text.GetScript()->GetTagManager();
        const KVUUID props = manager.AddCategoryWithNewId("Props", KVFontDesc::MakeStyles(1));
        std::vector<KVUUID> tags;
        for (int i = 0; i < 40; ++i)
            tags.push_back(manager.AddDefinitionWithNewId("TAG " + std::to_string(i), props));
        const int spacing = text.GetTextLength() / kTaggedRuns;
        for (int i = 0; i < kTaggedRuns; ++i)
            manager.AddTag(tags[static_cast<std::size_t>(i) % tags.size()], {i * spacing, i * spacing + 12},
                           false);
        KVTagMode::SetOn(true);
    }
    ~TagModeScope() {
        if (!mOn) return;
        KVTagMode::Reset();
        KVTaggingHooks::RemoveHooks();
    }
    TagModeScope(const TagModeScope&) = delete;
    TagModeScope& operator=(const TagModeScope&) = delete;

    static constexpr int kTaggedRuns = 2000;

private:
    bool mOn;
};

QString TemporaryPdfPath() {
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("korvel-revision-bench-" + std::to_string(::getpid()) + ".pdf");
    return QString::fromStdString(path.string());
}

// Arguments: scenes of the reference script; 1 decorated, 0 plain.
void BM_ScriptRevisedPrintToPdf(benchmark::State& state) {
    const KVScriptPartsFactoryScope parts(std::make_unique<KorvelBench::TaggingParts>());
    BenchScriptModel script(static_cast<int>(state.range(0)), BenchScriptModel::Styling::kElements);
    KVSPText& text = script.Text();
    BenchScriptModel::ShowPagesWithAllMarks(text);
    if (state.range(1) != 0) Decorate(text);
    const TagModeScope tags(text, state.range(1) != 0);
    text.GetPageCount(KVFolioText::PageLayout::kLayOut);
    const QString path = TemporaryPdfPath();
    std::size_t pages = 0;
    text.SetPrinting(true);
    for (auto _ : state) pages = KorvelBench::PrintTextToPdf(text, path).size();
    text.SetPrinting(false);
    std::filesystem::remove(path.toStdString());
    state.counters["pages"] = static_cast<double>(pages);
    if (pages == 0) state.SkipWithError("the PDF file could not be written");
}
BENCHMARK(BM_ScriptRevisedPrintToPdf)
    ->Args({124, 0})
    ->Args({124, 1})
    ->Args({1240, 0})
    ->Args({1240, 1})
    ->Unit(benchmark::kMillisecond);

// Every page drawn in page view, one window surface at a time.
void BM_ScriptRevisedRepaint(benchmark::State& state) {
    const KVScriptPartsFactoryScope parts(std::make_unique<KorvelBench::TaggingParts>());
    BenchScriptModel script(static_cast<int>(state.range(0)), BenchScriptModel::Styling::kElements);
    KVSPText& text = script.Text();
    BenchScriptModel::ShowPagesWithAllMarks(text);
    if (state.range(1) != 0) Decorate(text);
    const TagModeScope tags(text, state.range(1) != 0);
    const int pages = text.GetPageCount(KVFolioText::PageLayout::kLayOut);
    const int height = text.GetDocumentHeight();
    const Rect surface = BenchScriptModel::kWindowSurface;
    const std::unique_ptr<KVGraphics> bitmap = KVGraphics::CreateOffscreen(surface);
    if (!bitmap) {
        state.SkipWithError("no offscreen graphics");
        return;
    }
    for (auto _ : state) {
        for (int top = 0; top < height; top += surface.height) {
            text.SetScrollPositionRaw({0, top});
            text.DrawWithGraphics(*bitmap);
        }
    }
    text.SetScrollPositionRaw({0, 0});
    state.counters["pages"] = pages;
}
BENCHMARK(BM_ScriptRevisedRepaint)
    ->Args({124, 0})
    ->Args({124, 1})
    ->Args({1240, 0})
    ->Args({1240, 1})
    ->Unit(benchmark::kMillisecond);

// 500 notes anchored in paragraphs spread evenly over the script, numbered with their pages and
// scenes afresh.
void BM_ScriptNoteTableRebuild(benchmark::State& state) {
    BenchScriptModel script(static_cast<int>(state.range(0)), BenchScriptModel::Styling::kElements);
    KVSPText& text = script.Text();
    text.SetPageView();
    text.GetPageCount(KVFolioText::PageLayout::kLayOut);
    KVScriptNoteMgr& notes = text.GetScriptNoteMgr();
    const int size = text.GetTextSize();
    for (int i = 0; i < 500; ++i)
        notes.CreateNote(KVScriptNoteMgr::Anchoring::kAnchored, KVScriptNoteMgr::kNewID,
                         static_cast<int>(static_cast<long>(size) * i / 500));
    for (auto _ : state) {
        notes.Perform();
        KVNotificationCenter::GetInstance().PostNotification(KVScriptNoteMgr::kUndoOccurred);
        notes.Perform();
    }
    state.counters["notes"] = notes.GetNoteCount();
}
BENCHMARK(BM_ScriptNoteTableRebuild)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

// The cast of the whole script, every scene's cast gathered afresh: the reference screenplay's
// 14 speakers and 46 non-speaking characters spread over its scenes, 60 characters.
void BM_ScriptCastList(benchmark::State& state) {
    BenchScriptModel script(static_cast<int>(state.range(0)), BenchScriptModel::Styling::kElements);
    KVScript& model = *script.Text().GetScript();
    KVCastListUtils cast(model);
    for (int i = 0; i < kNonSpeakingCharacters; ++i)
        cast.AddNonSpeakingCharacter("EXTRA " + std::to_string(i + 1),
                                     model.GetScene(i * 3 % model.GetSceneCount()));
    std::size_t members = 0;
    for (auto _ : state) {
        members = KVCastListUtils(model).GetScriptCastList().GetCount();
        benchmark::DoNotOptimize(members);
    }
    state.counters["scenes"] = model.GetSceneCount();
    state.counters["characters"] = static_cast<double>(members);
}
BENCHMARK(BM_ScriptCastList)->Arg(150)->Arg(1240)->Unit(benchmark::kMillisecond);

// A key typed in the middle of the text and deleted again, each followed by what runs before
// the next drawing; argument 1 with revision mode on (the new character is stamped, the
// deletion leaves a deleted-text run), 0 with it off.
void BM_ScriptKeystrokeInRevisionMode(benchmark::State& state) {
    BenchScriptModel script(static_cast<int>(state.range(0)), BenchScriptModel::Styling::kElements);
    KVSPText& text = script.Text();
    text.SetPageView();
    KVRevisionMgr& revisions = text.GetTextData().GetRevisionMgr();
    revisions.SetRevisions({KVRevisionObject("Blue", KVColor::Blue, kSetIDs[0])});
    revisions.SetActiveIndex(0);
    revisions.SetRevisionMode(state.range(1) != 0);
    text.GetPageCount(KVFolioText::PageLayout::kLayOut);
    const int caret = text.GetParagraphRange(text.GetTextSize() / 2).start + 3;
    for (auto _ : state) {
        text.SetSelection(KVRangeSpec(caret), KVFolioText::CaretDisplay::kHidden);
        KVKeyEvent typed(KVKey(U'x', 0));
        text.CharTyped(typed);
        KVNotificationCenter::GetInstance().Perform();
        benchmark::DoNotOptimize(text.GetPageCount(KVFolioText::PageLayout::kLayOut));
        KVKeyEvent deleted{KVKey(KVKey::kDelete)};
        text.CharTyped(deleted);
        KVNotificationCenter::GetInstance().Perform();
        benchmark::DoNotOptimize(text.GetPageCount(KVFolioText::PageLayout::kLayOut));
    }
}
BENCHMARK(BM_ScriptKeystrokeInRevisionMode)
    ->Args({124, 0})
    ->Args({124, 1})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300);

}  // namespace
