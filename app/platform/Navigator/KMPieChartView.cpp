/*
 * Turns rings of weighted values into pie slices, percentage gauges or an empty-state ring, on
 * whatever painter it is given. Painting and label queries both walk the rings outermost first and
 * hand each to the same ring routine, which draws the slices and appends their labels to a list.
 * Painting then draws that list on top, while the query returns it. The stored rings and two label
 * flags are only read while drawing.
 */
#include "app/platform/Navigator/KMPieChartView.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace {

constexpr double kStartAngle = 90.0;
constexpr double kLabelFontSize = 11.0;

// Channels are 16-bit values held in ints; without the clamp the cast would wrap, turning 0x10000
// into 0.
QColor ToQColor(const KVColor& color) {
    return QColor::fromRgba64(static_cast<quint16>(std::clamp(color.GetRed(), 0, 0xFFFF)),
                              static_cast<quint16>(std::clamp(color.GetGreen(), 0, 0xFFFF)),
                              static_cast<quint16>(std::clamp(color.GetBlue(), 0, 0xFFFF)));
}

// Chart angles run counter-clockwise with y up; the widget's y runs down.
QPointF PointAt(QPointF centre, double radius, double degrees) {
    const double radians = degrees * std::numbers::pi / 180.0;
    return {centre.x() + radius * std::cos(radians), centre.y() - radius * std::sin(radians)};
}

// Each percentage is rounded on its own, halves away from zero, so three equal segments read 33%
// each and do not add up to 100.
long RoundedPercent(double value) {
    return std::lround(value);
}

}  // namespace

KMPieChartView::KMPieChartView(QWidget* parent) : QWidget(parent) {
    setMinimumSize(120, 120);
}

void KMPieChartView::SetValues(const Rings& rings) {
    mRings = rings;
    update();
}

// Mid angles are not reduced to 0-360: slices start at 90, so they can run up to 450. A label at
// 225 is turned to 405, while one at 405 stays as it is.
double KMPieChartView::LabelRotation(double angle) const {
    if (!mAngleLabels) return 0;
    return angle > 0 && angle < 270 ? angle + 180 : angle;
}

void KMPieChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Draw(painter, size());
}

void KMPieChartView::Draw(QPainter& painter, const QSizeF& size) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(size.width() / 2, size.height() / 2);
    double radius = std::min(size.width() / 2, size.height() / 2) - 10;
    // Zero leaves the choice of label radius to DrawRing. In a 220 by 220 area the first radius is
    // 100; with two rings its labels sit at 80, outside the inner ring of radius 50, whose own
    // labels sit at 25.
    double labelRadius = mRings.size() > 1 ? radius * 4 / 5 : 0;
    std::vector<Label> labels;
    bool drawn = false;
    for (const KVPieChartRing& ring : mRings) {
        // An empty ring must be skipped here, as DrawRing would paint it as "No Data"; it also
        // does not use up a halving of the radius.
        if (ring.empty()) continue;
        DrawRing(painter, ring, centre, radius, labelRadius, &labels);
        drawn = true;
        radius /= 2;
        labelRadius = radius / 2;
    }
    if (!drawn) DrawRing(painter, {}, centre, radius, labelRadius, nullptr);
    // Labels wait until all rings are painted, since a later ring would cover text reaching into
    // it.
    for (const Label& label : labels)
        DrawCentredText(painter, label.text, label.centre, kLabelFontSize, label.rotation);
    painter.restore();
}

std::vector<KMPieChartView::Label> KMPieChartView::GetLabels(const QSizeF& size) const {
    // The painter needs a device, but the pixels are thrown away; only the collected labels
    // matter. The radius steps below repeat those in Draw and must change together with them.
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&scratch);
    const QPointF centre(size.width() / 2, size.height() / 2);
    double radius = std::min(size.width() / 2, size.height() / 2) - 10;
    double labelRadius = mRings.size() > 1 ? radius * 4 / 5 : 0;
    std::vector<Label> labels;
    for (const KVPieChartRing& ring : mRings) {
        if (ring.empty()) continue;
        DrawRing(painter, ring, centre, radius, labelRadius, &labels);
        radius /= 2;
        labelRadius = radius / 2;
    }
    return labels;
}

void KMPieChartView::DrawRing(QPainter& painter, const KVPieChartRing& ring, QPointF centre, double radius,
                              double labelRadius, std::vector<Label>* labels) const {
    if (labelRadius < 1) labelRadius = 2 * radius / 3;
    const double centreFont = kLabelFontSize * 1.5;
    KVPieChartRing segments = ring;
    QString centreText;
    bool withLabels = false;
    if (ring.empty()) {
        segments.push_back({100, KVNavCharactersController::GetUnassignedColor(), ""});
        centreText = "No Data";
    } else if (ring.size() == 1) {
        const double value = ring.front().value;
        // The grey remainder goes first so that the value ends at the top: for 25, grey sweeps 270
        // degrees and the value the last 90.
        segments.insert(segments.begin(), {100 - value, KVNavCharactersController::GetUnassignedColor(), ""});
        centreText = QString("%1%").arg(RoundedPercent(value));
    } else {
        withLabels = true;
    }
    double total = 0;
    if (withLabels) {
        // Several values are shares of their own sum and need not add up to 100: 30 and 10 sweep
        // 270 and 90 degrees.
        for (const KVPieChartValue& segment : segments) total += segment.value;
    } else {
        total = 100;
    }

    painter.save();
    if (!withLabels) {
        // A gauge and "No Data" are rings: the inner four fifths stay empty.
        QPainterPath clip;
        clip.addRect(painter.window());
        clip.addEllipse(centre, radius * 4 / 5, radius * 4 / 5);
        // With the odd-even rule the ellipse inside the rectangle counts as outside, which cuts
        // the hole.
        clip.setFillRule(Qt::OddEvenFill);
        painter.setClipPath(clip);
    }
    double start = kStartAngle;
    const QRectF bounds(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    for (const KVPieChartValue& segment : segments) {
        // Skipping zeros avoids a bare outline and a zero label, and avoids dividing by a zero
        // total when all values are zero.
        if (segment.value == 0) continue;
        const double sweep = segment.value * 360 / total;
        QPainterPath path;
        path.moveTo(centre);
        path.arcTo(bounds, start, sweep);
        path.closeSubpath();
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(ToQColor(segment.color));
        painter.drawPath(path);
        if (withLabels && labels) {
            const long percent = RoundedPercent(segment.value * 100 / total);
            QString text;
            if (!segment.label.empty())
                text = QString("%1:%2%").arg(QString::fromStdString(segment.label)).arg(percent);
            else if (mShowUnassigned)
                text = QString("*%1%").arg(percent);
            const double mid = start + sweep / 2;
            if (!text.isEmpty())
                labels->push_back({text, PointAt(centre, labelRadius, mid), mid, LabelRotation(mid)});
        }
        start += sweep;
    }
    painter.restore();
    if (!centreText.isEmpty()) DrawCentredText(painter, centreText, centre, centreFont, 0);
}

void KMPieChartView::DrawCentredText(QPainter& painter, const QString& text, QPointF at, double pointSize,
                                     double rotation) const {
    QFont font = painter.font();
    font.setPointSizeF(pointSize);
    const QFontMetricsF metrics(font);
    const QRectF box = metrics.boundingRect(QRectF(0, 0, 200, 100), Qt::AlignCenter | Qt::TextWordWrap, text);
    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::black);
    // Moving the origin to the label's centre first makes the rotation turn the text about its own
    // middle.
    painter.translate(at);
    // Chart angles are counter-clockwise; the painter turns clockwise.
    painter.rotate(-rotation);
    painter.drawText(QRectF(-box.width() / 2, -box.height() / 2, box.width(), box.height()), Qt::AlignCenter,
                     text);
    painter.restore();
}
