/*
 * Guards a picture's path and bytes with one mutex, handing out the path as a copy and the bytes
 * as a shared block.
 */
#include "FolioText/Embedded/KVImageBase.h"

#include <utility>

std::string KVImageBase::GetPath() const {
    const std::lock_guard lock(mMutex);
    return mPath;
}

void KVImageBase::SetPath(const std::string& path) {
    const std::lock_guard lock(mMutex);
    mPath = path;
}

std::shared_ptr<const KVImageBase::Bytes> KVImageBase::GetBytes() const {
    const std::lock_guard lock(mMutex);
    return mBytes;
}

void KVImageBase::SetBytes(Bytes bytes) {
    // A new block replaces the old one, so readers still holding the old block see it unchanged.
    auto block = std::make_shared<const Bytes>(std::move(bytes));
    const std::lock_guard lock(mMutex);
    mBytes = std::move(block);
}
