// The reports over the reference screenplay, from the options confirmed to the filled report
// text: the scene report with tags, the cast report with every column and the script report in
// both forms. Each reports its longest step ("longest step ms"), which the progress dialog waits
// for. Compare with BM_NativeScriptOpen of the same script in the same run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "bench/BenchFeatureScript.h"
#include "bench/BenchScript.h"
#include "bench/BenchScriptModel.h"
#include "bench/BenchTaggingParts.h"
#include "reports/Cast/KVCastReport.h"
#include "reports/Character/KVCharacterReport.h"
#include "reports/Location/KVLocationCountReport.h"
#include "reports/Notes/KVScriptNoteReport.h"
#include "reports/Prefs/KVCastReportPrefs.h"
#include "reports/Prefs/KVCharacterReportPrefs.h"
#include "reports/Prefs/KVLocationReportPrefs.h"
#include "reports/Prefs/KVSceneReportPrefs.h"
#include "reports/Prefs/KVScriptNoteReportPrefs.h"
#include "reports/Prefs/KVScriptReportPrefs.h"
#include "reports/Prefs/KVStatisticsReportPrefs.h"
#include "reports/Prefs/KVTagsReportPrefs.h"
#include "reports/Scene/KVSceneReport.h"
#include "reports/Script/KVScriptReport.h"
#include "reports/Statistics/KVStatisticsReport.h"
#include "reports/Tags/KVTagsReport.h"
#include "script/Document/KVRTDocument.h"
#include "script/Document/KVSPDocument.h"
#include "script/Script/KVScriptPartsFactory.h"
#include "script/Text/KVSPText.h"
#include "tests/support/KVLetterPrintFactory.h"

namespace {

class ReportBenchScope {
public:
    ReportBenchScope() {
        KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
        KVPrintAreaInfo::Invalidate();
    }
    ~ReportBenchScope() {
        KVNotificationCenter::GetInstance().Perform();
        KVPrintFactory::Reset();
        KVPrintAreaInfo::Invalidate();
    }
    ReportBenchScope(const ReportBenchScope&) = delete;
    ReportBenchScope& operator=(const ReportBenchScope&) = delete;

private:
    KorvelBench::BenchEngineScope mEngine;
    KVScriptPartsFactoryScope mParts{std::make_unique<KorvelBench::TaggingParts>()};
};

// The reference script; with its features (tagged characters, notes, images) for the report
// that lists tags.
enum class Features { kNone, kEvery };
std::shared_ptr<KVSPDocument> MakeSource(int scenes, Features features = Features::kNone) {
    auto document = std::make_shared<KVSPDocument>(nullptr);
    KorvelBench::FillNewScript(*document, KorvelBench::ReferenceScript(scenes));
    if (features == Features::kEvery) KorvelBench::AddEveryFeature(*document);
    KVNotificationCenter::GetInstance().Perform();
    return document;
}

// Runs the report's steps as the runner does, keeping the longest.
template <class Report>
double RunReport(KVFolioText& source, KVFolioText& target, KVReportPrefs& prefs) {
    Report report("Reference.kvx", source, &target, prefs);
    double longest = 0;
    std::int32_t position = 0;
    for (bool more = true; more;) {
        const auto start = std::chrono::steady_clock::now();
        more = report.DoNextStep(position);
        longest = std::max(
            longest,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return longest;
}

template <class Report, class Target>
void MeasureReport(benchmark::State& state, KVFolioText& source, KVReportPrefs& prefs) {
    double longest = 0;
    for (auto _ : state) {
        auto target = std::make_unique<Target>(nullptr);
        longest = std::max(longest, RunReport<Report>(source, *target->GetFolioText(), prefs));
        state.PauseTiming();
        target.reset();
        KVNotificationCenter::GetInstance().Perform();
        state.ResumeTiming();
    }
    state.counters["longest step ms"] = longest;
}

// Argument: scenes of the reference script.
void BM_SceneReportWithTags(benchmark::State& state) {
    const ReportBenchScope scope;
    std::shared_ptr<KVSPDocument> source = MakeSource(static_cast<int>(state.range(0)), Features::kEvery);
    KVSceneReportPrefs prefs;
    prefs.SetIncludeTags(true);
    MeasureReport<KVSceneReport, KVRTDocument>(state, *source->GetText(), prefs);
}
BENCHMARK(BM_SceneReportWithTags)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

void BM_CastReportEveryColumn(benchmark::State& state) {
    const ReportBenchScope scope;
    std::shared_ptr<KVSPDocument> source = MakeSource(static_cast<int>(state.range(0)));
    KVCastReportPrefs prefs;
    MeasureReport<KVCastReport, KVRTDocument>(state, *source->GetText(), prefs);
}
BENCHMARK(BM_CastReportEveryColumn)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

// Every section, profanity included.
void BM_StatisticsReport(benchmark::State& state) {
    const ReportBenchScope scope;
    std::shared_ptr<KVSPDocument> source = MakeSource(static_cast<int>(state.range(0)));
    KVStatisticsReportPrefs prefs;
    prefs.SetIncludeProfanity(true);
    MeasureReport<KVStatisticsReport, KVRTDocument>(state, *source->GetText(), prefs);
}
BENCHMARK(BM_StatisticsReport)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

// The reference script's first character, with every option.
void BM_CharacterReport(benchmark::State& state) {
    const ReportBenchScope scope;
    std::shared_ptr<KVSPDocument> source = MakeSource(static_cast<int>(state.range(0)));
    KVCharacterReportPrefs prefs;
    prefs.SetSelectedCharacter("BEA");
    MeasureReport<KVCharacterReport, KVRTDocument>(state, *source->GetText(), prefs);
}
BENCHMARK(BM_CharacterReport)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

// Grouped by location, most scenes first.
void BM_LocationReport(benchmark::State& state) {
    const ReportBenchScope scope;
    std::shared_ptr<KVSPDocument> source = MakeSource(static_cast<int>(state.range(0)));
    KVLocationReportPrefs prefs;
    prefs.SetSortOrder(KVLocationCountReport::GetSortItems()[2]);
    MeasureReport<KVLocationCountReport, KVRTDocument>(state, *source->GetText(), prefs);
}
BENCHMARK(BM_LocationReport)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

// A script of that many distinct characters, each speaking twice in each of two scenes of ten:
// the cast report's counting is linear in the cues (a member is found through a map by its
// upper-cased name), so twice the characters take about twice the time.
void BM_CastReportDistinctCharacters(benchmark::State& state) {
    const ReportBenchScope scope;
    const int characters = static_cast<int>(state.range(0));
    std::vector<KorvelBench::ScriptParagraph> paragraphs;
    for (int scene = 0; scene < 10; ++scene) {
        paragraphs.push_back({"Scene Heading", "INT. ROOM " + std::to_string(scene) + " - DAY"});
        for (int character = scene % 2; character < characters; character += 2)
            for (int speech = 0; speech < 2; ++speech) {
                paragraphs.push_back({"Character", "PERSON " + std::to_string(character)});
                paragraphs.push_back({"Dialogue", "Yes."});
            }
    }
    auto source = std::make_shared<KVSPDocument>(nullptr);
    KorvelBench::FillNewScript(*source, paragraphs);
    KVNotificationCenter::GetInstance().Perform();
    KVCastReportPrefs prefs;
    MeasureReport<KVCastReport, KVRTDocument>(state, *source->GetText(), prefs);
    state.counters["cues"] = static_cast<double>(characters * 10);
}
BENCHMARK(BM_CastReportDistinctCharacters)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

// Arguments: scenes of the reference script; 0 the screenplay form, 1 the text form.
void BM_ScriptReport(benchmark::State& state) {
    const ReportBenchScope scope;
    std::shared_ptr<KVSPDocument> source = MakeSource(static_cast<int>(state.range(0)));
    KVScriptReportPrefs prefs;
    prefs.SetReportFormat(static_cast<int>(state.range(1)));
    if (state.range(1) == 0)
        MeasureReport<KVScriptReport, KVSPDocument>(state, *source->GetText(), prefs);
    else
        MeasureReport<KVScriptReport, KVRTDocument>(state, *source->GetText(), prefs);
}
BENCHMARK(BM_ScriptReport)
    ->Args({124, 0})
    ->Args({124, 1})
    ->Args({1240, 0})
    ->Args({1240, 1})
    ->Unit(benchmark::kMillisecond);

// The script-note report over the notes of the featured reference script, every column.
// Argument: scenes of the reference script.
void BM_ScriptNoteReport(benchmark::State& state) {
    const ReportBenchScope scope;
    std::shared_ptr<KVSPDocument> source = MakeSource(static_cast<int>(state.range(0)), Features::kEvery);
    KVScriptNoteReportPrefs prefs;
    prefs.SetExcludedColumns({});
    prefs.SetSortOrder("Script Order");
    MeasureReport<KVScriptNoteReport, KVRTDocument>(state, *source->GetText(), prefs);
}
BENCHMARK(BM_ScriptNoteReport)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

// The tags report over the tagged speakers of the featured reference script. Arguments: scenes of
// the reference script; 1 by scene, 2 by tag with the scene headings.
void BM_TagsReport(benchmark::State& state) {
    const ReportBenchScope scope;
    std::shared_ptr<KVSPDocument> source = MakeSource(static_cast<int>(state.range(0)), Features::kEvery);
    KVTagsReportPrefs prefs;
    prefs.SetReportFormat(static_cast<int>(state.range(1)));
    prefs.SetIncludeSceneHeadings(1);
    if (state.range(1) == 2)
        MeasureReport<KVTagsReportByTag, KVSPDocument>(state, *source->GetText(), prefs);
    else
        MeasureReport<KVTagsReportByScene, KVSPDocument>(state, *source->GetText(), prefs);
}
BENCHMARK(BM_TagsReport)
    ->Args({124, 1})
    ->Args({124, 2})
    ->Args({1240, 1})
    ->Args({1240, 2})
    ->Unit(benchmark::kMillisecond);

}  // namespace
