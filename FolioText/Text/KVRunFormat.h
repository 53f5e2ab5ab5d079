#pragma once
// KVRunFormat: the whole character format of a run of a text object, comparable and orderable,
// so that what a format change did to one run can be known for another of the same format.

#include <optional>
#include <vector>

class KVFolioText;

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
