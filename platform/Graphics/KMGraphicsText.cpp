// The text operations of KMGraphicsImp: drawing and measuring lines of text.
#include "platform/Graphics/KMGraphicsImp.h"

#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVGraphicsGeometry.h"
#include "Common/Text/KVParagraphSpec.h"
#include "engine/port/TEGlyphRunSink.h"
#include "platform/Graphics/KMColor.h"
#include "platform/Graphics/KMGraphicsFont.h"

namespace {

using GlyphRange = std::pair<int, int>;

// Texts measured no wider than this (the measuring area's width).
constexpr double kMeasureLimit = 10000;

// Decodes the bytes as UTF-8 with an explicit length, so a zero byte inside the text doesn't end
// it. All offsets from here on count UTF-16 units, not bytes.
QString ToQString(const KVString& text) {
    const std::string& bytes = text.StdString();
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// A width in whole logical units, never under what the text needs.
int WholeWidth(double width) {
    // The small tolerance absorbs rounding noise in summed advances: 12.0000001 becomes 12, while
    // 12.01 becomes 13. Without it, a text that fits exactly could be reported one unit too wide.
    return static_cast<int>(std::ceil(width - 1e-6));
}

// The paragraphs of a text: lines end at CR, LF or CR LF.
std::vector<QString> SplitParagraphs(const QString& text) {
    // The result holds at least one paragraph: an empty text gives one empty paragraph, and "a\n"
    // gives "a" and an empty one. Callers rely on this to give blank lines their height.
    std::vector<QString> paragraphs;
    int start = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n') continue;
        paragraphs.push_back(text.mid(start, i - start));
        // CR LF counts as one line end, so the LF is skipped here. Otherwise it would add an empty
        // paragraph after the CR.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    paragraphs.push_back(text.mid(start));
    return paragraphs;
}

// Glyph numbers and character positions can differ, so the glyph is mapped back through textIndex.
// The text must therefore be the very string the line's indices refer to. Only a plain space and a
// tab count as places to break.
bool IsSpaceAt(const KMGraphicsFont::Line& line, const QString& text, int glyph) {
    const QChar c = text[line.textIndex[glyph]];
    return c == u' ' || c == u'\t';
}

// Width of glyphs [from, to) without the spaces that end it.
double VisibleWidth(const KMGraphicsFont::Line& line, const QString& text, GlyphRange range) {
    // Only the spaces at the end are dropped; those inside the range count. The scan stops at the
    // range's start, so a range of nothing but spaces has width 0.
    int end = range.second;
    while (end > range.first && IsSpaceAt(line, text, end - 1)) --end;
    double width = 0;
    for (int i = range.first; i < end; ++i) width += line.advances[i];
    return width;
}

// Greedy word wrap of one shaped paragraph: lines break after spaces; a word wider than the
// width is broken between characters. Spaces at a line's end hang past the width.
std::vector<GlyphRange> WrapLine(const KMGraphicsFont::Line& line, const QString& text, double width) {
    // With advances of 10 and a width of 50, "aaa bbb" fits five glyphs besides hitting its space
    // at index 3. The sixth letter overflows, so the line goes back to the break and the ranges
    // are (0, 4) and (4, 7). The ranges follow each other without gaps and cover every glyph.
    std::vector<GlyphRange> lines;
    const int count = static_cast<int>(line.glyphs.size());
    int start = 0;
    while (start < count) {
        double x = 0;
        int lastBreak = -1;
        int i = start;
        for (; i < count; ++i) {
            if (IsSpaceAt(line, text, i)) {
                // A space is never tested against the width, which is what lets it hang. The break
                // lies after it, so the next line starts with the word and not with the space.
                lastBreak = i + 1;
                x += line.advances[i];
                continue;
            }
            // The test i > start keeps at least one glyph on each line even when that glyph is
            // wider than the width. Without it the range would be empty and the outer loop would
            // never advance.
            if (x + line.advances[i] > width + 1e-6 && i > start) break;
            x += line.advances[i];
        }
        int end = i;
        // Going back to the last space is needed only when glyphs are left over. When the rest of
        // the paragraph fits (i == count), it stays whole.
        if (i < count && lastBreak > start) end = lastBreak;
        lines.emplace_back(start, end);
        start = end;
    }
    // An empty paragraph still yields one empty range, so it takes up a line's height when drawn
    // or measured. Callers must not read glyph 0 of such a range.
    if (lines.empty()) lines.emplace_back(0, 0);
    return lines;
}

double AlignedX(double left, double boxWidth, double lineWidth, int alignment) {
    switch (alignment) {
        case KVParagraphSpec::kAlignCenter:
            return left + (boxWidth - lineWidth) / 2;
        case KVParagraphSpec::kAlignRight:
        case KVParagraphSpec::kAlignForceRight:
            return left + boxWidth - lineWidth;
        default:
            return left;
    }
}

bool HasBackground(const KVFontSpec& font) {
    // White stands for no background: such texts are drawn without a fill and leave what lies
    // beneath them visible.
    return font.GetBackgroundColor() != KVColor::White;
}

// The paragraphs of a text as SplitParagraphs cuts them, each with the UTF-16 offset it starts at.
std::vector<std::pair<int, QString>> SplitParagraphsAt(const QString& text) {
    // Cuts by the same rules as SplitParagraphs, so styled and plain text break alike. "ab\r\ncd"
    // gives (0, "ab") and (4, "cd"); the offset lets a caller look up data kept per character of
    // the whole text.
    std::vector<std::pair<int, QString>> paragraphs;
    int start = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n') continue;
        paragraphs.emplace_back(start, text.mid(start, i - start));
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    paragraphs.emplace_back(start, text.mid(start));
    return paragraphs;
}

}  // namespace

// The size is in thousandths, 1000 being 100 %. The reference points into the font cache, so code
// that needs several faces at once must copy them.
const KMGraphicsFont& KMGraphicsImp::FontFor(const KVFontSpec& font, int thousandths) {
    return KMGraphicsFont::Get(font, thousandths);
}

namespace {

// Draws glyphs [from, to) of the line with the pen's start at (x, baseline), with the font spec's
// underline.
void DrawGlyphs(QPainter& painter, const KMGraphicsFont& face, const KMGraphicsFont::Line& line,
                GlyphRange range, const QPointF& start) {
    const QGlyphRun run = face.MakeGlyphRun(line, range.first, range.second);
    if (!run.glyphIndexes().isEmpty()) TextEngine::DrawGlyphRun(painter, start, run);
    // An empty range has nothing to underline. The glyph run is checked separately above, so a
    // non-empty range without drawable glyphs still gets its line.
    if (!face.IsUnderlined() || range.first >= range.second) return;
    double width = 0;
    for (int i = range.first; i < range.second; ++i) width += line.advances[i];
    // The underline is centred on its position: 2 below the baseline with a thickness of 1, it
    // covers 1.5 to 2.5. Its colour comes from the painter's pen, so callers must set the pen
    // before calling DrawGlyphs.
    const double y = start.y() + face.GetUnderlinePosition();
    painter.fillRect(QRectF(start.x(), y - face.GetLineThickness() / 2, width, face.GetLineThickness()),
                     painter.pen().color());
}

}  // namespace

void KMGraphicsImp::DrawText(const KVString& text, const Point& point, const KVFontSpec& font,
                             bool truncate) {
    // The whole text is shaped as one line: nothing is split at line ends, wrapped or clipped
    // here. The point is the top left of that line, not its baseline.
    if (!mPainter || text.IsEmpty()) return;
    const KMGraphicsFont& face = FontFor(font, mZoom);
    const QPoint at = Zoomed(point);
    KVString shown = text;
    if (truncate) {
        // The room runs from the text's start to the right edge of the bounds, both zoomed,
        // because the face that measures is zoomed too. With bounds ending at 200, a zoom of 1500
        // and x at 20, it is 300 - 30 = 270.
        const int room = KVGraphicsGeometry::ZoomValue(static_cast<int>(mBounds.right()), mZoom) - at.x();
        shown = TruncateByMeasure(
            text, room, [&face](const KVString& t) { return WholeWidth(face.GetWidth(ToQString(t))); });
    }
    const QString qtext = ToQString(shown);
    const KMGraphicsFont::Line line = face.Shape(qtext);
    PainterScope scope(mPainter);
    // The fill has to come before the glyphs, or it would cover them. It spans ascent plus
    // descent, without the leading.
    if (HasBackground(font))
        mPainter->fillRect(QRectF(at.x(), at.y(), line.width, face.GetAscent() + face.GetDescent()),
                           KMColor::ToQColor(font.GetBackgroundColor()));
    mPainter->setPen(KMColor::ToQColor(font.GetTextColor()));
    DrawGlyphs(*mPainter, face, line, {0, static_cast<int>(line.glyphs.size())},
               QPointF(at.x(), at.y() + face.GetAscent()));
}

void KMGraphicsImp::DrawTexts(const std::vector<PlacedText>& texts, const KVFontSpec& font) {
    if (!mPainter) return;
    const KMGraphicsFont& face = FontFor(font, mZoom);
    // A background or an underline goes under or with each line: those are drawn one by one.
    if (HasBackground(font) || face.IsUnderlined()) {
        // The base class is named explicitly, since a plain call would come straight back to this
        // override.
        KVGraphicsImp::DrawTexts(texts, font);
        return;
    }
    // Every line's glyphs where DrawText puts them, as one glyph run.
    QGlyphRun merged;
    // Indexes and positions are parallel lists: each glyph appended to one needs its point in the
    // other, in the same order.
    QVector<quint32> glyphs;
    QVector<QPointF> points;
    for (const PlacedText& placed : texts) {
        if (placed.text.IsEmpty()) continue;
        const KMGraphicsFont::Line line = face.Shape(ToQString(placed.text));
        const QGlyphRun run = face.MakeGlyphRun(line, 0, static_cast<int>(line.glyphs.size()));
        if (run.glyphIndexes().isEmpty()) continue;
        // One run carries a single raw font, so it is taken from the first line that has glyphs.
        // This holds because all the lines are shaped by the same face.
        if (glyphs.isEmpty()) merged.setRawFont(run.rawFont());
        const QPoint at = Zoomed(placed.point);
        const QPointF start(at.x(), at.y() + face.GetAscent());
        glyphs.append(run.glyphIndexes());
        // Positions in a line's run are relative to that line's start. With the start at (5, 20),
        // a glyph at (7, 0) goes to (12, 20) in the merged run.
        for (const QPointF& point : run.positions()) points.append(start + point);
    }
    if (glyphs.isEmpty()) return;
    merged.setGlyphIndexes(glyphs);
    merged.setPositions(points);
    PainterScope scope(mPainter);
    mPainter->setPen(KMColor::ToQColor(font.GetTextColor()));
    // The origin is (0, 0) because the positions already include each line's place.
    TextEngine::DrawGlyphRun(*mPainter, QPointF(0, 0), merged);
}

void KMGraphicsImp::DrawTextInRect(const KVString& text, const Rect& rect, int alignment,
                                   const KVFontSpec& font, bool truncate) {
    if (!mPainter || text.IsEmpty()) return;
    const QRect box = Zoomed(KVGraphicsGeometry::ExpandShortTextBox(rect));
    PainterScope scope(mPainter);
    // Intersecting keeps a clip the caller has set. The clip also trims the last line, which may
    // start above the bottom of the box and reach below it. PainterScope undoes it on return.
    mPainter->setClipRect(box, Qt::IntersectClip);
    DrawTextLines(text, QRectF(box), alignment, font, truncate);
}

KMGraphicsImp::DrawnLines KMGraphicsImp::DrawTextLines(const KVString& text, const QRectF& box, int alignment,
                                                       const KVFontSpec& font, bool truncate) {
    // The caller must have a painter, and must have saved its state and set the clip, since this
    // changes the pen and doesn't restore it. The box is in zoomed units, like the face.
    DrawnLines drawn;
    const KMGraphicsFont& face = FontFor(font, mZoom);
    const double lineHeight = face.GetAscent() + face.GetDescent() + face.GetLeading();
    const auto widthOf = [&face](const KVString& t) { return WholeWidth(face.GetWidth(ToQString(t))); };
    mPainter->setPen(KMColor::ToQColor(font.GetTextColor()));
    double top = box.top();
    for (QString paragraph : SplitParagraphs(ToQString(text))) {
        // With a line height of 15 and a box 40 high, lines start at 0, 15 and 30; a fourth would
        // start at 45, so the text is marked cut with a count of 3. If the text ends with the
        // third line, cut stays false although that line is trimmed.
        if (top >= box.bottom()) {
            drawn.cut = true;
            break;
        }
        // When truncating, each paragraph stays a single line, shortened to the box's width, and
        // WrapLine is skipped below.
        if (truncate) {
            const KVString cut =
                TruncateByMeasure(KVString(paragraph.toStdString()), static_cast<int>(box.width()), widthOf);
            paragraph = ToQString(cut);
        }
        const KMGraphicsFont::Line line = face.Shape(paragraph);
        const std::vector<GlyphRange> ranges =
            truncate ? std::vector<GlyphRange>{{0, static_cast<int>(line.glyphs.size())}}
                     : WrapLine(line, paragraph, box.width());
        for (const GlyphRange& range : ranges) {
            if (top >= box.bottom()) {
                drawn.cut = true;
                return drawn;
            }
            // Alignment and background use the width without trailing spaces, so a right-aligned
            // line ends at its last visible character.
            const double width = VisibleWidth(line, paragraph, range);
            const double x = AlignedX(box.left(), box.width(), width, alignment);
            if (HasBackground(font))
                mPainter->fillRect(QRectF(x, top, width, face.GetAscent() + face.GetDescent()),
                                   KMColor::ToQColor(font.GetBackgroundColor()));
            DrawGlyphs(*mPainter, face, line, range, QPointF(x, top + face.GetAscent()));
            top += lineHeight;
            ++drawn.count;
        }
    }
    return drawn;
}

int KMGraphicsImp::DrawTextInRectAndMeasure(const KVString& text, const Rect& rect, int alignment,
                                            const KVFontSpec& font) {
    if (!mPainter || text.IsEmpty()) return 0;
    const QRect box = Zoomed(KVGraphicsGeometry::ExpandShortTextBox(rect));
    DrawnLines drawn;
    {
        PainterScope scope(mPainter);
        mPainter->setClipRect(box, Qt::IntersectClip);
        drawn = DrawTextLines(text, QRectF(box), alignment, font, false);
    }
    // A negative height becomes 0, because std::clamp below requires an upper bound that is not
    // under its lower one.
    const int room = std::max(rect.height, 0);
    // A case style changes what is measured but not what is drawn, and a zoom wraps the drawn
    // lines at another width than the measured ones: both are measured on their own.
    const bool measuredAsDrawn = (font.GetStyle() & (KVFontSpec::kUpperCase | KVFontSpec::kLowerCase)) == 0;
    // The drawn line count can stand in for a measurement only if both wrap at the same width. A
    // width that is not positive means no limit to MeasureTextInWidth, while drawing wraps at the
    // box, so that case is measured too.
    if (!measuredAsDrawn || rect.width <= 0 || box.width() != rect.width)
        return std::clamp(MeasureTextInWidth(KVGraphics::MapCaseForMeasuring(text, font), font, rect).y, 0,
                          room);
    // Lines left out at the bottom: the text takes more than the room.
    if (drawn.cut) return room;
    const KMGraphicsFont& face = FontFor(font, mZoom);
    const double lineHeight = face.GetAscent() + face.GetDescent() + face.GetLeading();
    // Rounded as MeasureTextInWidth rounds: three lines of 14.5 make 43.5 and give 44, or 40 if
    // the rectangle is only 40 high.
    return std::min(static_cast<int>(std::ceil(drawn.count * lineHeight - 1e-6)), room);
}

void KMGraphicsImp::DrawStyledTextInRect(const KVString& text, const std::vector<StyledRange>& ranges,
                                         const Rect& rect, int alignment, const KVFontSpec& font) {
    if (!mPainter || text.IsEmpty()) return;
    if (ranges.empty()) {
        DrawTextInRect(text, rect, alignment, font, false);
        return;
    }
    const QRect box = Zoomed(KVGraphicsGeometry::ExpandShortTextBox(rect));
    PainterScope scope(mPainter);
    mPainter->setClipRect(box, Qt::IntersectClip);
    const QString whole = ToQString(text);
    constexpr std::int32_t kRangeStyles = KVFontSpec::kBold | KVFontSpec::kItalic | KVFontSpec::kUnderline;
    // One style per UTF-16 unit of the text, starting from the font's own. Ranges are clamped to
    // the text and their end is exclusive. Overlaps add up: bold on [0, 5) and italic on [3, 8)
    // make units 3 and 4 both bold and italic.
    std::vector<std::int32_t> styles(static_cast<std::size_t>(whole.size()), font.GetStyle());
    for (const StyledRange& range : ranges) {
        const int end = std::min(range.end, static_cast<int>(whole.size()));
        for (int i = std::max(range.start, 0); i < end; ++i)
            styles[static_cast<std::size_t>(i)] |= range.style & kRangeStyles;
    }
    // Every line stands on the font's own baseline and advances by its line height; a styled
    // face of the same family and size only changes the glyphs drawn.
    // The faces are copied out of the font cache, which may be emptied while further faces are
    // looked up; a range style adds to the font's, so there are at most eight of them.
    std::vector<std::pair<std::int32_t, KMGraphicsFont>> resolved;
    // The reserve is more than a speed-up: references and pointers to these entries are kept
    // below, and a reallocation would leave them dangling. Allowing a fourth range style would
    // need room for sixteen.
    resolved.reserve(8);
    const auto faceOf = [&](std::int32_t style) -> const KMGraphicsFont& {
        for (const auto& [known, face] : resolved)
            if (known == style) return face;
        KVFontSpec styled = font;
        styled.SetStyle(style);
        return resolved.emplace_back(style, FontFor(styled, mZoom)).second;
    };
    // The base face gives ascent, descent and leading for every line, so a bold or italic piece
    // doesn't shift the baseline.
    const KMGraphicsFont& base = faceOf(font.GetStyle());
    const double lineHeight = base.GetAscent() + base.GetDescent() + base.GetLeading();
    mPainter->setPen(KMColor::ToQColor(font.GetTextColor()));
    double top = box.top();
    for (const auto& [start, paragraph] : SplitParagraphsAt(whole)) {
        if (top >= box.bottom()) break;
        // The paragraph shaped piece by piece in the face of each piece's style, as one line.
        KMGraphicsFont::Line line;
        // Runs parallel to line.glyphs and tells which face shaped each glyph; a glyph index means
        // something only in its own font.
        std::vector<const KMGraphicsFont*> faces;
        for (int from = 0; from < paragraph.size();) {
            const std::int32_t style = styles[static_cast<std::size_t>(start + from)];
            int to = from + 1;
            while (to < paragraph.size() && styles[static_cast<std::size_t>(start + to)] == style) ++to;
            const KMGraphicsFont& face = faceOf(style);
            const KMGraphicsFont::Line piece = face.Shape(paragraph.mid(from, to - from));
            for (int g = 0; g < piece.glyphs.size(); ++g) {
                line.glyphs.push_back(piece.glyphs[g]);
                // Pieces are joined by shifting each one by the width so far and its text indices
                // by where it starts. If "ab" is 20 wide, the first glyph of a bold "cd" moves
                // from 0 to 20 and its index from 0 to 2. WrapLine can then break the paragraph as
                // if it had been shaped in one go.
                line.positions.push_back(QPointF(line.width + piece.positions[g].x(), 0));
                line.advances.push_back(piece.advances[g]);
                line.textIndex.push_back(from + piece.textIndex[g]);
                faces.push_back(&face);
            }
            line.width += piece.width;
            from = to;
        }
        for (const GlyphRange& range : WrapLine(line, paragraph, box.width())) {
            // This leaves only the loop over the lines; the same test at the top of the paragraph
            // loop then ends the drawing.
            if (top >= box.bottom()) break;
            const double width = VisibleWidth(line, paragraph, range);
            const double x = AlignedX(box.left(), box.width(), width, alignment);
            if (HasBackground(font))
                mPainter->fillRect(QRectF(x, top, width, base.GetAscent() + base.GetDescent()),
                                   KMColor::ToQColor(font.GetBackgroundColor()));
            // An empty paragraph has the range (0, 0) and no positions, so reading the first one
            // would be out of bounds.
            const double lineStart = range.first < range.second ? line.positions[range.first].x() : 0;
            for (int from = range.first; from < range.second;) {
                int to = from + 1;
                // Comparing addresses is enough, because faceOf returns the same entry each time
                // it is asked for a style.
                while (to < range.second &&
                       faces[static_cast<std::size_t>(to)] == faces[static_cast<std::size_t>(from)])
                    ++to;
                // Positions count from the paragraph's start, so the line's own start is
                // subtracted. With x at 10, a line starting at 60 and a run at 85, the run is
                // drawn at 35.
                const double at = x + line.positions[from].x() - lineStart;
                DrawGlyphs(*mPainter, *faces[static_cast<std::size_t>(from)], line, {from, to},
                           QPointF(at, top + base.GetAscent()));
                from = to;
            }
            top += lineHeight;
        }
    }
}

void KMGraphicsImp::DrawRotatedText(const KVString& text, const Rect& rect, int, const KVFontSpec& font,
                                    int degrees) {
    if (!mPainter || text.IsEmpty()) return;
    const KMGraphicsFont& face = FontFor(font, mZoom);
    const QString qtext = ToQString(text);
    const KMGraphicsFont::Line line = face.Shape(qtext);
    const QRect box = Zoomed(rect);
    PainterScope scope(mPainter);
    if (HasBackground(font))
        mPainter->fillRect(QRectF(box.x(), box.y(), line.width, box.height()),
                           KMColor::ToQColor(font.GetBackgroundColor()));
    // The baseline turns about the box's bottom-left corner, counter-clockwise for positive
    // angles; the text's line box sits on that corner.
    mPainter->translate(box.left(), box.top() + box.height());
    // QPainter turns clockwise for positive angles, hence the minus sign. The translation must
    // come first, or the text would swing about the painter's origin instead of the corner.
    mPainter->rotate(-degrees);
    mPainter->setPen(KMColor::ToQColor(font.GetTextColor()));
    DrawGlyphs(*mPainter, face, line, {0, static_cast<int>(line.glyphs.size())},
               QPointF(0, -face.GetDescent()));
}

KVFontMetrics KMGraphicsImp::GetFontMetrics(const KVFontSpec& font) {
    // Taken at 100 % whatever the zoom is, and needs no painter.
    return FontFor(font, 1000).GetMetrics();
}

KVGraphicsImp::Point KMGraphicsImp::MeasureText(const KVString& text, const KVFontSpec& font) {
    if (!mPainter) return Point();
    // The limit applies before rounding, so a text 12000 wide is reported as 10000. The text is
    // measured as one line, without splitting it at line ends.
    const double width = std::min(kMeasureLimit, FontFor(font, mZoom).GetWidth(ToQString(text)));
    return Point(WholeWidth(width), GetFontMetrics(font).GetHeight());
}

KVGraphicsImp::Point KMGraphicsImp::MeasureTextInWidth(const KVString& text, const KVFontSpec& font,
                                                       const Rect& limits) {
    if (!mPainter) return Point();
    const KMGraphicsFont& face = FontFor(font, mZoom);
    const double lineHeight = face.GetAscent() + face.GetDescent() + face.GetLeading();
    // A width that is not positive means no limit from the caller; lines then wrap only at the
    // measuring area's width.
    const double room = limits.width > 0 ? limits.width : kMeasureLimit;
    double width = 0;
    double height = 0;
    for (const QString& paragraph : SplitParagraphs(ToQString(text))) {
        const KMGraphicsFont::Line line = face.Shape(paragraph);
        for (const GlyphRange& range : WrapLine(line, paragraph, room)) {
            width = std::max(width, VisibleWidth(line, paragraph, range));
            height += lineHeight;
        }
    }
    // An empty text still measures one line high, as it has one empty paragraph. A height limit
    // that is not positive is ignored.
    int whole = static_cast<int>(std::ceil(height - 1e-6));
    if (limits.height > 0) whole = std::min(whole, limits.height);
    // A single glyph wider than the room makes its line wider than the room, so the result is
    // capped there.
    return Point(WholeWidth(std::min(width, room)), whole);
}

KVString KMGraphicsImp::TruncateText(const KVString& text, int width, const KVFontSpec& font, bool) {
    // The width is compared with text at 100 %, so the current zoom doesn't change where the text
    // is cut. No painter is needed.
    const KMGraphicsFont& face = FontFor(font, 1000);
    return TruncateByMeasure(text, width,
                             [&face](const KVString& t) { return WholeWidth(face.GetWidth(ToQString(t))); });
}
