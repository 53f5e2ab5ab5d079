#include "Common/Streams/KVODataStream.h"

#include <optional>

#include "Common/App/KVApp.h"
#include "Common/Streams/KVStreamObject.h"

namespace {

constexpr std::uint32_t kDefaultFileSignature = 0xA7A7A7A7u;
constexpr std::uint32_t kDefaultLegacySignature = 0xA7999999u;

struct Signatures {
    std::uint32_t file;
    std::uint32_t legacy;
};

// Asked of the application once it exists and kept for the rest of the run; until then the
// standard signatures serve.
Signatures GetSignatures() {
    static std::optional<Signatures> kept;
    if (kept) return *kept;
    KVApp* app = KVApp::GetApp();
    if (!app) return {kDefaultFileSignature, kDefaultLegacySignature};
    kept = Signatures{app->GetStreamMagic(), app->GetLegacyStreamMagic()};
    return *kept;
}

}  // namespace

KVODataStream::KVODataStream(KVFileStream& file) : KVOStream(file) {
    KVODataStream::Reset();
}

KVODataStream::KVODataStream(KVMemObject& block) : KVOStream(block) {
    KVODataStream::Reset();
}

KVODataStream::KVODataStream(KVStreamIMP* imp) : KVOStream(imp) {
    KVODataStream::Reset();
}

std::uint32_t KVODataStream::GetFileSignature() {
    return GetSignatures().file;
}

std::uint32_t KVODataStream::GetLegacySignature() {
    return GetSignatures().legacy;
}

void KVODataStream::WriteHeader(std::uint32_t signature) {
    KVOStream::Reset();
    *this << signature;
    mLastLinkPosition = GetPosition();
    *this << std::int32_t{-1};
}

void KVODataStream::Reset() {
    WriteHeader(GetFileSignature());
}

void KVODataStream::Clear() {
    WriteHeader(GetLegacySignature());
}

void KVODataStream::WriteObject(KVStreamObject& object) {
    const std::int32_t id = object.GetStreamID();
    if (id != KVStreamObject::kNoStreamID) {
        const int linkPosition = GetPosition();
        SetPosition(mLastLinkPosition);
        *this << std::int32_t{linkPosition};
        SetPosition(linkPosition);
        mLastLinkPosition = linkPosition;
    }
    *this << std::int32_t{-1};
    *this << id;
    WriteRecord(object);
}
