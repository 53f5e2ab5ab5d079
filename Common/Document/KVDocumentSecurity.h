#pragma once
// KVDocumentSecurity: the secured flag of a document, as it is stored with the document's data.
#include "Common/Streams/KVStreamObject.h"

// One bool, written and read as a big-endian int16. Equality compares the flags only.
class KVDocumentSecurity : public KVStreamObject {
public:
    explicit KVDocumentSecurity(bool secured = false) : mSecured(secured) {}
    ~KVDocumentSecurity() override = default;

    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    bool IsSecured() const { return mSecured; }
    void SetSecured(bool secured) { mSecured = secured; }

    friend bool operator==(const KVDocumentSecurity& a, const KVDocumentSecurity& b) {
        return a.mSecured == b.mSecured;
    }
    friend bool operator!=(const KVDocumentSecurity& a, const KVDocumentSecurity& b) { return !(a == b); }

private:
    bool mSecured;
};
