#pragma once
// The RTF reader's fuzz entry, shared by its fuzz target (fuzz/) and by the test that replays the
// target's seeds with the program's parts: every input is read into plain text and into a text
// document. Needs the fuzz program (scfuzz::SCFuzzProgram) made.

#include <cstddef>
#include <cstdint>

namespace icfuzz {

// Reads the bytes as RTF into plain text and into a text document; answers whether both reads
// ran to the end of a file that starts with "{" (any other file may stop early).
bool ReadRTF(const std::uint8_t* data, std::size_t size);

}  // namespace icfuzz
