/*
 * Turns a picture's stored bytes into a shared bitmap and finds or registers picture records in
 * the embedded-data store. Decoding runs outside the bitmap lock, so drawing threads wait only for
 * a pointer exchange.
 */
#include "FolioText/Embedded/KVImage.h"

#include <utility>

#include "Common/Graphics/KVBitmap.h"
#include "Common/Graphics/KVBitmapDecoder.h"
#include "FolioText/Embedded/KVEmbeddedDataStore.h"

void KVImage::load(const KVUUID&) {
    const std::shared_ptr<const Bytes> bytes = GetBytes();
    std::shared_ptr<const KVBitmap> bitmap;
    const KVBitmapDecoder* decoder = KVBitmapDecoder::TryGetInstance();
    if (decoder && !bytes->empty()) bitmap = decoder->Decode(*bytes);
    // An empty bitmap becomes null, so callers need only one test; storing null also drops a
    // bitmap decoded from earlier bytes.
    if (bitmap && bitmap->IsEmpty()) bitmap = nullptr;
    SetBitmap(std::move(bitmap));
}

std::shared_ptr<const KVBitmap> KVImage::GetBitmap() const {
    const std::lock_guard lock(mBitmapMutex);
    return mBitmap;
}

void KVImage::SetBitmap(std::shared_ptr<const KVBitmap> bitmap) {
    const std::lock_guard lock(mBitmapMutex);
    mBitmap = std::move(bitmap);
}

std::shared_ptr<KVImage> KVImage::Find(const KVUUID& id) {
    KVEmbeddedDataStore::DataPtr data = KVEmbeddedDataStore::GetInstance().Find(id);
    if (!data || data->GetType() != kType) return nullptr;
    return std::dynamic_pointer_cast<KVImage>(data);
}

std::shared_ptr<KVImage> KVImage::FindOrRegister(const KVUUID& id) {
    KVEmbeddedDataStore& store = KVEmbeddedDataStore::GetInstance();
    // Another thread may register the id between this lookup and AddData, hence the second lookup
    // below.
    if (!store.Find(id)) store.AddData(id, std::make_shared<KVImage>());
    // Whoever registered first, the store's record is the one to use.
    return Find(id);
}
