#pragma once
// Owning handles of fontconfig objects: each frees its object with fontconfig's own destructor.

#include <fontconfig/fontconfig.h>

#include <memory>

namespace KMFontconfig {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct ObjectSetDeleter {
    void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
struct StrListDeleter {
    void operator()(FcStrList* l) const { FcStrListDone(l); }
};

using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;
using ObjectSetPtr = std::unique_ptr<FcObjectSet, ObjectSetDeleter>;
using FontSetPtr = std::unique_ptr<FcFontSet, FontSetDeleter>;
using StrListPtr = std::unique_ptr<FcStrList, StrListDeleter>;

}  // namespace KMFontconfig
