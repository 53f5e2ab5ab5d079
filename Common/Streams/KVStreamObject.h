#pragma once
// KVStreamObject: base of every object that is saved, copied to the clipboard or kept in undo
// data; KVNullStreamObject: one that holds nothing.

#include <cstdint>

class KVIStream;
class KVOStream;

// An object that writes itself to a KVOStream and reads itself back from a KVIStream. The stream
// id (-1 when none) identifies the object in a data file's chain and guards structured records;
// the version and encoding say how data restored from older files is to be read.
class KVStreamObject {
public:
    static constexpr std::int32_t kNoStreamID = -1;
    static constexpr std::int32_t kCurrentVersion = 11;

    KVStreamObject() = default;
    KVStreamObject(const KVStreamObject&) = default;
    KVStreamObject& operator=(const KVStreamObject&) = default;
    virtual ~KVStreamObject() = default;

    // Reads the object's fields; called inside a record by KVIStream::ReadObject or directly.
    virtual void Read(KVIStream& stream) = 0;
    // Writes the object's fields; called inside a record by KVOStream::WriteObject or directly.
    virtual void Write(KVOStream& stream) = 0;

    std::int32_t GetStreamID() const { return mStreamID; }
    void SetStreamID(std::int32_t id) { mStreamID = id; }
    // The format version of the object's data (11 unless restored from older data).
    std::int32_t GetVersion() const { return mVersion; }
    void SetVersion(std::int32_t version) { mVersion = version; }
    // The legacy text encoding of the object's strings: 0 none, 1 Windows-1252, 2 Mac OS Roman.
    std::int16_t GetEncoding() const { return mEncoding; }
    void SetEncoding(std::int16_t encoding) { mEncoding = encoding; }

private:
    std::int32_t mStreamID = kNoStreamID;
    std::int32_t mVersion = kCurrentVersion;
    std::int16_t mEncoding = 0;
};

// A stream object that reads and writes nothing (an empty record body).
class KVNullStreamObject : public KVStreamObject {
public:
    void Read(KVIStream&) override {}
    void Write(KVOStream&) override {}
};
