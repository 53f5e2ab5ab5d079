/*
 * Probes candidate names in order, asking the caller's predicate about each one, and returns the
 * first it reports free.
 */
#include "app/Documents/KVFreeFileName.h"

namespace KVFreeFileName {

std::string First(const std::string& stem, const std::string& extension, const IsTaken& taken) {
    const std::string suffix = "." + extension;
    std::string name = stem + suffix;
    for (unsigned long number = 2; taken(name); ++number) name = stem + " " + std::to_string(number) + suffix;
    return name;
}

}  // namespace KVFreeFileName
