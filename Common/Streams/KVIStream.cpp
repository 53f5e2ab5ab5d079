/*
 * Decodes stored values by pulling bytes from a KVStreamIMP, which the stream either creates over
 * a block or file or borrows from the caller. The typed readers pass through ReadBytes, which
 * refuses to start at the end of the data or of the open record. ReadRecord narrows mRecordEnd
 * while an object reads itself, so nested records bound each other. Counts are tested with
 * CheckCount before they size a buffer or a loop. SetVersion and SetEncoding affect how long and
 * std::string values are decoded, so they must be set before those are read.
 */
#include "Common/Streams/KVIStream.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "Common/Core/KVException.h"
#include "Common/Core/KVRestoreScope.h"
#include "Common/Streams/KVByteOrder.h"
#include "Common/Streams/KVFileStreamIMP.h"
#include "Common/Streams/KVLegacyText.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVMemStreamIMP.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Streams/KVStreamObject.h"
#include "Common/Streams/KVStreamProgress.h"
#include "Common/Strings/KVString.h"
#include "Common/Strings/KVStringIDs.h"

namespace {

constexpr int kCopyPiece = 1024;
// Also decides about text: std::string values of these versions are converted when an encoding is
// set.
constexpr std::int32_t kLastVersionWithShortLongs = 9;

// The distance between two edges, which must fit an int: otherwise the data is damaged.
int ExtentBetween(std::int64_t from, std::int64_t to) {
    // Subtracting in 64 bits keeps the test meaningful: from -2000000000 to 2000000000 is
    // 4000000000, which is refused instead of wrapping.
    const std::int64_t extent = to - from;
    if (extent < std::numeric_limits<int>::min() || extent > std::numeric_limits<int>::max())
        KVIStream::ThrowCorrupted();
    return static_cast<int>(extent);
}

}  // namespace

// mOwnedImp is declared before mImp and therefore built first, so mImp can take its pointer.
// Swapping the two fields would break this.
KVIStream::KVIStream(KVMemObject& block)
    : mOwnedImp(std::make_unique<KVMemStreamIMP>(block)), mImp(mOwnedImp.get()) {
    mImp->SetPosition(0);
    KVIStream::Rewind();
}

KVIStream::KVIStream(KVFileStream& file)
    : mOwnedImp(std::make_unique<KVFileStreamIMP>(file)), mImp(mOwnedImp.get()) {
    mImp->SetPosition(0);
    KVIStream::Rewind();
}

KVIStream::KVIStream(KVStreamIMP* imp) : mImp(imp) {
    KV_ASSERT(imp != nullptr);
    mImp->SetPosition(0);
}

// Defined here because the header only forward-declares KVStreamIMP and KVStreamProgress, and
// unique_ptr needs the complete types to delete them.
KVIStream::~KVIStream() = default;

int KVIStream::GetPosition() const {
    return mImp->GetPosition();
}
void KVIStream::SetPosition(int position) {
    mImp->SetPosition(position);
}
bool KVIStream::IsAtEnd() const {
    return mImp->GetPosition() == mImp->GetLength();
}
int KVIStream::GetSize() const {
    return mImp->GetLength();
}

void KVIStream::Rewind() {
    mImp->SetPosition(0);
    mRecordEnd = -1;
}

bool KVIStream::CanRead() const {
    const int position = GetPosition();
    if (position >= GetSize()) return false;
    return mRecordEnd < 0 || position < mRecordEnd;
}

int KVIStream::GetReadLimit() const {
    const int size = GetSize();
    // The smaller of the two wins, since SetRecordEnd accepts an end beyond the data.
    return mRecordEnd >= 0 ? std::min(size, mRecordEnd) : size;
}

int KVIStream::GetBytesLeft() const {
    return std::max(GetReadLimit() - GetPosition(), 0);
}

void KVIStream::ThrowCorrupted() {
    throw KVException("Corrupted file", 0);
}

void KVIStream::CheckCount(std::int64_t count, int unitSize) const {
    // The product is formed in 64 bits, so an int32 count times a small unit cannot overflow. With
    // 10 bytes left, 2 strings of at least 4 bytes pass, while 3 would need 12 and throw.
    if (count < 0 || count * unitSize > GetBytesLeft()) KVIStream::ThrowCorrupted();
}

int KVIStream::ReadBytes(void* destination, int count) {
    // Only the start of the read is compared with the record's end, so readers of counted data
    // call CheckCount before they come here.
    if (count <= 0 || !CanRead()) return 0;
    if (mProgressOn && mProgress) mProgress->Update(GetPosition());
    return std::max(mImp->Read(destination, count), 0);
}

// Callers read into a local buffer and assign only on true; that is how a short read leaves their
// target alone.
bool KVIStream::ReadExact(void* destination, int count) {
    return ReadBytes(destination, count) == count;
}

bool KVIStream::ReadCount(std::int32_t& count) {
    std::uint8_t b[4];
    if (!ReadExact(b, 4)) return false;
    count = static_cast<std::int32_t>(KVByteOrder::LoadBE32(b));
    return true;
}

KVIStream& KVIStream::operator>>(char& value) {
    char c;
    if (ReadExact(&c, 1)) value = c;
    return *this;
}

KVIStream& KVIStream::operator>>(std::int16_t& value) {
    std::uint8_t b[2];
    if (ReadExact(b, 2)) value = static_cast<std::int16_t>(KVByteOrder::LoadBE16(b));
    return *this;
}

KVIStream& KVIStream::operator>>(long& value) {
    std::uint8_t b[8];
    const int size = mVersion > kLastVersionWithShortLongs ? 8 : 4;
    // Both widths take the value from the first 4 bytes; reading 8 merely carries the stream past
    // the rest. FF FF FF FE gives -2 either way.
    if (ReadExact(b, size)) value = static_cast<std::int32_t>(KVByteOrder::LoadBE32(b));
    return *this;
}

KVIStream& KVIStream::operator>>(std::int32_t& value) {
    ReadCount(value);
    return *this;
}

KVIStream& KVIStream::operator>>(double& value) {
    std::uint8_t b[8];
    if (ReadExact(b, 8)) value = std::bit_cast<double>(KVByteOrder::LoadLE64(b));
    return *this;
}

KVIStream& KVIStream::operator>>(bool& value) {
    std::uint8_t b[2];
    if (ReadExact(b, 2)) value = KVByteOrder::LoadBE16(b) != 0;
    return *this;
}

KVIStream& KVIStream::operator>>(std::uint64_t& value) {
    std::uint8_t b[8];
    if (ReadExact(b, 8)) value = KVByteOrder::LoadLE64(b);
    return *this;
}

namespace {

// Reads the bytes of a string whose count was read; false for the count -1 (keep the target).
bool ReadStringBytes(KVIStream& stream, std::int32_t count, std::string& bytes) {
    // Has to precede CheckCount, which throws on every negative count.
    if (count == -1) return false;
    // Checked before the resize, so a damaged count cannot ask for more memory than the data could
    // fill.
    stream.CheckCount(count);
    bytes.resize(static_cast<std::size_t>(count));
    if (count > 0 && stream.ReadBytes(bytes.data(), count) != count) KVIStream::ThrowCorrupted();
    return true;
}

}  // namespace

KVIStream& KVIStream::operator>>(std::string& value) {
    std::int32_t count = -1;
    std::string bytes;
    if (!ReadCount(count) || !ReadStringBytes(*this, count, bytes)) return *this;
    if (mVersion <= kLastVersionWithShortLongs && mEncoding != kNoEncoding) {
        value = KVLegacyText::ToUTF8(bytes, mEncoding);
    } else {
        value = std::move(bytes);
    }
    return *this;
}

KVIStream& KVIStream::ReadString(KVString& value) {
    std::int32_t count = -1;
    std::string bytes;
    if (ReadCount(count) && ReadStringBytes(*this, count, bytes)) value = KVString(std::move(bytes));
    return *this;
}

KVIStream& KVIStream::operator>>(std::vector<KVString>& values) {
    // Stays 0 when the count cannot be read, which passes the check and appends nothing.
    std::int32_t count = 0;
    ReadCount(count);
    CheckCount(count, 4);  // every string holds at least its count
    for (std::int32_t i = 0; i < count; ++i) {
        KVString text;
        ReadString(text);
        values.push_back(std::move(text));
    }
    return *this;
}

KVIStream& KVIStream::operator>>(std::vector<std::string>& values) {
    std::int32_t count = 0;
    ReadCount(count);
    CheckCount(count, 4);
    for (std::int32_t i = 0; i < count; ++i) {
        // A new string for each element: a stored count of -1 keeps its target, so it adds an
        // empty string and not the previous text.
        std::string text;
        *this >> text;
        values.push_back(std::move(text));
    }
    return *this;
}

KVIStream& KVIStream::operator>>(KVGenericPoint<int>& point) {
    ReadCount(point.x);
    ReadCount(point.y);
    return *this;
}

KVIStream& KVIStream::operator>>(KVGenericRect<int>& rect) {
    // The edges are kept wide: a damaged record's extent need not fit an int.
    std::int64_t edges[] = {rect.x, rect.y, std::int64_t{rect.x} + rect.width,
                            std::int64_t{rect.y} + rect.height};
    // An edge that cannot be read keeps the value the rectangle had.
    for (std::int64_t& edge : edges) {
        std::int32_t value = 0;
        if (ReadCount(value)) edge = value;
    }
    // Turns edges into extents: 10, 20, 110, 70 become x 10, y 20, width 100, height 50.
    rect = KVGenericRect<int>(static_cast<int>(edges[0]), static_cast<int>(edges[1]),
                              ExtentBetween(edges[0], edges[2]), ExtentBetween(edges[1], edges[3]));
    return *this;
}

KVIStream& KVIStream::operator>>(KVGenericDimension<int>& size) {
    ReadCount(size.width);
    ReadCount(size.height);
    return *this;
}

KVIStream& KVIStream::ReadPair(KVGenericRange<int>& range) {
    ReadCount(range.start);
    ReadCount(range.end);
    return *this;
}

KVIStream& KVIStream::operator>>(KVOStream& out) {
    std::int32_t count = -1;
    if (!ReadCount(count)) return *this;
    CheckCount(count);
    std::uint8_t piece[kCopyPiece];
    while (count > 0) {
        const int read = ReadBytes(piece, std::min(count, kCopyPiece));
        // CheckCount found the bytes present, so an empty read here means damage; without the
        // throw the loop would never end.
        if (read <= 0) KVIStream::ThrowCorrupted();
        out.WriteBytes(piece, read);
        count -= read;
    }
    return *this;
}

KVIStream& KVIStream::operator>>(KVMemObject& block) {
    std::int32_t count = -1;
    if (!ReadCount(count)) return *this;
    CheckCount(count);  // the bytes are there, so the block receives all of them
    block.SetLength(count);
    if (count > 0 && ReadBytes(block.GetData(), count) != count) KVIStream::ThrowCorrupted();
    return *this;
}

void KVIStream::ReadObject(KVStreamObject& object) {
    ReadRecord(object);
}

void KVIStream::ReadRecord(KVStreamObject& object) {
    std::int32_t length = -1;
    // A length of -1 marks a record without a body: the object is not read and the stream stays
    // after the length word.
    if (!ReadCount(length) || length == -1) return;
    CheckCount(length);  // a record lies inside the data and inside the record around it
    // Cannot overflow, as CheckCount has shown the length to fit before the read limit. A length
    // word at 8 holding 20 gives a body from 12 to 32.
    const int end = GetPosition() + length;
    {
        // The enclosing record's end comes back when the record's reads end, also by an exception.
        const KVRestoreScope<&KVIStream::GetRecordEnd, &KVIStream::SetRecordEnd> recordEnd(*this, end);
        object.Read(*this);
    }
    // Skips whatever the object left unread, so the next value is found even when the body holds
    // more than the object knows.
    if (GetPosition() != end) SetPosition(end);
}

bool KVIStream::BeginKey(const std::string&) {
    return true;
}
void KVIStream::EndKey() {}

void KVIStream::StartProgress() {
    mProgressOn = true;
    // Created on first use and kept after StopProgress; mProgressOn alone decides whether
    // ReadBytes reports to it.
    if (!mProgress) mProgress = std::make_unique<KVStreamProgress>();
    mProgress->Start(KVStrings::Korvel::kReadingProgress, GetSize() - GetPosition());
}

void KVIStream::StopProgress() {
    mProgressOn = false;
    if (mProgress) mProgress->Stop();
}

void KVIStream::CopyTo(KVOStream& out) {
    Rewind();
    // Rewind is virtual and may stop after a header, as KVIDataStream's does at 8; going back to 0
    // includes those bytes in the copy.
    mImp->SetPosition(0);
    std::uint8_t piece[kCopyPiece];
    int left = GetSize();
    while (left > 0) {
        const int read = ReadBytes(piece, std::min(left, kCopyPiece));
        // Ends the copy quietly, unlike the counted readers, which throw.
        if (read <= 0) break;
        out.WriteBytes(piece, read);
        left -= read;
    }
}
