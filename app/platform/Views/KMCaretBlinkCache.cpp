/*
 * Holds up to two pictures of the caret's rectangle, both for a single key; a different key given
 * to Picture or Keep drops both before the new one is stored.
 */
#include "app/platform/Views/KMCaretBlinkCache.h"

#include <QPainter>

#include <cmath>
#include <utility>

const QImage* KMCaretBlinkCache::Picture(const Key& key, bool caretShown, qreal pixelRatio,
                                         QImage::Format format, const std::function<void(QPainter&)>& draw) {
    if (pixelRatio <= 0 || std::floor(pixelRatio) != pixelRatio || key.rect.isEmpty()) return nullptr;
    if (mKey != key) {
        Forget();
        mKey = key;
    }
    QImage& picture = mPictures[caretShown ? 1 : 0];
    // Forget leaves null images, so this covers a first request as well as a changed format.
    if (picture.isNull() || picture.format() != format) {
        const int ratio = static_cast<int>(pixelRatio);
        picture = QImage(key.rect.size() * ratio, format);
        picture.setDevicePixelRatio(pixelRatio);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        // Lets draw work in view coordinates: for a rectangle at (100, 40), that point lands on
        // the image's (0, 0).
        painter.translate(-key.rect.topLeft());
        painter.setClipRect(key.rect);
        draw(painter);
    }
    // Points into the cache, so the next Forget or change of key empties the image behind it.
    return &picture;
}

void KMCaretBlinkCache::Keep(const Key& key, bool caretShown, QImage picture) {
    if (mKey != key) {
        Forget();
        mKey = key;
    }
    mPictures[caretShown ? 1 : 0] = std::move(picture);
}

void KMCaretBlinkCache::Forget() {
    mKey.reset();
    mPictures[0] = QImage();
    mPictures[1] = QImage();
}
