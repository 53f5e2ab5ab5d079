#pragma once
// KMDamageDevice: a paint device that draws nothing and keeps the area of everything painted on it.

#include <QPaintDevice>
#include <QRegion>
#include <QSize>

#include <memory>

class QWidget;

// What a view's text draws outside the view's paint event goes onto this device: Qt paints a
// widget only in its paint event, so such drawing becomes the widget's damage, which the view
// repaints in its next paint and nothing more. A painter on the device behaves as one on the
// widget (same size, resolution and pixel ratio, every painter feature), so code that draws needs
// no other path; the engine hands whole lines straight to AddDamage instead. Damage is kept in
// the device's pixels (the widget's logical coordinates), each area grown by a pixel against the
// rounding of antialiased edges, and clipped to the painter's clip and the device. Main thread
// only.
class KMDamageDevice : public QPaintDevice {
public:
    KMDamageDevice();
    ~KMDamageDevice() override;
    KMDamageDevice(const KMDamageDevice&) = delete;
    KMDamageDevice& operator=(const KMDamageDevice&) = delete;

    // The widget the damage is for: its size, resolution and pixel ratio now.
    void Follow(const QWidget& widget);

    QPaintEngine* paintEngine() const override;

    // An area in device pixels.
    void AddDeviceDamage(const QRectF& deviceRect);

    bool HasDamage() const { return !mDamage.isEmpty(); }
    // The damage gathered since the last take, and none from then on.
    QRegion TakeDamage();

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;

    std::unique_ptr<Engine> mEngine;
    QRegion mDamage;
    QSize mSize;
    int mLogicalDpiX = 96;
    int mLogicalDpiY = 96;
    int mPhysicalDpiX = 96;
    int mPhysicalDpiY = 96;
    qreal mPixelRatio = 1;
};
