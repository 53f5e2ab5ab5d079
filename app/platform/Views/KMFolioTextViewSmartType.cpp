// The SmartType rest of a script view: the untyped rest of the offered entry, drawn after the part
// being typed in the SmartType colour. It is no part of the text: the view
// paints it within its paint event and repaints where it was when it changes or goes.

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <QPainter>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Fonts/KVFontMetrics.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVGraphicsGeometry.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/platform/Views/KMFolioTextRestGlyphs.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/draw/TECaret.h"
#include "engine/layout/TEInsertedText.h"
#include "engine/port/TELinePictures.h"
#include "engine/text/TETextQueries.h"
#include "platform/Graphics/KMColor.h"
#include "platform/Graphics/KMGraphicsFont.h"
#include "platform/Graphics/KMGraphicsImp.h"
#include "script/Text/KVSPText.h"

namespace {

// The graphics' zoom at which text is drawn at the painter's own size (100 %).
constexpr int kUnzoomed = 1000;
// The widest a graphics measures a text (points).
constexpr double kMeasureLimit = 10000;

// The line box the rest starts on (text units, the view's origin): its left edge is where the
// rest starts. Empty when the offset does not show. The caret's box, when given, is the one the
// view read for the text as it stands.
TextEngine::Rect RestLine(KVFolioText& text, int offset, const std::optional<QRect>& caretBox) {
    // The caret's box spans the line's text alone (a paragraph's first line box also holds the
    // space before it): the rest stands where the caret does, at the end of the part.
    const KVGenericRange<int> selection = text.GetSelection();
    if (!selection.IsEmpty()) return {};
    TextEngine::Rect line{};
    if (caretBox) {
        line = {caretBox->top(), caretBox->left(), caretBox->top() + caretBox->height(),
                caretBox->left() + caretBox->width()};
    } else {
        const std::vector<TextEngine::Rect> caret = TextEngine::GetShownSelectionArea(text.GetEngineRef());
        if (caret.empty()) return {};
        line = caret.front();
    }
    if (offset != selection.start && offset > text.GetParagraphRange(offset).start) {
        // A part that ends away from the caret: just after its last character.
        const std::vector<TextEngine::Rect> area =
            TextEngine::GetShownRangeArea(text.GetEngineRef(), offset - 1, offset);
        if (area.empty()) return {};
        line.left = area.back().right;
    }
    return line;
}

// Whether the two rectangles together fill their bounding rectangle: one empty, one holding the
// other, or the two side by side on the same rows or one above the other on the same columns,
// touching or overlapping.
bool IsOneRectangle(const QRect& a, const QRect& b) {
    if (a.isEmpty() || b.isEmpty() || a.contains(b) || b.contains(a)) return true;
    if (a.top() == b.top() && a.bottom() == b.bottom())
        return a.left() <= b.right() + 1 && b.left() <= a.right() + 1;
    if (a.left() == b.left() && a.right() == b.right())
        return a.top() <= b.bottom() + 1 && b.top() <= a.bottom() + 1;
    return false;
}

// Whether the two boxes have the very same edges (QRectF's own comparison allows for rounding).
bool IsSameBox(const QRectF& a, const QRectF& b) {
    return a.left() == b.left() && a.top() == b.top() && a.right() == b.right() && a.bottom() == b.bottom();
}

// Whether every glyph's ink (view pixels), and a pixel round it, lies within the area.
bool InkWithin(std::span<const QRect> ink, const QRect& area) {
    return std::all_of(ink.begin(), ink.end(), [&](const QRect& glyph) {
        return glyph.isEmpty() || (glyph.left() > area.left() && glyph.right() < area.right() &&
                                   glyph.top() > area.top() && glyph.bottom() < area.bottom());
    });
}

// The area with every glyph's ink and a pixel round it.
QRect WithInk(QRect area, std::span<const QRect> ink) {
    for (const QRect& glyph : ink) {
        if (glyph.isEmpty()) continue;
        area.setCoords(std::min(area.left(), glyph.left() - 1), std::min(area.top(), glyph.top() - 1),
                       std::max(area.right(), glyph.right() + 1),
                       std::max(area.bottom(), glyph.bottom() + 1));
    }
    return area;
}

// The whole pixels a rest of that measured width takes (points, within the widest measure).
int DrawnWidth(double measured) {
    return static_cast<int>(std::ceil(std::min(kMeasureLimit, measured) - 1e-6));
}

// A rest's rectangle on its line box (text units) for its drawn width: view pixels at the scale,
// rounded outwards, a pixel more each way (as the caret's).
QRect RestRows(const QRectF& line, int width, double scale) {
    const int x = static_cast<int>(std::floor(line.left() * scale)) - 1;
    const int right = static_cast<int>(std::ceil((line.left() + width) * scale)) + 1;
    const int y = static_cast<int>(std::floor(line.top() * scale)) - 1;
    const int bottom = static_cast<int>(std::ceil(line.bottom() * scale)) + 1;
    return QRect(x, y, std::max(1, right - x), std::max(1, bottom - y));
}

// Where a rest changed when a key took its first glyphs and left the others where they stood:
// the columns from its area's left edge to where the glyphs kept begin (view pixels), and the ink
// of the glyphs taken, wherever it reaches, within the area.
QRect ColumnsTaken(const QRect& area, double keptLeft, std::span<const QRect> takenInk) {
    QRect columns(QPoint(area.left(), area.top()),
                  QPoint(static_cast<int>(std::ceil(keptLeft)), area.bottom()));
    for (const QRect& ink : takenInk)
        if (!ink.isEmpty()) columns |= ink.adjusted(-2, -2, 2, 2);
    return columns & area;
}

// A rest on its line and the engine's measure of its characters from the caret.
struct MeasuredRest {
    const KVSmartTypeShownRest& rest;
    QRectF line;
    const std::vector<float>& measured;
};

// The engine's measure of a rest whose first `typed` units the writer just typed, derived from
// the measure of the rest before. The engine measures the text of the caret's style run on the
// line up to the caret and the rest after it as one run, each position less the caret's rounded
// distance: when the units typed are the rest's first, the caret's line stands and the caret moved
// on by their rounded width, the units measured are the same from the same start, and each
// position is the one before less that width (exactly: positions and widths are whole or in the
// same float steps). Empty when it cannot be derived.
std::vector<float> MeasureLeftByTyping(KVFolioText& text, const MeasuredRest& before,
                                       const MeasuredRest& after, int typed) {
    const KVSmartTypeShownRest& was = before.rest;
    const KVSmartTypeShownRest& now = after.rest;
    if (typed <= 0 || was.IsEmpty() || now.IsEmpty() || !(was.colour == now.colour) ||
        now.offset != was.offset + typed || before.measured.size() <= static_cast<std::size_t>(typed) + 1)
        return {};
    // The rest's first units as stored in the text now, and the rest after them as it is now.
    std::u16string units(static_cast<std::size_t>(typed), u'\0');
    if (TextEngine::CopyTextUnits(text.GetEngineRef(), was.offset, typed, units.data()) != typed) return {};
    const std::string typedText = KVString::FromUTF16(units).ToStdString();
    if (!was.text.starts_with(typedText) || std::string_view(was.text).substr(typedText.size()) != now.text)
        return {};
    const double width = static_cast<double>(std::llround(before.measured[static_cast<std::size_t>(typed)]));
    if (before.line.top() != after.line.top() || before.line.bottom() != after.line.bottom() ||
        after.line.left() != before.line.left() + width)
        return {};
    std::vector<float> measured;
    measured.reserve(before.measured.size() - static_cast<std::size_t>(typed));
    for (std::size_t k = static_cast<std::size_t>(typed); k < before.measured.size(); ++k)
        measured.push_back(static_cast<float>(static_cast<double>(before.measured[k]) - width));
    return measured;
}

}  // namespace

KMFolioTextRestGlyphs& KMFolioTextView::RestGlyphs() {
    if (!mRestGlyphs) mRestGlyphs = std::make_unique<KMFolioTextRestGlyphs>();
    return *mRestGlyphs;
}

KVSmartTypeShownRest KMFolioTextView::CurrentSmartTypeRest() const {
    const auto* text = dynamic_cast<const KVSPText*>(GetFolioText());
    if (!text || !isVisible()) return {};
    const KVSmartTypeHooks* hooks = KVSmartTypeHooks::PeekInstance();
    return hooks ? hooks->GetShownRest(*text) : KVSmartTypeShownRest();
}

// The rest is laid out on its line from its start for its measured width, and its pixels stay
// within that rectangle (a pixel above and below the line, as the caret's): where it is drawn is
// where it is erased, and when it changes no more than its own pixels are drawn again, no line
// below it.
KVFontDesc KMFolioTextView::SmartTypeRestFont(const KVSmartTypeShownRest& rest) {
    KVFolioText* text = GetFolioText();
    if (!text) return {};
    // The format the accepted rest will take: the caret's insertion format.
    KVFontDesc font = text->GetInsertionFontDesc();
    font.SetTextColor(rest.colour);
    return font;
}

KMFolioTextView::RestLayout KMFolioTextView::LayOutSmartTypeRest(const QRectF& line,
                                                                 const KVSmartTypeShownRest& rest,
                                                                 const KVFontDesc& font,
                                                                 std::vector<float> measured,
                                                                 const RestLayout* before) {
    RestLayout layout;
    KVFolioText* text = GetFolioText();
    if (!text || line.height() <= 0 || rest.IsEmpty()) return layout;
    layout.font = font;
    // Shaped once, and placed where the engine measures those characters at the rest's start: the
    // places the text takes once the rest is accepted.
    const KMGraphicsFont::Line& shaped = RestGlyphs().Shaped(layout.font, rest.text);
    if (measured.empty()) {
        const QString units = QString::fromUtf8(rest.text.data(), static_cast<qsizetype>(rest.text.size()));
        measured = TextEngine::MeasureInsertedText(
            text->GetEngineRef(), rest.offset,
            std::u16string_view(reinterpret_cast<const char16_t*>(units.utf16()),
                                static_cast<std::size_t>(units.size())));
    }
    layout.measured = std::move(measured);
    const std::vector<float>& positions = layout.measured;
    layout.glyphs = KMFolioTextRestGlyphs::Placed(shaped, positions);
    const double measuredWidth = positions.empty() ? shaped.width : std::max(0.0f, positions.back());
    const int width = DrawnWidth(measuredWidth);
    // The rest stands on the baseline the caret's box ends at, as the typed text does.
    const KMGraphicsFont& face = KMGraphicsFont::Get(layout.font, kUnzoomed);
    const KVFontMetrics metrics = face.GetMetrics();
    const int left = static_cast<int>(line.left());
    layout.drawn = {left, static_cast<int>(line.bottom()) - metrics.GetAscent(), width,
                    metrics.GetAscent() + metrics.GetDescent()};
    // The text's baseline: its line box ends the font's descent below it.
    layout.pen = QPointF(left, line.bottom() - metrics.GetDescent());
    const double scale = text->GetDisplayZoom() / static_cast<double>(KVFolioText::kDefaultZoom);
    QRect area = RestRows(line, width, scale);
    // Ink beyond the line box (an accent above a capital) is drawn as the text draws it, so the
    // rest's area takes it in. The glyphs of a rest before, in the same font on the same
    // baseline, reach as far up and down as they did.
    const QList<quint32>& glyphs = layout.glyphs.glyphs;
    const bool keptGlyphs =
        before && before->inkWithinLine && before->font == layout.font && before->pen.y() == layout.pen.y() &&
        glyphs.size() <= before->glyphs.glyphs.size() &&
        std::equal(glyphs.begin(), glyphs.end(), before->glyphs.glyphs.end() - glyphs.size());
    layout.inkWithinLine = true;
    if (keptGlyphs && before->ink.size() == static_cast<std::size_t>(before->glyphs.glyphs.size())) {
        layout.ink.assign(before->ink.end() - glyphs.size(), before->ink.end());
    } else {
        const QRawFont& drawFont = face.GetDrawFont();
        layout.ink.reserve(static_cast<std::size_t>(glyphs.size()));
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            const QRectF ink =
                drawFont.boundingRect(glyphs[i]).translated(layout.pen + layout.glyphs.positions[i]);
            const QRect pixels = ink.isEmpty() ? QRect()
                                               : QRectF(ink.x() * scale, ink.y() * scale, ink.width() * scale,
                                                        ink.height() * scale)
                                                     .toAlignedRect();
            layout.ink.push_back(pixels);
            if (keptGlyphs || ink.isEmpty() || (ink.top() >= line.top() && ink.bottom() <= line.bottom()))
                continue;
            layout.inkWithinLine = false;
            area |= pixels.adjusted(-2, -2, 2, 2);
        }
    }
    // Ink within the line box reaching past the rest's ends (a capital's side bearing, an italic's
    // slant) is taken in with a pixel round it: the rest drawn with its line is not clipped to its
    // area, and its area is what a change repaints.
    if (layout.inkWithinLine) area = WithInk(area, layout.ink);
    layout.area = area & rect();
    // The glyphs as a run of their line where the face draws them so (a glyph run draws no
    // underline), drawn with the line only where no glyph's ink, and a pixel round it, reaches out
    // of the line box or the area.
    if (!face.IsUnderlined() && !glyphs.isEmpty() && layout.glyphs.positions.size() == glyphs.size()) {
        TextEngine::LineExtraGlyphs& extra = layout.run;
        extra.run = {face.GetDrawFont(), KMColor::ToQColor(layout.font.GetTextColor()), glyphs,
                     QVector<QPointF>(glyphs.size())};
        for (qsizetype i = 0; i < glyphs.size(); ++i)
            extra.run.points[i] = layout.pen + layout.glyphs.positions[i];
        extra.top = line.top();
        extra.bottom = line.bottom();
        layout.withLine = layout.inkWithinLine && InkWithin(layout.ink, layout.area);
    }
    return layout;
}

QRectF KMFolioTextView::SmartTypeRestLine(const KVSmartTypeShownRest& rest) {
    KVFolioText* text = GetFolioText();
    if (!text || rest.IsEmpty()) return {};
    const TextEngine::Rect line = RestLine(
        *text, rest.offset,
        IsShownSelectionCurrent(mShownSelection) ? mShownSelection.firstBox : std::optional<QRect>());
    if (line.bottom <= line.top) return {};
    return QRectF(line.left, line.top, line.right - line.left, line.bottom - line.top);
}

void KMFolioTextView::StampShownSelection(ShownSelection& shown) {
    KVFolioText* text = GetFolioText();
    if (!text) return;
    const TextEngine::MemoryRef engine = text->GetEngineRef();
    shown.mark = TextEngine::GetChangeMark(engine);
    shown.selection = text->GetSelection();
    shown.scroll = text->GetScrollPosition();
    shown.zoom = text->GetDisplayZoom();
    shown.caretShown = TextEngine::IsCaretShown(engine);
    TextEngine::GetActivation(engine, &shown.active, nullptr);
}

bool KMFolioTextView::IsShownSelectionCurrent(const ShownSelection& shown) {
    if (shown.mark == 0) return false;
    ShownSelection now;
    StampShownSelection(now);
    return now.mark == shown.mark && now.selection == shown.selection && now.scroll == shown.scroll &&
           now.zoom == shown.zoom && now.caretShown == shown.caretShown && now.active == shown.active;
}

bool KMFolioTextView::IsRestFollowedNow() {
    KVFolioText* text = GetFolioText();
    return text && mShownRestChanges >= 0 &&
           mShownRestChanges == TextEngine::GetChangeCount(text->GetEngineRef()) &&
           mShownRestLength == text->GetTextLength() && mShownRestSelection == text->GetSelection() &&
           text->GetScrollPosition() == mShownRestScroll && text->GetDisplayZoom() == mShownRestZoom;
}

void KMFolioTextView::FollowSmartTypeRest() {
    if (mDeferRestFollow) {
        mRestFollowDeferred = true;
        return;
    }
    mRestFollowDeferred = false;
    KVFolioText* text = GetFolioText();
    const KVSmartTypeShownRest now = CurrentSmartTypeRest();
    if (!text || (now.IsEmpty() && mShownRest.IsEmpty())) return;
    // The selection and the text's length, read once: nothing below changes them.
    const KVGenericRange<int> selection = text->GetSelection();
    const int length = text->GetTextLength();
    const int caret = selection.start;
    const KVGenericPoint<int> scroll = text->GetScrollPosition();
    const int zoom = text->GetDisplayZoom();
    // The text typed since the rest was followed: units inserted at the caret it stood at, in one
    // edit, and nothing else.
    const std::int64_t changes = TextEngine::GetChangeCount(text->GetEngineRef());
    const int typedUnits = caret - mShownRestCaret;
    const bool typedAtCaret = typedUnits > 0 && mShownRestSelection.IsEmpty() && selection.IsEmpty() &&
                              length - mShownRestLength == typedUnits && changes == mShownRestChanges + 1;
    const auto followed = [&] {
        mShownRestCaret = caret;
        mShownRestChanges = changes;
        mShownRestLength = length;
        mShownRestSelection = selection;
    };
    // A key that typed the rest's first letters leaves its other glyphs where they stood.
    if (typedAtCaret && scroll == mShownRestScroll && zoom == mShownRestZoom) {
        const QRect before = mShownRestArea;
        if (const std::optional<QRect> left = ShiftRestByTyping(*text, now, typedUnits)) {
            ++mRestShifted;
            followed();
            RepaintFollowedRest(now, *left, before, typedAtCaret);
            return;
        }
    }
    // A key that took back the letters just typed leaves the rest as it was before them.
    if (RestoreRestBeforeTyping(now, caret, length, changes)) {
        ++mRestRestored;
        followed();
        RepaintFollowedRest(now, QRect(), QRect(), false);
        return;
    }
    // The font at the caret, read once.
    std::optional<KVFontDesc> font;
    const auto fontNow = [&]() -> const KVFontDesc& {
        if (!font) font = SmartTypeRestFont(now);
        return *font;
    };
    // The same rest at the same caret in the same scroll, in the same font (a format change at the
    // caret moves nothing), stands where it stood. Compared once, before the layout is taken.
    std::optional<bool> fontSame;
    const auto sameFont = [&] {
        if (!fontSame) fontSame = fontNow() == mShownRestLayout.font;
        return *fontSame;
    };
    const bool unmoved = now == mShownRest && caret == mShownRestCaret && scroll == mShownRestScroll &&
                         zoom == mShownRestZoom && (now.IsEmpty() || sameFont());
    // A rest in another font is drawn again even where it takes the same area (a format given at
    // the caret changes the glyphs, not always the engine's measure).
    const bool fontKept = now.IsEmpty() || mShownRest.IsEmpty() || sameFont();
    // The layout before, while the rest stood alone in its area (nothing else drawn put it there):
    // a rest that moved is laid out again below.
    std::optional<RestLayout> unshifted;
    if (!unmoved && !mShownRest.IsEmpty() && !now.IsEmpty() && mShownRestArea == mShownRestLayout.area &&
        zoom == mShownRestZoom && scroll == mShownRestScroll)
        unshifted = std::move(mShownRestLayout);
    if (!unmoved) {
        const QRectF lineBefore = mShownRestLine;
        mShownRestLine = SmartTypeRestLine(now);
        // A key that typed the rest's first letters leaves the engine's measure of the others to be
        // derived from the one before, in the same font.
        std::vector<float> measured;
        if (unshifted && typedAtCaret && mShownRest.offset == mShownRestCaret && now.offset == caret &&
            sameFont())
            measured = MeasureLeftByTyping(*text, {mShownRest, lineBefore, unshifted->measured},
                                           {now, mShownRestLine, {}}, typedUnits);
        // A rest whose measure was derived stands on the line it stood on, with glyphs it had.
        const RestLayout* before = measured.empty() ? nullptr : &*unshifted;
        mShownRestLayout =
            now.IsEmpty() ? RestLayout()
                          : LayOutSmartTypeRest(mShownRestLine, now, fontNow(), std::move(measured), before);
        mShownRestScroll = scroll;
        mShownRestZoom = zoom;
    }
    followed();
    const QRect area = mShownRestLayout.area;
    if (unmoved || (now == mShownRest && area == mShownRestArea && fontKept)) return;
    // A key that took the rest's first letter leaves its other glyphs where they stood: only the
    // columns of the letter that became text change.
    const QRect left = unshifted.has_value() ? LeftByTypedLetter(*unshifted, mShownRestLayout) : QRect();
    RepaintFollowedRest(now, left, unshifted ? unshifted->area : QRect(), typedAtCaret);
}

void KMFolioTextView::RepaintFollowedRest(const KVSmartTypeShownRest& now, const QRect& left,
                                          const QRect& before, bool typedAtCaret) {
    // The letter typed stands where the rest's first letter stood, the caret where its next one
    // began (which the columns left say): the text before the caret stands as it stood, and the
    // text's own repaint of the line, which reaches over the whole rest, is taken back for the
    // letter's columns alone. Shown invisibles would move the paragraph's mark past the rest.
    if (!left.isEmpty() && typedAtCaret && !GetFolioText()->GetShowInvisibles())
        TakeBackKeyDamageWithin(before);
    const QRect area = mShownRestLayout.area;
    const QRect joined = JoinedWithTextDamage(left.isEmpty() ? area : left);
    const QRect joinedBefore = left.isEmpty() ? JoinedWithTextDamage(mShownRestArea) : QRect();
    mShownRest = now;
    mShownRestArea = area;
    // The rest on its line before and after, one rectangle where the two make one (as they do
    // while it changes on one line): asked for as such, without a region made of them.
    if (IsOneRectangle(joined, joinedBefore)) {
        const QRect changed = joined.isEmpty()         ? joinedBefore
                              : joinedBefore.isEmpty() ? joined
                                                       : joined | joinedBefore;
        if (!changed.isEmpty()) update(changed);
        return;
    }
    const QRegion changed = QRegion(joined).united(joinedBefore);
    if (!changed.isEmpty()) update(changed);
}

std::optional<QRect> KMFolioTextView::ShiftRestByTyping(KVFolioText& text, const KVSmartTypeShownRest& now,
                                                        int typed) {
    // The most units one key types that are taken so.
    constexpr int kMostTyped = 8;
    RestLayout& layout = mShownRestLayout;
    const KVSmartTypeShownRest& was = mShownRest;
    if (typed <= 0 || typed > kMostTyped || was.IsEmpty() || now.IsEmpty() || !(was.colour == now.colour) ||
        was.offset != mShownRestCaret || now.offset != mShownRestCaret + typed ||
        mShownRestArea != layout.area || !layout.inkWithinLine ||
        was.text.size() <= static_cast<std::size_t>(typed))
        return std::nullopt;
    // A glyph for each unit of the rest at the unit's measured place, drawn as a run of its line:
    // the glyphs of the units left are the ones a shaping of them gives, at the places their
    // measure gives.
    const KMGraphicsFont::Line& placed = layout.glyphs;
    TextEngine::LineGlyphs& run = layout.run.run;
    const qsizetype count = placed.glyphs.size();
    if (count <= typed || placed.positions.size() != count || placed.advances.size() != count ||
        placed.textIndex.size() != count || layout.measured.size() != static_cast<std::size_t>(count) + 1 ||
        layout.ink.size() != static_cast<std::size_t>(count) || run.glyphs.size() != count ||
        run.points.size() != count)
        return std::nullopt;
    const int* index = placed.textIndex.constData();
    for (qsizetype i = 0; i < count; ++i)
        if (index[i] != i) return std::nullopt;
    // The units typed are the rest's first (a letter of another case is measured otherwise), and
    // the rest now is the one before without them.
    char16_t units[kMostTyped];
    if (TextEngine::CopyTextUnits(text.GetEngineRef(), was.offset, typed, units) != typed)
        return std::nullopt;
    for (int k = 0; k < typed; ++k)
        if (units[k] >= 0x80 || units[k] != static_cast<unsigned char>(was.text[static_cast<std::size_t>(k)]))
            return std::nullopt;
    if (std::string_view(was.text).substr(static_cast<std::size_t>(typed)) != now.text) return std::nullopt;
    // The caret's line stands and the caret moved on by the typed units' rounded width: the engine
    // measures the units left from the same start, each place less that width.
    const std::vector<float>& before = layout.measured;
    const double width = static_cast<double>(std::llround(before[static_cast<std::size_t>(typed)]));
    const QRectF line = SmartTypeRestLine(now);
    if (line.top() != mShownRestLine.top() || line.bottom() != mShownRestLine.bottom() ||
        line.left() != mShownRestLine.left() + width)
        return std::nullopt;
    const int left = static_cast<int>(line.left());
    const float restWidth = std::max(0.0f, static_cast<float>(static_cast<double>(before.back()) - width));
    const int drawnWidth = DrawnWidth(restWidth);
    const double scale = text.GetDisplayZoom() / static_cast<double>(KVFolioText::kDefaultZoom);
    const std::span<const QRect> ink(layout.ink);
    const QRect area =
        WithInk(RestRows(line, drawnWidth, scale), ink.subspan(static_cast<std::size_t>(typed))) & rect();
    const QRect wasArea = layout.area;
    if (area.top() != wasArea.top() || area.bottom() != wasArea.bottom() || area.right() > wasArea.right())
        return std::nullopt;
    const QPointF* points = run.points.constData();
    const QRect changed =
        ColumnsTaken(wasArea, points[typed].x() * scale, ink.first(static_cast<std::size_t>(typed)));
    // The layout before is kept while the key may be taken back (its glyph lists shared, its other
    // storage reused), and this one loses the typed units in place, as a fresh layout makes it: the
    // glyphs kept where they stood, each unit's place less the width.
    RestBeforeTyping& taken = mRestBeforeTyping;
    taken.rest = was;
    taken.layout = layout;
    taken.line = mShownRestLine;
    taken.caret = mShownRestCaret;
    taken.length = mShownRestLength;
    taken.changes = mShownRestChanges;
    taken.kept = true;
    const qsizetype kept = count - typed;
    std::vector<float>& measured = layout.measured;
    for (std::size_t k = 0; k + static_cast<std::size_t>(typed) < measured.size(); ++k)
        measured[k] =
            static_cast<float>(static_cast<double>(measured[k + static_cast<std::size_t>(typed)]) - width);
    measured.resize(measured.size() - static_cast<std::size_t>(typed));
    KMGraphicsFont::Line shifted{
        QVector<quint32>(placed.glyphs.constBegin() + typed, placed.glyphs.constEnd()),
        QVector<QPointF>(kept),
        QVector<double>(placed.advances.constBegin() + typed, placed.advances.constEnd()), QVector<int>(kept),
        0};
    QPointF* positions = shifted.positions.data();
    int* indices = shifted.textIndex.data();
    const QPointF* placedPositions = placed.positions.constData();
    for (qsizetype i = 0; i < kept; ++i) {
        positions[i] = QPointF(measured[static_cast<std::size_t>(i)], placedPositions[i + typed].y());
        indices[i] = static_cast<int>(i);
    }
    shifted.width = measured.back();
    run.points = QVector<QPointF>(points + typed, points + count);
    run.glyphs = shifted.glyphs;
    layout.glyphs = std::move(shifted);
    layout.area = area;
    layout.drawn.x = left;
    layout.drawn.width = drawnWidth;
    layout.pen.setX(left);
    layout.ink.erase(layout.ink.begin(), layout.ink.begin() + typed);
    layout.withLine = InkWithin(layout.ink, area);
    mShownRestLine = line;
    return changed;
}

bool KMFolioTextView::RestoreRestBeforeTyping(const KVSmartTypeShownRest& now, int caret, int length,
                                              std::int64_t changes) {
    // The rest before the key that typed its first letters, after one more edit that left the
    // caret where it stood before them and the text as long: that edit removed the letters typed
    // (an edit that removes text leaves the caret where the text was), and the text is as it was.
    // In the same font on the same line the rest stands as it stood.
    RestBeforeTyping& before = mRestBeforeTyping;
    if (!before.kept || mShownRestChanges != before.changes + 1 || changes != before.changes + 2 ||
        caret != before.caret || length != before.length || mShownRestCaret <= before.caret ||
        !mShownRestSelection.IsEmpty() || !(now == before.rest) || mShownRestArea != mShownRestLayout.area)
        return false;
    KVFolioText* text = GetFolioText();
    if (!text->GetSelection().IsEmpty() || text->GetScrollPosition() != mShownRestScroll ||
        text->GetDisplayZoom() != mShownRestZoom)
        return false;
    const QRectF line = SmartTypeRestLine(now);
    if (!IsSameBox(line, before.line) || !(SmartTypeRestFont(now) == before.layout.font)) return false;
    mShownRestLayout = before.layout;
    mShownRestLine = line;
    before.kept = false;
    return true;
}

bool KMFolioTextView::IsShownRestLayoutAsFresh() {
    const RestLayout& kept = mShownRestLayout;
    const QRectF line = SmartTypeRestLine(mShownRest);
    const RestLayout fresh = LayOutSmartTypeRest(line, mShownRest, SmartTypeRestFont(mShownRest));
    const auto sameLine = [](const KMGraphicsFont::Line& a, const KMGraphicsFont::Line& b) {
        return a.glyphs == b.glyphs && a.positions == b.positions && a.advances == b.advances &&
               a.textIndex == b.textIndex && a.width == b.width;
    };
    const TextEngine::LineExtraGlyphs& a = kept.run;
    const TextEngine::LineExtraGlyphs& b = fresh.run;
    return IsSameBox(line, mShownRestLine) && kept.area == fresh.area && kept.font == fresh.font &&
           kept.drawn == fresh.drawn && sameLine(kept.glyphs, fresh.glyphs) && kept.pen == fresh.pen &&
           kept.measured == fresh.measured && kept.inkWithinLine == fresh.inkWithinLine &&
           kept.ink == fresh.ink && a.run.font == b.run.font && a.run.color == b.run.color &&
           a.run.glyphs == b.run.glyphs && a.run.points == b.run.points && a.top == b.top &&
           a.bottom == b.bottom && kept.withLine == fresh.withLine;
}

QRect KMFolioTextView::LeftByTypedLetter(const RestLayout& before, const RestLayout& after) const {
    const KMGraphicsFont::Line& was = before.glyphs;
    const KMGraphicsFont::Line& is = after.glyphs;
    const qsizetype dropped = was.glyphs.size() - is.glyphs.size();
    if (dropped <= 0 || is.glyphs.isEmpty() || !(before.font == after.font) ||
        before.area.top() != after.area.top() || before.area.bottom() != after.area.bottom() ||
        after.area.right() > before.area.right())
        return {};
    // Every glyph of the rest now the same glyph at the same place as one of the rest before.
    for (qsizetype i = 0; i < is.glyphs.size(); ++i)
        if (is.glyphs[i] != was.glyphs[i + dropped] ||
            after.pen + is.positions[i] != before.pen + was.positions[i + dropped])
            return {};
    // The dropped glyphs' ink as the layout before kept it.
    if (before.ink.size() != static_cast<std::size_t>(was.glyphs.size())) return {};
    const double scale = GetFolioText()->GetDisplayZoom() / static_cast<double>(KVFolioText::kDefaultZoom);
    return ColumnsTaken(before.area, (after.pen.x() + is.positions.front().x()) * scale,
                        std::span<const QRect>(before.ink).first(static_cast<std::size_t>(dropped)));
}

void KMFolioTextView::TakeBackKeyDamageWithin(const QRect& rows) {
    // What a rectangle of lines laid out in place needs of the repaint besides the rows: the lines
    // below them. The lines above, built again with the typed one (a word might have gone back to
    // them), stand as they stood: the text before the caret did not move.
    const auto below = [&](const QRect& damage) {
        return QRect(damage.left(), rows.bottom() + 1, damage.width(), damage.bottom() - rows.bottom());
    };
    const auto meets = [&](const QRect& damage) {
        return damage.top() <= rows.bottom() && damage.bottom() >= rows.top();
    };
    // Only lines laid out anew in place: a band across the whole width is another change's.
    std::vector<KeyDamage> kept;
    for (const KeyDamage& damage : mKeyDamage) {
        if (!damage.inPlace || !meets(damage.area)) {
            kept.push_back(damage);
        } else if (damage.area.bottom() > rows.bottom()) {
            kept.push_back({below(damage.area), true});
        }
    }
    mKeyDamage = std::move(kept);
    std::vector<QRect> text;
    for (const QRect& damage : mTextDamage) {
        if (!meets(damage)) {
            text.push_back(damage);
        } else if (damage.bottom() > rows.bottom()) {
            text.push_back(below(damage));
        }
    }
    mTextDamage = std::move(text);
}

void KMFolioTextView::UpdateKeyDamage() {
    for (const KeyDamage& damage : mKeyDamage) update(damage.area);
    mKeyDamage.clear();
}

QRect KMFolioTextView::JoinedWithTextDamage(const QRect& area) const {
    if (area.isEmpty()) return area;
    QRect joined = area;
    for (const QRect& damage : mTextDamage)
        if (damage.top() <= area.bottom() && damage.bottom() >= area.top()) joined |= damage;
    return joined;
}

const TextEngine::LineExtraGlyphs* KMFolioTextView::SmartTypeRestWithLine(KVGraphics& graphics,
                                                                          const KVGenericRect<int>& area) {
    // The rest followed last, while nothing moved since, laid out to go with its line, in a face
    // with no background colour at the graphics' own size: its pixels are the same drawn with the
    // line as drawn over it.
    const RestLayout& layout = mShownRestLayout;
    if (!layout.withLine || mShownRest.IsEmpty() || !IsRestFollowedNow()) return nullptr;
    const QRectF& line = mShownRestLine;
    if (static_cast<int>(line.bottom()) < area.y || static_cast<int>(line.top()) > area.y + area.height)
        return nullptr;
    const auto* imp = dynamic_cast<const KMGraphicsImp*>(graphics.GetImp());
    if (!imp || imp->GetZoom() != kUnzoomed || !(layout.font.GetBackgroundColor() == KVColor::White))
        return nullptr;
    return &layout.run;
}

void KMFolioTextView::DrawSmartTypeRest(KVGraphics& graphics, const KVGenericRect<int>& area) {
    KVFolioText* text = GetFolioText();
    if (!text) return;
    // The rest followed last is drawn as it was laid out while nothing moved since it was
    // followed, and while the view neither scrolled nor zoomed; another is laid out afresh.
    const bool followed = IsRestFollowedNow();
    const KVSmartTypeShownRest rest = followed ? mShownRest : CurrentSmartTypeRest();
    if (rest.IsEmpty()) return;
    const bool same = followed || (rest == mShownRest && text->GetScrollPosition() == mShownRestScroll &&
                                   text->GetDisplayZoom() == mShownRestZoom);
    const QRectF line = same ? mShownRestLine : SmartTypeRestLine(rest);
    if (line.height() <= 0) return;
    if (static_cast<int>(line.bottom()) < area.y || static_cast<int>(line.top()) > area.y + area.height)
        return;
    std::optional<RestLayout> laidOut;
    if (!same) laidOut = LayOutSmartTypeRest(line, rest, SmartTypeRestFont(rest));
    const RestLayout& layout = same ? mShownRestLayout : *laidOut;
    if (layout.area.isEmpty()) return;
    // Where it is drawn is where it is to be erased, whatever moved the view since it was followed.
    if (!same) mShownRestArea = mShownRestArea.united(layout.area);
    auto* imp = dynamic_cast<KMGraphicsImp*>(graphics.GetImp());
    QPainter* painter = imp ? imp->GetPainter() : nullptr;
    if (!painter) return;
    const double scale = text->GetDisplayZoom() / static_cast<double>(KVFolioText::kDefaultZoom);
    const QRect& clip = layout.area;
    const QRectF own(clip.x() / scale, clip.y() / scale, clip.width() / scale, clip.height() / scale);
    // Where it would be drawn as DrawText draws it (no background colour, at the graphics' own
    // size) its glyphs are drawn where the text engine will draw them once accepted, within the
    // rest's own rectangle; otherwise as text on the baseline of its box as a short text box's is.
    const KVGenericRect<int> box = KVGraphicsGeometry::ExpandShortTextBox(layout.drawn);
    if (imp->GetZoom() == kUnzoomed && layout.font.GetBackgroundColor() == KVColor::White) {
        const KMGraphicsFont& face = KMGraphicsFont::Get(layout.font, kUnzoomed);
        if (RestGlyphs().Draw(*painter, face, layout.glyphs, layout.pen,
                              KMColor::ToQColor(layout.font.GetTextColor()), layout.area))
            return;
    }
    // Otherwise as text: a paint within the rest's own rectangle (the one its change asked for)
    // keeps it there already; any other is clipped to it.
    const bool within = painter->hasClipping() && own.contains(painter->clipBoundingRect());
    if (!within) {
        painter->save();
        painter->setClipRect(own, Qt::IntersectClip);
    }
    graphics.DrawText(KVString(rest.text), {box.x, box.y}, layout.font, false);
    if (!within) painter->restore();
}
