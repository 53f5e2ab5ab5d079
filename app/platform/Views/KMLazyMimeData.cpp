/*
 * Serves drag data from a map that fills as formats are requested, refusing names the subclass
 * does not list.
 */
#include "app/platform/Views/KMLazyMimeData.h"

#include <QStringList>

#include "platform/UI/KMClipboard.h"

bool KMLazyMimeData::hasFormat(const QString& mimeType) const {
    return formats().contains(mimeType);
}

bool KMLazyMimeData::IsPlainTextFormat(const QString& mimeType) {
    return mimeType == QLatin1String(KMClipboard::kPlainTextFormat) ||
           mimeType == QLatin1String(KMClipboard::kUtf8PlainTextFormat);
}

QVariant KMLazyMimeData::retrieveData(const QString& mimeType, QMetaType) const {
    if (!hasFormat(mimeType)) return {};
    const QString key =
        IsPlainTextFormat(mimeType) ? QString::fromLatin1(KMClipboard::kPlainTextFormat) : mimeType;
    auto found = mMade.constFind(key);
    // An empty result is kept too, so Make is not called again for its key.
    if (found == mMade.constEnd()) found = mMade.insert(key, Make(key));
    return *found;
}
