#pragma once
// Holding a document's layout over a run of format changes. While it is held, a format change
// that would lay out at once without drawing leaves the blocks it touched marked instead; the
// outermost release lays out once the span all those changes covered, so that restyling many
// paragraphs of one block measures the block once rather than once per paragraph.

#include "engine/memory/TEMemory.h"

#include <cstdint>

namespace TextEngine {

struct Document;

// Holds repeat: the layout waits until every hold is released. Nothing for a null document.
void HoldLayout(MemoryRef document);
// What the last release does with the span the held changes covered: lays it out, or leaves its
// blocks marked for whoever shows or asks for them next (a view lays out what it shows, the idle
// layout the rest, and a query lays out what it reads first).
enum class HeldSpan { kLayOut, kLeaveMarked };
// Ends one hold; the last one lays out or marks the span the held changes covered. Nothing when
// none is held.
void ReleaseLayout(MemoryRef document, HeldSpan span = HeldSpan::kLayOut);
bool IsLayoutHeld(MemoryRef document);
// While the layout is held: the whole text waits for the release as a held format change's span
// does, and true. False, with nothing done, when it is not held.
bool DeferWholeLayout(MemoryRef document);

namespace detail {

// Answers whether the layout of [from, to) waits for the release (the span is remembered) or is
// to be done now: it waits only while held and when nothing is to be drawn.
bool DeferLayout(Document* doc, std::int64_t from, std::int64_t to, std::int64_t drawMode);

}  // namespace detail

}  // namespace TextEngine
