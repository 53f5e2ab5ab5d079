#pragma once
// Helpers of the stream tests: byte views of memory blocks, a stream object made of function
// objects, and an in-memory file access that counts its platform calls.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileImp.h"
#include "Common/Streams/KVFileStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVStreamObject.h"
#include "tests/support/KVTestSupport.h"

namespace kvstreamtest {

inline kvtest::Bytes BytesOf(const KVMemObject& block) {
    return kvtest::Bytes(block.GetData(), block.GetData() + block.GetLength());
}

inline KVMemObject BlockOf(const kvtest::Bytes& bytes) {
    KVMemObject block;
    block.Write(bytes.data(), static_cast<int>(bytes.size()));
    // The block is handed out at its first byte, whatever position the write left behind.
    block.SetPosition(0);
    return block;
}

// A stream object whose Read and Write are given as function objects.
class LambdaObject : public KVStreamObject {
public:
    // The defaults do nothing, so a test sets only the direction it needs. An empty std::function
    // would throw std::bad_function_call when called.
    std::function<void(KVIStream&)> onRead = [](KVIStream&) {};
    std::function<void(KVOStream&)> onWrite = [](KVOStream&) {};
    void Read(KVIStream& stream) override { onRead(stream); }
    void Write(KVOStream& stream) override { onWrite(stream); }
};

// A file implementation with a path and nothing behind it.
class FakeFileImp : public KVFileImp {
public:
    explicit FakeFileImp(std::string path) : mPath(std::move(path)) {}
    KVDirectorySpec GetDirectorySpec() const override { return {}; }
    int GetFileType() const override { return 30; }
    bool Exists() const override { return true; }
    bool CopyTo(const KVFileSpec&, bool) const override { return false; }
    std::string GetModificationDate() const override { return {}; }
    std::string GetName() const override { return mPath; }
    std::string GetPath() const override { return mPath; }
    int Open(KVFileAccess) override { return 0; }
    // Files are equal when their paths are, so the files behind all streams from MakeFileStream
    // compare equal.
    bool IsEqual(const KVFileImp& other) const override { return other.GetPath() == mPath; }
    std::string GetModificationDate(const std::string&) const override { return {}; }
    void Close() override {}

private:
    std::string mPath;
};

// What the platform file holds and how often it was called; shared with the test.
struct FakeDisk {
    kvtest::Bytes bytes;
    int position = 0;
    int writes = 0;
    int reads = 0;
    int seeks = 0;
    int truncations = 0;
    int flushes = 0;
    // Open returns this value as it is, so a test can choose the outcome by setting it before the
    // stream is opened.
    int openStatus = 0;
    // Holds one entry for each Write call, in order, which shows how a stream groups its output
    // and not just how much arrives.
    std::vector<int> writeSizes;
};

// An in-memory platform file access over a FakeDisk.
class FakeFileStreamImp : public KVFileStreamImp {
public:
    explicit FakeFileStreamImp(std::shared_ptr<FakeDisk> disk)
        : KVFileStreamImp(KVFile(std::make_unique<FakeFileImp>("/fake/file"))), mDisk(std::move(disk)) {}

    void Write(const void* source, int count) override {
        auto& d = *mDisk;
        ++d.writes;
        d.writeSizes.push_back(count);
        // Grows the file only when the write passes its end: 4 bytes at position 6 of an 8-byte
        // file make it 10 long. A write that lies inside overwrites and keeps the length.
        if (d.bytes.size() < static_cast<std::size_t>(d.position + count)) d.bytes.resize(d.position + count);
        std::copy_n(static_cast<const std::uint8_t*>(source), count, d.bytes.begin() + d.position);
        d.position += count;
    }
    int Read(void* destination, int count) override {
        auto& d = *mDisk;
        ++d.reads;
        // Delivers what is left when less than count remains: with 10 bytes, position 8 and count
        // 5 the result is 2. At the end it is 0.
        const int n = std::max(0, std::min<int>(count, static_cast<int>(d.bytes.size()) - d.position));
        std::copy_n(d.bytes.begin() + d.position, n, static_cast<std::uint8_t*>(destination));
        d.position += n;
        return n;
    }
    int GetPosition() override { return mDisk->position; }
    void SetPosition(int position) override {
        ++mDisk->seeks;
        mDisk->position = position;
    }
    int GetLength() override { return static_cast<int>(mDisk->bytes.size()); }
    // Every call counts as a truncation, even one that lengthens the file, and the position stays
    // where it is.
    void SetLength(int length) override {
        ++mDisk->truncations;
        mDisk->bytes.resize(length);
    }
    void Flush() override { ++mDisk->flushes; }
    // Opening rewinds but keeps the bytes, so a disk filled in advance can be read; the mode is
    // ignored.
    int Open(int) override {
        mDisk->position = 0;
        return mDisk->openStatus;
    }
    void Close() override {}

private:
    std::shared_ptr<FakeDisk> mDisk;
};

// The stream owns the fake access, while the disk is held jointly, so the test's pointer stays
// valid after the stream is destroyed.
inline std::unique_ptr<KVFileStream> MakeFileStream(const std::shared_ptr<FakeDisk>& disk, int mode) {
    return std::make_unique<KVFileStream>(std::make_unique<FakeFileStreamImp>(disk), mode);
}

}  // namespace kvstreamtest
