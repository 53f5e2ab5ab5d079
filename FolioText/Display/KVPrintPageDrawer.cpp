#include "FolioText/Display/KVPrintPageDrawer.h"

#include <cmath>
#include <optional>
#include <string>

#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVThemes.h"
#include "Common/Print/KVPrintContextImp.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Display/KVFolioPrinterFactory.h"
#include "FolioText/Display/KVFolioPrinterImp.h"
#include "FolioText/Display/KVWatermarkFitter.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Text/KVFolioText.h"

namespace KVPrintPageDrawer {
namespace {

using Rect = KVGenericRect<int>;

const KVColor kWatermarkColor(0xEE48, 0xEE48, 0xEE48);

// The text shows another colour theme for a scope: colours only, nothing is laid out again.
class ThemeScope {
public:
    ThemeScope(KVFolioText& text, const std::string& theme)
        : mText(text), mPrevious(text.SwitchTheme(theme)) {}
    ~ThemeScope() { mText.SwitchTheme(mPrevious); }
    ThemeScope(const ThemeScope&) = delete;
    ThemeScope& operator=(const ThemeScope&) = delete;

private:
    KVFolioText& mText;
    std::string mPrevious;
};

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

// White, or the page colour a revision gives the page that holds the offset. Only a paged text
// that shows revision page colours (a screenplay) has one; a page no revision colours answers
// the text's own page colour, and the paper stays white for it, whatever theme the screen has.
KVColor PaperColor(KVFolioText& text, KVPrintContextImp& context, int offset, PageColors colors) {
    if (colors == PageColors::kForFileOutput && !context.PrintsToFile()) return KVColor::White;
    auto* paged = dynamic_cast<KVMultiPageText*>(&text);
    if (!paged || !paged->UsesRevisionPageColors()) return KVColor::White;
    const int page = text.GetPageIndexAt(KVRangeSpec(offset, offset), KVFolioText::PageLayout::kAsLaidOut);
    const KVColor color = paged->GetPageColor(page);
    return color == paged->GetBackgroundColor() ? KVColor::White : color;
}

void DrawPaper(KVFolioText& text, KVPrintContextImp& context, int offset, PageColors colors) {
    KVGraphics graphics = PageGraphics(context);
    graphics.FillRect(Enlarged(context.GetPageRect()), PaperColor(text, context, offset, colors));
}

}  // namespace

std::unique_ptr<KVFolioPrinterImp> CreateFolioPrinter() {
    return KVFolioPrinterFactory::GetInstance().CreatePrinter();
}

KVFontSpec WatermarkFont(int size) {
    return KVFontSpec(KVWatermarkFitter::kFamily, size, KVFontSpec::kBold, kWatermarkColor, KVColor::White);
}

void DrawWatermark(KVGraphics& graphics, const KVString& text, const Rect& page, KVWatermarkFitter& fitter) {
    const std::optional<KVWatermarkFitter::Fit> fit = fitter.GetPlacedFit(graphics, text, page);
    if (!fit) return;
    graphics.DrawRotatedText(text, fit->rect, 0, WatermarkFont(fit->fontSize), fit->degrees);
}

void DrawWatermark(KVGraphics& graphics, const KVString& text, const Rect& page) {
    DrawWatermark(graphics, text, page, KVWatermarkFitter::Shared());
}

// The paper is coloured under the printing theme too, so that a dark screen theme never reaches
// the paper.
bool DrawPrintPage(KVFolioPrinterImp& printer, KVFolioText& text, KVPrintContextImp& context, int offset,
                   PageColors colors) {
    const ThemeScope theme(text, KVThemes::kPrintingMode);
    DrawPaper(text, context, offset, colors);
    {
        KVGraphics graphics = PageGraphics(context);
        DrawWatermark(graphics, text.GetWatermarkText(), context.GetPageRect());
    }
    return printer.PrintPage(text, context, offset) != 0;
}

}  // namespace KVPrintPageDrawer
