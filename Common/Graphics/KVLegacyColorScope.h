#pragma once
// Scope of the legacy colour translation while an older document is read.

#include <cstdint>

// Sets KVColor::sLegacyColorMapping for the life of the object and puts the previous value back
// when it ends, however the scope is left (normal end or exception). The document reader makes
// one around reading a document, so that colours read from older formats are translated.
class KVLegacyColorScope {
public:
    enum class Mapping { kTranslateLegacyColors, kKeepColors };

    explicit KVLegacyColorScope(Mapping mapping);
    // Translates when the document's format version is lower than the current one (11).
    explicit KVLegacyColorScope(std::int32_t documentFormatVersion);
    ~KVLegacyColorScope();

    KVLegacyColorScope(const KVLegacyColorScope&) = delete;
    KVLegacyColorScope& operator=(const KVLegacyColorScope&) = delete;

private:
    bool mPrevious;
};
