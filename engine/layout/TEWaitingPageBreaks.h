#pragma once
// The page breaks of a typed key's block, after the key's repaint. A key in a long paragraph
// builds again the line it changed; the page-break procedure that follows (the rules of the
// pages, run over the block) costs more than the line and rarely moves anything. While a typed
// key runs, a block whose lines kept its end (where the next block follows) leaves its page breaks
// waiting: the view repaints the lines as built, then finishes them, and whatever they move is
// told as lines changed and repainted again. Nothing else ever sees them waiting: a layout, a text
// edit and every page query finish them first, except inside the key's own repaint.

#include "engine/memory/TEMemoryRef.h"

#include <cstdint>

namespace TextEngine {

struct Document;

// For the scope of a typed key: its block's page breaks may wait (nested scopes count once).
class TypedKeyPageBreaks {
public:
    explicit TypedKeyPageBreaks(MemoryRef document);
    ~TypedKeyPageBreaks();
    TypedKeyPageBreaks(const TypedKeyPageBreaks&) = delete;
    TypedKeyPageBreaks& operator=(const TypedKeyPageBreaks&) = delete;

    // Whether page breaks were left waiting in the scope so far (they may have run since).
    bool LeftWaiting() const;

private:
    MemoryRef mDocument;
    std::uint64_t mWaitsBefore = 0;
};

// For the scope of the key's repaint: the queries it makes read the lines as built and leave the
// page breaks waiting.
class WaitingPageBreaksHold {
public:
    explicit WaitingPageBreaksHold(MemoryRef document);
    ~WaitingPageBreaksHold();
    WaitingPageBreaksHold(const WaitingPageBreaksHold&) = delete;
    WaitingPageBreaksHold& operator=(const WaitingPageBreaksHold&) = delete;

private:
    MemoryRef mDocument;
};

bool HasWaitingPageBreaks(MemoryRef document);
// Runs the waiting page breaks, as the key's layout would have run them; answers whether they
// changed the block's lines. Nothing when none wait or the key's repaint holds them.
bool FinishWaitingPageBreaks(MemoryRef document);

namespace detail {

// The gate every layout, text edit and page query passes; answers as the public one.
bool FinishWaitingPageBreaks(Document* doc);

}  // namespace detail

}  // namespace TextEngine
