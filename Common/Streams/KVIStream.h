#pragma once
// KVIStream: reads the binary stream format of every persistent object.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/Graphics/KVGeometry.h"
#include "Common/Text/KVGenericRange.h"

class KVFileStream;
class KVMemObject;
class KVOStream;
class KVStreamIMP;
class KVStreamObject;
class KVStreamProgress;
class KVString;

// Reads values in the format KVOStream writes: integers big-endian, double and uint64_t
// little-endian, bool as an int16, strings as an int32 byte count and the bytes, objects as
// records (an int32 body length, then the body). A read that cannot start (end of the data or of
// the record being read) or cannot be completed leaves its target unchanged. Counts and lengths
// that do not fit in the data that remains throw KVException "Corrupted file" (code 0): no read
// uses bytes it did not read, and no count makes it allocate more than the data holds.
class KVIStream {
public:
    static constexpr std::int32_t kCurrentVersion = 11;
    // Legacy text encodings of strings stored by format versions 9 and older.
    enum Encoding : std::int16_t { kNoEncoding = 0, kWindows1252 = 1, kMacRoman = 2 };

    // Over a memory block (not owned; the block outlives the stream), from its start.
    explicit KVIStream(KVMemObject& block);
    // Over a buffered file (not owned), from its start.
    explicit KVIStream(KVFileStream& file);
    // Over an implementation the caller keeps owning, from its start.
    explicit KVIStream(KVStreamIMP* imp);
    KVIStream(const KVIStream&) = delete;
    KVIStream& operator=(const KVIStream&) = delete;
    virtual ~KVIStream();

    virtual int GetPosition() const;
    virtual void SetPosition(int position);
    virtual bool IsAtEnd() const;
    // The length of the data in bytes.
    virtual int GetSize() const;
    // Position 0, no record open.
    virtual void Rewind();
    virtual KVStreamIMP* GetImp() const { return mImp; }

    virtual KVIStream& operator>>(char& value);
    virtual KVIStream& operator>>(std::int16_t& value);
    // 8 bytes from format version 10 on (the low 32 bits big-endian, then 4 ignored bytes),
    // 4 bytes before; the value is the sign-extended int32.
    virtual KVIStream& operator>>(long& value);
    virtual KVIStream& operator>>(std::int32_t& value);
    virtual KVIStream& operator>>(double& value);
    // Any non-zero int16 is true.
    virtual KVIStream& operator>>(bool& value);
    virtual KVIStream& operator>>(std::uint64_t& value);
    // Count and bytes; a count of -1 keeps the target; legacy text of format version 9 and older
    // with an encoding set is converted to UTF-8.
    virtual KVIStream& operator>>(std::string& value);
    // Count and bytes, never converted; a count of -1 keeps the target.
    virtual KVIStream& ReadString(KVString& value);
    // An int32 count, then that many strings, appended (the vector is not cleared).
    virtual KVIStream& operator>>(std::vector<KVString>& values);
    virtual KVIStream& operator>>(std::vector<std::string>& values);
    virtual KVIStream& operator>>(KVGenericPoint<int>& point);
    // Stored as left, top, right, bottom.
    virtual KVIStream& operator>>(KVGenericRect<int>& rect);
    virtual KVIStream& operator>>(KVGenericDimension<int>& size);
    virtual KVIStream& ReadPair(KVGenericRange<int>& range);
    // An int32 count, then that many bytes copied into `out`.
    virtual KVIStream& operator>>(KVOStream& out);
    // Reads one record into the object; the stream ends at the record's end whatever the object
    // read. A record whose length word cannot be read is skipped without reading the object.
    virtual void ReadObject(KVStreamObject& object);
    // Raw bytes; answers how many were read (0 when no read can start here).
    virtual int ReadBytes(void* destination, int count);
    // Hooks around a keyed value; the binary form writes no keys, so BeginKey answers true.
    virtual bool BeginKey(const std::string& key);
    virtual void EndKey();
    // False at the end of the data; inside a record, true only before the record's end.
    virtual bool CanRead() const;

    // KVString convenience: the same as ReadString.
    KVIStream& operator>>(KVString& value) { return ReadString(value); }
    // An int32 count, then that many bytes become the block's contents.
    KVIStream& operator>>(KVMemObject& block);

    void SetVersion(std::int32_t version) { mVersion = version; }
    std::int32_t GetVersion() const { return mVersion; }
    void SetEncoding(std::int16_t encoding) { mEncoding = encoding; }
    std::int16_t GetEncoding() const { return mEncoding; }

    // Shows progress from the position to the end of the data.
    void StartProgress();
    void StopProgress();
    // Rewinds and copies every byte of the data, without a count, into `out`.
    void CopyTo(KVOStream& out);

    // The position at which the innermost open record ends; -1 when none is open. Readers of
    // framed data (records, structured fields) set it around the reads they bound.
    int GetRecordEnd() const { return mRecordEnd; }
    void SetRecordEnd(int end) { mRecordEnd = end; }
    // The end of what may be read now: the record's end inside a record, else the data's end.
    int GetReadLimit() const;
    // Bytes between the position and the read limit (0 when past it).
    int GetBytesLeft() const;
    // Throws "Corrupted file" unless 0 <= count and count * unitSize fits in GetBytesLeft.
    void CheckCount(std::int64_t count, int unitSize = 1) const;
    // The failure of every reader of damaged data: KVException "Corrupted file".
    [[noreturn]] static void ThrowCorrupted();
    // Reads an int32 count of a string or list; false when it could not be read.
    bool ReadCount(std::int32_t& count);

protected:
    // Reads a record's length word and body into the object (the plain record form).
    void ReadRecord(KVStreamObject& object);
    // Reads exactly `count` bytes; false (nothing assigned) when they are not all there.
    bool ReadExact(void* destination, int count);

private:
    std::unique_ptr<KVStreamIMP> mOwnedImp;
    KVStreamIMP* mImp = nullptr;
    int mRecordEnd = -1;
    bool mProgressOn = false;
    std::unique_ptr<KVStreamProgress> mProgress;
    std::int32_t mVersion = kCurrentVersion;
    std::int16_t mEncoding = kNoEncoding;
};
