#pragma once
// KVEmbeddedKVSPTextMsgHandler: the embedded-object handler of the screenplay text.

#include "FolioText/Embedded/KVEmbeddedKVTextMsgHandler.h"

// Serves script-note anchors, dual-dialogue blocks and omitted-scene markers besides the images
// of every text. A click on a block or a marker selects it; the double click is taken without
// changing the selection. Omitted-scene markers measure 12 x 12, nothing while omitted scenes
// are hidden or the text draws plainly (printing), and are drawn in the text's colours while
// shown. Drawing and sizing blocks belong to their object, which is not here yet: until then
// blocks answer as the base.
class KVEmbeddedKVSPTextMsgHandler : public KVEmbeddedKVTextMsgHandler {
public:
    static constexpr int kOmittedSceneMarkerSize = 12;

    bool HandlesRefType(int type) const override;
    void DrawRef(int type, const int& offset, KVFolioText& text, TextEngine::MemoryRef record,
                 KVGraphics& graphics, const KVGenericRect<int>& rect) const override;
    bool HandleMouseEvent(int type, KVFolioText& text, TextEngine::MemoryRef record, std::int64_t offset,
                          int command) const override;
    KVGenericDimension<int> GetRefSize(int type, KVFolioText& text,
                                       TextEngine::MemoryRef record) const override;

private:
    static bool AreOmittedScenesShown(KVFolioText& text);
};
