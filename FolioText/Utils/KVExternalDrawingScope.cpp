/*
 * The constructor samples the flag before setting it, and the destructor undoes both steps in
 * reverse order, clearing the flag only when it was not already set on entry.
 */
#include "FolioText/Utils/KVExternalDrawingScope.h"

#include "Common/Notify/KVNotificationCenter.h"
#include "engine/document/TEDocumentSettings.h"

namespace KVFolioUtils {

ExternalDrawingScope::ExternalDrawingScope(TextEngine::MemoryRef document)
    : mDocument(document), mWasSet(TextEngine::IsExternalDrawing(document)) {
    KVNotificationCenter::GetInstance().PushSuppression(true);
    TextEngine::SetExternalDrawing(mDocument);
}

ExternalDrawingScope::~ExternalDrawingScope() {
    if (!mWasSet) TextEngine::ClearExternalDrawing(mDocument);
    KVNotificationCenter::GetInstance().PopSuppression();
}

}  // namespace KVFolioUtils
