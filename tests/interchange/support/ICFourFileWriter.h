#pragma once
// Makes version-4 documents for tests: the 20-byte header, the engine document stream of a text
// and custom records of pack objects, in the order given.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "interchange/Legacy/K4PackObject.h"

class KVElementList;
class KVFolioText;

namespace InterchangeTesting {

// One custom record: its key and its data bytes.
struct ICFourRecord {
    std::int16_t key = 0;
    std::string data;
};

// The record of one object.
ICFourRecord ObjectRecord(std::int16_t key, const K4PackObject& object);
// The array record of the objects.
ICFourRecord ArrayRecord(std::int16_t key, std::vector<std::unique_ptr<K4PackObject>> objects);
// The record bytes of an object or an array, as the reader's unpacking sees them.
std::string PackedBytes(const K4PackObject& object);

// The element records of a list, ids as the list's (the names as the old format had them when
// `oldNames`: "Slug line", "Paren").
std::vector<std::unique_ptr<K4PackObject>> ElementRecordsOf(const KVElementList& list, bool oldNames);

// Puts into the text at the offset an embedded object of the reference constant given whose
// stored data is the pack object's record, as the old format kept its anchors and fields.
void InsertFourObject(KVFolioText& text, int offset, std::int64_t refCon, const K4PackObject& object);

// The file: the header, then the text's engine records, the custom records, the text's embedded
// objects and the end record. With `cutAt` at 0 or more the file ends after that many bytes.
std::string MakeFourFile(KVFolioText& text, const std::vector<ICFourRecord>& records,
                         std::int64_t cutAt = -1);

template <class T, class... Rest>
std::vector<std::unique_ptr<K4PackObject>> Objects(T first, Rest... rest) {
    std::vector<std::unique_ptr<K4PackObject>> objects;
    objects.push_back(std::make_unique<T>(std::move(first)));
    (objects.push_back(std::make_unique<Rest>(std::move(rest))), ...);
    return objects;
}

}  // namespace InterchangeTesting
