#include "Common/Print/KVPageFormatState.h"

#include <utility>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"

KVPageFormatState::KVPageFormatState(std::int32_t kind, std::vector<std::uint8_t> bytes)
    : mKind(kind), mBytes(std::move(bytes)) {}

void KVPageFormatState::Read(KVIStream& stream) {
    *this = KVPageFormatState();
    std::int32_t kind = 0;
    stream >> kind;
    if (kind != kPlatformPageFormat) return;
    std::int32_t flag = 0;
    std::int32_t length = 0;
    stream >> flag >> length;
    mFlag = flag;
    if (flag != 0 || length == 0) return;
    stream.CheckCount(length);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    if (stream.ReadBytes(bytes.data(), length) != length) return;
    mBytes = std::move(bytes);
    mKind = kPlatformPageFormat;
}

void KVPageFormatState::Write(KVOStream& stream) {
    if (mKind != kPlatformPageFormat || mFlag != 0 || mBytes.empty()) return;
    stream << mKind << mFlag << GetLength();
    stream.WriteBytes(mBytes.data(), GetLength());
}
