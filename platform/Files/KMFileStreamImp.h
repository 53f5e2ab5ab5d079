#pragma once
// KMFileStreamImp: the Linux access to one open file of a KVFileStream, over POSIX calls.

#include "Common/Streams/KVFileStream.h"

// Opens the file's path with open(2) and transfers bytes with read(2)/write(2) at the file
// offset; positions and lengths use lseek(2) and ftruncate(2), Flush uses fsync(2). Failures
// throw KVFileException with errno (KVDiskFullException when the disk is full).
class KMFileStreamImp : public KVFileStreamImp {
public:
    explicit KMFileStreamImp(const KVFile& file) : KVFileStreamImp(file) {}
    ~KMFileStreamImp() override;

    void Write(const void* source, int count) override;
    int Read(void* destination, int count) override;
    int GetPosition() override;
    void SetPosition(int position) override;
    int GetLength() override;
    void SetLength(int length) override;
    void Flush() override;
    // Mode 0 opens for reading; mode 1 for reading and writing, creating a missing file.
    int Open(int mode) override;
    void Close() override;

private:
    void CheckOpen() const;

    int mDescriptor = -1;
};
