#include "script/Embedded/KVEmbeddedKVSPTextMsgHandler.h"

#include <memory>

#include "Common/Core/KVException.h"
#include "FolioText/Embedded/KVEmbeddedObjectSelection.h"
#include "FolioText/Embedded/KVEmbeddedOmittedScene.h"
#include "FolioText/Embedded/KVEmbeddedRefLoading.h"
#include "FolioText/Embedded/KVEmbeddedType.h"
#include "FolioText/Text/KVFolioTextPress.h"
#include "engine/embed/TEEmbedObject.h"
#include "script/Embedded/KVDualDialogueCache.h"
#include "script/Embedded/KVDualDialogueLineHook.h"
#include "script/Embedded/KVEmbeddedDualDialogue.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Scenes/KVEditOmittedSceneAction.h"
#include "script/Text/KVSPText.h"

namespace {

bool IsBlockOrMarker(int type) {
    return type == kDualDialogueType || type == kOmittedSceneType;
}

}  // namespace

bool KVEmbeddedKVSPTextMsgHandler::HandlesRefType(int type) const {
    return type == kNoteAnchorType || IsBlockOrMarker(type) ||
           KVEmbeddedKVTextMsgHandler::HandlesRefType(type);
}

bool KVEmbeddedKVSPTextMsgHandler::HandleMouseEvent(int type, KVFolioText& text, TextEngine::MemoryRef record,
                                                    std::int64_t offset, int command) const {
    if (!IsBlockOrMarker(type))
        return KVEmbeddedKVTextMsgHandler::HandleMouseEvent(type, text, record, offset, command);
    // The double click opens the object once the engine has taken the click: an omitted scene
    // asks whether to restore the scene or edit its text.
    if (command == TextEngine::kEmbedVerbDoubleClick) {
        if (auto* script = dynamic_cast<KVSPText*>(&text); script != nullptr && type == kOmittedSceneType)
            text.GetPress().SetPendingAction(
                std::make_unique<KVEditOmittedSceneAction>(*script, static_cast<int>(offset)));
        return true;
    }
    KVEmbeddedObjectSelection::SelectObject(text, offset);
    return command == TextEngine::kEmbedVerbMouseDown;
}

KVGenericDimension<int> KVEmbeddedKVSPTextMsgHandler::GetRefSize(int type, KVFolioText& text,
                                                                 TextEngine::MemoryRef record) const {
    if (type == kDualDialogueType) return MeasureDualDialogue(text, record);
    if (type != kOmittedSceneType) return KVEmbeddedKVTextMsgHandler::GetRefSize(type, text, record);
    if (!AreOmittedScenesShown(text)) return {0, 0};
    return {kOmittedSceneMarkerSize, kOmittedSceneMarkerSize};
}

void KVEmbeddedKVSPTextMsgHandler::DrawRef(int type, const int& offset, KVFolioText& text,
                                           TextEngine::MemoryRef record, KVGraphics& graphics,
                                           const KVGenericRect<int>& rect) const {
    switch (type) {
        case kDualDialogueType:
            // A damaged record draws nothing: the page goes on drawing.
            try {
                DrawDualDialogue(text, record, graphics, rect);
            } catch (const KVException&) {
            }
            return;
        case kOmittedSceneType:
            DrawOmittedSceneMarker(text, record, graphics, rect);
            return;
        default:
            KVEmbeddedKVTextMsgHandler::DrawRef(type, offset, text, record, graphics, rect);
    }
}

void KVEmbeddedKVSPTextMsgHandler::DrawOmittedSceneMarker(KVFolioText& text, TextEngine::MemoryRef record,
                                                          KVGraphics& graphics,
                                                          const KVGenericRect<int>& rect) {
    if (!AreOmittedScenesShown(text)) return;
    auto marker = KVEmbeddedRefLoading::Load<KVEmbeddedOmittedScene>(record);
    if (!marker) return;
    marker->SetFillColor(text.GetBackgroundColor());
    marker->SetLineColor(text.GetForegroundColor());
    marker->Draw(&graphics, rect);
}

// A screenplay text keeps its blocks decoded and laid out; any other text decodes the block for
// the one call.
void KVEmbeddedKVSPTextMsgHandler::DrawDualDialogue(KVFolioText& text, TextEngine::MemoryRef record,
                                                    KVGraphics& graphics, const KVGenericRect<int>& rect) {
    if (KVDualDialogueCache* cache = CacheOf(text)) {
        cache->GetBlock(record)->Draw(&graphics, rect);
        return;
    }
    KVEmbeddedDualDialogue(&text, record).Draw(&graphics, rect);
}

// A block read from its record has no height until it is laid out; a damaged record takes no room.
KVGenericDimension<int> KVEmbeddedKVSPTextMsgHandler::MeasureDualDialogue(KVFolioText& text,
                                                                          TextEngine::MemoryRef record) {
    try {
        if (KVDualDialogueCache* cache = CacheOf(text)) return cache->GetBlock(record)->GetSize(nullptr);
        KVEmbeddedDualDialogue block(&text, record);
        block.Layout();
        return block.GetSize(nullptr);
    } catch (const KVException&) {
        return {0, 0};
    }
}

void KVEmbeddedKVSPTextMsgHandler::ReleaseRef(int type, KVFolioText& text,
                                              TextEngine::MemoryRef record) const {
    if (auto* script = dynamic_cast<KVSPText*>(&text); script != nullptr && type == kDualDialogueType)
        script->GetDualDialogueCache().Forget(record);
    KVEmbeddedKVTextMsgHandler::ReleaseRef(type, text, record);
}

void KVEmbeddedKVSPTextMsgHandler::ReleaseAllRefs(KVFolioText& text) const {
    if (auto* script = dynamic_cast<KVSPText*>(&text)) script->GetDualDialogueCache().Clear();
    KVEmbeddedKVTextMsgHandler::ReleaseAllRefs(text);
}

// While a block's column draws, the objects of the column reach the owner's handler: a block
// among them is the column's, and its record goes without the owner hearing of it, so it is not
// kept.
KVDualDialogueCache* KVEmbeddedKVSPTextMsgHandler::CacheOf(KVFolioText& text) {
    auto* script = dynamic_cast<KVSPText*>(&text);
    if (script == nullptr || KVDualDialogueLineHook::GetState().column != nullptr) return nullptr;
    return &script->GetDualDialogueCache();
}

bool KVEmbeddedKVSPTextMsgHandler::AreOmittedScenesShown(KVFolioText& text) {
    if (text.IsPlainDrawing()) return false;
    auto* script = dynamic_cast<KVSPText*>(&text);
    return script == nullptr || !script->GetScriptNoteMgr().AreOmittedScenesHidden();
}
