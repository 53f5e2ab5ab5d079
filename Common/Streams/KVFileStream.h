#pragma once
// KVFileStream: a buffered random-access file, and KVFileStreamImp, the platform's access to the
// open file behind it.

#include <climits>
#include <cstdint>
#include <memory>

#include "Common/Files/KVFile.h"

// The platform's access to one open file (Linux: KMFileStreamImp, made by the stream factory).
// Transfers happen at the file's current position. Position, length and flush failures throw
// KVFileException with the system's error number.
class KVFileStreamImp {
public:
    explicit KVFileStreamImp(const KVFile& file) : mFile(std::make_shared<KVFile>(file)) {}
    virtual ~KVFileStreamImp() = default;
    KVFileStreamImp(const KVFileStreamImp&) = delete;
    KVFileStreamImp& operator=(const KVFileStreamImp&) = delete;

    virtual void Write(const void* source, int count) = 0;
    // Answers how many bytes were read (fewer at the end of the file).
    virtual int Read(void* destination, int count) = 0;
    virtual int GetPosition() = 0;
    // Moves to `position` bytes from the start of the file.
    virtual void SetPosition(int position) = 0;
    virtual int GetLength() = 0;
    virtual void SetLength(int length) = 0;
    // Makes the written bytes durable.
    virtual void Flush() = 0;
    // From now on, bytes written may start on their way to the disk while more are written, so
    // that a Flush after many of them waits for little. Nothing by default.
    virtual void SyncInBackground() {}
    // Opens the file for reading (mode 0) or writing (mode 1, created when missing, contents
    // kept); answers 0 on success, else the system's error number.
    virtual int Open(int mode) = 0;
    // Closes what Open opened; harmless when nothing is open.
    virtual void Close() = 0;

    const KVFile& GetFile() const { return *mFile; }

private:
    std::shared_ptr<KVFile> mFile;
};

// A file read or written through two 10,240-byte windows: the many small reads and writes of a
// document cost no system call each, while transfers of more than 10,239 bytes go straight to
// the file. The file always ends up holding the bytes an unbuffered stream would have written
// at their logical positions. Test GetStatus after construction: a file that could not be
// opened has no buffers and its transfers throw KVFileException.
class KVFileStream {
public:
    static constexpr int kBufferSize = 10240;
    enum Mode : int { kRead = 0, kWrite = 1 };

    // Opens `file` through the stream factory's platform access in read (0) or write (1) mode.
    KVFileStream(const KVFile& file, int mode);
    // Opens the file over a given platform access (tests and special files use this).
    KVFileStream(std::unique_ptr<KVFileStreamImp> access, int mode);
    KVFileStream(const KVFileStream&) = delete;
    KVFileStream& operator=(const KVFileStream&) = delete;
    // Flushes the write buffer (errors cannot be reported here: call Flush first to see them),
    // then closes the file.
    virtual ~KVFileStream();

    virtual void Write(const void* source, int count);
    // Answers how many bytes were read; never more than remain before the logical length.
    virtual int Read(void* destination, int count);
    virtual int GetPosition() const { return mPosition; }
    virtual void SetPosition(int position);
    virtual int GetLength() const { return mLength; }

    // Cuts the file when `length` is shorter; the logical length becomes `length`.
    void SetLength(int length);
    // Writes the buffered bytes and makes them durable.
    void Flush();
    // Bytes written from now on start on their way to the disk in the background where the
    // platform can (KVFileStreamImp::SyncInBackground): for a large file that is flushed at its end.
    void SyncInBackground();
    // The result of opening: 0 when the file is open, else the system's error number.
    int GetStatus() const { return mStatus; }
    const KVFile& GetFile() const { return mAccess->GetFile(); }
    int GetMode() const { return mMode; }

private:
    void Open();
    void CheckOpen() const;
    void FlushWriteBuffer();
    void DropReadWindow();
    void SyncPhysicalLength();
    void MovePlatformTo(int position);
    void WriteThrough(int at, const void* source, int count);
    int ReadThrough(void* destination, int count);
    int ReadBuffered(void* destination, int count);

    std::unique_ptr<KVFileStreamImp> mAccess;
    int mMode = kRead;
    std::unique_ptr<std::uint8_t[]> mReadBuffer;
    std::unique_ptr<std::uint8_t[]> mWriteBuffer;
    int mReadStart = INT_MAX;
    int mReadEnd = 0;
    int mWriteStart = INT_MAX;
    int mWriteLimit = 0;
    int mWriteUsed = 0;
    int mPosition = 0;
    int mLength = 0;
    int mStatus = 0;
    // Where the platform access stands and how long the file is on disk; -1 when not known.
    int mPlatformPosition = -1;
    int mPhysicalLength = 0;
};
