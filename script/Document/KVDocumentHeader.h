#pragma once
// KVDocumentHeader: the first record of a native document stream.

#include <cstdint>
#include <string>

#include "Common/Streams/KVStreamObject.h"

class KVIDataStream;

// The maker's company line, the product line, the template flag (int16), the document kind and
// the format and oldest-reader versions (int32). Writing first resets the record to the values
// of its kind (SetDefaults), keeping the template flag. Reading takes whatever the stream holds:
// callers check the kind and versions before they trust the rest of the stream.
class KVDocumentHeader : public KVStreamObject {
public:
    // Written into every header; nothing reads it back.
    static constexpr const char* kCompanyLine = "Korvel Software";

    explicit KVDocumentHeader(bool isTemplate = false);
    ~KVDocumentHeader() override = default;

    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;
    // The values of this kind of header: an empty product line, kind and versions 0.
    virtual void SetDefaults();
    // Reads the header that follows the stream's data-file header; false (nothing read) when the
    // stream has no data-file header.
    bool ReadAfterDataFileHeader(KVIDataStream& stream);

    const std::string& GetCompanyLine() const { return mCompanyLine; }
    const std::string& GetProductLine() const { return mProductLine; }
    bool IsTemplate() const { return mTemplate; }
    std::int32_t GetKind() const { return mKind; }
    std::int32_t GetFormatVersion() const { return mFormatVersion; }
    std::int32_t GetOldestReaderVersion() const { return mOldestReaderVersion; }

protected:
    void SetValues(const std::string& productLine, std::int32_t kind, std::int32_t formatVersion,
                   std::int32_t oldestReaderVersion);

private:
    std::string mCompanyLine = kCompanyLine;
    std::string mProductLine;
    bool mTemplate = false;
    std::int32_t mKind = 0;
    std::int32_t mFormatVersion = 0;
    std::int32_t mOldestReaderVersion = 0;
};
