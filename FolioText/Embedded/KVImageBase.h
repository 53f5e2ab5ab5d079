#pragma once
// KVImageBase: the stored form of a picture shared by the images that show it.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Common/Core/KVUUID.h"
#include "FolioText/Embedded/KVLinkedData.h"

// The picture file's bytes as they were inserted or read from a document, and the path the
// picture came from. The path is kept and written back only: it is never opened, since a path
// read from a document names a file the user did not choose. Reading and replacing the fields
// is safe from several threads; the bytes are handed out as a shared, unchanging block, so a
// document writer encodes them without a copy while the text goes on drawing.
class KVImageBase : public KVLinkedData<kImageType> {
public:
    using Bytes = std::vector<std::uint8_t>;

    std::string GetPath() const;
    void SetPath(const std::string& path);
    // Never null; empty for a picture without bytes.
    std::shared_ptr<const Bytes> GetBytes() const;
    void SetBytes(Bytes bytes);

    // Makes the picture that the bytes hold ready to draw; `id` is the picture's id in the store.
    virtual void load(const KVUUID& id) = 0;

private:
    mutable std::mutex mMutex;
    std::string mPath;
    std::shared_ptr<const Bytes> mBytes = std::make_shared<const Bytes>();
};
