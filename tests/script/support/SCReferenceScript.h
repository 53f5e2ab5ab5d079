#pragma once
// The benchmarks' reference screenplay as paragraphs of the default elements, for the tests that
// type it into a script.

#include <vector>

#include "tests/script/support/SCElementParagraphs.h"

namespace ScriptTesting {

// The reference screenplay of that many scenes (124 give about 120 pages), each paragraph with the
// type of its element; made once per count, since its generator takes a while.
const std::vector<SCParagraph>& ReferenceScriptParagraphs(int scenes);
// The same with its parentheticals under a cue made long: one in three of two lines, one in three
// followed by a second of two lines; the others as they were.
std::vector<SCParagraph> ReferenceScriptWithLongParentheticals(int scenes);

}  // namespace ScriptTesting
