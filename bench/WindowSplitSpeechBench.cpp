// A key typed into a speech that runs over a page break, in the program's own window with spelling
// on and the navigator and story map shown, against a key typed into a speech that stands on one
// page of the same script. The split speech's part before the break ends in the "(MORE)" line and
// the part after starts under the cue repeated with its "(CONT'D)"; a key that cannot move the
// break is to cost what a key in the unsplit speech costs.
//
// Arguments: the reference screenplay's scenes; where the caret is: 0 in the middle of the
// longest Dialogue of the script's middle third that stands on one page, 1 in the middle of the
// part before the break of the longest Dialogue there that runs over one, 2 in the middle of that
// speech's part after the break, 3 in that speech where the Xvfb driver puts it (Alt+Left from its
// end over half its words: at 124 scenes a word start where each letter makes the part after the
// break a line longer); and the script: 0 a new screenplay filled with it, 1 the native
// file of it opened as File > Open opens it (the text then comes in blocks cut where the file's
// reading cut them, as the program under Xvfb has it). Each key is followed by the event loop for a typing
// pace's span, deferred work included; half the keys type a letter, half take it back with Backspace. Its
// instructions per key, exactly: bench/key_instructions.sh BM_WindowKeyInSplitSpeech/124/2/1.
#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "Common/Files/KVFileSpec.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "bench/BenchProgram.h"
#include "bench/BenchProgramWindow.h"
#include "bench/BenchScript.h"
#include "bench/BenchScriptModel.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "xml/Document/KVFolioXMLFile.h"

namespace {

using KorvelBench::ScriptParagraph;

constexpr std::chrono::milliseconds kTypingPace{100};
constexpr int kKeys = 60;

enum class Caret { kSpeechOnOnePage = 0, kBeforeBreak = 1, kAfterBreak = 2, kAsTheDriver = 3 };

// Where a Dialogue paragraph lies, in units, and the first unit of a page inside it (0 when it
// stands on one page).
struct Speech {
    int start = 0;
    int end = 0;
    int breakAt = 0;
};

int PageAt(KVSPText& text, int offset) {
    return text.GetPageIndexAt(KVRangeSpec(offset), KVFolioText::PageLayout::kLayOut);
}

// The longest Dialogue of the script's middle third that runs over a page break (split) or stands
// on one page (not split), with at least a few lines on each side of a break.
Speech FindSpeech(KVSPText& text, const std::vector<ScriptParagraph>& paragraphs, bool split) {
    Speech best;
    std::size_t longest = 0;
    int start = 0;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        const int units = static_cast<int>(KVString(paragraphs[i].text).ToUTF16().size());
        const bool middleThird = i > paragraphs.size() / 3 && i < 2 * paragraphs.size() / 3;
        if (middleThird && paragraphs[i].element == "Dialogue" && paragraphs[i].text.size() > longest) {
            const int first = PageAt(text, start);
            const int last = PageAt(text, start + units);
            const int breakAt = first != last ? text.ResolveRange(KVPageRangeSpec(last)).start : 0;
            // A split that leaves a handful of characters on a side is not a speech's part.
            const bool parts = breakAt - start > 120 && start + units - breakAt > 120;
            if (split ? first + 1 == last && parts : first == last) {
                longest = paragraphs[i].text.size();
                best = {start, start + units, breakAt};
            }
        }
        start += units + 1;  // the paragraph's break
    }
    return best;
}

// The start of the word half the speech's words back from its end, as Alt+Left reaches it.
int WordsBackFromEnd(KVSPText& text, const Speech& speech) {
    const std::u16string units =
        text.GetText(KVRangeSpec(speech.start, speech.end), KVFolioText::CaseMapping::kAsStored,
                     KVFolioText::EmbeddedMarks::kKeep)
            .ToUTF16();
    std::vector<int> starts;
    for (std::size_t i = 0; i < units.size(); ++i)
        if (units[i] != u' ' && (i == 0 || units[i - 1] == u' ')) starts.push_back(static_cast<int>(i));
    return starts.empty() ? speech.start : speech.start + starts[starts.size() - starts.size() / 2];
}

void RunEventLoopFor(std::chrono::milliseconds span) {
    QEventLoop loop;
    QTimer::singleShot(span, &loop, &QEventLoop::quit);
    loop.exec();
}

// One key and everything the program does for it until the next key. The instructions of the
// benchmark's keys are those of this function (callgrind's --toggle-collect='*KeyAndWhatFollows*').
[[gnu::noipa]] void SplitSpeechKeyAndWhatFollows(QWidget& view, int key, const QString& text) {
    KorvelBench::SendKey(view, key, text);
    RunEventLoopFor(kTypingPace);
}

// The reference screenplay written as korvel_reference_file writes it; removed with the object.
class ReferenceFile {
public:
    explicit ReferenceFile(int scenes)
        : mPath(std::filesystem::temp_directory_path() /
                ("korvel-split-speech-" + std::to_string(::getpid()) + ".kvx")) {
        KVSPDocument document(nullptr);
        KorvelBench::FillNewScript(document, KorvelBench::ReferenceScript(scenes));
        KVNotificationCenter::GetInstance().Perform();
        KVFolioXMLFile::WriteXMLFile(document, KVFileSpec(mPath.string()));
        KVNotificationCenter::GetInstance().Perform();
    }
    ~ReferenceFile() {
        std::error_code ignored;
        std::filesystem::remove(mPath, ignored);
    }
    ReferenceFile(const ReferenceFile&) = delete;
    ReferenceFile& operator=(const ReferenceFile&) = delete;
    std::string Path() const { return mPath.string(); }

private:
    std::filesystem::path mPath;
};

void BM_WindowKeyInSplitSpeech(benchmark::State& state) {
    const KorvelBench::BenchProgram program;
    const int scenes = static_cast<int>(state.range(0));
    const auto place = static_cast<Caret>(state.range(1));
    std::optional<ReferenceFile> file;
    if (state.range(2) != 0) file.emplace(scenes);
    const KorvelBench::ShownWindow shown =
        KorvelBench::OpenWindow(scenes, true, file ? file->Path() : std::string());
    KMFolioTextPP* pane = shown.view ? shown.view->GetDisplayPane() : nullptr;
    if (pane && !pane->IsAutoCheckEnabled()) pane->SetCheckerEnabled(true);
    if (!shown.error.empty() || !pane) {
        state.SkipWithError(shown.error.empty() ? "the window has no text pane" : shown.error.c_str());
        KorvelBench::CloseWindow(shown);
        return;
    }
    KVSPText& text = *shown.text;
    const Speech speech =
        FindSpeech(text, KorvelBench::ReferenceScript(scenes), place != Caret::kSpeechOnOnePage);
    if (speech.end == 0) {
        state.SkipWithError("the script has no such speech");
        KorvelBench::CloseWindow(shown);
        return;
    }
    const int caret = place == Caret::kSpeechOnOnePage ? (speech.start + speech.end) / 2
                      : place == Caret::kBeforeBreak   ? (speech.start + speech.breakAt) / 2
                      : place == Caret::kAfterBreak    ? (speech.breakAt + speech.end) / 2
                                                       : WordsBackFromEnd(text, speech);
    text.SetSelection(KVRangeSpec(caret), KVFolioText::CaretDisplay::kShown);
    text.ScrollRangeIntoView(KVScrollable::kRangeIntoMiddle, KVRangeSpec(caret));
    // A letter and its Backspace, unmeasured, bring the view where typing keeps it; the idle work
    // they started is done before the first measured key.
    KorvelBench::SendKey(*shown.view, Qt::Key_X, QStringLiteral("x"));
    KorvelBench::SendKey(*shown.view, Qt::Key_Backspace, QString());
    RunEventLoopFor(std::chrono::milliseconds(3000));
    const int pageBefore = PageAt(text, caret);
    int measured = 0;
    for (auto _ : state) {
        for (int i = 0; i < kKeys; ++i) {
            if (i % 2 == 0)
                SplitSpeechKeyAndWhatFollows(*shown.view, Qt::Key_X, QStringLiteral("x"));
            else
                SplitSpeechKeyAndWhatFollows(*shown.view, Qt::Key_Backspace, QString());
        }
        measured += kKeys;
    }
    if (PageAt(text, caret) != pageBefore) state.SkipWithError("the caret's page moved");
    state.counters["keys"] = measured;
    state.counters["caret_page"] = pageBefore + 1;
    state.SetLabel(
        std::string(place == Caret::kSpeechOnOnePage ? "a speech on one page"
                    : place == Caret::kBeforeBreak   ? "a speech over a page break, the part before it"
                    : place == Caret::kAfterBreak    ? "a speech over a page break, the part after it"
                                                     : "a speech over a page break, where the driver types") +
        (file ? ", the file opened" : ", a new script filled"));
    KorvelBench::CloseWindow(shown);
}

}  // namespace

BENCHMARK(BM_WindowKeyInSplitSpeech)
    ->ArgsProduct({{124, 1240}, {0, 1, 2, 3}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
