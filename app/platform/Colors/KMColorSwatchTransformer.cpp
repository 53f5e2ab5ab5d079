/*
 * Builds an icon that holds a colour instead of pixels: the engine fills whatever rectangle Qt
 * asks for, either directly through paint or through pixmap, which calls paint on a fresh image.
 */
#include "app/platform/Colors/KMColorSwatchTransformer.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

namespace {

// Paints the swatch on demand, filling the whole target rectangle.
class SwatchEngine : public QIconEngine {
public:
    explicit SwatchEngine(QColor color) : mColor(color) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        painter->fillRect(QRect(rect.topLeft(), rect.size()), mColor);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap image(size);
        // A new QPixmap has undefined content, which would show through a colour that is not
        // opaque.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return image;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {KMColorSwatchTransformer::SwatchSize()};
    }

    QIconEngine* clone() const override { return new SwatchEngine(mColor); }
    QString key() const override { return QStringLiteral("KMColorSwatch"); }

private:
    QColor mColor;
};

}  // namespace

QIcon KMColorSwatchTransformer::TransformedValue(const std::optional<QColor>& color) {
    // An empty optional and an invalid QColor both end as black.
    const QColor fill = color && color->isValid() ? *color : QColor(Qt::black);
    // The QIcon takes ownership of the engine.
    return QIcon(new SwatchEngine(fill));
}
