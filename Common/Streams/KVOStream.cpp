#include "Common/Streams/KVOStream.h"

#include <algorithm>
#include <bit>
#include <climits>

#include "Common/Core/KVException.h"
#include "Common/Streams/KVByteOrder.h"
#include "Common/Streams/KVFileStreamIMP.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVMemStreamIMP.h"
#include "Common/Streams/KVStreamObject.h"
#include "Common/Streams/KVStreamProgress.h"
#include "Common/Strings/KVString.h"
#include "Common/Strings/KVStringIDs.h"

namespace {

constexpr int kCopyPiece = 1024;

void WriteBE32(KVOStream& stream, std::uint32_t value) {
    std::uint8_t b[4];
    KVByteOrder::StoreBE32(b, value);
    stream.WriteBytes(b, 4);
}

// The far edge of a rectangle's side, held to the int range the format stores.
std::int32_t ClampedEdge(int origin, int extent) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(std::int64_t{origin} + extent, INT32_MIN, INT32_MAX));
}

std::int32_t CheckedCount(std::size_t size) {
    KV_ASSERT(size <= static_cast<std::size_t>(INT32_MAX));
    return static_cast<std::int32_t>(size);
}

}  // namespace

KVOStream::KVOStream(KVMemObject& block)
    : mOwnedImp(std::make_unique<KVMemStreamIMP>(block)), mImp(mOwnedImp.get()) {
    KVOStream::Reset();
}

KVOStream::KVOStream(KVFileStream& file)
    : mOwnedImp(std::make_unique<KVFileStreamIMP>(file)), mImp(mOwnedImp.get()), mProgressOn(true) {
    KVOStream::Reset();
}

KVOStream::KVOStream(KVStreamIMP* imp) : mImp(imp) {
    KV_ASSERT(imp != nullptr);
    KVOStream::Reset();
}

KVOStream::~KVOStream() = default;

void KVOStream::SetPosition(int position) {
    mImp->SetPosition(position);
}
int KVOStream::GetPosition() const {
    return mImp->GetPosition();
}
bool KVOStream::IsAtEnd() const {
    return mImp->GetPosition() == mImp->GetLength();
}
int KVOStream::GetSize() const {
    return mImp->GetLength();
}

void KVOStream::Reset() {
    mImp->SetLength(0);
    mImp->SetPosition(0);
}

void KVOStream::Clear() {
    KVOStream::Reset();
}

void KVOStream::WriteBytes(const void* source, int count) {
    if (count <= 0) return;
    const std::int64_t end = std::int64_t{mImp->GetPosition()} + count;
    if (end > INT_MAX) throw KVException("Stream data too large", 0);
    if (end > mImp->GetLength()) mImp->SetLength(static_cast<int>(end));
    if (mProgressOn && mProgress) mProgress->Update(mImp->GetPosition());
    mImp->Write(source, count);
}

KVOStream& KVOStream::operator<<(char value) {
    WriteBytes(&value, 1);
    return *this;
}

KVOStream& KVOStream::operator<<(std::int16_t value) {
    std::uint8_t b[2];
    KVByteOrder::StoreBE16(b, static_cast<std::uint16_t>(value));
    WriteBytes(b, 2);
    return *this;
}

KVOStream& KVOStream::operator<<(long value) {
    KV_ASSERT(value >= INT32_MIN && value <= INT32_MAX);
    std::uint8_t b[8];
    KVByteOrder::StoreBE32(b, static_cast<std::uint32_t>(value));
    const std::uint8_t fill = (value & 0x80) != 0 ? 0xFF : 0x00;
    std::fill(b + 4, b + 8, fill);
    WriteBytes(b, 8);
    return *this;
}

KVOStream& KVOStream::operator<<(std::int32_t value) {
    WriteBE32(*this, static_cast<std::uint32_t>(value));
    return *this;
}

KVOStream& KVOStream::operator<<(double value) {
    std::uint8_t b[8];
    KVByteOrder::StoreLE64(b, std::bit_cast<std::uint64_t>(value));
    WriteBytes(b, 8);
    return *this;
}

KVOStream& KVOStream::operator<<(bool value) {
    const std::uint8_t b[2] = {0, static_cast<std::uint8_t>(value ? 1 : 0)};
    WriteBytes(b, 2);
    return *this;
}

KVOStream& KVOStream::operator<<(std::uint32_t value) {
    WriteBE32(*this, value);
    return *this;
}

KVOStream& KVOStream::operator<<(std::uint64_t value) {
    std::uint8_t b[8];
    KVByteOrder::StoreLE64(b, value);
    WriteBytes(b, 8);
    return *this;
}

KVOStream& KVOStream::operator<<(const std::string& value) {
    const std::int32_t count = CheckedCount(value.size());
    WriteBE32(*this, static_cast<std::uint32_t>(count));
    WriteBytes(value.data(), count);
    return *this;
}

KVOStream& KVOStream::WriteString(const KVString& value) {
    const std::int32_t count = value.GetLength();
    WriteBE32(*this, static_cast<std::uint32_t>(count));
    WriteBytes(value.c_str(), count);
    return *this;
}

KVOStream& KVOStream::operator<<(const char* text) {
    return WriteString(KVString(text ? text : ""));
}

KVOStream& KVOStream::operator<<(const std::vector<std::string>& values) {
    WriteBE32(*this, static_cast<std::uint32_t>(CheckedCount(values.size())));
    for (const std::string& text : values) *this << text;
    return *this;
}

KVOStream& KVOStream::operator<<(const std::vector<KVString>& values) {
    WriteBE32(*this, static_cast<std::uint32_t>(CheckedCount(values.size())));
    for (const KVString& text : values) WriteString(text);
    return *this;
}

KVOStream& KVOStream::operator<<(const KVGenericPoint<int>& point) {
    WriteBE32(*this, static_cast<std::uint32_t>(point.x));
    WriteBE32(*this, static_cast<std::uint32_t>(point.y));
    return *this;
}

KVOStream& KVOStream::operator<<(const KVGenericRect<int>& rect) {
    WriteBE32(*this, static_cast<std::uint32_t>(rect.Left()));
    WriteBE32(*this, static_cast<std::uint32_t>(rect.Top()));
    WriteBE32(*this, static_cast<std::uint32_t>(ClampedEdge(rect.x, rect.width)));
    WriteBE32(*this, static_cast<std::uint32_t>(ClampedEdge(rect.y, rect.height)));
    return *this;
}

KVOStream& KVOStream::operator<<(const KVGenericDimension<int>& size) {
    WriteBE32(*this, static_cast<std::uint32_t>(size.width));
    WriteBE32(*this, static_cast<std::uint32_t>(size.height));
    return *this;
}

KVOStream& KVOStream::WritePair(const KVGenericRange<int>& range) {
    WriteBE32(*this, static_cast<std::uint32_t>(range.start));
    WriteBE32(*this, static_cast<std::uint32_t>(range.end));
    return *this;
}

// The count is what remains from the input's position, so that it always matches the bytes
// that follow it.
KVOStream& KVOStream::operator<<(KVIStream& in) {
    int left = in.GetBytesLeft();
    WriteBE32(*this, static_cast<std::uint32_t>(left));
    std::uint8_t piece[kCopyPiece];
    while (left > 0) {
        const int read = in.ReadBytes(piece, std::min(left, kCopyPiece));
        if (read <= 0) throw KVException("Corrupted file", 0);
        WriteBytes(piece, read);
        left -= read;
    }
    return *this;
}

KVOStream& KVOStream::operator<<(const KVMemObject& block) {
    WriteBE32(*this, static_cast<std::uint32_t>(block.GetLength()));
    WriteBytes(block.GetData(), block.GetLength());
    return *this;
}

void KVOStream::WriteObject(KVStreamObject& object) {
    WriteRecord(object);
}

void KVOStream::WriteRecord(KVStreamObject& object) {
    const int lengthPosition = GetPosition();
    WriteBE32(*this, 0xFFFFFFFFu);
    const int bodyStart = GetPosition();
    object.Write(*this);
    const int bodyEnd = GetPosition();
    SetPosition(lengthPosition);
    WriteBE32(*this, static_cast<std::uint32_t>(bodyEnd - bodyStart));
    SetPosition(bodyEnd);
}

void KVOStream::BeginKey(const std::string&) {}
void KVOStream::EndKey() {}

void KVOStream::StartProgress(int total) {
    mProgressOn = true;
    if (!mProgress) mProgress = std::make_unique<KVStreamProgress>();
    mProgress->Start(KVStrings::Korvel::kWritingProgress, total);
}

void KVOStream::StopProgress() {
    mProgressOn = false;
    if (mProgress) mProgress->Stop();
}
