#pragma once
// KVFreeFileName: a file name that no file in a folder has yet, so that a new file never replaces
// one that is there.

#include <functional>
#include <string>

namespace KVFreeFileName {

// Whether a file of that name is there already.
using IsTaken = std::function<bool(const std::string& name)>;

// "STEM.EXTENSION" when it is free, else the first free one of "STEM 2.EXTENSION",
// "STEM 3.EXTENSION", ... (`extension` without its dot).
std::string First(const std::string& stem, const std::string& extension, const IsTaken& taken);

}  // namespace KVFreeFileName
