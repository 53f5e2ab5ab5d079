#pragma once
// KVNativeDocumentHeader: the header of a native document of one kind.

#include <cstdint>

#include "script/Document/KVDocumentHeader.h"

// Product line "Korvel", format version 500, readable from version 500 on; the kind tells a
// screenplay from a rich-text document. A header of its kind is readable when it names the kind,
// was written by format 500 or later and is readable by format 500.
class KVNativeDocumentHeader : public KVDocumentHeader {
public:
    static constexpr const char* kProductLine = "Korvel";
    static constexpr std::int32_t kFormatVersion = 500;
    static constexpr std::int32_t kOldestReaderVersion = 500;

    void SetDefaults() override;
    // Whether this build reads the document the header starts.
    bool IsReadable() const;
    // Whether the oldest reader the header names is newer than this build.
    bool IsFromNewerFormat() const;

protected:
    KVNativeDocumentHeader(std::int32_t kind, bool isTemplate);

private:
    std::int32_t mNativeKind;
};
