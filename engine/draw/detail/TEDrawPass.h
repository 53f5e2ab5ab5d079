#pragma once
// The state of one text drawing pass, shared by the block walk (TEDraw.cpp) and the line drawing
// (TEDrawLines.cpp).

#include "engine/draw/TEDraw.h"
#include "engine/format/detail/TERuns.h"
#include "engine/text/TETextBlock.h"

#include <cstdint>

namespace TextEngine::detail {

struct DrawPass {
    Document* doc = nullptr;
    std::int64_t mode = 0;    // modes 8 to 10 already turned into 2 to 4
    bool drawing = false;     // drawing enabled and a mode that draws
    bool paintPages = false;  // page painting not suppressed
    Point origin{};           // document to port coordinates
    Rect clipBounds{};        // port coordinates
    std::int64_t begin = 0;
    std::int64_t end = 0;

    // The walk so far.
    std::int64_t linesSeen = 0;    // lines at or after begin looked at
    bool passesOverAbove = false;  // lines wholly above the clip at the walk's start are passed over
    std::int64_t stop = -1;        // start of the first line that does not fit the clip
    bool pastClip = false;         // a line or block wholly beyond the clip ended the walk
    bool reachedEnd = false;       // a line at or after the end offset ended the walk
    std::int64_t container = -1;   // container of the last line looked at
    bool haveLast = false;
    LineRecord last{};  // the last line drawn (its union rectangle, document coordinates)
    const TextBlock* lastBlock = nullptr;
    // The style whose font the line drawing installed last, and the port's count of installs
    // right after (PortFontInstalls): while it stands, that font is the current one.
    const StyleRecord* installedStyle = nullptr;
    std::uint64_t installedMark = 0;
};

// The rectangle in port coordinates: scaled, then moved by the origin.
Rect ToPort(const DrawPass& pass, const Rect& documentRect);

// The union of the segments first..last-1 (the first carries the line's flags and container).
LineRecord LineUnion(const LineRecord* lines, std::int64_t first, std::int64_t last);

// Draws one line (segments first..last-1 of the block's locked lines) with the walker open on
// the block's document.
void DrawLine(DrawPass& pass, TextBlock* block, const LineRecord* lines, std::int64_t lineCount,
              std::int64_t first, std::int64_t last, const char16_t* chars, std::int64_t length,
              RunWalker* walker);

}  // namespace TextEngine::detail
