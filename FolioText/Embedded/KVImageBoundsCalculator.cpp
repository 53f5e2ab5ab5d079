/*
 * Computes an image's size during a resize drag. GetLimits derives the bounds from the paragraph
 * and page, the constructor fixes the starting size and ratio, and GetBounds then answers each
 * mouse point independently of earlier ones.
 */
#include "FolioText/Embedded/KVImageBoundsCalculator.h"

#include <algorithm>

#include "Common/Core/KVMath.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Text/KVFolioText.h"

// mRatio is computed from mStartSize, so mStartSize must stay declared before it. A zoom factor of
// zero or less becomes 1, which keeps Descale from dividing by zero.
KVImageBoundsCalculator::KVImageBoundsCalculator(const KVGenericRect<int>& rect, const Limits& limits,
                                                 double zoomFactor, StopAtLargest stop)
    : mOrigin{rect.x, rect.y},
      mStartSize{rect.width, rect.height},
      mRatio(RatioOf(mStartSize)),
      mLimits(limits),
      mZoomFactor(zoomFactor > 0 ? zoomFactor : 1.0),
      mStop(stop) {}

KVGenericRect<int> KVImageBoundsCalculator::GetBounds(const KVGenericPoint<int>& mouse) const {
    // At factor 2.0 with the origin at x 20, a mouse x of 300 descales to 150 and gives width 130.
    int width = Descale(mouse.x, mZoomFactor) - mOrigin.x;
    int height = Descale(mouse.y, mZoomFactor) - mOrigin.y;
    const KVGenericDimension<int>& largest = mLimits.largest;
    KVGenericDimension<int> size{0, 0};
    // This tests the raw mouse extents, before the ratio is applied, so reaching the limit on
    // either axis restores the starting size.
    if (mStop == StopAtLargest::kYes && (width >= largest.width || height >= largest.height)) {
        size = mStartSize;
    } else {
        // The longer side leads and the other mouse coordinate is ignored: at ratio 2, width 130
        // gives height 65.
        if (mRatio < 1)
            width = KVMath::Round(mRatio * height);
        else
            height = KVMath::Round(width / mRatio);
        const KVGenericDimension<int>& smallest = mLimits.smallest;
        // One side out of range replaces both, which keeps the ratio of the limit. A mouse left of
        // or above the origin can give negative extents, which end at the smallest size.
        if (width > largest.width || height > largest.height)
            size = largest;
        else if (width < smallest.width || height < smallest.height)
            size = smallest;
        else
            size = {width, height};
    }
    return {mOrigin.x, mOrigin.y, size.width, size.height};
}

double KVImageBoundsCalculator::RatioOf(const KVGenericDimension<int>& size) {
    if (size.width <= 0 || size.height <= 0) return 1.0;
    return static_cast<double>(size.width) / size.height;
}

KVGenericDimension<int> KVImageBoundsCalculator::FitRatio(double ratio, const KVGenericDimension<int>& box) {
    // For ratio 2 in a 300 by 100 box, the height allows width 200, so the result is 200 by 100.
    const int width = std::min(box.width, KVMath::Round(box.height * ratio));
    return {width, KVMath::Round(width / ratio)};
}

KVGenericDimension<int> KVImageBoundsCalculator::SmallestSize(double ratio,
                                                              const KVGenericDimension<int>& size) {
    if (size.width < kSmallestSide || size.height < kSmallestSide) return size;
    // The short side gets 10: ratio 0.5 gives 10 by 20, ratio 2 gives 20 by 10.
    if (ratio < 1) return {kSmallestSide, KVMath::Round(kSmallestSide / ratio)};
    return {KVMath::Round(kSmallestSide * ratio), kSmallestSide};
}

KVImageBoundsCalculator::Limits KVImageBoundsCalculator::GetLimits(KVFolioText& text, int offset,
                                                                   const KVGenericDimension<int>& size) {
    const double ratio = RatioOf(size);
    const KVParagraphDesc paragraph = text.GetParagraphDesc(KVRangeSpec(offset));
    // Crossed indents count as no width rather than a negative one.
    const int width = std::max(0, paragraph.GetRightIndent() - paragraph.GetLeftIndent());
    const auto* paged = dynamic_cast<const KVMultiPageText*>(&text);
    // A paged text is measured by its page, any other by its view; a height of 800 allows 700.
    const int pageHeight = paged ? paged->GetPageRect().height : text.GetViewRect().height;
    const int height = KVMath::Round(pageHeight * kLargestHeightPart);
    return {FitRatio(ratio, {width, height}), SmallestSize(ratio, size)};
}

int KVImageBoundsCalculator::Descale(int value, double factor) {
    return KVMath::Round(value / factor);
}
