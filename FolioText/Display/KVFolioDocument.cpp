#include "FolioText/Display/KVFolioDocument.h"

#include "Common/Notify/KVNotificationCenter.h"

KVFolioDocument::~KVFolioDocument() {
    KVNotificationCenter::GetInstance().PostNotification(kDocumentClosed, static_cast<const void*>(this));
}
