// Renaming a character of the reference screenplay through the rename engine, and the one
// pagination the renamed script needs after it: MARA to MARIANNE and back, alternately.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "bench/BenchScript.h"
#include "bench/BenchScriptModel.h"
#include "dialogs/Characters/KVReplaceCharacterDlg.h"
#include "platform/App/KMPlatform.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "tests/support/KVLetterPrintFactory.h"

namespace {

// Whole-word occurrences of the name in the script body, ignoring case.
int CountOccurrences(KVSPText& text, const std::string& name) {
    const std::string body =
        text.GetText(KVRangeSpec(0, text.GetTextSize()), KVFolioText::CaseMapping::kAsStored,
                     KVFolioText::EmbeddedMarks::kKeep)
            .StdString();
    // Only the text is upper-cased, so the name must be passed in capitals or nothing matches.
    KVString upper(body);
    upper.ToUpper();
    const std::string& all = upper.StdString();
    int count = 0;
    // An apostrophe counts as part of a word. The cast is needed because isalnum is undefined for
    // negative char values.
    const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '\''; };
    for (std::size_t at = all.find(name); at != std::string::npos; at = all.find(name, at + 1)) {
        const bool before = at == 0 || !word(all[at - 1]);
        // A match at either end of the text has no neighbour to test. "MARA" counts in "MARA
        // ENTERS", but not in "TAMARA" (a letter before) or "MARA'S" (an apostrophe after).
        const bool after = at + name.size() >= all.size() || !word(all[at + name.size()]);
        if (before && after) ++count;
    }
    return count;
}

void BM_RenameCharacter(benchmark::State& state) {
    KorvelBench::BenchEngineScope engine;
    KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
    KVPrintAreaInfo::Invalidate();
    KMPlatform::InstallFileSystem();
    KMPlatform::InstallStreams();
    auto document = std::make_shared<KVSPDocument>(nullptr);
    KorvelBench::FillNewScript(*document, KorvelBench::ReferenceScript(static_cast<int>(state.range(0))));
    KVNotificationCenter::GetInstance().Perform();
    KVSPText& text = *document->GetText();
    // Laid out once before timing, so the first pass does not also pay for the script's first
    // pagination.
    int pages = text.GetPageCount(KVFolioText::PageLayout::kLayOut);
    // Counted before the loop, while the script still says MARA; after an odd number of passes it
    // would say MARIANNE.
    const int occurrences = CountOccurrences(text, "MARA");
    // True while the script carries MARA. Flipping it after each rename gives every pass a name to
    // replace without refilling the script.
    bool there = true;
    for (auto _ : state) {
        KVReplaceCharacterDlg rename(document->GetScript());
        if (there)
            rename.ReplaceCharacter("MARA", "MARIANNE", false, &text);
        else
            rename.ReplaceCharacter("MARIANNE", "MARA", false, &text);
        there = !there;
        pages = text.GetPageCount(KVFolioText::PageLayout::kLayOut);
    }
    state.counters["occurrences"] = occurrences;
    state.counters["pages"] = pages;
    // The text reference belongs to the document and must not be used from here on. The document
    // goes while the print factory set above is still installed.
    document.reset();
    KVNotificationCenter::GetInstance().Perform();
    KVPrintFactory::Reset();
    KVPrintAreaInfo::Invalidate();
}
// Tenfold scene counts show how the cost grows with script length.
BENCHMARK(BM_RenameCharacter)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

}  // namespace
