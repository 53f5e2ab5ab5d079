#pragma once
// What an edit of a screenplay text changes, in a form to compare and print: the characters, the
// character formats run by run, each paragraph's element and paragraph format, and the data of
// every paragraph run.

#include <ostream>
#include <string>
#include <vector>

class KVScript;

namespace ScriptTesting {

struct SCTextState {
    std::string text;                     // carriage returns shown as "|"
    std::vector<std::string> styleRuns;   // "start-end" and the run's format; equal neighbours joined
    std::vector<std::string> paragraphs;  // "start: text" with element type, style and format
    std::vector<std::string> runs;        // "start-end" and the run's data

    bool operator==(const SCTextState&) const = default;
};

void PrintTo(const SCTextState& state, std::ostream* out);

// The state of the script's text as it stands.
SCTextState StateOf(KVScript& script);

// The first difference of two states in words (where the texts part, or the first differing
// entry of a list); empty when they are the same.
std::string DifferenceOfStates(const SCTextState& expected, const SCTextState& actual);

}  // namespace ScriptTesting
