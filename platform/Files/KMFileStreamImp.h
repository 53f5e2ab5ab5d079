#pragma once
// KMFileStreamImp: the Linux access to one open file of a KVFileStream, over POSIX calls.

#include <cstddef>
#include <memory>

#include "Common/Streams/KVFileStream.h"

class KMBackgroundSync;

// Opens the file's path with open(2) and transfers bytes with read(2)/write(2) at the file
// offset; positions and lengths use lseek(2) and ftruncate(2), Flush uses fsync(2). Failures
// throw KVFileException with errno (KVDiskFullException when the disk is full). Syncing in the
// background (SyncInBackground) has a thread fdatasync(2) the file after each step of bytes
// written; Flush waits for it and reports its failure before its own fsync.
class KMFileStreamImp : public KVFileStreamImp {
public:
    explicit KMFileStreamImp(const KVFile& file);
    ~KMFileStreamImp() override;

    void Write(const void* source, int count) override;
    int Read(void* destination, int count) override;
    int GetPosition() override;
    void SetPosition(int position) override;
    int GetLength() override;
    void SetLength(int length) override;
    void Flush() override;
    void SyncInBackground() override;
    // Mode 0 opens for reading; mode 1 for reading and writing, creating a missing file.
    int Open(int mode) override;
    void Close() override;

private:
    void CheckOpen() const;
    // Waits for the background syncs; answers their error number (0 when none failed).
    int FinishBackgroundSync();

    int mDescriptor = -1;
    std::unique_ptr<KMBackgroundSync> mSync;
    // Bytes written since the last background sync was asked for.
    std::size_t mUnsynced = 0;
};
