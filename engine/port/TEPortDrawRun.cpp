// Drawing runs of text: background, glyph runs from the shaped line cache, underlines and the
// strike line; tab underlines; the marks of invisible characters.

#include "engine/format/TECharClass.h"
#include "engine/port/detail/TEPortDraw.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/draw/TEDrawRecords.h"
#include "engine/format/TERunWalker.h"
#include "engine/format/TEStyleValues.h"
#include "engine/port/detail/TEFontFace.h"
#include "engine/port/detail/TELineCache.h"
#include "engine/port/detail/TEPortFonts.h"
#include "engine/port/detail/TEPortLineBatch.h"
#include "engine/port/detail/TEPortPainter.h"
#include "engine/text/TETextBlock.h"

#include <QVector>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace TextEngine {
namespace {

// Two bits tested together: a style with either one set makes PortDrawRun return before it asks
// for a painter or touches the font.
constexpr std::int64_t kHiddenClassFlags = 0x120;
constexpr char16_t kSpace = 0x20;
// A blank is a space that is no control character.
constexpr std::uint32_t kBlankMask = kCharControl | kCharSpace;
// Length of a dash and also of the gap after it, since PortDrawLines steps by twice this value.
constexpr std::int64_t kDashOn = 2;
constexpr std::int64_t kDoubleGap = 3;

// A zero factor counts as unscaled even when the attribute is set. Measuring, shaping and font
// metrics all take their answer from here, so that positions, glyphs and boxes agree on the scale.
bool IsScaled(const Document* doc) {
    return (doc->attributes & kAttrScaledView) != 0 && doc->scaling.factor != 0;
}

// For these families DrawGlyphs keeps the shaper's own spacing across the whole run instead of
// moving each cluster to its measured position.
bool DrawsWholeRun(const FontFace& face) {
    const std::string& family = face.GetResolvedFamily();
    return family == "Sans Devanagari Korvel" || family == "Noto Sans Tamil";
}

// The pen position of each glyph's cluster (ShapedLine::OffsetOfIndex of its cluster), for the
// glyphs in order: kept as the walk goes while the clusters rise (left-to-right runs), so that a
// run costs one pass; searched from the front otherwise.
class ClusterStarts {
public:
    // Only a reference to the line is kept, so the line must outlive this object.
    explicit ClusterStarts(const ShapedLine& line) : mLine(line), mRising(line.ClustersRise()) {}

    // Must be called once for each glyph in order, also for glyphs the caller then drops: the
    // first glyph seen of a cluster sets its start. Clusters 0, 0, 1 at x 0, 4, 9 give 0, 0, 9.
    double Next(const ShapedGlyph& glyph) {
        if (!mRising) return mLine.OffsetOfIndex(glyph.cluster);
        // mStarted is needed because mCluster begins at 0, a real cluster: without it a first
        // glyph of cluster 0 at x 5 would report 0.
        if (!mStarted || glyph.cluster != mCluster) {
            mStarted = true;
            mCluster = glyph.cluster;
            mX = glyph.x;
        }
        return mX;
    }

private:
    const ShapedLine& mLine;
    bool mRising;
    bool mStarted = false;
    std::uint32_t mCluster = 0;
    double mX = 0;
};

// Positions of count units (count + 1, from 0) with the style's measuring procedure, into
// positions.
void MeasurePositionsInto(std::vector<float>& positions, Document* doc, RunWalker* walker,
                          const char16_t* chars, std::int64_t count, std::int64_t extra,
                          std::int64_t textOffset) {
    // Always leaves at least one entry, so positions[0] can be read even for a count of zero or
    // less. If the style has no measuring procedure the zeros stay, and the run's width comes out
    // as 0.
    positions.assign(static_cast<std::size_t>(std::max<std::int64_t>(count, 0) + 1), 0.0f);
    StyleRecord* style = walker->style;
    if (count > 0 && style && style->procs.measure)
        style->procs.measure(doc, walker, chars, count, static_cast<Fixed>(extra), positions.data(), nullptr,
                             0, textOffset, IsScaled(doc) ? 1 : 0, 0);
}

// Gives the caller a list of its own, for code that holds no RunRoomLease.
std::vector<float> MeasurePositions(Document* doc, RunWalker* walker, const char16_t* chars,
                                    std::int64_t count, std::int64_t extra, std::int64_t textOffset) {
    std::vector<float> positions;
    MeasurePositionsInto(positions, doc, walker, chars, count, extra, textOffset);
    return positions;
}

// The room a run's drawing works in, kept from run to run: a page draws thousands of runs, and
// each would allocate its lists anew. Runs are drawn on the main thread; a run drawn while
// another is (never so far) takes room of its own.
struct RunRoom {
    // The lists keep the contents of the run before, so each use has to assign or resize its list
    // before reading it.
    std::vector<char16_t> shown;
    std::vector<float> positions;
    // glyphs, points and clusters run in parallel by index; clusters is filled only on the general
    // path of DrawGlyphs.
    std::vector<quint32> glyphs;
    std::vector<QPointF> points;
    std::vector<std::uint32_t> clusters;
};

// The first lease takes the shared room; one made while that lease lives falls back on its own
// member, so the outer run's lists are not overwritten. The flag is a plain bool without locking,
// which is why this works for one thread only.
class RunRoomLease {
public:
    RunRoomLease() : mShared(!sInUse) {
        if (mShared) sInUse = true;
    }
    // Only the lease that set the flag clears it. If a nested lease cleared it too, a third one
    // could take the room while the outer run still draws from it.
    ~RunRoomLease() {
        if (mShared) sInUse = false;
    }
    // A copy would clear the flag a second time, at a moment when another lease may hold the room.
    RunRoomLease(const RunRoomLease&) = delete;
    RunRoomLease& operator=(const RunRoomLease&) = delete;

    // The reference, and pointers into its lists, must not be used after the lease has ended: the
    // next lease may hand out the same room.
    RunRoom& Get() { return mShared ? Shared() : mOwn; }

private:
    static RunRoom& Shared() {
        static RunRoom room;
        return room;
    }
    static inline bool sInUse = false;
    bool mShared;
    RunRoom mOwn;
};

// Whether the glyph at index (of the run's glyphs, in order, with their clusters) is a blank's
// alone: the glyph of a space character that shares its cluster with no other glyph. It puts no
// ink on the page, and text readers tell the words apart by the gap it leaves.
bool IsLoneBlank(const char16_t* chars, const std::uint32_t* clusters, std::size_t count, std::size_t index) {
    // Compares direct neighbours only, so it relies on glyphs of one cluster standing next to each
    // other. With clusters 0, 1, 1, 2 and a space at unit 1, neither glyph of cluster 1 counts as
    // lone and both are drawn. The cluster must be a valid index into chars.
    const std::uint32_t cluster = clusters[index];
    return chars[cluster] == kSpace && (index == 0 || clusters[index - 1] != cluster) &&
           (index + 1 == count || clusters[index + 1] != cluster);
}

// The glyphs (count of them, at their points) to the line's batch, or drawn at once when no
// line is being drawn.
void HandOnGlyphs(QPainter* painter, const QRawFont& raw, const QColor& color, const quint32* glyphs,
                  const QPointF* points, std::size_t count) {
    LineBatch& batch = LineBatch::Get();
    if (batch.IsOpen()) {
        batch.AddGlyphs(painter, raw, color, glyphs, points, count);
        return;
    }
    // The arrays belong to the caller's reused room, so the immediate path copies them into Qt
    // lists of exactly count entries.
    const auto size = static_cast<qsizetype>(count);
    DrawGlyphRun(painter, raw, color, QVector<quint32>(glyphs, glyphs + size),
                 QVector<QPointF>(points, points + size));
}

// The glyphs of the run at the measured positions of their characters, on the baseline, as one
// glyph run; the blanks' glyphs are left out (see IsLoneBlank), so the print writer sets only
// glyphs that show. A run in a decoration's font is shaped into the drawn pieces' cache.
void DrawGlyphs(Document* doc, QPainter* painter, const char16_t* chars, std::int64_t count,
                const float* positions, double x0, double baseline, DrawnFont drawnFont, RunRoom& room) {
    // The glyph colour is taken from this entry, whereas background and decorations take theirs
    // from the style record.
    const PortFontEntry& entry = CurrentFontEntry();
    if (!entry.font) return;
    const RunString run = MakeRunString(doc, chars, count, IsScaled(doc));
    if (!run.font) return;
    const ShapedLinePtr line = CachedLineForString(doc, run, drawnFont);
    const QRawFont raw = RawFontFor(*run.font);
    if (!line || line->IsEmpty() || !raw.isValid()) return;
    const bool whole = DrawsWholeRun(*run.font);
    const auto capacity = static_cast<std::size_t>(line->GlyphCount());
    // Sized for the largest possible result; blanks and out-of-range glyphs only make it smaller.
    // The raw pointers below are taken after the resize and would dangle if either list grew
    // later.
    room.glyphs.resize(capacity);
    room.points.resize(capacity);
    quint32* const glyphData = room.glyphs.data();
    QPointF* const pointData = room.points.data();
    std::size_t kept = 0;
    if (!whole && line->ClustersAreIndexes()) {
        // One glyph per character: a blank's glyph is alone in its cluster, and each glyph stands
        // at its character's position (the distance from its cluster's start is none).
        line->ForEachGlyph([&](const ShapedGlyph& glyph) {
            // Clusters index chars and positions, so a glyph whose cluster lies at or past count
            // is skipped before either is read.
            if (glyph.cluster >= static_cast<std::uint32_t>(count) || kept == capacity) return;
            if (chars[glyph.cluster] == kSpace) return;
            glyphData[kept] = glyph.glyph;
            pointData[kept++] = QPointF(x0 + positions[glyph.cluster] + 0.0, baseline);
        });
        if (kept > 0) HandOnGlyphs(painter, raw, ToQColor(entry.textColor), glyphData, pointData, kept);
        return;
    }
    // Taken off each glyph's x for whole-run fonts, so that the first glyph lands exactly on x0 +
    // positions[0].
    const double firstX = line->begin()->x;
    ClusterStarts clusterStarts(*line);
    room.clusters.resize(capacity);
    std::uint32_t* const clusterData = room.clusters.data();
    std::size_t n = 0;
    line->ForEachGlyph([&](const ShapedGlyph& glyph) {
        // Comes before the range check on purpose: the cluster walk has to see every glyph, also
        // those dropped on the next line.
        const double clusterX = clusterStarts.Next(glyph);
        if (glyph.cluster >= static_cast<std::uint32_t>(count) || n == capacity) return;
        // With x0 100, positions[0] 0, positions[2] 20, and a glyph of cluster 2 at x 23 whose
        // cluster starts at 21: the usual path gives 100 + 20 + 2 = 122, keeping only the offset
        // inside the cluster. A whole-run font with firstX 0 gives 100 + 23 = 123.
        const double x = whole ? x0 + positions[0] + (glyph.x - firstX)
                               : x0 + positions[glyph.cluster] + (glyph.x - clusterX);
        glyphData[n] = glyph.glyph;
        pointData[n] = QPointF(x, baseline);
        clusterData[n++] = glyph.cluster;
    });
    // A second pass, because telling a lone blank needs the cluster of the following glyph too. It
    // compacts in place: kept never exceeds i, so no entry is overwritten before it is read.
    for (std::size_t i = 0; i < n; ++i) {
        if (IsLoneBlank(chars, clusterData, n, i)) continue;
        glyphData[kept] = glyphData[i];
        pointData[kept++] = pointData[i];
    }
    if (kept > 0) HandOnGlyphs(painter, raw, ToQColor(entry.textColor), glyphData, pointData, kept);
}

void DrawBackground(Document* doc, QPainter* painter, const StyleRecord* style, double x, double baseline,
                    double width) {
    // The document's default back colour is not painted, so whatever lies beneath the run stays
    // visible.
    if (style->backColor == doc->globals->defaultBackColor || width <= 0) return;
    FontMetricsRecord metrics;
    FontMetrics(doc, &metrics, IsScaled(doc) ? ScaledMetrics::kScaled : ScaledMetrics::kUnscaled);
    // The box covers the full line height of the font, leading included. Ascent 12, descent 4 and
    // leading 2 on baseline 100 give a top of 88 and a height of 18, reaching down to 106.
    const double top = baseline - static_cast<double>(metrics.ascent);
    const double height = static_cast<double>(metrics.ascent + metrics.descent + metrics.leading);
    const QRectF rect(x, top, width, height);
    LineBatch& batch = LineBatch::Get();
    if (batch.IsOpen()) {
        batch.AddBackground(painter, rect, ToQColor(style->backColor));
        return;
    }
    FillBackground(painter, rect, ToQColor(style->backColor));
}

// Carries DrawDecorations' values through the untyped context pointer of ForEachWordSegment. It
// holds bare pointers and lives on the stack, so it serves only during that call.
struct WordUnderline {
    Document* doc;
    const StyleRecord* style;
    const float* positions;
    double x0;
    std::int64_t baseline;
    std::int64_t kind;
};

// Both first and last index the run's positions, with last marking the right edge of the word.
// Left edge and width are each cut to whole units: x0 10.5 with positions 20.4 and 36.1 gives left
// 30 and width 15.
void UnderlineWord(void* context, std::int64_t first, std::int64_t last) {
    const auto* w = static_cast<const WordUnderline*>(context);
    const Point origin{w->baseline, static_cast<std::int64_t>(w->x0 + w->positions[first])};
    const auto width = static_cast<std::int64_t>(w->positions[last] - w->positions[first]);
    PortDrawLines(w->doc, &origin, width, w->style, w->kind & ~kUnderlineWords);
}

// Underlining and the strike line are decided separately, so a run can get both. The positions
// must hold count + 1 entries, as the last one gives the run's right edge.
void DrawDecorations(Document* doc, RunWalker* walker, const char16_t* chars, std::int64_t count,
                     std::int64_t textOffset, const float* positions, double x0, std::int64_t baseline) {
    const StyleRecord* style = walker->style;
    const std::int64_t kind = DecorationKind(style);
    const double width = positions[count] - positions[0];
    if (kind & kUnderlineWords) {
        WordUnderline context{doc, style, positions, x0, baseline, kind};
        ForEachWordSegment(doc, walker, chars, textOffset, count, &UnderlineWord, &context);
    } else if (kind != 0 || style->Slot(kSlotUnderline) != 0) {
        // Reached also with kind 0 when only the underline slot is set, which draws one solid
        // line. The left edge is cut to a whole unit but the width is rounded: 33.6 becomes 34.
        const Point origin{baseline, static_cast<std::int64_t>(x0)};
        PortDrawLines(doc, &origin, static_cast<std::int64_t>(width + 0.5), style, kind);
    }
    // Either slot alone is enough for the line, and both together still draw it once. It sits a
    // third of the ascent above the baseline: with ascent 12 and baseline 100, at 96.
    if (style->Slot(kSlotStrikeThrough) != 0 || style->Slot(kSlotHidden) != 0) {
        FontMetricsRecord metrics;
        FontMetrics(doc, &metrics, IsScaled(doc) ? ScaledMetrics::kScaled : ScaledMetrics::kUnscaled);
        const double y = static_cast<double>(baseline - metrics.ascent / 3);
        FillHorizontalLine(CurrentPainter(doc), x0, y, width, ToQColor(style->textColor));
    }
}

// ---- Marks of invisible characters ---------------------------------------------------------------

void FillMark(QPainter* painter, double x, double y, double w, double h, const QColor& color) {
    painter->fillRect(QRectF(x, y, w, h), color);
}

// Heights follow the ascent a, but widths are fixed, so the mark spans x + 1 to x + 6 at any size.
// The bowl is 3 wide and overlaps the first stem, which joins them without a gap.
void ParagraphMark(QPainter* p, double x, double baseline, double a, const QColor& c) {
    FillMark(p, x + 1, baseline - a, 3, a / 2, c);  // the bowl
    FillMark(p, x + 3, baseline - a, 1, a, c);      // two stems
    FillMark(p, x + 5, baseline - a, 1, a, c);
}

// An arrow pointing left: a stem of half the ascent on the right, a foot along the baseline, and a
// short upright near the left end as its tip.
void LineBreakMark(QPainter* p, double x, double baseline, double a, const QColor& c) {
    FillMark(p, x + 5, baseline - a / 2, 1, a / 2, c);
    FillMark(p, x + 1, baseline - 1, 5, 1, c);
    FillMark(p, x + 2, baseline - 2, 1, 3, c);
}

void TabMark(QPainter* p, double left, double right, double baseline, double a, const QColor& c) {
    const double y = baseline - std::max(a / 3, 1.0);
    // Keeps the shaft at least 2 long. For left 10 and right 11, right becomes 14 and the shaft
    // runs from 11 to 13.
    if (right - left < 4) right = left + 4;
    FillMark(p, left + 1, y, right - left - 2, 1, c);
    FillMark(p, right - 3, y - 1, 1, 3, c);
}

void BreakCharMark(QPainter* p, double x, double baseline, double a, const QColor& c) {
    // Three dashes, 2 wide with a gap of 1, starting at x + 1, x + 4 and x + 7.
    for (int k = 0; k < 3; ++k) FillMark(p, x + 1 + 3 * k, baseline - a / 2, 2, 1, c);
}

void EndOfTextMark(QPainter* p, double x, double baseline, const QColor& c) {
    // Pen and brush are changed here, unlike in the marks made of filled rectangles, so the state
    // is put back for the marks that follow.
    p->save();
    p->setPen(c);
    p->setBrush(Qt::NoBrush);
    p->drawRect(QRectF(x + 1, baseline - 5, 4, 4));
    p->restore();
}

// A 2 by 2 dot in the middle of the blank's advance, raised by a third of the ascent but by no
// less than 2. From 10 to 16 with ascent 12 and baseline 100 it covers 12 to 14 across and 95 to
// 97 down.
void BlankMark(QPainter* p, double left, double right, double baseline, double a, const QColor& c) {
    const double centre = (left + right) / 2;
    FillMark(p, centre - 1, baseline - std::max(a / 3, 2.0) - 1, 2, 2, c);
}

}  // namespace

// The origin is the baseline (v) and left edge (h) of the stretch, not the place of the line
// itself. The dashed, double and above flags combine freely, while kUnderlineWords is not looked
// at: splitting into words is the caller's work.
void PortDrawLines(Document* doc, const Point* origin, std::int64_t width, const StyleRecord* style,
                   std::int64_t kind) {
    QPainter* painter = CurrentPainter(doc);
    if (!painter || !origin || !style || width <= 0) return;
    const QColor color = ToQColor(style->textColor);
    const std::int64_t ascent = style->ascent;
    // Ascent 12 on baseline 100 puts the line at 103. With kUnderlineAbove it moves up by 13 to
    // 90, and the second line of a double one lies 3 lower, at 93.
    std::int64_t y = origin->v + ascent / 3 - 1;
    if (kind & kUnderlineAbove) y -= ascent + 1;
    const auto drawOne = [&](std::int64_t row) {
        if (!(kind & kUnderlineDashed)) {
            FillHorizontalLine(painter, static_cast<double>(origin->h), static_cast<double>(row),
                               static_cast<double>(width), color);
            return;
        }
        // The last dash is cut at the right edge: a width of 5 gives dashes of 2 at 0 and 1 at 4.
        for (std::int64_t x = 0; x < width; x += 2 * kDashOn)
            FillHorizontalLine(painter, static_cast<double>(origin->h + x), static_cast<double>(row),
                               static_cast<double>(std::min(kDashOn, width - x)), color);
    };
    drawOne(y);
    if (kind & kUnderlineDouble) drawOne(y + kDoubleGap);
}

// Draws back to front: background, glyphs, then decorations, all from one set of measured
// positions. The font is installed before measuring, and lineState has to point to a SegmentDraw.
void PortDrawRun(Document* doc, RunWalker* walker, const char16_t* chars, std::int64_t count, const float*,
                 void* lineState) {
    auto* segment = static_cast<SegmentDraw*>(lineState);
    if (!doc || !walker || !walker->style || !chars || count <= 0 || !segment) return;
    StyleRecord* style = walker->style;
    if (style->classFlags & kHiddenClassFlags) return;
    QPainter* painter = CurrentPainterKeepingBatch(doc);
    if (!painter) return;
    // The line's drawing may have installed the style's font just before.
    if (style->procs.installFont && !segment->fontInstalled)
        style->procs.installFont(doc, style, walker->font);

    // Has to stay alive to the end of the function, since shown and positions point into its room.
    RunRoomLease lease;
    RunRoom& room = lease.Get();
    // Case-transformed styles draw their converted copy.
    const char16_t* shown = chars;
    if (MemoryRef converted = CaseTransformedText(doc->self, style, chars, count)) {
        // Starting from the original text covers a converted copy that is shorter: for 5 units
        // with 4 converted, the fifth stays as it was. A longer copy is cut at count, so the drawn
        // text always has one unit per original unit.
        room.shown.assign(chars, chars + count);
        // The units are read only under this lock. Drawing uses the room's copy, which outlasts
        // both the lock and the converted record.
        MemoryLock lock(converted);
        const auto* units = lock.As<char16_t>();
        const std::int64_t available = std::min<std::int64_t>(GetRecordCount(converted), count);
        for (std::int64_t i = 0; i < available; ++i) room.shown[static_cast<std::size_t>(i)] = units[i];
        shown = room.shown.data();
    }
    std::vector<float>& positions = room.positions;
    // Measures the converted text rather than chars, because capitals and small letters differ in
    // width and the glyphs are placed by these positions.
    MeasurePositionsInto(positions, doc, walker, shown, count, segment->extra, segment->textOffset);
    // The run moves left by half of the style's value: a left edge of 50 with a value of 3 gives
    // 48.5.
    const double x0 =
        static_cast<double>(segment->rect.left) - static_cast<double>(style->styleReserved9) / 2.0;
    const double baseline = static_cast<double>(segment->baseline);
    DrawBackground(doc, painter, style, x0, baseline,
                   positions[static_cast<std::size_t>(count)] - positions[0]);
    DrawGlyphs(doc, painter, shown, count, positions.data(), x0, baseline,
               segment->decorationFont ? DrawnFont::kDecoration : DrawnFont::kLaidOut, room);
    DrawDecorations(doc, walker, shown, count, segment->textOffset, positions.data(), x0, segment->baseline);
}

// How many leaders fit into width, rounded down; 0 for missing input or when nothing could be
// measured. Measuring four at once spreads fractional widths: if four take 14, a width of 100
// holds 400 / 14, so 28.
std::int64_t TabLeaderCount(Document* doc, RunWalker* walker, char16_t leader, std::int64_t width) {
    if (!leader || width <= 0 || !walker || !walker->style) return 0;
    const char16_t four[4] = {leader, leader, leader, leader};
    const std::vector<float> positions = MeasurePositions(doc, walker, four, 4, 0, -1);
    const double fourWidth = positions[4] - positions[0];
    return fourWidth > 0 ? static_cast<std::int64_t>(static_cast<double>(width) * 4.0 / fourWidth) : 0;
}

void PortDrawTab(Document* doc, RunWalker* walker, const void* tab, void* lineState) {
    auto* segment = static_cast<SegmentDraw*>(lineState);
    if (!doc || !walker || !walker->style || !segment) return;
    const auto* stop = static_cast<const TabStop*>(tab);
    const std::int64_t width = segment->tabRight - segment->tabLeft;
    // The leader count is computed for the tab procedures that draw leaders; the port draws none.
    if (stop && stop->leader) (void)TabLeaderCount(doc, walker, static_cast<char16_t>(stop->leader), width);
    const StyleRecord* style = walker->style;
    std::int64_t kind = DecorationKind(style);
    // The underline slot alone can leave the kind at 0, which would end in the return below, so a
    // plain line is asked for explicitly.
    if (style->Slot(kSlotUnderline) != 0) kind |= kUnderlinePlain;
    if (kind == 0 || width <= 0) return;
    const Point origin{segment->baseline, segment->tabLeft};
    PortDrawLines(doc, &origin, width, style, kind);
}

void PortDrawInvisibles(Document* doc, RunWalker* walker, const char16_t* chars, std::int64_t count,
                        const float*, void* lineState) {
    const auto* segment = static_cast<const SegmentDraw*>(lineState);
    QPainter* painter = CurrentPainter(doc);
    if (!doc || !walker || !walker->style || !segment || !painter || count < 0) return;
    // The marks look at every unit of the segment, also a final control character not drawn.
    const std::int64_t units = chars ? std::max(count, segment->units) : 0;
    const std::int64_t textOffset = segment->textOffset;
    StyleRecord* style = walker->style;
    const std::vector<float> positions =
        MeasurePositions(doc, walker, chars, units, segment->extra, textOffset);
    const double left = static_cast<double>(segment->rect.left);
    const double baseline = static_cast<double>(segment->baseline);
    // At least 4, so that the marks stay visible in very small type.
    const double ascent = std::max<double>(style->ascent, 4);
    // Right edge of what was drawn, where line-end marks go. With count 5 and 6 units that is
    // positions[5], while the end-of-text mark below uses positions[6].
    const double afterDrawn = left + positions[static_cast<std::size_t>(std::min(count, units))];
    const QColor color = ToQColor(style->textColor);

    // Render hints and composition mode are set for the marks alone and undone by the restore
    // after the last one. Without antialiasing the thin bars keep hard edges.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    const std::uint16_t flags = segment->flags;
    if (flags & kLineEndsParagraph) ParagraphMark(painter, afterDrawn, baseline, ascent, color);
    if (flags & kLineEndsWithBreak) LineBreakMark(painter, afterDrawn, baseline, ascent, color);
    if (flags & kLineEndsAtTab)
        TabMark(painter, static_cast<double>(segment->tabLeft), static_cast<double>(segment->tabRight),
                baseline, ascent, color);
    if (flags & 0x0008) BreakCharMark(painter, afterDrawn, baseline, ascent, color);
    // Left out where a paragraph or line-break mark has already been drawn for the same end.
    if (segment->endsText && !(flags & (kLineEndsParagraph | kLineEndsWithBreak)))
        EndOfTextMark(painter, left + positions[static_cast<std::size_t>(units)], baseline, color);
    // An empty entry here turns the blank marks off altogether.
    const SpecialChars& blankMark = doc->globals->specialStrings[9];
    if (blankMark.length > 0 && style->procs.charInfo) {
        for (std::int64_t i = 0; i < units; ++i) {
            // The mask asks for the control and space bits together, so only a unit with the space
            // bit set and the control bit clear passes.
            if (style->procs.charInfo(doc, walker, chars, textOffset, units, i, kBlankMask) != kCharSpace)
                continue;
            BlankMark(painter, left + positions[static_cast<std::size_t>(i)],
                      left + positions[static_cast<std::size_t>(i + 1)], baseline, ascent, color);
        }
    }
    painter->restore();
    // Drawing ends with the style's font installed, whatever the procedures called above did in
    // between.
    if (style->procs.installFont) style->procs.installFont(doc, style, walker->font);
}

}  // namespace TextEngine
