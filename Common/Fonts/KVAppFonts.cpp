/*
 * Keeps the table of the application's font faces and answers which file serves a family and
 * style. Lookups walk one vector in the order of adding, so that order decides the last fallback
 * and the list of families. Adding, clearing, making or destroying a table raises a process-wide
 * count, by which a holder of earlier answers can tell that they are stale.
 */
#include "Common/Fonts/KVAppFonts.h"

#include <algorithm>
#include <atomic>

#include "Common/Fonts/KVFontSpec.h"

namespace {

std::atomic<std::uint64_t>& Generation() {
    static std::atomic<std::uint64_t> generation{0};
    return generation;
}

void Changed() {
    ++Generation();
}

}  // namespace

KVAppFonts::KVAppFonts() {
    Changed();
}

KVAppFonts::~KVAppFonts() {
    Changed();
}

std::uint64_t KVAppFonts::GetGeneration() {
    return Generation().load();
}

void KVAppFonts::Clear() {
    mFaces.clear();
    Changed();
}

std::unique_ptr<KVAppFonts> KVAppFonts::Create() {
    return std::make_unique<KVAppFonts>();
}

KVAppFonts::Face KVAppFonts::FaceForStyle(std::int32_t style) {
    const bool bold = (style & KVFontSpec::kBold) != 0;
    const bool italic = (style & KVFontSpec::kItalic) != 0;
    if (bold && italic) return Face::kBoldItalic;
    if (bold) return Face::kBold;
    if (italic) return Face::kItalic;
    return Face::kRegular;
}

void KVAppFonts::Add(const FaceFile& file) {
    auto same = [&file](const FaceFile& f) { return f.family == file.family && f.face == file.face; };
    auto it = std::find_if(mFaces.begin(), mFaces.end(), same);
    // A replaced face keeps its place in the vector, so the order GetFamilies answers does not
    // change.
    if (it != mFaces.end()) {
        *it = file;
    } else {
        mFaces.push_back(file);
    }
    Changed();
}

// The pointer leads into mFaces: a later Add may move the faces and Clear ends them, so it must
// not be kept past a change.
const KVAppFonts::FaceFile* KVAppFonts::Find(const std::string& family, Face face) const {
    for (const FaceFile& f : mFaces)
        if (f.family == family && f.face == face) return &f;
    return nullptr;
}

// Style 3 tries bold italic, bold, italic, regular; style 1 tries bold twice and then regular, and
// the repeat changes nothing.
const KVAppFonts::FaceFile* KVAppFonts::FindBest(const std::string& family, std::int32_t style) const {
    const Face wanted = FaceForStyle(style);
    // Exact, then without italic, then without bold, then regular.
    const Face tries[] = {
        wanted,
        FaceForStyle(style & ~KVFontSpec::kItalic),
        FaceForStyle(style & ~KVFontSpec::kBold),
        Face::kRegular,
    };
    for (Face face : tries)
        if (const FaceFile* f = Find(family, face)) return f;
    // Reached, for example, when bold is asked of a family that has just an italic face: the first
    // face added wins.
    for (const FaceFile& f : mFaces)
        if (f.family == family) return &f;
    return nullptr;
}

bool KVAppFonts::Contains(const std::string& family) const {
    return std::any_of(mFaces.begin(), mFaces.end(),
                       [&family](const FaceFile& f) { return f.family == family; });
}

std::vector<std::string> KVAppFonts::GetFamilies() const {
    std::vector<std::string> families;
    for (const FaceFile& f : mFaces)
        if (std::find(families.begin(), families.end(), f.family) == families.end())
            families.push_back(f.family);
    return families;
}
