/*
 * Answers for the embedded objects of a screenplay text by type code and hands to the base handler
 * whatever it does not treat itself. Omitted-scene markers are sized and drawn here, both behind
 * one visibility test, so that a hidden marker takes no room and paints nothing. Dual-dialogue
 * blocks share the markers' mouse handling and are otherwise left to the base.
 */
#include "script/Text/KVEmbeddedKVSPTextMsgHandler.h"

#include "FolioText/Embedded/KVEmbeddedObjectSelection.h"
#include "FolioText/Embedded/KVEmbeddedOmittedScene.h"
#include "FolioText/Embedded/KVEmbeddedRefLoading.h"
#include "FolioText/Embedded/KVEmbeddedType.h"
#include "engine/embed/TEEmbedObject.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Text/KVSPText.h"

namespace {

// Note anchors are left out, so their mouse events go to the base handler although HandlesRefType
// claims them.
bool IsBlockOrMarker(int type) {
    return type == kDualDialogueType || type == kOmittedSceneType;
}

}  // namespace

bool KVEmbeddedKVSPTextMsgHandler::HandlesRefType(int type) const {
    return type == kNoteAnchorType || IsBlockOrMarker(type) ||
           KVEmbeddedKVTextMsgHandler::HandlesRefType(type);
}

void KVEmbeddedKVSPTextMsgHandler::DrawRef(int type, const int& offset, KVFolioText& text,
                                           TextEngine::MemoryRef record, KVGraphics& graphics,
                                           const KVGenericRect<int>& rect) const {
    if (type != kOmittedSceneType)
        return KVEmbeddedKVTextMsgHandler::DrawRef(type, offset, text, record, graphics, rect);
    if (!AreOmittedScenesShown(text)) return;
    auto marker = KVEmbeddedRefLoading::Load<KVEmbeddedOmittedScene>(record);
    if (!marker) return;
    // The colours are set on each draw, so the marker follows the text's present colours and not
    // those it was loaded with.
    marker->SetFillColor(text.GetBackgroundColor());
    marker->SetLineColor(text.GetForegroundColor());
    marker->Draw(&graphics, rect);
}

bool KVEmbeddedKVSPTextMsgHandler::HandleMouseEvent(int type, KVFolioText& text, TextEngine::MemoryRef record,
                                                    std::int64_t offset, int command) const {
    if (!IsBlockOrMarker(type))
        return KVEmbeddedKVTextMsgHandler::HandleMouseEvent(type, text, record, offset, command);
    // The double click opens the object (its mouse actions come with the commands that run them).
    if (command == TextEngine::kEmbedVerbDoubleClick) return true;
    // Any other command selects the object too, but just the mouse down is reported as handled.
    KVEmbeddedObjectSelection::SelectObject(text, offset);
    return command == TextEngine::kEmbedVerbMouseDown;
}

KVGenericDimension<int> KVEmbeddedKVSPTextMsgHandler::GetRefSize(int type, KVFolioText& text,
                                                                 TextEngine::MemoryRef record) const {
    if (type != kOmittedSceneType) return KVEmbeddedKVTextMsgHandler::GetRefSize(type, text, record);
    if (!AreOmittedScenesShown(text)) return {0, 0};
    return {kOmittedSceneMarkerSize, kOmittedSceneMarkerSize};
}

bool KVEmbeddedKVSPTextMsgHandler::AreOmittedScenesShown(KVFolioText& text) {
    if (text.IsPlainDrawing()) return false;
    // A text of another class has no note manager to ask, so its markers count as shown.
    auto* script = dynamic_cast<KVSPText*>(&text);
    return script == nullptr || !script->GetScriptNoteMgr().AreOmittedScenesHidden();
}
