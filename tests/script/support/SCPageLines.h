#pragma once
// Test helpers of screenplay pagination: the laid-out lines of a script text, page by page.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "script/Elements/KVElementTypeID.h"

class KVScript;
class KVSPText;

namespace ScriptTesting {

// One laid-out line: where it starts, its page (from 0), its characters, the type of its
// paragraph's element, whether it is its paragraph's first line, and the index of its paragraph.
struct SCPageLine {
    std::int64_t start = 0;
    std::int64_t page = 0;
    std::string text;
    KVElementTypeID type = 0;
    bool startsParagraph = false;
    int paragraph = 0;
};

// One line as the engine placed it: where it starts, its page (from 0) and its top. The empty
// line after a final paragraph break is one too.
struct SCPlacedLine {
    std::int64_t start = 0;
    std::int64_t page = 0;
    std::int64_t top = 0;
    bool operator==(const SCPlacedLine&) const = default;
    friend void PrintTo(const SCPlacedLine& line, std::ostream* out) {
        *out << line.start << " on page " << line.page << " at " << line.top;
    }
};

// Lays the whole text out and lists its lines in text order.
std::vector<SCPageLine> PageLinesOf(KVScript& script);
// Lays the whole text out and lists every line record's line, the empty last one included.
std::vector<SCPlacedLine> PlacedLinesOf(KVSPText& text);
// Lays nothing out and lists the line records' lines of the blocks before the first one marked
// for layout: what stands laid out now.
std::vector<SCPlacedLine> SettledLinesOf(KVSPText& text);
// Where each of the text's blocks begins.
std::vector<std::int64_t> BlockStartsOf(KVSPText& text);
// Marks every block of the text for a full layout, so that the next layout breaks every line afresh.
void MarkForLayout(KVSPText& text);
// The lines grouped by page.
std::vector<std::vector<SCPageLine>> PagesOf(const std::vector<SCPageLine>& lines);
// The start of each page's first line.
std::vector<std::int64_t> PageStartsOf(const std::vector<SCPageLine>& lines);

}  // namespace ScriptTesting
