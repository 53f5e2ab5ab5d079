#pragma once
// KVImage: a picture of the embedded-data store, with its decoded bitmap.

#include <memory>

#include "FolioText/Embedded/KVImageBase.h"

class KVBitmap;

// The image record of a picture in a text (type code 5): the stored bytes and path of
// KVImageBase and the bitmap they decode to, which KVEmbeddedImage draws. Decoding goes through
// the platform's KVBitmapDecoder; without one, or for bytes that hold no picture, there is no
// bitmap and the picture shows its placeholder.
class KVImage : public KVImageBase {
public:
    // Decodes the bytes now, on the calling thread (a document reader calls it on its workers),
    // replacing the bitmap; no bytes or undecodable bytes leave none.
    void load(const KVUUID& id) override;

    // Null while nothing is decoded.
    std::shared_ptr<const KVBitmap> GetBitmap() const;
    void SetBitmap(std::shared_ptr<const KVBitmap> bitmap);

    // The image record of the id in the store; null when there is none or the data there is of
    // another kind.
    static std::shared_ptr<KVImage> Find(const KVUUID& id);
    // The record of the id, registering an empty one (no path, no bytes) when the store has none.
    // Null when the id holds data of another kind.
    static std::shared_ptr<KVImage> FindOrRegister(const KVUUID& id);

private:
    mutable std::mutex mBitmapMutex;
    std::shared_ptr<const KVBitmap> mBitmap;
};
