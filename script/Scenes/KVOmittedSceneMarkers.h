#pragma once
// KVOmittedSceneMarkers: where a text's omitted-scene markers stand, found in one walk.

#include <vector>

class KVSPText;

// A writer that asks every scene whether it is omitted (a save writing each scene's length) would
// search each scene's characters for a marker; this walks the text's markers once and answers
// each scene from their offsets. The text must not change while the object is used.
class KVOmittedSceneMarkers {
public:
    // The text is not kept.
    explicit KVOmittedSceneMarkers(KVSPText& text);

    // Whether a marker starts in [start, end) (UTF-16 offsets): what KVScene::FindOmittedMarkerIn
    // finds for the scene at `start` ending at `end`.
    bool AnyIn(int start, int end) const;

private:
    // Every marker's offset, in text order.
    std::vector<int> mOffsets;
};
