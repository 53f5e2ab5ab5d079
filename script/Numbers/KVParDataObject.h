#pragma once
// KVParDataObject: one paragraph carrying a paragraph-data text.

#include <string>
#include <utility>

#include "Common/Core/KVNameObject.h"

// The text (the name) and the start offset of the paragraph that carries it.
class KVParDataObject : public KVNameObject {
public:
    KVParDataObject(std::string name, int offset) : KVNameObject(std::move(name)), mOffset(offset) {}

    int GetOffset() const { return mOffset; }

private:
    int mOffset;
};
