/*
 * Passes drawing, measuring and state calls to the implementation object that each graphics owns,
 * made by the factory or handed in by the caller. Little is decided here: the font's case styles
 * are applied to text before it is measured, some empty input is answered at once, and a few
 * drawings are put together from simpler calls. The methods use the implementation without testing
 * it for null, so it has to be there from construction on.
 */
#include "Common/Graphics/KVGraphics.h"

#include "Common/Core/KVException.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVBrush.h"
#include "Common/Graphics/KVGraphicsFactory.h"
#include "Common/Graphics/KVGraphicsGeometry.h"
#include "Common/Graphics/KVGraphicsScreens.h"
#include "Common/Graphics/KVPen.h"
#include "Common/Graphics/KVRegion.h"
#include "Common/Graphics/KVShape.h"
#include "Common/Print/KVPrintingFlag.h"

namespace {

// Side of the bitmap behind an offscreen graphics made for measuring.
constexpr int kMeasuringBitmapSide = 10;

// Turns a missing implementation into an exception, because a constructor cannot return null; the
// offscreen creators test the same factory call themselves and return null instead.
std::unique_ptr<KVGraphicsImp> NewFactoryImp() {
    std::unique_ptr<KVGraphicsImp> imp = KVGraphicsFactory::GetInstance().CreateGraphicsImp();
    if (!imp) throw KVException("The graphics factory made no drawing context", 0);
    return imp;
}

}  // namespace

KVGraphics::KVGraphics() : mImp(NewFactoryImp()) {}

KVGraphics::KVGraphics(std::unique_ptr<KVGraphicsImp> imp) : mImp(std::move(imp)) {
    // Tests the member, not the parameter, which is null after the move.
    KV_ASSERT(mImp != nullptr);
}

// Takes ownership of the raw pointer: the caller must not delete it or wrap it again.
KVGraphics::KVGraphics(KVGraphicsImp* imp) : KVGraphics(std::unique_ptr<KVGraphicsImp>(imp)) {}

KVGraphics::~KVGraphics() = default;

std::unique_ptr<KVGraphics> KVGraphics::CreateOffscreen() {
    return CreateOffscreen(Rect(0, 0, kMeasuringBitmapSide, kMeasuringBitmapSide));
}

std::unique_ptr<KVGraphics> KVGraphics::CreateOffscreen(const Rect& rect) {
    std::unique_ptr<KVGraphicsImp> imp = KVGraphicsFactory::GetInstance().CreateGraphicsImp();
    // On failure `imp` is destroyed on return and the caller gets null, which it has to check for.
    // The bounds are set only once the offscreen set-up has succeeded.
    if (!imp || !imp->SetUpOffscreen(rect)) return nullptr;
    imp->SetBounds(rect);
    return std::make_unique<KVGraphics>(std::move(imp));
}

std::unique_ptr<KVGraphics> KVGraphics::CreateOffscreenFor(const KVGraphics& target, const Rect& rect) {
    std::unique_ptr<KVGraphicsImp> imp = KVGraphicsFactory::GetInstance().CreateGraphicsImp();
    // Hands over the target's pixel scale, so that the offscreen picture can match the graphics it
    // is meant for.
    if (!imp || !imp->SetUpOffscreenAt(rect, target.mImp->GetPixelScale())) return nullptr;
    imp->SetBounds(rect);
    return std::make_unique<KVGraphics>(std::move(imp));
}

void KVGraphics::SetAntialiasing(bool on) {
    mImp->SetAntialiasing(on);
}

void KVGraphics::SetDarkenBlending(bool on) {
    mImp->SetDarkenBlending(on);
}

void KVGraphics::SetPrintingMode(bool on) {
    mImp->SetPrintingMode(on);
}

void KVGraphics::DrawLine(const Point& from, const Point& to, const KVPen& pen) {
    mImp->DrawLine(from, to, pen);
}

void KVGraphics::DrawLines(const std::vector<Segment>& segments, const KVPen& pen) {
    mImp->DrawLines(segments, pen);
}

void KVGraphics::DrawEllipse(const Rect& rect, const KVPen& pen, const KVBrush& brush) {
    mImp->DrawEllipse(rect, pen, brush);
}

void KVGraphics::DrawRect(const Rect& rect, const KVPen& pen, const KVBrush& brush) {
    mImp->DrawRect(rect, pen, brush);
}

void KVGraphics::FrameRect(const Rect& rect, FrameTone tone) {
    // Any tone other than kLight gives the darker grey. The hollow brush leaves the inside of the
    // rectangle unfilled.
    const KVColor color = tone == FrameTone::kLight ? KVColor::Gray204() : KVColor::Gray102();
    DrawRect(rect, KVPen(color, KVPen::kSolid), KVBrush::Hollow());
}

void KVGraphics::DrawRoundRect(const Rect& rect, int radius, const KVPen& pen, const KVBrush& brush) {
    mImp->DrawRoundRect(rect, radius, pen, brush);
}

void KVGraphics::FillRect(const Rect& rect, const KVColor& color) {
    mImp->FillRect(rect, color);
}

void KVGraphics::DrawGradient(const Rect& rect, const Point& start, const Point& end, const KVColor& from,
                              const KVColor& to) {
    mImp->DrawGradient(rect, start, end, from, to);
}

void KVGraphics::DrawRegion(const KVRegion& region, const KVPen& pen, const KVBrush& brush) {
    mImp->DrawRegion(region, pen, brush);
}

void KVGraphics::DrawShape(const KVShape& shape, const KVPen& pen, const KVBrush& brush) {
    // Gathers the rectangles into one region and draws it with a single call, instead of applying
    // the pen and brush to each rectangle in turn.
    KVRegion region;
    for (const Rect& rect : shape.GetRects()) region.AddRect(rect);
    DrawRegion(region, pen, brush);
}

void KVGraphics::DrawBezel(const Rect& rect) {
    mImp->DrawBezel(rect);
}

void KVGraphics::DrawImage(int imageId, const Rect& rect) {
    mImp->DrawImage(imageId, rect);
}

void KVGraphics::DrawImage(int imageId, const Point& point) {
    // The rectangle carries only the position; its width and height of 0 state no size.
    mImp->DrawImage(imageId, Rect(point.x, point.y, 0, 0));
}

void KVGraphics::DrawTintedImage(int imageId, const Rect& rect, const KVColor& color) {
    mImp->DrawTintedImage(imageId, rect, color);
}

void KVGraphics::DrawBitmap(const KVBitmap& bitmap, const Rect& rect) {
    mImp->DrawBitmap(bitmap, rect);
}

void KVGraphics::DrawGraphics(const KVGraphics& source, const Rect& rect) {
    mImp->DrawGraphics(source, rect);
}

void KVGraphics::DrawKept(const std::string& key, const Rect& area, const KVColor& background,
                          const KVGraphicsImp::KeptDrawing& draw) {
    // Binds `draw` to this graphics. It captures by reference and is good only until DrawKept
    // returns, so the implementation must not store it.
    const auto drawHere = [&] { draw(*this); };
    // When printing, the test stops before DrawKeptPicture and the drawing goes straight to this
    // graphics. Otherwise that call is tried first, and false from it makes the drawing run here.
    if (IsPrinting() || !mImp->DrawKeptPicture(key, area, background, draw, drawHere)) drawHere();
}

void KVGraphics::DrawText(const KVString& text, const Point& point, const KVFontSpec& font, bool truncate) {
    mImp->DrawText(text, point, font, truncate);
}

void KVGraphics::DrawTexts(const std::vector<KVGraphicsImp::PlacedText>& texts, const KVFontSpec& font) {
    if (!texts.empty()) mImp->DrawTexts(texts, font);
}

void KVGraphics::DrawTextInRect(const KVString& text, const Rect& rect, int alignment, const KVFontSpec& font,
                                bool truncate) {
    mImp->DrawTextInRect(text, rect, alignment, font, truncate);
}

void KVGraphics::DrawStyledTextInRect(const KVString& text, const std::vector<StyledRange>& ranges,
                                      const Rect& rect, int alignment, const KVFontSpec& font) {
    mImp->DrawStyledTextInRect(text, ranges, rect, alignment, font);
}

int KVGraphics::DrawTextInRectAndMeasure(const KVString& text, const Rect& rect, int alignment,
                                         const KVFontSpec& font) {
    if (text.IsEmpty()) return 0;
    return mImp->DrawTextInRectAndMeasure(text, rect, alignment, font);
}

void KVGraphics::DrawRotatedText(const KVString& text, const Rect& rect, int alignment,
                                 const KVFontSpec& font, int degrees) {
    mImp->DrawRotatedText(text, rect, alignment, font, degrees);
}

KVGraphics::Rect KVGraphics::RectFromEdges(int left, int top, int right, int bottom) const {
    return mImp->RectFromEdges(left, top, right, bottom);
}

// Works on a copy, so the caller's text keeps its case. Upper case wins when a style has both
// flags, and a style with neither returns the text unchanged. Capitals are usually wider than
// small letters, so measuring "abc" as typed would give the wrong width for a font that shows
// "ABC".
KVString KVGraphics::MapCaseForMeasuring(const KVString& text, const KVFontSpec& font) {
    KVString mapped(text);
    const std::int32_t style = font.GetStyle();
    if (style & KVFontSpec::kUpperCase) {
        mapped.ToUpper();
    } else if (style & KVFontSpec::kLowerCase) {
        mapped.ToLower();
    }
    return mapped;
}

KVGraphics::Point KVGraphics::MeasureText(const KVString& text, const KVFontSpec& font) const {
    // Empty text measures 0 by 0, so not even a line height comes back.
    if (text.IsEmpty()) return Point();
    return mImp->MeasureText(MapCaseForMeasuring(text, font), font);
}

KVGraphics::Point KVGraphics::MeasureTextInWidth(const KVString& text, const KVFontSpec& font,
                                                 const Rect& limits) const {
    if (text.IsEmpty()) return Point();
    return mImp->MeasureTextInWidth(MapCaseForMeasuring(text, font), font, limits);
}

KVString KVGraphics::TruncateText(const KVString& text, int width, const KVFontSpec& font,
                                  bool middle) const {
    // Mapped before it is cut, so the width is tested against the letters as shown: "abc" with
    // kUpperCase is cut as "ABC". Empty text is passed on too, unlike in the measuring methods.
    return mImp->TruncateText(MapCaseForMeasuring(text, font), width, font, middle);
}

KVFontMetrics KVGraphics::GetFontMetrics(const KVFontSpec& font) const {
    return mImp->GetFontMetrics(font);
}

KVGraphics::Rect KVGraphics::GetClipRect() const {
    return mImp->GetClipRect();
}

KVGraphics::Point KVGraphics::GetOrigin() const {
    return mImp->GetOrigin();
}

void KVGraphics::SetOrigin(const Point& origin) {
    mImp->SetOrigin(origin);
}

KVGraphics::Rect KVGraphics::GetBounds() const {
    return mImp->GetBounds();
}

void KVGraphics::SetBounds(const Rect& bounds) {
    mImp->SetBounds(bounds);
}

int KVGraphics::GetZoom() const {
    return mImp->GetZoom();
}

void KVGraphics::SetZoom(int thousandths) {
    mImp->SetZoom(thousandths);
}

void KVGraphics::SaveState() {
    mImp->SaveState();
}

void KVGraphics::RestoreState() {
    mImp->RestoreState();
}

bool KVGraphics::IsPrinting() const {
    // Either source is enough: while the printing flag is set the answer is true even after
    // SetPrintingMode(false). DrawKept relies on this to bypass kept pictures.
    return mImp->IsPrinting() || KVPrintingFlag::IsSet();
}
