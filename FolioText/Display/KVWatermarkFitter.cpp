#include "FolioText/Display/KVWatermarkFitter.h"

#include <cmath>
#include <numbers>
#include <typeinfo>

#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Graphics/KVGraphics.h"

namespace {

using Rect = KVGenericRect<int>;

constexpr int kLargest = 288;
constexpr int kSmallest = 20;
// Page sizes in use are few (a job's paper, a preview's): the list stays short.
constexpr std::size_t kEntriesKept = 8;

KVFontSpec FontOfSize(int size) {
    return KVFontSpec(KVWatermarkFitter::kFamily, size, KVFontSpec::kBold, KVColor::Black, KVColor::White);
}

struct Box {
    int left, top, right, bottom;
};

// The box of a text of the measured size turned by the angle about the page's centre; each
// product is truncated, as are the halves of the sizes.
Box CentredBox(int width, int height, int textWidth, int textHeight, double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const int halfW = width / 2;
    const int halfH = height / 2;
    const int halfTW = textWidth / 2;
    const int halfTH = textHeight / 2;
    const auto t = [](double v) { return static_cast<int>(v); };
    return {halfW - t(c * halfTW) - t(s * halfTH), halfH - t(s * halfTW) - t(c * halfTH),
            halfW + t(c * halfTW) - t(s * halfTH), halfH + t(s * halfTW) - t(c * halfTH)};
}

}  // namespace

std::optional<KVWatermarkFitter::Fit> KVWatermarkFitter::Measure(const KVGraphics& graphics,
                                                                 const KVString& text, const Rect& page) {
    if (text.IsEmpty() || page.width <= 0 || page.height <= 0) return std::nullopt;
    const double angle = std::atan(static_cast<double>(page.height) / page.width);
    // Each round measures at the size of the round before and then steps down, so the text is
    // drawn one point smaller than it was last measured.
    KVFontSpec font = FontOfSize(kLargest);
    Box box{};
    int lastHeight = 0;
    int size = kLargest - 1;
    for (;; --size) {
        const KVGenericPoint<int> measured = graphics.MeasureText(text, font);
        font = FontOfSize(size);
        box = CentredBox(page.width, page.height, measured.x, measured.y, angle);
        lastHeight = measured.y;
        const int inset = static_cast<int>(std::sin(angle) * (measured.y / 2));
        const bool fits = box.left >= inset && box.top >= 0 && box.right <= page.x + page.width - inset &&
                          box.bottom <= page.y + page.height;
        if (fits || size < kSmallest) break;
    }
    // The box's bottom-left corner is where the baseline would start for a line box hanging below
    // it; the text is drawn with its line box standing on the corner, so the corner moves down
    // the turned text's height, and the line box is centred on the page.
    const int downX = static_cast<int>(std::sin(angle) * lastHeight);
    const int downY = static_cast<int>(std::cos(angle) * lastHeight);
    return Fit{size, Rect(box.left + downX, box.top + downY, box.right - box.left, box.bottom - box.top),
               static_cast<int>(angle * 180.0 / std::numbers::pi)};
}

std::optional<KVWatermarkFitter::Fit> KVWatermarkFitter::GetFit(const KVGraphics& graphics,
                                                                const KVString& text, const Rect& page) {
    if (text.IsEmpty() || page.width <= 0 || page.height <= 0) return std::nullopt;
    const Key key = MakeKey(graphics, text, page);
    for (const Entry& entry : mEntries)
        if (entry.key == key) return entry.fit;
    const std::optional<Fit> fit = Measure(graphics, text, page);
    if (!fit) return fit;
    if (mEntries.size() >= kEntriesKept) mEntries.clear();
    mEntries.push_back({key, *fit});
    return fit;
}

std::optional<KVWatermarkFitter::Fit> KVWatermarkFitter::GetPlacedFit(const KVGraphics& graphics,
                                                                      const KVString& text,
                                                                      const Rect& page) {
    std::optional<Fit> fit = GetFit(graphics, text, Rect{0, 0, page.width, page.height});
    if (fit) {
        fit->rect.x += page.x;
        fit->rect.y += page.y;
    }
    return fit;
}

KVWatermarkFitter::Key KVWatermarkFitter::MakeKey(const KVGraphics& graphics, const KVString& text,
                                                  const Rect& page) {
    const KVGraphicsImp* imp = graphics.GetImp();
    return {text, kFamily, page, graphics.GetZoom(),
            imp ? std::type_index(typeid(*imp)) : std::type_index(typeid(void))};
}

KVWatermarkFitter& KVWatermarkFitter::Shared() {
    static KVWatermarkFitter fitter;
    return fitter;
}
