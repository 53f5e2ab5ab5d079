/*
 * Turns a list of screenplay paragraphs into a loaded script, either inside a bare KVScript or
 * inside an existing document. Both routes first join the paragraphs into one string and record
 * where each starts, put that string into the text in a single call, then use the recorded starts
 * to give the paragraphs their elements. The bare model styles the text directly under one layout
 * batch, while the document route goes through the script's own element command. Both need a
 * running text engine: the model owns a scope that starts one, and a caller filling a document
 * must have one already.
 */
#include "bench/BenchScriptModel.h"
#include "Common/Graphics/KVPaintSurface.h"
#include "Common/Graphics/KVPaintSurfaceOffscreen.h"
#include "script/Pages/KVMoreContinued.h"

#include <string>
#include <vector>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Utils/KVTextEngineStart.h"
#include "FolioText/Wrapper/KVFolioWrapper.h"
#include "FolioText/Wrapper/KVLayoutBatch.h"
#include "bench/BenchScript.h"
#include "engine/core/TEGlobals.h"
#include "engine/memory/TEMemory.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElementList.h"
#include "script/Elements/KVElementUtils.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"

namespace KorvelBench {

// Pass starts in empty: its emptiness marks the first paragraph, the one that gets no break before
// it. Offsets count UTF-16 units, not the UTF-8 bytes of the returned string. For "AB", "é" and
// "C" the starts are 0, 3 and 5, though "é" takes two bytes.
std::string JoinParagraphs(const std::vector<ScriptParagraph>& paragraphs, std::vector<int>& starts) {
    std::string text;
    int units = 0;
    for (const ScriptParagraph& paragraph : paragraphs) {
        if (!starts.empty()) {
            text += "\r";
            ++units;
        }
        starts.push_back(units);
        text += paragraph.text;
        units += static_cast<int>(KVString(paragraph.text).ToUTF16().size());
    }
    return text;
}

namespace {

// Must run before StyleParagraphs, which finds elements by name in this list and applies their
// style sheets by ID.
void DefineElements(KVScript& script) {
    std::vector<KVElement>& elements = script.GetElements().GetElements();
    KVElementUtils::AddDefaultElements(elements, KVShortcutKeys::kDigits);
    for (KVElement& element : elements)
        script.GetText()->DefineStyleSheet(element.GetFontSpec(), element.GetParagraphSpec(),
                                           KVFolioText::Redefinition::kKeep);
}

// Laid out once, after the last paragraph.
void StyleParagraphs(KVScript& script, const std::vector<ScriptParagraph>& paragraphs,
                     const std::vector<int>& starts) {
    KVSPText& text = *script.GetText();
    const KVElementList& elements = script.GetElements();
    KVLayoutBatch layout(text);
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        const KVElement* element = elements.FindByName(paragraphs[i].element);
        // A paragraph whose element name is not in the list keeps the text's current style; the
        // others are still styled.
        if (!element) continue;
        text.ApplyStyleSheetToParagraph(element->GetParagraphSpec().GetStyleSheetID(), KVRangeSpec(starts[i]),
                                        KVFolioText::LineBreaks::kKeep);
    }
    layout.End();
}

}  // namespace

// Held on the heap so that the addresses given to the engine and the wrapper stay the same for the
// scope's lifetime.
struct BenchEngineScope::State {
    TextEngine::MemoryGlobals memory{};
    TextEngine::EngineGlobals globals{};
};

// The engine is started on the memory manager, so that comes first; the wrapper gets the globals
// only once they are fully set up.
BenchEngineScope::BenchEngineScope() : mState(std::make_unique<State>()) {
    TextEngine::InitMemoryManager(&mState->memory, 0);
    TextEngine::StartEngine(&mState->globals, &mState->memory);
    // As the application starts its engine: embedded objects (header fields among them) are the
    // text objects', so a header shows its page number rather than the object's mark.
    KVFolioUtils::InstallEmbeddedObjectSupport(&mState->globals);
    KVFolioWrapper::SetEngineGlobals(&mState->globals);
}

BenchEngineScope::~BenchEngineScope() {
    // Cleared first, so the wrapper never points at a stopped engine or at freed state.
    KVFolioWrapper::SetEngineGlobals(nullptr);
    TextEngine::StopEngine(&mState->globals);
    TextEngine::ShutdownMemoryManager(&mState->memory);
}

std::int64_t BenchEngineScope::EngineBytes() const {
    return mState->memory.bytesInUse;
}

// The engine scope is declared before the script in the class, so the engine runs before the
// script is constructed and stops after it is gone.
BenchScriptModel::BenchScriptModel(int scenes, Styling styling) : mScript(std::make_unique<KVScript>()) {
    // Letter pages, as a new script has, so that lines are as wide as the elements' indents allow.
    Text().SetPaperSize(8.5, 11.0);
    Text().SetPageView();
    DefineElements(*mScript);
    const std::vector<ScriptParagraph> paragraphs = ReferenceScript(scenes);
    std::vector<int> starts;
    Text().SetText(KVString(JoinParagraphs(paragraphs, starts)), KVRangeSpec(0, 0));
    if (styling == Styling::kPlainText) return;
    StyleParagraphs(*mScript, paragraphs, starts);
    mScript->ScriptChanged();
}

// Deferred posts of the script go before the script does.
BenchScriptModel::~BenchScriptModel() {
    KVNotificationCenter::GetInstance().Perform();
    mScript.reset();
}

KVSPText& BenchScriptModel::Text() {
    return *mScript->GetText();
}

void BenchScriptModel::ShowPagesWithAllMarks(KVSPText& text) {
    text.SetPaintSurface(KVPaintSurface(std::make_unique<KVPaintSurfaceOffscreen>(kWindowSurface)));
    text.SetPageView();
    KVMoreContinued settings = KVMoreContinued::StandardSettings();
    settings.SetSceneBottomOfPage(true);
    settings.SetSceneTopOfNext(true);
    settings.SetContinuedNumber(true);
    text.SetMoreContinued(settings);
}

std::vector<int> FillNewScript(KVSPDocument& document, const std::vector<ScriptParagraph>& paragraphs) {
    KVScript& script = *document.GetScript();
    KVSPText& text = *script.GetText();
    std::vector<int> starts;
    const KVString content(JoinParagraphs(paragraphs, starts));
    // The characters go in while the script has no elements, so that the text's own change
    // events do not type the last paragraph first.
    const KVElementList elements = script.GetElements();
    script.GetElements() = KVElementList();
    // The range covers whatever text the document already holds, so the old content is replaced.
    text.SetText(content, KVRangeSpec(0, text.GetTextLength()));
    script.GetElements() = elements;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        const KVElement* element = script.GetElements().FindByName(paragraphs[i].element);
        if (!element) continue;
        // The starts were computed before this loop, so they stay right only while applying an
        // element leaves the text's length unchanged.
        script.ApplyElement(*element, KVRangeSpec(starts[i]), KVScript::ElementFixups::kNone,
                            KVScript::Restyle::kYes, KVScript::SceneNumbers::kClear);
    }
    return starts;
}

}  // namespace KorvelBench
