#pragma once
// KVFolioScrapBase: the type code that heads every styled-text scrap, read alone to learn which
// scrap a stored block holds before the full scrap is made.

#include <cstdint>

#include "Common/Streams/KVStructuredStream.h"

// Stream form: the int32 type code alone. The type code is the four-character code of a clipboard
// type made from a bare number: 1 for a plain styled-text scrap, 2 for a screenplay scrap. A code
// read from a stream is kept as read, whatever its value; only the scrap factories look at it.
class KVFolioScrapBase : public KVStructuredStream {
public:
    // The codes of KVClipboardType(1) and KVClipboardType(2): a type made from a bare number
    // answers that number.
    static constexpr std::int32_t kPlainTextScrap = 1;
    static constexpr std::int32_t kScreenplayScrap = 2;

    KVFolioScrapBase();
    ~KVFolioScrapBase() override;

    std::int32_t GetTypeCode() const { return mTypeCode; }

    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

protected:
    explicit KVFolioScrapBase(std::int32_t typeCode);

private:
    std::int32_t mTypeCode;
};
