#pragma once
// KVEmbeddedKVSPTextMsgHandler: the embedded-object handler of the screenplay text.

#include "FolioText/Embedded/KVEmbeddedKVTextMsgHandler.h"

class KVDualDialogueCache;

// Serves script-note anchors, dual-dialogue blocks and omitted-scene markers besides the images
// of every text. A click on a block or a marker selects it; the double click is taken without
// changing the selection. Omitted-scene markers measure 12 x 12, nothing while omitted scenes
// are hidden or the text draws plainly (printing), and are drawn in the text's colours while
// shown. A dual-dialogue block is measured and drawn by the block made from its record, which a
// screenplay text keeps (KVDualDialogueCache) for as long as the record and its elements hold.
class KVEmbeddedKVSPTextMsgHandler : public KVEmbeddedKVTextMsgHandler {
public:
    static constexpr int kOmittedSceneMarkerSize = 12;

    bool HandlesRefType(int type) const override;
    bool HandleMouseEvent(int type, KVFolioText& text, TextEngine::MemoryRef record, std::int64_t offset,
                          int command) const override;
    KVGenericDimension<int> GetRefSize(int type, KVFolioText& text,
                                       TextEngine::MemoryRef record) const override;
    void DrawRef(int type, const int& offset, KVFolioText& text, TextEngine::MemoryRef record,
                 KVGraphics& graphics, const KVGenericRect<int>& rect) const override;
    // A disposed block is dropped from the screenplay text's cache, then served as the base does.
    void ReleaseRef(int type, KVFolioText& text, TextEngine::MemoryRef record) const override;
    void ReleaseAllRefs(KVFolioText& text) const override;

private:
    // The text's block cache; none for a text that is no screenplay text.
    static KVDualDialogueCache* CacheOf(KVFolioText& text);
    static bool AreOmittedScenesShown(KVFolioText& text);
    static KVGenericDimension<int> MeasureDualDialogue(KVFolioText& text, TextEngine::MemoryRef record);
    static void DrawDualDialogue(KVFolioText& text, TextEngine::MemoryRef record, KVGraphics& graphics,
                                 const KVGenericRect<int>& rect);
    static void DrawOmittedSceneMarker(KVFolioText& text, TextEngine::MemoryRef record, KVGraphics& graphics,
                                       const KVGenericRect<int>& rect);
};
