#pragma once
// KVLinkedDataBase: a data object that embedded references share through the embedded-data store.

#include <cstdint>

#include "FolioText/Embedded/KVEmbeddedType.h"

// Images are the one kind so far; their loaders fill them on worker threads. The type code tells
// the kinds apart (KVLinkedData gives each its own).
class KVLinkedDataBase {
public:
    KVLinkedDataBase() = default;
    KVLinkedDataBase(const KVLinkedDataBase&) = delete;
    KVLinkedDataBase& operator=(const KVLinkedDataBase&) = delete;
    virtual ~KVLinkedDataBase() = default;

    // The embedded-reference type code of the data's kind; kNoEmbeddedType for a data object of
    // no known kind.
    virtual std::int32_t GetType() const { return kNoEmbeddedType; }
};
