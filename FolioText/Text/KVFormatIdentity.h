#pragma once
// KVFormatIdentity: which style record a unit of a text object has, to tell cheaply that two
// units have the same character format without reading either format.

#include <cstdint>

class KVFolioText;

// The style record of a unit and the font record it names. Two units with the same identity have
// the same character format: records are never edited in place. An identity holds until the
// text's formats next change; outside the text both are -1.
struct KVFormatIdentity {
    std::int64_t style = -1;
    std::int64_t font = -1;

    bool IsValid() const { return style >= 0; }
    bool operator==(const KVFormatIdentity&) const = default;

    static KVFormatIdentity Of(KVFolioText& text, int offset);
};
