#pragma once
// KVSPDocumentHeader: the header of a native screenplay document.

#include "script/Document/KVNativeDocumentHeader.h"

// A native header of kind 1.
class KVSPDocumentHeader : public KVNativeDocumentHeader {
public:
    static constexpr std::int32_t kScreenplayKind = 1;

    explicit KVSPDocumentHeader(bool isTemplate = false)
        : KVNativeDocumentHeader(kScreenplayKind, isTemplate) {}

    bool IsReadableScreenplay() const { return IsReadable(); }
};
