#include "FolioText/Embedded/KVEmbeddedKVTextMsgHandler.h"

#include "FolioText/Embedded/KVEmbeddedDataStore.h"
#include "FolioText/Embedded/KVEmbeddedImage.h"
#include "FolioText/Text/KVFolioText.h"

void KVEmbeddedKVTextMsgHandler::DrawRef(int type, const int& offset, KVFolioText& text,
                                         TextEngine::MemoryRef record, KVGraphics& graphics,
                                         const KVGenericRect<int>& rect) const {
    if (type != kImageType) return KVEmbeddedMsgHandler::DrawRef(type, offset, text, record, graphics, rect);
    KVEmbeddedImage(record).Draw(&graphics, rect);
}

KVGenericDimension<int> KVEmbeddedKVTextMsgHandler::GetRefSize(int type, KVFolioText& text,
                                                               TextEngine::MemoryRef record) const {
    if (type != kImageType) return KVEmbeddedMsgHandler::GetRefSize(type, text, record);
    return KVEmbeddedImage(record).GetSize(nullptr);
}

// A duplicate is retained for the text alone: the data then goes from the store once no text
// holds an object that uses it.
void KVEmbeddedKVTextMsgHandler::RetainRef(int type, KVFolioText& text, TextEngine::MemoryRef record) const {
    if (type == kImageType) KVEmbeddedDataStore::GetInstance().RetainRecord(text.GetUUID(), record);
}

void KVEmbeddedKVTextMsgHandler::ReleaseRef(int type, KVFolioText& text, TextEngine::MemoryRef record) const {
    if (type == kImageType) KVEmbeddedDataStore::GetInstance().ReleaseRecord(text.GetUUID(), record);
}

void KVEmbeddedKVTextMsgHandler::ReleaseAllRefs(KVFolioText& text) const {
    KVEmbeddedDataStore::GetInstance().ReleaseAll(text.GetUUID());
}
