#pragma once
// KVFolioTextScroller: scrolls a text's engine document for the text's scrolling operations.

#include <cstdint>

#include "Common/Graphics/KVGeometry.h"
#include "Common/Text/KVGenericRange.h"
#include "engine/memory/TEMemory.h"

// The scrolling behind a text: positions are document units, codes name steps (1 a unit towards
// the end, 2 a unit towards the start, 3 a page towards the end, 4 a page towards the start, 5
// home, 6 end; any other code leaves its axis alone). Every call takes the text's draw mode (0
// while its drawing is suspended).
class KVFolioTextScroller {
public:
    enum class Axis { kHorizontal, kVertical };
    enum class AutoScroll : bool { kOff = false, kOn = true };

    explicit KVFolioTextScroller(TextEngine::MemoryRef document);

    void KeepCaretVisible(std::int64_t drawMode);
    // The range's end and then its start are brought into view, so that the start shows.
    void ScrollToRange(const KVGenericRange<int>& range, std::int64_t drawMode);
    void ScrollByUnits(int horizontalCode, int verticalCode, std::int64_t drawMode);
    // Positive amounts move towards the start of the document.
    void ScrollBy(int horizontal, int vertical, std::int64_t drawMode);
    KVGenericPoint<int> GetScrollPosition() const;
    void SetScrollPosition(const KVGenericPoint<int>& position, std::int64_t drawMode);
    KVGenericPoint<int> GetMaxScroll() const;
    int GetScrollUnit(Axis axis) const;
    // Automatic scrolling towards the caret and the mouse on one axis.
    AutoScroll GetAutoScroll(Axis axis) const;
    void SetAutoScroll(Axis axis, AutoScroll setting);

    // The engine scroll verb of a step code.
    static std::int64_t VerbForCode(int code);

private:
    TextEngine::MemoryRef mDocument;
};
