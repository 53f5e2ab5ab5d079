#pragma once
// KVNameObject: a stream object with a name, ordered and matched without regard to case.

#include <string>

#include "Common/Streams/KVStreamObject.h"

// Base of named stream objects. Its data is the name (an int32 byte count and the UTF-8 bytes);
// derived classes read and write the name through this base first, then their own fields.
class KVNameObject : public KVStreamObject {
public:
    explicit KVNameObject(std::string name = {}) : mName(std::move(name)) {}
    ~KVNameObject() override = default;

    // A stored count of -1 keeps the current name.
    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;
    virtual std::string GetName() const { return mName; }
    virtual void SetName(const std::string& name) { mName = name; }

    // Case-insensitive order and equality of the names (KVString::CompareNoCase / EqualsNoCase).
    bool operator<(const KVNameObject& other) const;
    bool operator==(const KVNameObject& other) const;

private:
    std::string mName;
};
