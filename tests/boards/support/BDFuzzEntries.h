#pragma once
// Entry functions of the boards' fuzz targets (fuzz/), shared with the ordinary tests that replay
// each target's seed corpus. Each hands arbitrary bytes to a fresh script's beat board the way
// another program's clipboard or drag would reach it, and checks that a refused input leaves the
// board as it was. The caller sets the program up (BDFuzzProgram).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "tests/script/support/SCFuzzEntries.h"

namespace bdfuzz {

// The program the entries need: the screenplay readers' set-up and the boards' parts (the
// program's script parts when they are installed, else the boards' alone).
class BDFuzzProgram {
public:
    BDFuzzProgram();
    ~BDFuzzProgram();
    BDFuzzProgram(const BDFuzzProgram&) = delete;
    BDFuzzProgram& operator=(const BDFuzzProgram&) = delete;

private:
    struct State;
    std::unique_ptr<State> mState;
};

// The bytes as the general clipboard's board items, pasted onto a beat board holding two cards.
scfuzz::Verdict PasteBoardItems(const std::uint8_t* data, std::size_t size);
// The bytes as a drag's item list, dropped (moved) onto a beat board holding two cards.
scfuzz::Verdict DropDraggedIDs(const std::uint8_t* data, std::size_t size);
// Writes each target's seed corpus, made by the boards' own writers, into <folder>/<target>-corpus.
void WriteSeeds(const std::filesystem::path& folder);

}  // namespace bdfuzz
