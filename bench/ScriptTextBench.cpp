// What one keystroke costs the script and its screenplay text over the reference screenplay: the
// script's reaction to "Text Changed" (it only flags the scene list and asks for one coalesced
// rebuild), and the text's content-change event, which looks up the element of the last
// paragraph. Both must stay independent of the script's length.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Wrapper/KVFolioWrapper.h"
#include "bench/BenchScript.h"
#include "engine/core/TEGlobals.h"
#include "engine/memory/TEMemory.h"
#include "script/Elements/KVElementUtils.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"

namespace {

// A started engine for the text objects while it lives.
class BenchEngine {
public:
    BenchEngine() {
        TextEngine::InitMemoryManager(&mState->memory, 0);
        TextEngine::StartEngine(&mState->globals, &mState->memory);
        KVFolioWrapper::SetEngineGlobals(&mState->globals);
    }
    ~BenchEngine() {
        KVFolioWrapper::SetEngineGlobals(nullptr);
        TextEngine::StopEngine(&mState->globals);
        TextEngine::ShutdownMemoryManager(&mState->memory);
    }
    BenchEngine(const BenchEngine&) = delete;
    BenchEngine& operator=(const BenchEngine&) = delete;

private:
    struct State {
        TextEngine::MemoryGlobals memory{};
        TextEngine::EngineGlobals globals{};
    };
    std::unique_ptr<State> mState = std::make_unique<State>();
};

// A script without document whose text holds the reference screenplay and the default elements;
// the first content-change event types the (empty) last paragraph, later ones find its element.
class BenchScriptText {
public:
    explicit BenchScriptText(int scenes) {
        std::vector<KVElement>& elements = mScript->GetElements().GetElements();
        KVElementUtils::AddDefaultElements(elements, KVShortcutKeys::kDigits);
        for (KVElement& element : elements)
            Text().DefineStyleSheet(element.GetFontSpec(), element.GetParagraphSpec(),
                                    KVFolioText::Redefinition::kKeep);
        const std::vector<KorvelBench::ScriptParagraph> script = KorvelBench::ReferenceScript(scenes);
        std::string content;
        for (const KorvelBench::ScriptParagraph& paragraph : script)
            content += (content.empty() ? "" : "\r") + paragraph.text;
        Text().SetText(KVString(content), KVRangeSpec(0, 0));
    }
    ~BenchScriptText() { KVNotificationCenter::GetInstance().Perform(); }

    KVScript& Script() { return *mScript; }
    KVSPText& Text() { return *mScript->GetText(); }

private:
    BenchEngine mEngine;
    std::unique_ptr<KVScript> mScript = std::make_unique<KVScript>();
};

// Argument: scenes of the reference script.
void BM_ScriptTextChangedNotification(benchmark::State& state) {
    BenchScriptText script(static_cast<int>(state.range(0)));
    KVNotificationCenter& centre = KVNotificationCenter::GetInstance();
    const void* sender = script.Text().GetSubjectSender();
    for (auto _ : state) centre.PostNotification(KVFolioText::kTextChanged, sender);
    state.counters["characters"] = static_cast<double>(script.Text().GetTextLength());
}
BENCHMARK(BM_ScriptTextChangedNotification)->Arg(124)->Arg(1240)->Unit(benchmark::kNanosecond);

void BM_ScriptTextContentChangeEvent(benchmark::State& state) {
    BenchScriptText script(static_cast<int>(state.range(0)));
    for (auto _ : state)
        script.Text().PostTextEvent(KVSPText::kEventContent, KVFolioText::EventPosting::kHold);
    state.counters["characters"] = static_cast<double>(script.Text().GetTextLength());
}
BENCHMARK(BM_ScriptTextContentChangeEvent)->Arg(124)->Arg(1240)->Unit(benchmark::kNanosecond);

}  // namespace
