#pragma once
// KVSPDocumentHeader: the header of a native screenplay document.

#include "script/Document/KVDocumentHeader.h"

// Product line "Korvel", kind 1, format version 500, readable from version 500 on.
class KVSPDocumentHeader : public KVDocumentHeader {
public:
    static constexpr const char* kProductLine = "Korvel";
    static constexpr std::int32_t kScreenplayKind = 1;
    static constexpr std::int32_t kFormatVersion = 500;
    static constexpr std::int32_t kOldestReaderVersion = 500;

    explicit KVSPDocumentHeader(bool isTemplate = false);

    void SetDefaults() override;
    // Kind 1, written by format 500 or later and readable by format 500.
    bool IsReadableScreenplay() const;
    // A screenplay header whose oldest reader is newer than this build.
    bool IsFromNewerFormat() const;
};
