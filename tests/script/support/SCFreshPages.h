#pragma once
// Test helpers of screenplay pagination: what a reader sees of a text's pages (every line's place
// and every page's MORE/CONTINUED marks), to compare an edited text with a fresh layout of a copy.

#include <string>
#include <vector>

#include "tests/script/support/SCPageLines.h"

class KVGraphics;
class KVScript;
class KVSPText;

namespace ScriptTesting {

class SCMarkGraphicsImp;

struct SCPages {
    std::vector<SCPlacedLine> lines;
    std::vector<std::vector<std::string>> marks;  // the texts of each page's marks
};

// The script's text paged as a new script's: letter pages in page view, every element styled, and
// speeches and action broken at sentence ends over a page break or not.
void PageAsNewScript(KVScript& script, bool breakAtSentences);

// Lays the whole text out and reads its pages; each page's marks are drawn with the graphics,
// whose imp records them (only the page's own are kept).
SCPages PagesOfText(KVSPText& text, KVGraphics& graphics, SCMarkGraphicsImp& marks);

// The first difference of two layouts, in words; empty when they are the same.
std::string DifferenceOfPages(const SCPages& edited, const SCPages& fresh);

}  // namespace ScriptTesting
