#include "FolioText/Display/KVPrintPageDrawer.h"

#include <cmath>
#include <numbers>
#include <string>

#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVThemes.h"
#include "Common/Print/KVPrintContextImp.h"
#include "FolioText/Display/KVFolioPrinterFactory.h"
#include "FolioText/Display/KVFolioPrinterImp.h"
#include "FolioText/Text/KVFolioText.h"

namespace KVPrintPageDrawer {
namespace {

using Rect = KVGenericRect<int>;

constexpr const char* kWatermarkFamily = "Arial";
constexpr int kWatermarkLargest = 288;
constexpr int kWatermarkSmallest = 20;
const KVColor kWatermarkColor(0xEE48, 0xEE48, 0xEE48);

// The graphics of the context's current page, its logical (0, 0) at the paper's top-left corner.
KVGraphics PageGraphics(KVPrintContextImp& context) {
    KVGraphics graphics = context.CreateGraphics();
    graphics.SetOrigin(context.GetPageOrigin());
    return graphics;
}

// The rectangle with each edge multiplied by 1.5 and rounded, normalised to a non-negative size:
// the paper is filled past the printable page, whatever margins the printer keeps.
Rect Enlarged(const Rect& rect) {
    const auto scaled = [](int edge) { return static_cast<int>(std::lround(edge * 1.5)); };
    const int left = scaled(rect.x);
    const int top = scaled(rect.y);
    const int right = scaled(rect.x + rect.width);
    const int bottom = scaled(rect.y + rect.height);
    return Rect(std::min(left, right), std::min(top, bottom), std::abs(right - left), std::abs(bottom - top));
}

void DrawPaper(KVPrintContextImp& context) {
    KVGraphics graphics = PageGraphics(context);
    graphics.FillRect(Enlarged(context.GetPageRect()), KVColor::White);
}

KVFontSpec WatermarkFont(int size) {
    return KVFontSpec(kWatermarkFamily, size, KVFontSpec::kBold, KVColor::Black, KVColor::White);
}

// The box of the text rotated by the page's diagonal angle and centred on the page.
struct RotatedBox {
    int left, top, right, bottom;
};

RotatedBox CentredBox(int width, int height, int textWidth, int textHeight, double angle) {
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

std::unique_ptr<KVFolioPrinterImp> CreateFolioPrinter() {
    return KVFolioPrinterFactory::GetInstance().CreatePrinter();
}

void DrawWatermark(KVGraphics& graphics, const KVString& text, const KVGenericRect<int>& page) {
    const int pageWidth = page.width;
    const int pageHeight = page.height;
    if (text.IsEmpty() || pageWidth <= 0 || pageHeight <= 0) return;
    const double angle = std::atan(static_cast<double>(pageHeight) / pageWidth);
    KVFontSpec font = WatermarkFont(kWatermarkLargest);
    RotatedBox box{};
    for (int size = kWatermarkLargest - 1;; --size) {
        const KVGenericPoint<int> measured = graphics.MeasureText(text, font);
        font = WatermarkFont(size);
        box = CentredBox(pageWidth, pageHeight, measured.x, measured.y, angle);
        const int inset = static_cast<int>(std::sin(angle) * (measured.y / 2));
        const bool fits = box.left >= inset && box.top >= 0 && box.right <= page.x + pageWidth - inset &&
                          box.bottom <= page.y + pageHeight;
        if (fits || size < kWatermarkSmallest) break;
    }
    font.SetTextColor(kWatermarkColor);
    const int degrees = static_cast<int>(angle * 180.0 / std::numbers::pi);
    graphics.DrawRotatedText(text, Rect(box.left, box.top, box.right - box.left, box.bottom - box.top), 0,
                             font, degrees);
}

bool DrawPrintPage(KVFolioPrinterImp& printer, KVFolioText& text, KVPrintContextImp& context, int offset) {
    DrawPaper(context);
    {
        KVGraphics graphics = PageGraphics(context);
        DrawWatermark(graphics, text.GetWatermarkText(), context.GetPageRect());
    }
    const std::string previous = text.SwitchTheme(KVThemes::kPrintingMode);
    int next = 0;
    try {
        next = printer.PrintPage(text, context, offset);
    } catch (...) {
        text.SwitchTheme(previous);
        throw;
    }
    text.SwitchTheme(previous);
    return next != 0;
}

}  // namespace KVPrintPageDrawer
