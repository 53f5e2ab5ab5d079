#include "FolioText/Embedded/KVEmbeddedKVTextMsgHandler.h"

#include "FolioText/Embedded/KVEmbeddedDataStore.h"
#include "FolioText/Text/KVFolioText.h"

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
