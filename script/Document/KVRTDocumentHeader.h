#pragma once
// KVRTDocumentHeader: the header of a native rich-text document.

#include "script/Document/KVNativeDocumentHeader.h"

// A native header of kind 2.
class KVRTDocumentHeader : public KVNativeDocumentHeader {
public:
    static constexpr std::int32_t kRichTextKind = 2;

    explicit KVRTDocumentHeader(bool isTemplate = false)
        : KVNativeDocumentHeader(kRichTextKind, isTemplate) {}

    bool IsReadableRichText() const { return IsReadable(); }
};
