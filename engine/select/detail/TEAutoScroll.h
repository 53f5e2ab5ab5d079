#pragma once
// The engine-wide pace of automatic scrolling during a drag: a step counter and the time of the
// last step, shared by every document (only one drag runs at a time). The first steps come
// slowly, later ones faster, so that a pointer held just outside the view does not race away.

#include <cstdint>

namespace TextEngine::detail {

// Microseconds from an arbitrary start, never going back.
using MicrosecondClock = std::int64_t (*)();

// Replaces the clock (null: the system's monotonic clock), for tests that drive the pace.
void SetAutoScrollClock(MicrosecondClock clock);

// Starts the pace again: on every mouse down and whenever the pointer comes back into the view.
void ResetAutoScrollPace();

// Whether a step is due (more than 50,000 us since the last one while at most 8 steps were made,
// more than 16,666 us while fewer than 24, then on every move); a due step is counted and stamped.
bool AutoScrollStepDue();

}  // namespace TextEngine::detail
