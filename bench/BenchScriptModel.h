#pragma once
// A script without document holding the reference screenplay, for the screenplay model's
// benchmarks. The text engine is started for the model's lifetime.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/Graphics/KVGeometry.h"

class KVScript;
class KVSPDocument;
class KVSPText;

namespace KorvelBench {

struct ScriptParagraph;

// The paragraphs joined by paragraph breaks, with the UTF-16 offset each one starts at.
std::string JoinParagraphs(const std::vector<ScriptParagraph>& paragraphs, std::vector<int>& starts);

// Fills a new screenplay document's text with the paragraphs, each given its element, as a new
// script is filled; answers the UTF-16 offset each paragraph starts at.
std::vector<int> FillNewScript(KVSPDocument& document, const std::vector<ScriptParagraph>& paragraphs);

// The text engine started for the object's lifetime: what the script model runs on, and what a
// benchmark needs to open a document without a model.
class BenchEngineScope {
public:
    BenchEngineScope();
    ~BenchEngineScope();
    BenchEngineScope(const BenchEngineScope&) = delete;
    BenchEngineScope& operator=(const BenchEngineScope&) = delete;

    // The bytes the engine's memory manager holds now for every document of the engine.
    std::int64_t EngineBytes() const;

private:
    struct State;
    std::unique_ptr<State> mState;
};

class BenchScriptModel {
public:
    // kElements gives every paragraph its element's style sheet (Action included) and builds the
    // scene list; kPlainText leaves the text as typed, in the text's default font.
    enum class Styling { kElements, kPlainText };

    BenchScriptModel(int scenes, Styling styling);
    ~BenchScriptModel();
    BenchScriptModel(const BenchScriptModel&) = delete;
    BenchScriptModel& operator=(const BenchScriptModel&) = delete;

    KVScript& Script() { return *mScript; }
    KVSPText& Text();
    // A window's text area: a little wider than a letter page.
    static constexpr KVGenericRect<int> kWindowSurface{0, 0, 700, 900};
    // The text shown in page view on a window-sized offscreen surface with every MORE/CONTINUED
    // mark on (scene marks and numbered CONTINUED too), as a writer prints a shooting script.
    static void ShowPagesWithAllMarks(KVSPText& text);

private:
    BenchEngineScope mEngine;
    std::unique_ptr<KVScript> mScript;
};

}  // namespace KorvelBench
