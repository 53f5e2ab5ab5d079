/*
 * Turns scenes picked by index into drag bytes on demand, and scrap bytes back into a scrap. The
 * constructor records the script's text and edit generation; Make checks both before it resolves
 * the indexes, so scene contents are read at request time, not when the drag starts. The two
 * identity tests use the same recorded text. ReadScrap is static and needs none of that state.
 */
#include "app/platform/Panes/KMSceneDragData.h"

#include <exception>
#include <limits>
#include <string>

#include "Common/Core/KVException.h"
#include "Common/Streams/KVIDataStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVODataStream.h"
#include "platform/UI/KMClipboard.h"
#include "script/Scenes/KVSceneCopyScrap.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextParts.h"

namespace {}  // namespace

KMSceneDragData::KMSceneDragData(KVScript& script, std::vector<int> indexes)
    : mText(script.GetTextShared()),
      mGeneration(script.GetTextParts() ? script.GetTextParts()->GetEditGeneration() : 0),
      mIndexes(std::move(indexes)) {}

QStringList KMSceneDragData::formats() const {
    static const QStringList names{QString::fromLatin1(kSceneFormat),
                                   QString::fromLatin1(KMClipboard::kPlainTextFormat),
                                   QString::fromLatin1(KMClipboard::kUtf8PlainTextFormat)};
    return names;
}

bool KMSceneDragData::IsUnchangedDragOf(const KVSPText* text) const {
    const std::shared_ptr<KVSPText> source = mText.lock();
    return text && source.get() == text && KVSPTextParts::Of(*text).GetEditGeneration() == mGeneration;
}

// The null test on text matters: an expired source also locks to null and would otherwise compare
// equal to it.
bool KMSceneDragData::ComesFrom(const KVSPText* text) const {
    return text && mText.lock().get() == text;
}

QByteArray KMSceneDragData::Make(const QString& mimeType) const {
    const std::shared_ptr<KVSPText> text = mText.lock();
    if (!text || KVSPTextParts::Of(*text).GetEditGeneration() != mGeneration || mIndexes.empty()) return {};
    KVScript* script = KVSPTextParts::Of(*text).GetScript();
    if (!script) return {};
    std::vector<KVScene> scenes;
    for (const int index : mIndexes) {
        // One index out of range empties the whole result, so a drop gets every dragged scene or
        // none.
        if (index < 0 || index >= script->GetSceneCount()) return {};
        scenes.push_back(script->GetScene(index));
    }
    if (mimeType == QLatin1String(kSceneFormat)) {
        KVSceneCopyScrap scrap(*script, scenes);
        KVMemObject block(256);
        {
            KVODataStream stream(block);
            stream.WriteObject(scrap);
        }
        return QByteArray(reinterpret_cast<const char*>(block.GetData()), block.GetLength());
    }
    // Both text formats end here; scenes "A" and "B" give "A\nB\n".
    std::string plain;
    for (const KVScene& scene : scenes) plain += scene.GetText() + "\n";
    return QByteArray::fromStdString(plain);
}

std::unique_ptr<KVSceneCopyScrap> KMSceneDragData::ReadScrap(const QByteArray& bytes) {
    // The block takes its length as an int, so larger sizes are refused before the casts below.
    if (bytes.isEmpty() || bytes.size() > std::numeric_limits<int>::max()) return nullptr;
    KVMemObject block(static_cast<int>(bytes.size()));
    block.Write(bytes.constData(), static_cast<int>(bytes.size()));
    // Writing moved the position past the data; reading has to start at the first byte.
    block.SetPosition(0);
    auto scrap = std::make_unique<KVSceneCopyScrap>();
    try {
        KVIDataStream stream(block);
        if (!stream.FindObject(*scrap, KVSceneCopyScrap::GetRecordID())) return nullptr;
    } catch (const KVAssert&) {
        // Handlers are tried in order, so this one stands first to keep an assertion from being
        // treated as damaged data.
        throw;
    } catch (const std::exception&) {
        // Bytes from any program: damaged ones refuse the drop.
        return nullptr;
    }
    return scrap;
}
