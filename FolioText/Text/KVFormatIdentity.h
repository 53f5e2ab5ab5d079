#pragma once
// KVFormatIdentity: which style record a unit of a text object has, to tell cheaply that two
// units have the same character format without reading either format.

#include <cstdint>
#include <optional>
#include <vector>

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

// The whole character format of a range that one style run covers, as the engine's style record
// holds it without the record's bookkeeping (use count, flags, small-capitals companion). Equal
// ones read alike and any format applied to them changes them alike. Ordered, to be kept in maps.
class KVRunFormat {
public:
    // None when the range is empty, leaves the text or spans more than one style run.
    static std::optional<KVRunFormat> Of(KVFolioText& text, int start, int end);

    bool operator==(const KVRunFormat& other) const { return mBytes == other.mBytes; }
    bool operator<(const KVRunFormat& other) const { return mBytes < other.mBytes; }

private:
    std::vector<unsigned char> mBytes;
};

// Whether a paragraph format that the text has around the offset (the paragraph runs holding the
// unit before it and the offset itself) may hold tab stops: false only when none of them does, so
// that asking the text for the stops there would answer none.
bool KVMayHaveTabStopsAround(KVFolioText& text, int offset);
