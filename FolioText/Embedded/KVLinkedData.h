#pragma once
// KVLinkedData: a shared data object of one embedded-reference kind.

#include "FolioText/Embedded/KVLinkedDataBase.h"

// Gives the data objects of a kind the kind's type code, so that a store lookup can check what
// it found before using it.
template <EmbeddedType Type>
class KVLinkedData : public KVLinkedDataBase {
public:
    static constexpr EmbeddedType kType = Type;

    std::int32_t GetType() const override { return Type; }
};
