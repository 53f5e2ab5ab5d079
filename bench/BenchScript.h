#pragma once
// The reference screenplay of the benchmarks, made by the shared generator (deterministic text,
// 124 scenes give about 120 pages), and a few built-in lines for machines without it.

#include <string>
#include <vector>

namespace KorvelBench {

// One screenplay paragraph: its element ("Action", "Dialogue", ...) and its text (UTF-8).
struct ScriptParagraph {
    std::string element;
    std::string text;
};

// The generated screenplay of that many scenes, made in a temporary folder that is removed
// again; empty when the generator is missing or fails.
std::vector<ScriptParagraph> ReferenceScript(int scenes);

// A few paragraphs of each element kind.
std::vector<ScriptParagraph> SampleScript();

// ReferenceScript, or SampleScript when the generator gave nothing.
std::vector<ScriptParagraph> ScriptOrSample(int scenes);

}  // namespace KorvelBench
