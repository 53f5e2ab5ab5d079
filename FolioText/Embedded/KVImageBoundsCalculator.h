#pragma once
// KVImageBoundsCalculator: the rectangle an image takes while its resize handle is dragged.

#include "Common/Graphics/KVGeometry.h"

class KVFolioText;

// Keeps the image's top-left corner and its width-to-height ratio; the new size follows the
// mouse, bounded by the largest and smallest sizes the image may take where it stands. Mouse
// points come in the text's zoomed units and are brought back to unzoomed ones.
class KVImageBoundsCalculator {
public:
    // Whether a drag that reaches the largest size gives the size before the drag instead.
    enum class StopAtLargest { kNo, kYes };
    // The short side of the smallest image.
    static constexpr int kSmallestSide = 10;
    // The largest image takes at most this part of the page's height.
    static constexpr double kLargestHeightPart = 7.0 / 8.0;

    struct Limits {
        KVGenericDimension<int> largest;
        KVGenericDimension<int> smallest;
    };

    // rect: the image's rectangle before the drag (unzoomed); zoomFactor: the text's zoom / 1000.
    KVImageBoundsCalculator(const KVGenericRect<int>& rect, const Limits& limits, double zoomFactor,
                            StopAtLargest stop);

    // The image's rectangle for the mouse at the point.
    KVGenericRect<int> GetBounds(const KVGenericPoint<int>& mouse) const;
    double GetRatio() const { return mRatio; }
    const Limits& GetLimits() const { return mLimits; }

    // width / height; 1 for an image without area, whose ratio says nothing.
    static double RatioOf(const KVGenericDimension<int>& size);
    // The largest size of the ratio inside the box.
    static KVGenericDimension<int> FitRatio(double ratio, const KVGenericDimension<int>& box);
    // 10 on the short side with the ratio, or the size itself when it is under 10 either way.
    static KVGenericDimension<int> SmallestSize(double ratio, const KVGenericDimension<int>& size);
    // The limits at the offset of a text: the largest fits the paragraph's indents and seven
    // eighths of the page height.
    static Limits GetLimits(KVFolioText& text, int offset, const KVGenericDimension<int>& size);
    // round(value / factor), halves away from zero.
    static int Descale(int value, double factor);

private:
    KVGenericPoint<int> mOrigin;
    KVGenericDimension<int> mStartSize;
    double mRatio;
    Limits mLimits;
    double mZoomFactor;
    StopAtLargest mStop;
};
