#include "FolioText/Utils/KVExternalDrawingScope.h"

#include "Common/Notify/KVNotificationCenter.h"
#include "engine/document/TEDocumentSettings.h"

namespace KVFolioUtils {

ExternalDrawingScope::ExternalDrawingScope(TextEngine::MemoryRef document) : mDocument(document) {
    KVNotificationCenter::GetInstance().PushSuppression(true);
    TextEngine::SetExternalDrawing(mDocument);
}

ExternalDrawingScope::~ExternalDrawingScope() {
    TextEngine::ClearExternalDrawing(mDocument);
    KVNotificationCenter::GetInstance().PopSuppression();
}

}  // namespace KVFolioUtils
