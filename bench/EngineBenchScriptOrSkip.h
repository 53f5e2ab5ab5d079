#pragma once
// The check every engine benchmark over the reference screenplay starts with.

#include <benchmark/benchmark.h>

#include "bench/EngineBenchDocument.h"
#include "engine/document/TEDocument.h"

namespace KorvelBench {

// The benchmark's screenplay document, or null (the benchmark skipped) when it could not be made.
inline TextEngine::Document* ScriptOrSkip(benchmark::State& state, const EngineBenchDocument& script) {
    TextEngine::Document* doc = script.Doc();
    if (doc && doc->textLength > 0) return doc;
    state.SkipWithError("no screenplay document");
    return nullptr;
}

}  // namespace KorvelBench
