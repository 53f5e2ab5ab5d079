#pragma once
// KMColorSwatchTransformer: turns a colour into a small square image filled with it.

#include <QColor>
#include <QIcon>
#include <QSize>

#include <optional>

// Stateless and one way only. The image keeps the colour and fills whatever rectangle it is drawn
// into (its own size is 20 x 20), so the swatch stays whole at any size; no colour gives black.
class KMColorSwatchTransformer {
public:
    static constexpr int kSwatchSide = 20;

    static QSize SwatchSize() { return {kSwatchSide, kSwatchSide}; }
    static bool AllowsReverseTransformation() { return false; }
    // The swatch image of the colour; black when there is none or it is invalid.
    static QIcon TransformedValue(const std::optional<QColor>& color);

    KMColorSwatchTransformer() = delete;
};
