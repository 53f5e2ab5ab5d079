#pragma once
// KMSceneDragData: the data of scenes dragged out of a scene pane, made only when a drop asks.

#include <QByteArray>
#include <QMap>
#include <QMimeData>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class KVSceneCopyScrap;
class KVScript;
class KVSPText;

// Offers the scenes as a scene scrap ("com.korvel.scrap.index": the scrap's record as the
// clipboard writes it) and as plain UTF-8 text (each scene's text followed by "\n", in the order
// they were selected). The dragged scenes are kept by their index, together with the script's
// text (weakly) and its edit generation when the drag began: once the text has gone or has been
// edited since, unmade formats are empty, so a drop never acts on scenes that moved meanwhile.
// Each format's bytes are made on the first request and kept. Main thread only.
class KMSceneDragData : public QMimeData {
    Q_OBJECT

public:
    // The scene-scrap format.
    static constexpr const char* kSceneFormat = "com.korvel.scrap.index";

    // The script's scenes at the indexes, in selection order (the anchor first).
    KMSceneDragData(KVScript& script, std::vector<int> indexes);

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

    // The dragged scenes' indexes in selection order.
    const std::vector<int>& GetIndexes() const { return mIndexes; }
    // True when the drag came from this script's text and the text is unchanged since: only then
    // do the scrap's indexes still name the dragged scenes.
    bool IsUnchangedDragOf(const KVSPText* text) const;
    // True when the drag came from this script's text, changed since or not.
    bool ComesFrom(const KVSPText* text) const;
    // The formats made so far, for checking that nothing is made before it is asked for.
    int GetMadeCount() const { return static_cast<int>(mMade.size()); }

    // The scene scrap the bytes of kSceneFormat hold; null for damaged or foreign bytes (every
    // count and length is checked against the bytes there are).
    static std::unique_ptr<KVSceneCopyScrap> ReadScrap(const QByteArray& bytes);

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    QByteArray Make(const QString& mimeType) const;

    std::weak_ptr<KVSPText> mText;
    std::uint64_t mGeneration;
    std::vector<int> mIndexes;
    mutable QMap<QString, QByteArray> mMade;
};
