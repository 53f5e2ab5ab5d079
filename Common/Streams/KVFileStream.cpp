/*
 * Buffers file access between callers and a platform access object. The logical position and
 * length are kept apart from the platform's own, so seeks and length growth cost nothing until a
 * transfer or flush needs them. A stream opened for writing gathers small adjoining writes in one
 * window, and one opened for reading serves small reads from another; requests of at least a
 * buffer's size bypass both. Pending bytes must go out before anything reads the file, shortens it
 * or starts a new write window.
 */
#include "Common/Streams/KVFileStream.h"

#include <algorithm>
#include <cstring>

#include "Common/Core/KVException.h"
#include "Common/Streams/KVStreamFactory.h"

namespace {

void CheckRange(int position, int count) {
    if (std::int64_t{position} + count > INT_MAX) throw KVFileException("File too large");
}

}  // namespace

KVFileStream::KVFileStream(const KVFile& file, int mode)
    : KVFileStream(KVStreamFactory::GetInstance().CreateFileStreamImp(file), mode) {}

KVFileStream::KVFileStream(std::unique_ptr<KVFileStreamImp> access, int mode)
    : mAccess(std::move(access)), mMode(mode == kWrite ? kWrite : kRead) {
    KV_ASSERT(mAccess != nullptr);
    Open();
}

KVFileStream::~KVFileStream() {
    try {
        // A stream that failed to open has nothing buffered and no length to settle.
        if (mStatus == 0) {
            FlushWriteBuffer();
            SyncPhysicalLength();
        }
    } catch (const KVException&) {
        // A destructor cannot report the failure; writers that must know call Flush first.
    }
    // A separate try, so the access is closed even when the flush above threw.
    try {
        mAccess->Close();
    } catch (const KVException&) {
    }
}

void KVFileStream::Open() {
    // A failed open does not throw here; the status is kept and CheckOpen raises it on the first
    // real operation.
    mStatus = mAccess->Open(mMode);
    if (mStatus != 0) return;
    mPosition = mAccess->GetPosition();
    mLength = mAccess->GetLength();
    mPlatformPosition = mPosition;
    mPhysicalLength = mLength;
    if (mMode == kRead) {
        mReadBuffer = std::make_unique_for_overwrite<std::uint8_t[]>(kBufferSize);
    } else {
        mWriteBuffer = std::make_unique_for_overwrite<std::uint8_t[]>(kBufferSize);
    }
}

void KVFileStream::CheckOpen() const {
    if (mStatus != 0) throw KVFileException(mStatus);
}

// The platform access is moved only when a transfer needs it somewhere else.
void KVFileStream::MovePlatformTo(int position) {
    if (mPlatformPosition == position) return;
    // -1 means unknown. If the seek throws, the value stays, matches no real position, and so
    // forces a fresh seek next time.
    mPlatformPosition = -1;
    mAccess->SetPosition(position);
    mPlatformPosition = position;
}

void KVFileStream::WriteThrough(int at, const void* source, int count) {
    MovePlatformTo(at);
    mPlatformPosition = -1;
    mAccess->Write(source, count);
    mPlatformPosition = at + count;
    mPhysicalLength = std::max(mPhysicalLength, mPlatformPosition);
}

int KVFileStream::ReadThrough(void* destination, int count) {
    MovePlatformTo(mPosition);
    mPlatformPosition = -1;
    // A negative result counts as no bytes, so the tracked position never moves backwards.
    const int read = std::max(mAccess->Read(destination, count), 0);
    mPlatformPosition = mPosition + read;
    return read;
}

void KVFileStream::FlushWriteBuffer() {
    if (mWriteLimit == 0) return;
    // The window is cleared only after this succeeds, so a throwing write leaves its bytes
    // buffered.
    if (mWriteUsed > 0) WriteThrough(mWriteStart, mWriteBuffer.get(), mWriteUsed);
    mWriteStart = INT_MAX;
    mWriteLimit = 0;
    mWriteUsed = 0;
}

void KVFileStream::DropReadWindow() {
    // An empty window: no position is both at least INT_MAX and at most 0.
    mReadStart = INT_MAX;
    mReadEnd = 0;
}

// A length set beyond what was written reaches the disk when the stream is flushed or closed.
void KVFileStream::SyncPhysicalLength() {
    if (mMode != kWrite || mLength <= mPhysicalLength) return;
    mAccess->SetLength(mLength);
    mPhysicalLength = mLength;
}

void KVFileStream::Write(const void* source, int count) {
    if (count <= 0) return;
    CheckOpen();
    CheckRange(mPosition, count);
    // A write may start anywhere in the used bytes or right at their end. With a window at 100 and
    // 20 bytes used, positions 100 to 120 qualify; 121 would leave a gap of bytes never written.
    const bool inWindow = mWriteLimit != 0 && mWriteStart <= mPosition &&
                          mPosition <= mWriteStart + mWriteUsed && mPosition + count <= mWriteLimit;
    if (inWindow) {
        std::memcpy(mWriteBuffer.get() + (mPosition - mWriteStart), source, static_cast<std::size_t>(count));
        // Overwriting earlier bytes in the window must not shorten what is already there.
        mWriteUsed = std::max(mWriteUsed, mPosition + count - mWriteStart);
    } else {
        FlushWriteBuffer();
        DropReadWindow();
        if (mMode != kWrite || count >= kBufferSize) {
            WriteThrough(mPosition, source, count);
        } else {
            mWriteStart = mPosition;
            mWriteLimit = mPosition + kBufferSize;
            mWriteUsed = count;
            std::memcpy(mWriteBuffer.get(), source, static_cast<std::size_t>(count));
        }
    }
    mPosition += count;
    mLength = std::max(mLength, mPosition);
}

int KVFileStream::Read(void* destination, int count) {
    if (count <= 0) return 0;
    CheckOpen();
    count = std::min(count, mLength - mPosition);
    if (count <= 0) return 0;
    int read = 0;
    if (mMode != kRead) {
        // Bytes still in the window are not in the file yet, so they go out before it is read.
        FlushWriteBuffer();
        read = ReadThrough(destination, count);
    } else if (mReadStart <= mPosition && mPosition + count <= mReadEnd) {
        std::memcpy(destination, mReadBuffer.get() + (mPosition - mReadStart),
                    static_cast<std::size_t>(count));
        read = count;
    } else {
        DropReadWindow();
        read = count >= kBufferSize ? ReadThrough(destination, count) : ReadBuffered(destination, count);
    }
    mPosition += read;
    return read;
}

// Refills the read window at the position and copies from it.
int KVFileStream::ReadBuffered(void* destination, int count) {
    // This leaves the platform position after everything filled, while Read advances the logical
    // one only by the bytes copied; later small reads are then served from the window.
    const int filled = ReadThrough(mReadBuffer.get(), std::min(mLength - mPosition, kBufferSize));
    if (filled > 0) {
        mReadStart = mPosition;
        mReadEnd = mPosition + filled;
    }
    const int copied = std::min(count, filled);
    std::memcpy(destination, mReadBuffer.get(), static_cast<std::size_t>(std::max(copied, 0)));
    return copied;
}

void KVFileStream::SetPosition(int position) {
    CheckOpen();
    KV_ASSERT(position >= 0);
    if (mMode == kWrite) {
        // Moving within the used bytes keeps the window, so earlier bytes can be patched without a
        // transfer.
        if (!(mWriteLimit != 0 && mWriteStart <= position && position <= mWriteStart + mWriteUsed)) {
            FlushWriteBuffer();
        }
    } else if (!(mReadStart <= position && position <= mReadEnd)) {
        DropReadWindow();
    }
    mPosition = position;
}

void KVFileStream::SetLength(int length) {
    CheckOpen();
    length = std::max(length, 0);
    if (length < mLength) {
        DropReadWindow();
        // Flushed before cutting, or buffered bytes would later land past the new end. With 30
        // bytes on file, 20 buffered after them and a new length of 40, the file first grows to 50
        // and is then cut to 40.
        FlushWriteBuffer();
        if (length < mPhysicalLength) {
            mAccess->SetLength(length);
            mPhysicalLength = length;
        }
    }
    mLength = length;
}

void KVFileStream::SyncInBackground() {
    CheckOpen();
    mAccess->SyncInBackground();
}

void KVFileStream::Flush() {
    CheckOpen();
    // Buffered bytes go first because they may already bring the file to its full length, leaving
    // SyncPhysicalLength nothing to do.
    FlushWriteBuffer();
    SyncPhysicalLength();
    mAccess->Flush();
}
