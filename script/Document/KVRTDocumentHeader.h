#pragma once
// KVRTDocumentHeader: the header of a native rich-text document.

#include "script/Document/KVDocumentHeader.h"

// Product line "Korvel", kind 2, format version 500, readable from version 500 on.
class KVRTDocumentHeader : public KVDocumentHeader {
public:
    static constexpr const char* kProductLine = "Korvel";
    static constexpr std::int32_t kRichTextKind = 2;
    static constexpr std::int32_t kFormatVersion = 500;
    static constexpr std::int32_t kOldestReaderVersion = 500;

    explicit KVRTDocumentHeader(bool isTemplate = false);

    void SetDefaults() override;
    // Kind 2, written by format 500 or later and readable by format 500.
    bool IsReadableRichText() const;
};
