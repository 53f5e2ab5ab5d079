#pragma once
// KVStreamObjectVector<T>: streams an owner's vector as one stream object.

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Streams/KVNamedValue.h"
#include "Common/Streams/KVStreamObject.h"

// Made on the stack over one of the owner's vectors (not owned) and handed to a stream. The data
// is the keyed int32 "VectorSize", then each element under the key "Object_1", "Object_2"...:
// stream objects as records, strings (std::string, KVString) as a byte count and the bytes.
// Reading empties the vector first and appends default-made elements read one by one; a count
// that the remaining data cannot hold throws KVException "Corrupted file".
template <class T>
class KVStreamObjectVector : public KVStreamObject {
public:
    explicit KVStreamObjectVector(std::vector<T>& values) : mValues(&values) {}
    ~KVStreamObjectVector() override = default;

    void Read(KVIStream& stream) override {
        std::int32_t count = 0;
        stream >> KVNamedValue<std::int32_t>(count, "VectorSize");
        // Every element takes at least 4 bytes (a record length or a byte count).
        stream.CheckCount(count, 4);
        mValues->clear();
        for (std::int32_t i = 1; i <= count; ++i) {
            T element{};
            stream >> KVNamedValue<T>(element, ElementKey(i));
            mValues->push_back(std::move(element));
        }
    }

    void Write(KVOStream& stream) override {
        KV_ASSERT(mValues->size() <= static_cast<std::size_t>(INT32_MAX));
        const auto count = static_cast<std::int32_t>(mValues->size());
        stream << KVNamedValue<const std::int32_t>(count, "VectorSize");
        std::int32_t index = 1;
        for (T& element : *mValues) stream << KVNamedValue<T>(element, ElementKey(index++));
    }

private:
    static std::string ElementKey(std::int32_t index) { return "Object_" + std::to_string(index); }

    std::vector<T>* mValues;
};
