#pragma once
// KVSceneCopyScrap: copied scenes that can be pasted into a script.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Common/Streams/KVStreamObject.h"
#include "Common/UI/KVClipboard.h"

class KVClipboardType;
class KVScene;
class KVScript;
class KVSPScrapText;
class KVSPText;

// The scenes of a scene copy, one screenplay scrap each, keyed by the scene's index in the script
// they were copied from. Boards and scene panes paste scenes from it.
//
// Stream form (record, stream id "SCNE"): int32 count, then per scene its int32 index and its
// scrap's record, in index order. Reading refuses a record whose count, indices or scrap records
// do not fit its bytes: it throws KVException "Corrupted file" and keeps the scenes it had.
class KVSceneCopyScrap : public KVStreamObject {
public:
    // The clipboard type of the scene scrap, a MIME format name like the text scrap's.
    static constexpr const char* kClipboardTypeString = "com.korvel.scrap.scenes";

    using SceneScraps = std::map<std::int32_t, std::unique_ptr<KVSPScrapText>>;

    // No scenes.
    KVSceneCopyScrap();
    // A scrap of each scene of the script's text, made as the text copies a range; scenes that
    // are not in the script's scene list are passed over.
    KVSceneCopyScrap(KVScript& script, const std::vector<KVScene>& scenes);
    KVSceneCopyScrap(const KVSceneCopyScrap&) = delete;
    KVSceneCopyScrap& operator=(const KVSceneCopyScrap&) = delete;
    ~KVSceneCopyScrap() override;

    // "SCNE", the scrap's stream id.
    static std::int32_t GetRecordID();
    static const KVClipboardType& GetClipboardType();

    int GetSceneCount() const { return static_cast<int>(mScenes.size()); }
    const SceneScraps& GetScenes() const { return mScenes; }

    // Inserts the scrap's scenes in scrap order at the heading of the script's scene at the index,
    // or after the last scene when the index is the scene count (an index outside the list is
    // taken as the nearest end). Elements are mapped by name as a text paste maps them. The scrap
    // itself is left as it was, so that it can be pasted again.
    virtual void PasteIntoScript(KVScript& script, int sceneIndex);

    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    // Puts the scrap on the board under its clipboard type, beside what the board holds.
    void PutOnClipboard(int board = KVClipboard::kGeneralBoard);
    // The scene scrap of the board; an empty scrap when the board holds none. Damaged data throws
    // KVException "Corrupted file".
    static std::unique_ptr<KVSceneCopyScrap> ReadFromClipboard(int board = KVClipboard::kGeneralBoard);

private:
    static SceneScraps ReadScenes(KVIStream& stream);
    static std::unique_ptr<KVSPScrapText> ReadSceneScrap(KVIStream& stream);
    static std::unique_ptr<KVSPScrapText> CopyOf(KVSPScrapText& scrap);
    static int PasteOffset(KVScript& script, int sceneIndex);
    static int OpenEmptyParagraph(KVSPText& text, int offset);
    static void DropLastReturn(KVSPScrapText& scrap);

    SceneScraps mScenes;
};
