#pragma once
// KVOStream: writes the binary stream format of every persistent object.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/Graphics/KVGeometry.h"
#include "Common/Text/KVGenericRange.h"

class KVFileStream;
class KVIStream;
class KVMemObject;
class KVStreamIMP;
class KVStreamObject;
class KVStreamProgress;
class KVString;

// Writes values in the current format (version 11): integers big-endian, double and uint64_t as
// 8 little-endian bytes, bool as an int16, strings as an int32 byte count and the bytes, objects
// as records whose int32 body length is patched in place once the body is written.
class KVOStream {
public:
    // Over a memory block (not owned), which is emptied.
    explicit KVOStream(KVMemObject& block);
    // Over a buffered file (not owned), which is truncated to length 0; progress is on.
    explicit KVOStream(KVFileStream& file);
    // Over an implementation the caller keeps owning; its length and position become 0.
    explicit KVOStream(KVStreamIMP* imp);
    KVOStream(const KVOStream&) = delete;
    KVOStream& operator=(const KVOStream&) = delete;
    virtual ~KVOStream();

    virtual void SetPosition(int position);
    virtual int GetPosition() const;
    virtual bool IsAtEnd() const;
    virtual int GetSize() const;
    // Length 0, position 0.
    virtual void Reset();
    // The same as Reset.
    virtual void Clear();
    virtual KVStreamIMP* GetImp() const { return mImp; }

    virtual KVOStream& operator<<(char value);
    virtual KVOStream& operator<<(std::int16_t value);
    // 8 bytes: the low 32 bits big-endian, then 4 bytes of 0xFF when bit 7 of the value is set,
    // else 0x00. A value outside the int32 range fails an assertion rather than being cut.
    virtual KVOStream& operator<<(long value);
    virtual KVOStream& operator<<(std::int32_t value);
    virtual KVOStream& operator<<(double value);
    // An int16, 1 or 0.
    virtual KVOStream& operator<<(bool value);
    virtual KVOStream& operator<<(std::uint32_t value);
    virtual KVOStream& operator<<(std::uint64_t value);
    // An int32 byte count, then the bytes, no terminator.
    virtual KVOStream& operator<<(const std::string& value);
    virtual KVOStream& WriteString(const KVString& value);
    // As WriteString of the text.
    virtual KVOStream& operator<<(const char* text);
    virtual KVOStream& operator<<(const std::vector<std::string>& values);
    virtual KVOStream& operator<<(const std::vector<KVString>& values);
    virtual KVOStream& operator<<(const KVGenericPoint<int>& point);
    // As left, top, right, bottom.
    virtual KVOStream& operator<<(const KVGenericRect<int>& rect);
    virtual KVOStream& operator<<(const KVGenericDimension<int>& size);
    virtual KVOStream& WritePair(const KVGenericRange<int>& range);
    // An int32 count of the bytes from the input's position to its end, then those bytes.
    virtual KVOStream& operator<<(KVIStream& in);
    // Writes the object as one record.
    virtual void WriteObject(KVStreamObject& object);
    virtual void WriteBytes(const void* source, int count);
    // Hooks around a keyed value; the binary form writes no keys.
    virtual void BeginKey(const std::string& key);
    virtual void EndKey();

    // KVString convenience: the same as WriteString.
    KVOStream& operator<<(const KVString& value) { return WriteString(value); }
    // An int32 length, then the block's bytes.
    KVOStream& operator<<(const KVMemObject& block);

    // Shows progress towards `total` bytes.
    void StartProgress(int total);
    void StopProgress();

protected:
    // Writes the object as a record: a patched int32 body length, then the body.
    void WriteRecord(KVStreamObject& object);
    void SetProgressOn(bool on) { mProgressOn = on; }

private:
    std::unique_ptr<KVStreamIMP> mOwnedImp;
    KVStreamIMP* mImp = nullptr;
    bool mProgressOn = false;
    std::unique_ptr<KVStreamProgress> mProgress;
};
