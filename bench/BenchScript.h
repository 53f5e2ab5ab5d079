#pragma once
// The reference screenplay of the benchmarks, made by the project's generator
// (bench/make_reference_script.py: deterministic text, 124 scenes give about 125 pages).

#include <string>
#include <vector>

namespace KorvelBench {

// One screenplay paragraph: its element ("Action", "Dialogue", ...) and its text (UTF-8).
struct ScriptParagraph {
    std::string element;
    std::string text;
};

// The generated screenplay of that many scenes, made in a temporary folder that is removed
// again. Measuring anything else would be meaningless, so when the generator is missing, fails
// or gives nothing, this says why (naming the generator's path) and ends the program with a
// non-zero status.
std::vector<ScriptParagraph> ReferenceScript(int scenes);

}  // namespace KorvelBench
