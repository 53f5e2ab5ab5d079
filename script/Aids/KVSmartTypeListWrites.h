#pragma once
// KVSmartTypeListWrites: one count of the writes to what SmartType completes from.

#include <cstdint>

// Every road that changes a text's SmartType lists (its characters, extensions, scene intros,
// locations, times of day, transitions) or a script's dialogue-top marker notes it here, so that
// the lists' readers ask one number instead of comparing what they read last. The count is of
// writes to any text: a reader that sees it move looks again. Main thread only.
namespace KVSmartTypeListWrites {
void Note();
std::uint64_t Count();
}  // namespace KVSmartTypeListWrites
