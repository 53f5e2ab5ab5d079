/*
 * Keeps the content as one copied buffer and a list of referenced pieces, each marked with the
 * copied length when it arrived. WriteTo uses these marks to put both back in their original
 * order. Clear and TakeBuffer drop the pieces together with the copied bytes, as the marks mean
 * nothing without them.
 */
#include "platform/Files/detail/KMDeferredBytes.h"

#include <utility>

#include "platform/Files/detail/KMFileCalls.h"

KMDeferredBytes::KMDeferredBytes(std::string buffer) : mCopied(std::move(buffer)) {
    mCopied.clear();
}

void KMDeferredBytes::Append(std::string_view bytes) {
    mCopied.append(bytes);
}

void KMDeferredBytes::AppendShared(std::string_view bytes, const std::shared_ptr<const void>& keeper) {
    if (!keeper || bytes.size() < kSharedBytes) {
        Append(bytes);
        return;
    }
    mShared.push_back({mCopied.size(), bytes, keeper});
}

void KMDeferredBytes::Clear() {
    mCopied.clear();
    mShared.clear();
}

void KMDeferredBytes::WriteTo(int descriptor) const {
    std::vector<std::string_view> parts;
    parts.reserve(2 * mShared.size() + 1);
    const std::string_view copied(mCopied);
    std::size_t from = 0;
    // Three copied bytes, a shared piece and two more copied bytes give at = 3 and the parts 0-2,
    // the piece, 3-4.
    for (const Shared& shared : mShared) {
        if (shared.at > from) parts.push_back(copied.substr(from, shared.at - from));
        parts.push_back(shared.bytes);
        from = shared.at;
    }
    if (copied.size() > from) parts.push_back(copied.substr(from));
    KMFiles::WriteAll(descriptor, parts);
}

std::string KMDeferredBytes::TakeBuffer() {
    mShared.clear();
    std::string buffer = std::exchange(mCopied, std::string());
    buffer.clear();
    return buffer;
}
