#pragma once
// An engine document holding the reference screenplay, for the engine benchmarks: every
// paragraph in "Courier Korvel" 12 with its screenplay element's indents and space before, on
// repeating US-letter pages (text column 1.5" to 7.5", 1" top and bottom; the column is the page
// area's one rectangle). The engine (memory manager and globals) lives as long as the object.

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>
#include <memory>
#include <string>

namespace KorvelBench {

// Indents from the text column and the space before, by element, in points.
struct ElementFormat {
    std::int64_t left = 0;
    std::int64_t right = 0;
    std::int64_t spaceBefore = 0;
};

// The format of an element name ("Action", "Dialogue", ...); unknown elements get none.
ElementFormat FormatFor(const std::string& element);

// The reference screenplay's words as generated, or with the punctuation of a real script
// added (dashes, ellipses, quotes, numbers with units), where lines break by Unicode's rules
// beyond the plain cases.
enum class ScriptPunctuation { kAsGenerated, kDense };

// Fills an empty engine document with ReferenceScript(scenes) through the engine's bulk
// insertion: style 0 in "Courier Korvel" 12, every paragraph in its element's format with the
// indents moved in by the column's (the page's side margins, when the page area is the whole
// paper). Lays nothing out; answers the number of paragraphs.
std::int64_t FillWithScript(TextEngine::MemoryRef ref, int scenes, const ElementFormat& column = {},
                            ScriptPunctuation punctuation = ScriptPunctuation::kAsGenerated);

class EngineBenchDocument {
public:
    // Builds the document from ReferenceScript(scenes) through the engine's bulk insertion and
    // lays the whole text out.
    explicit EngineBenchDocument(int scenes, ScriptPunctuation punctuation = ScriptPunctuation::kAsGenerated);
    ~EngineBenchDocument();
    EngineBenchDocument(const EngineBenchDocument&) = delete;
    EngineBenchDocument& operator=(const EngineBenchDocument&) = delete;

    TextEngine::MemoryRef Ref() const { return mRef; }
    // The document record, locked while the object lives.
    TextEngine::Document* Doc() const { return mDoc; }
    std::int64_t Paragraphs() const { return mParagraphs; }
    // Pages the laid-out text takes (the container of the last block's end line, plus one).
    std::int64_t Pages() const;
    // Marks every block's lines to be built again.
    void Invalidate();

private:
    void Build(int scenes, ScriptPunctuation punctuation);

    struct Engine {
        TextEngine::MemoryGlobals memory{};
        TextEngine::EngineGlobals globals{};
    };
    std::unique_ptr<Engine> mEngine = std::make_unique<Engine>();
    TextEngine::MemoryRef mRef = nullptr;
    TextEngine::Document* mDoc = nullptr;
    std::int64_t mParagraphs = 0;
};

}  // namespace KorvelBench
