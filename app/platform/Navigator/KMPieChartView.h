#pragma once
// KMPieChartView: the nested pie charts of the navigator's characters pane.

#include <QPointF>
#include <QString>
#include <QWidget>

#include <vector>

#include "navigator/Characters/KVNavCharactersController.h"

class QPainter;

// Draws its rings on QPainter: ring 0 as a full pie of radius min(w, h) / 2 - 10, each further
// ring over it at half the radius before; a ring of one value as a percentage gauge (grey for the
// rest, then the value, counter-clockwise from the top, its percentage in the middle), no rings as
// a grey "No Data" ring. Segment labels ("name:nn%", "*nn%" for the unassigned segment) are drawn
// last, optionally rotated along their radius. Main thread only.
class KMPieChartView : public QWidget {
public:
    using Rings = std::vector<KVPieChartRing>;

    // One segment label: its text, the point it is centred on, its mid angle and the rotation
    // it is drawn with (degrees counter-clockwise, as the chart's angles).
    struct Label {
        QString text;
        QPointF centre;
        double angle = 0;
        double rotation = 0;
    };

    explicit KMPieChartView(QWidget* parent = nullptr);

    // Copies the rings; the view repaints.
    void SetValues(const Rings& rings);
    const Rings& GetValues() const { return mRings; }
    void SetShowUnassignedLabel(bool show) { mShowUnassigned = show; }
    void SetShouldAngleLabel(bool angle) { mAngleLabels = angle; }
    bool ShouldAngleLabel() const { return mAngleLabels; }

    // Draws the chart into a rectangle of the size (also the paint event's drawing).
    void Draw(QPainter& painter, const QSizeF& size) const;
    // The labels Draw would draw, in drawing order.
    std::vector<Label> GetLabels(const QSizeF& size) const;
    // The rotation of a label at the mid angle: angle + 180 when 0 < angle < 270, else angle;
    // 0 when labels are not angled.
    double LabelRotation(double angle) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawRing(QPainter& painter, const KVPieChartRing& ring, QPointF centre, double radius,
                  double labelRadius, std::vector<Label>* labels) const;
    void DrawCentredText(QPainter& painter, const QString& text, QPointF at, double pointSize,
                         double rotation) const;

    Rings mRings;
    bool mShowUnassigned = true;
    bool mAngleLabels = true;
};
