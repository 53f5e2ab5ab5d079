/*
 * Lays out and draws one scene's frame, header line and summary inside the bounds that a subclass
 * supplies. The header's three rectangles are cut from one line: the number at the left, the page
 * label at the right, the heading in what remains. The scene, the number and label texts and their
 * widths are fetched or measured at first use and then kept, so a later change in the script may
 * not show in an item already in use.
 */
#include "script/Panes/KVSceneItemImp.h"

#include <memory>
#include <vector>

#include "Common/Graphics/KVBrush.h"
#include "Common/Graphics/KVPen.h"
#include "Common/Print/KVPrintNullGraphicsImp.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVParagraphSpec.h"
#include "script/Panes/KVScenePaneFonts.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"

namespace {

using Fonts = KVScenePaneFonts::FieldForm;

constexpr char16_t kEllipsis = u'\u2026';

bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

int Width(const KVGraphics& graphics, const std::u16string& text, const KVFontSpec& font) {
    return graphics.MeasureText(KVString::FromUTF16(text), font).x;
}

}  // namespace

KVSceneItemImp::KVSceneItemImp(const KVFontSpec& font, const KVGraphics& graphics, KVScript* script,
                               int sceneIndex, Flags flags)
    : mShowPlaceholders(flags.showPlaceholders),
      mFont(font),
      mFlags(flags),
      mGraphics(graphics),
      mScript(script),
      mSceneIndex(sceneIndex) {}

KVSceneItemImp::KVSceneItemImp(const KVScene& scene)
    : mFont(KVFontSpec()),
      mGraphics(std::make_unique<KVPrintNullGraphicsImp>()),
      mScript(scene.GetScript()),
      mSceneIndex(mScript ? mScript->IndexOfScene(scene) : -1) {}

KVSceneItemImp::~KVSceneItemImp() = default;

bool KVSceneItemImp::ShowsPlaceholders() const {
    return mShowPlaceholders && !mGraphics.IsPrinting();
}

// Keeps the scene after the first lookup, so the texts of one drawing come from the same scene.
// Without a script the index is not used.
KVScene KVSceneItemImp::GetScene() const {
    if (!mScene) mScene = mScript ? mScript->GetScene(mSceneIndex) : KVScene();
    return *mScene;
}

int KVSceneItemImp::GetLineHeight(const KVGraphics& graphics, const KVFontSpec& font) {
    const KVFontMetrics metrics = graphics.GetFontMetrics(font);
    return metrics.GetHeight() + metrics.GetLeading() + 2;
}

std::string KVSceneItemImp::FitToWidth(const KVGraphics& graphics, const std::string& text, int width,
                                       const KVFontSpec& font) {
    if (width <= 1) return {};
    // Cutting in UTF-16 units lets the cut fall between characters, not inside the bytes of one.
    const std::u16string units = KVString(text).ToUTF16();
    if (units.empty() || Width(graphics, units, font) <= width) return text;
    // Where each character starts; a surrogate pair is one character.
    std::vector<std::size_t> starts;
    // The first unit is listed even if it is a stray low surrogate, so shortened(0) stays in
    // range. A letter, a pair and a letter give starts 0, 1 and 3.
    for (std::size_t i = 0; i < units.size(); ++i)
        if (i == 0 || !IsLowSurrogate(units[i])) starts.push_back(i);
    // Keeps the given number of characters, which must be less than starts.size(). With starts 0,
    // 1 and 3, two characters keep units 0 to 2, the whole pair included.
    const auto shortened = [&](std::size_t characters) {
        std::u16string cut = units.substr(0, starts[characters]);
        cut.push_back(kEllipsis);
        return cut;
    };
    // Cutting one character at a time from the end stops at the longest prefix that fits with the
    // ellipsis; widths grow with the prefix, so halving finds the same prefix.
    std::size_t fits = 0;
    std::size_t tooMany = starts.size();
    // fits stays a count that is accepted and tooMany one that is refused, until they are
    // neighbours. With 8 characters of which 5 fit, the middles are 4 (fits), 6 (too many) and 5
    // (fits), and the loop ends at 5.
    while (tooMany - fits > 1) {
        const std::size_t middle = fits + (tooMany - fits) / 2;
        if (Width(graphics, shortened(middle), font) <= width)
            fits = middle;
        else
            tooMany = middle;
    }
    // If not even one character fits beside the ellipsis, the result is the ellipsis alone, not an
    // empty text.
    return KVString::FromUTF16(shortened(fits)).StdString();
}

int KVSceneItemImp::GetHeaderLineHeight() {
    if (!mHeaderLine)
        mHeaderLine = GetLineHeight(mGraphics, KVScenePaneFonts::SceneHeading(mFont, Fonts::kText));
    return *mHeaderLine;
}

// The line starts 15 in from the left and ends 12 before the right edge. Bounds {0, 0, 300, 100}
// with a top inset of 5 and a line height of 18 give {15, 8, 273, 18}.
KVSceneItemImp::Rect KVSceneItemImp::GetHeaderRect() {
    const Rect bounds = GetBounds();
    return {bounds.x + 15, bounds.y + GetTopInset() + 3, bounds.width - 27, GetHeaderLineHeight()};
}

// The two blanks are part of the measured width, so they form the gap between the number and the
// heading.
std::string KVSceneItemImp::GetSceneNumberText() const {
    if (!mNumberText) {
        const std::string number = GetScene().GetSceneNumber();
        mNumberText = number.empty() ? std::string() : number + "  ";
    }
    return *mNumberText;
}

std::string KVSceneItemImp::GetPageLabelText() const {
    if (!mPageText) mPageText = "p." + GetScene().GetPageLabel();
    return *mPageText;
}

std::string KVSceneItemImp::GetTitle() const {
    return mScript ? GetScene().GetTitle() : std::string();
}

KVAttributedString KVSceneItemImp::GetSummary() const {
    return GetScene().GetSummary();
}

KVColor KVSceneItemImp::GetSceneColor() const {
    const KVColor color = GetScene().GetColor().GetColor();
    return color == KVColor::None ? KVColor::White : color;
}

KVSceneItemImp::Rect KVSceneItemImp::GetSceneNumberRect() {
    const Rect header = GetHeaderRect();
    if (!mNumberWidth) {
        const std::string text = GetSceneNumberText();
        mNumberWidth =
            text.empty() ? 0 : mGraphics.MeasureText(KVString(text), KVScenePaneFonts::SceneNumber(mFont)).x;
    }
    return {header.x, header.y, *mNumberWidth, header.height};
}

// Set against the header's right end, with 5 spare points after the text. For a header from 15 to
// 288 and a label 30 wide, the rectangle starts at 253 and is 35 wide.
KVSceneItemImp::Rect KVSceneItemImp::GetPageLabelRect() {
    const Rect header = GetHeaderRect();
    if (!mPageWidth)
        mPageWidth =
            mGraphics.MeasureText(KVString(GetPageLabelText()), KVScenePaneFonts::PageNumber(mFont)).x;
    const int width = *mPageWidth;
    return {header.x + header.width - width - 5, header.y, width + 5, header.height};
}

// With a number 20 wide at 15 and a label starting at 253, this runs from 35 for 218. If the width
// shrinks to 1 or below, FitToWidth gives no text and the heading is not drawn.
KVSceneItemImp::Rect KVSceneItemImp::GetSceneHeadingRect() {
    const Rect number = GetSceneNumberRect();
    const Rect page = GetPageLabelRect();
    const int left = number.x + number.width;
    return {left, number.y, page.x - left, number.height};
}

// The band here must match the one DrawFrame fills. Bounds {0, 0, 100, 60} give the band {1, 1,
// 99, 59}, hence {3, 3, 95, 55} when not selected and {5, 5, 91, 51} when selected.
KVSceneItemImp::Rect KVSceneItemImp::GetContentRect() {
    const Rect bounds = GetBounds();
    const Rect band{bounds.x + 1, bounds.y + 1, bounds.width - 1, bounds.height - 1};
    const int inset = mFlags.selected ? 4 : 2;
    return {band.x + inset, band.y + inset, band.width - 2 * inset, band.height - 2 * inset};
}

// The separator keeps neighbouring fields apart: without it, "ab" then "c" would equal "a" then
// "bc".
void KVSceneItemImp::AddContent(std::string& content, const std::string& field) {
    content += field;
    content += '\x1F';
}

// An input of the drawing left out here would let a view go on showing an old picture, so a new
// one has to be added.
std::string KVSceneItemImp::GetDrawnContent() const {
    std::string content;
    AddContent(content, mFont.GetName());
    AddContent(content, std::to_string(mFont.GetSize()) + " " + std::to_string(mFont.GetStyle()));
    AddContent(content, mFont.GetTextColor().ToHexString() + mFont.GetBackgroundColor().ToHexString());
    // One bit for each flag, so focus with highlight gives 1 + 8 = 9. The placeholder bit is the
    // resolved answer, not the raw flag, because printing turns placeholders off.
    AddContent(content, std::to_string((mFlags.hasFocus ? 1 : 0) | (mFlags.selected ? 2 : 0) |
                                       (ShowsPlaceholders() ? 4 : 0) | (mFlags.highlighted ? 8 : 0)));
    if (!mScript) return content;
    const KVScene scene = GetScene();
    AddContent(content, GetSceneNumberText());
    AddContent(content, GetPageLabelText());
    AddContent(content, scene.GetHeading());
    AddContent(content, scene.GetTitle());
    AddContent(content, GetSceneColor().ToHexString());
    const KVAttributedString summary = scene.GetSummary();
    AddContent(content, summary.GetText());
    // Restyling changes the picture though the text stays the same. Font names and sizes are left
    // out, as SummaryStyles takes just style bits from a run.
    for (const KVAttributedString::Run& run : summary.GetRuns())
        AddContent(content, std::to_string(run.range.start) + " " + std::to_string(run.range.end) + " " +
                                std::to_string(run.font.GetStyle()) + " " +
                                std::to_string(run.font.GetValidStyles()));
    return content;
}

// The frame comes first because it fills the whole content rectangle; drawn later it would cover
// the texts.
void KVSceneItemImp::Draw() {
    DrawFrame();
    DrawHeader();
    DrawBody();
    DrawDecoration();
}

void KVSceneItemImp::DrawHeader() {
    DrawHeader(mGraphics);
}

void KVSceneItemImp::DrawHeader(KVGraphics& graphics) {
    DrawSceneNumber(graphics);
    DrawPageLabel(graphics);
    DrawSceneHeading(graphics);
}

void KVSceneItemImp::DrawFrame() {
    const KVColor band = mFlags.selected && mFlags.hasFocus ? kDarkGrey : kLightGrey;
    const Rect bounds = GetBounds();
    // The white shows only along the left and top edges: the band covers the rest, so the
    // white is framed, not filled.
    mGraphics.DrawRect(bounds, KVPen(KVColor::White), KVBrush(KVBrush::Fill::kHollow));
    mGraphics.DrawRect({bounds.x + 1, bounds.y + 1, bounds.width - 1, bounds.height - 1}, KVPen(band),
                       KVBrush(band));
    const Rect content = GetContentRect();
    // Two outside the content: the band's outer edge on an item that is not selected, and a line
    // inside the band on a selected one.
    if (mFlags.highlighted)
        mGraphics.DrawRect({content.x - 2, content.y - 2, content.width + 4, content.height + 4},
                           KVPen(KVColor::Black), KVBrush(KVBrush::Fill::kHollow));
    const KVColor color = GetSceneColor();
    mGraphics.DrawRect(content, KVPen(color), KVBrush(color));
}

void KVSceneItemImp::DrawSceneNumber() {
    DrawSceneNumber(mGraphics);
}

void KVSceneItemImp::DrawSceneNumber(KVGraphics& graphics) {
    const std::string text = GetSceneNumberText();
    if (text.empty()) return;
    graphics.DrawTextInRect(KVString(text), GetSceneNumberRect(), KVParagraphSpec::kAlignLeft,
                            KVScenePaneFonts::SceneNumber(mFont), false);
}

void KVSceneItemImp::DrawPageLabel() {
    DrawPageLabel(mGraphics);
}

void KVSceneItemImp::DrawPageLabel(KVGraphics& graphics) {
    graphics.DrawTextInRect(KVString(GetPageLabelText()), GetPageLabelRect(), KVParagraphSpec::kAlignLeft,
                            KVScenePaneFonts::PageNumber(mFont), false);
}

void KVSceneItemImp::DrawField(KVGraphics& graphics, const std::string& text, const Rect& rect,
                               const KVFontSpec& font, const KVFontSpec& placeholderFont,
                               const char* placeholder) {
    if (text.empty()) {
        if (ShowsPlaceholders())
            graphics.DrawTextInRect(KVString(placeholder), rect, KVParagraphSpec::kAlignLeft, placeholderFont,
                                    false);
        return;
    }
    // Fitted with the item's own graphics even when drawing into another one, since the rectangles
    // were measured with it too.
    const std::string fitted = FitToWidth(mGraphics, text, rect.width, font);
    if (!fitted.empty())
        graphics.DrawTextInRect(KVString(fitted), rect, KVParagraphSpec::kAlignLeft, font, false);
}

void KVSceneItemImp::DrawSceneHeading() {
    DrawSceneHeading(mGraphics);
}

void KVSceneItemImp::DrawSceneHeading(KVGraphics& graphics) {
    DrawField(graphics, GetScene().GetHeading(), GetSceneHeadingRect(),
              KVScenePaneFonts::SceneHeading(mFont, Fonts::kText),
              KVScenePaneFonts::SceneHeading(mFont, Fonts::kPlaceholder), kHeadingPlaceholder);
}

void KVSceneItemImp::DrawTitle() {
    DrawField(mGraphics, GetTitle(), GetTitleRect(), KVScenePaneFonts::Title(mFont, Fonts::kText),
              KVScenePaneFonts::Title(mFont, Fonts::kPlaceholder), kTitlePlaceholder);
}

void KVSceneItemImp::DrawSummary() {
    DrawSummary(mGraphics);
}

void KVSceneItemImp::DrawSummary(KVGraphics& graphics) {
    const KVAttributedString summary = GetSummary();
    const Rect body = GetBodyRect();
    if (summary.IsEmpty()) {
        const std::string placeholder = GetEmptyBodyText();
        if (ShowsPlaceholders() && !placeholder.empty())
            graphics.DrawTextInRect(KVString(placeholder), body, KVParagraphSpec::kAlignLeft,
                                    KVScenePaneFonts::Summary(mFont, Fonts::kPlaceholder), false);
        return;
    }
    if (body.width <= 0 || body.height <= 0) return;
    // Wrapped into the body at the size of the graphics' own units (points), on screen and on
    // paper alike, and cut off at the body's bottom.
    graphics.DrawStyledTextInRect(KVString(summary.GetText()), SummaryStyles(summary), body,
                                  KVParagraphSpec::kAlignLeft,
                                  KVScenePaneFonts::Summary(mFont, Fonts::kText));
}

// Runs without one of the three styles, and runs of no length, are dropped; their text takes the
// plain summary font. A bold run from 4 to 9 yields {4, 9, kBold}.
std::vector<KVGraphics::StyledRange> KVSceneItemImp::SummaryStyles(const KVAttributedString& summary) {
    constexpr std::int32_t kDrawnStyles = KVFontSpec::kBold | KVFontSpec::kItalic | KVFontSpec::kUnderline;
    std::vector<KVGraphics::StyledRange> styles;
    for (const KVAttributedString::Run& run : summary.GetRuns()) {
        const std::int32_t style = run.font.GetStyle() & kDrawnStyles;
        if (style != 0 && run.range.end > run.range.start)
            styles.push_back({run.range.start, run.range.end, style});
    }
    return styles;
}
