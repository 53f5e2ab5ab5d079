#pragma once
// KMSceneDragData: the data of scenes dragged out of a scene pane, made only when a drop asks.

#include <QByteArray>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

#include "app/platform/Views/KMLazyMimeData.h"

class KVSceneCopyScrap;
class KVScript;
class KVSPText;

// Offers the scenes as a scene scrap ("com.korvel.scrap.index": the scrap's record as the
// clipboard writes it) and as plain UTF-8 text (each scene's text followed by "\n", in the order
// they were selected). The dragged scenes are kept by their index, together with the script's
// text (weakly) and its edit generation when the drag began: once the text has gone or has been
// edited since, unmade formats are empty, so a drop never acts on scenes that moved meanwhile.
// Each format's bytes are made on the first request and kept. Main thread only.
class KMSceneDragData : public KMLazyMimeData {
    Q_OBJECT

public:
    // The scene-scrap format.
    static constexpr const char* kSceneFormat = "com.korvel.scrap.index";

    // The script's scenes at the indexes, in selection order (the anchor first).
    KMSceneDragData(KVScript& script, std::vector<int> indexes);

    QStringList formats() const override;

    // The dragged scenes' indexes in selection order.
    const std::vector<int>& GetIndexes() const { return mIndexes; }
    // True when the drag came from this script's text and the text is unchanged since: only then
    // do the scrap's indexes still name the dragged scenes.
    bool IsUnchangedDragOf(const KVSPText* text) const;
    // True when the drag came from this script's text, changed since or not.
    bool ComesFrom(const KVSPText* text) const;

    // The scene scrap the bytes of kSceneFormat hold; null for damaged or foreign bytes (every
    // count and length is checked against the bytes there are).
    static std::unique_ptr<KVSceneCopyScrap> ReadScrap(const QByteArray& bytes);

private:
    QByteArray Make(const QString& mimeType) const override;

    std::weak_ptr<KVSPText> mText;
    std::uint64_t mGeneration;
    std::vector<int> mIndexes;
};
