#pragma once
// KVSceneCopyScrap: copied scenes that can be pasted into a script.

class KVScript;

// The scenes of a scene copy, one styled-text scrap each, as the scene commands keep them. Only
// what pasting asks of it is here; the scrap itself is made by the scene commands.
class KVSceneCopyScrap {
public:
    KVSceneCopyScrap() = default;
    KVSceneCopyScrap(const KVSceneCopyScrap&) = delete;
    KVSceneCopyScrap& operator=(const KVSceneCopyScrap&) = delete;
    virtual ~KVSceneCopyScrap() = default;

    // Inserts the scrap's scenes in scrap order at the heading of the script's scene at the index,
    // or after the last scene when the index is the scene count.
    virtual void PasteIntoScript(KVScript& script, int sceneIndex) = 0;
};
