#pragma once
// The system calls a save makes on its temporary, with their failures thrown as the program's
// exceptions.

#include <sys/stat.h>

#include <span>
#include <string>
#include <string_view>

namespace KMFiles {

// Throws KVDiskFullException for a full disk or quota, KVFileException otherwise.
[[noreturn]] void ThrowFileError(int error);
// Writes both, in order and whole, to the descriptor (a call may take part of them).
void WriteAll(int descriptor, std::string_view first, std::string_view second);
// Writes every part, in order and whole, in as few calls as the system takes parts at once.
void WriteAll(int descriptor, std::span<const std::string_view> parts);
// Gives the file of the descriptor the mode, owner and group of `replaced` as far as the process
// may, after its content is written (a write clears set-id bits); answers whether it changed
// anything.
bool TakeModeAndOwner(int descriptor, const struct stat& replaced);

// The buffer saves gather their bytes in, kept from one save to the next so that no save
// allocates and touches fresh memory for it; a save that finds it taken makes its own.
std::string TakeGatherBuffer();
// Hands the buffer back for the next save (from any thread).
void GiveGatherBuffer(std::string buffer);

}  // namespace KMFiles
