#pragma once
// The values the engine's drawing layer and its drawing port share: draw modes, the attribute
// bits drawing reads and sets, the verbs of the drawing hooks (eraseProc, the brackets,
// caretProc), the activation bits, and what the drawing pass tells a segment's drawing
// procedures about the segment.

#include "engine/core/TEGeometry.h"

#include <cstdint>

namespace TextEngine {

struct LineRecord;

// Draw modes: the signed argument of every display request.
enum DrawMode : std::int64_t {
    kDrawLayoutOnly = 0,  // lay out, draw nothing
    kDrawPreferred = 1,   // drawn as 2
    kDrawDirect = 2,
    kDrawDirectNoPages = 3,  // 3, 4: no page painting
    kDrawDirectNoPages2 = 4,
    kDrawLineByLine = 5,  // each line's band first filled with the page colour
    kDrawLineByLineNoPages = 6,
    kDrawLineByLineNoPages2 = 7,
    kDrawBracketed = 8,  // 8, 9, 10: as 2, 3, 4 inside blockDrawBracketProc
    kDrawBracketedNoPages = 9,
    kDrawBracketedNoPages2 = 10,
    kDrawPagesOnly = -32,  // page decorations only: every page painted by the engine
};

// Attribute bits drawing reads and sets.
enum DrawAttribute : std::int64_t {
    kAttrCaretHidden = 0x08,
    kAttrInvisibles = 0x80,
    kAttrCaretShown = 0x40000,
    kAttrScaledView = 0x80000,
    kAttrDrawingPages = 0x100000,  // set by modes 5 to 10 for the pass
    kAttrPrinting = 0x200000,      // no page painting, no caret handling
};

enum DrawAttribute2 : std::int64_t {
    kAttr2LayoutBeforeDrawing = 0x2000,
    kAttr2PageDecorations = 0x400000,
    kAttr2CaretSuppressed = 0x2000000,
};

// eraseProc verbs.
enum EraseVerb : std::int64_t {
    kEraseBegin = 0,
    kEraseEnd = 1,
    kErasePaintArea = 2,
    kEraseContainer = 3,
};

// drawingBracketProc and blockDrawBracketProc verbs.
enum BracketVerb : std::int64_t { kBracketOpen = 0, kBracketClose = 1 };

// caretProc verbs.
enum CaretVerb : std::int64_t {
    kCaretToggle = 1,
    kCaretShow = 3,
    kCaretHide = 4,
    kCaretHideIfShown = 5,
    kCaretDrawShowing = 6,
    kCaretRedraw = 7,
    kCaretShowIfHidden = 8,
    kCaretLocate = 9,
};

// What the drawing pass tells a style's draw procedure (its lineState argument), the paragraph's
// tab procedure and drawInvisiblesProc about the segment being drawn. Coordinates are those of
// the port: the segment's rectangle moved by the drawing origin (and scaled).
struct SegmentDraw {
    Rect rect{};                  // the segment's rectangle
    std::int64_t baseline = 0;    // its baseline (rect bottom less the segment's descent)
    std::int64_t firstIndex = 0;  // the segment's first unit within its block
    std::int64_t textOffset = 0;  // its document offset
    std::int64_t count = 0;       // units drawn
    std::int64_t units = 0;       // all units of the segment (a final control character included)
    std::int64_t extra = 0;       // justification extra, whole points
    std::int64_t mode = 0;        // the line's draw mode
    std::uint16_t flags = 0;      // the segment's line flags
    bool endsText = false;        // the segment ends at the end of the text
    bool decorationFont = false;  // drawn in a font a decoration asks for, not the laid-out one
    bool fontInstalled = false;   // the style's font is the port's current one already
    std::int64_t tabLeft = 0;     // the tab's space: from the segment's end
    std::int64_t tabRight = 0;    //   to the next segment's left
    const LineRecord* segment = nullptr;
};

// Activation bits of the document's attributes; the document is active when neither is set.
enum ActivationAttribute : std::int64_t {
    kAttrSelectionInactive = 0x10000,
    kAttrDisplayInactive = 0x20000,
};
inline constexpr std::int64_t kAttrInactive = kAttrSelectionInactive | kAttrDisplayInactive;

}  // namespace TextEngine
