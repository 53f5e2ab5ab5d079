#include "Common/Core/KVSeams.h"

#include <algorithm>

#include "Common/Core/KVException.h"

namespace {

// Made on the first declaration, whichever file's static objects come first.
std::vector<KVSeams::Seam>& Declared() {
    static std::vector<KVSeams::Seam> seams;
    return seams;
}

}  // namespace

void KVSeams::Declare(const char* name, FilledQuery isFilled) {
    std::vector<Seam>& seams = Declared();
    // Thrown while static objects are made, a bug ends the program before it starts.
    KV_ASSERT(isFilled);
    KV_ASSERT(
        std::none_of(seams.begin(), seams.end(), [name](const Seam& seam) { return seam.name == name; }));
    seams.push_back({name, isFilled});
}

std::vector<KVSeams::Seam> KVSeams::GetAll() {
    std::vector<Seam> seams = Declared();
    std::sort(seams.begin(), seams.end(), [](const Seam& a, const Seam& b) { return a.name < b.name; });
    return seams;
}

std::vector<std::string> KVSeams::GetUnfilled() {
    std::vector<std::string> names;
    for (const Seam& seam : GetAll())
        if (!seam.isFilled()) names.push_back(seam.name);
    return names;
}
