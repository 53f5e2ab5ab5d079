#pragma once
// The fixed-width text fixture with a recording stand-in for the drawing port: the document's
// caretProc, drawHighlightProc, drawingBracketProc, activateProc and selectionChangedProc are
// replaced by procedures that record each call. The caret procedure keeps the caret-shown
// attribute as the engine's verbs ask (show, hide, blink, redraw), so that what it paints can be
// counted. Drawing is allowed (the external-drawing flag is set) unless a test clears it.

#include "tests/engine/support/TETextFixture.h"

#include "engine/core/TEGeometry.h"
#include "engine/select/TESelectionPoint.h"

#include <cstdint>
#include <string>
#include <vector>

namespace TextEngine::Testing {

// What the fake port was asked to do, in order.
struct PortEvent {
    std::string kind;       // "caret", "highlight", "bracket", "activate", "changed"
    std::int64_t verb = 0;  // caret verb, bracket verb, activate verb or unit flags
    friend bool operator==(const PortEvent&, const PortEvent&) = default;
};

struct PortRecorder {
    std::vector<PortEvent> events;
    std::int64_t caretDraws = 0;   // the caret painted visible
    std::int64_t caretErases = 0;  // the caret painted in the page colour
    std::vector<Rect> lastHighlight;
    std::int64_t regionBuilds = 0;  // calls of the counting highlightRegionProc

    std::vector<std::int64_t> CaretVerbs() const;
    std::int64_t Count(const std::string& kind) const;
};

class SelectionFixture : public TextFixture {
public:
    // The non-empty components of a shape, by top and then left.
    static std::vector<Rect> Components(MemoryRef shape);

protected:
    void SetUp() override;

    static PortRecorder& Recorder();
    // One line of count units starting at offset, at top with height 10 (10 units per character).
    static LineRecord Line(std::int64_t offset, std::int64_t count, std::int64_t top);
    void AllowDrawing(bool allowed);
    // Every point in use, in list order.
    std::vector<SelectionPoint> Points() const;
    // The offsets of range k.
    OffsetRange Range(std::int64_t k) const;
    // Counts the highlight builds and builds with the engine's default.
    void CountRegionBuilds();
};

}  // namespace TextEngine::Testing
