#pragma once
// KMCaretBlinkCache: the pixels of the caret's rectangle as a text view drew them with the caret
// shown and hidden, so that a blink puts them back instead of drawing the text under the caret
// again.

#include <QImage>
#include <QRect>

#include <cstdint>
#include <functional>
#include <optional>

class QPainter;

// Kept for one state of what the rectangle shows besides the caret (Key): the text's change
// count, scroll place, zoom and selection, the rectangle itself. The owner forgets the pictures
// whenever it paints anything else, so that a change drawn elsewhere is never covered by a
// picture from before it. Main thread only.
class KMCaretBlinkCache {
public:
    struct Key {
        QRect rect;
        std::int64_t changes = 0;
        int scrollX = 0;
        int scrollY = 0;
        int zoom = 0;
        int selectionStart = 0;
        int selectionEnd = 0;
        bool active = false;
        bool operator==(const Key&) const = default;
    };

    // The rectangle's picture with the caret shown or hidden for the key, drawn the first time by
    // `draw` (given a painter in the view's coordinates, clipped to the rectangle) and kept while
    // the key stands; null for a pixel ratio that is not whole, whose pixels a picture would not
    // match.
    const QImage* Picture(const Key& key, bool caretShown, qreal pixelRatio, QImage::Format format,
                          const std::function<void(QPainter&)>& draw);
    // Keeps a picture of the rectangle with the caret shown or hidden for the key, taken from
    // what the view shows (the pixels its last paint left there); the other picture is kept only
    // while it is for the same key.
    void Keep(const Key& key, bool caretShown, QImage picture);
    // Whether no picture is kept for the key.
    bool HasNoneFor(const Key& key) const { return mKey != key; }
    void Forget();
    bool IsEmpty() const { return !mKey; }

private:
    std::optional<Key> mKey;
    QImage mPictures[2];  // hidden, shown
};
