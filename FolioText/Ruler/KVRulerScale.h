#pragma once
// KVRulerScale: the pixel geometry of a ruler at one zoom and text width.

#include "Common/Graphics/KVGeometry.h"

// Where the parts of a ruler lie, in ruler pixels (x 0 is the zero point of the scale, the
// left edge of the text area): the pixels per inch, the content band inside the ruler rectangle,
// the tab area and the range a marker or tab may be dragged in. Positions are inches. Lengths
// the ruler gives in points become pixels at the screen resolution. A plain value, made afresh
// whenever the zoom, the text width or the ruler rectangle may have changed.
class KVRulerScale {
public:
    using Rect = KVGenericRect<int>;

    // Below this many pixels per inch the scale is still drawn with one tick per pixel.
    static constexpr int kMinimumTickStep = 1;
    static constexpr double kMargin = 0.5;  // inches kept free at each end of the text area

    // A scale of `ppi` pixels per inch over a text area `textWidth` pixels wide, in the ruler
    // rectangle (ruler coordinates).
    KVRulerScale(int ppi, int textWidth, const Rect& rulerRect);

    // round(zoom × 72 / 1000) for a zoom in thousandths; 72 points at the screen resolution when
    // there is no zoom (0 or less).
    static int PixelsPerInch(int zoomLevel);
    // Points at the screen resolution, truncated.
    static int PointsToPixels(int points);
    // Inches snapped to a sixteenth: down when the remainder is below a thirty-second, else up.
    static double Snap(double inches);

    int GetPixelsPerInch() const { return mPpi; }
    int GetTextWidth() const { return mTextWidth; }
    const Rect& GetRulerRect() const { return mRulerRect; }
    // The ruler rectangle less 5 points at the top and 6 at the bottom.
    const Rect& GetContentRect() const { return mContent; }
    // The content band from half an inch right of its left edge to the text width; empty
    // without a text width.
    const Rect& GetTabArea() const { return mTabArea; }
    // Whole pixels between ticks: truncate(ppi / 8), at least kMinimumTickStep.
    int GetTickStep() const;
    // The pixel of the tick `index` eighths of an inch from the zero point: truncate(ppi × index / 8),
    // so that every whole inch's tick stands at that inch whatever the pixels per inch.
    int GetTickX(long index) const;
    // The first tick at or right of a pixel x (0 for any x left of the zero point), and the last
    // at or left of it (−1 left of the zero point).
    long GetFirstTickFrom(long x) const;
    long GetLastTickTo(long x) const;

    // truncate(ppi × inches).
    int ToPixels(double inches) const;
    // Pixels as inches.
    double ToInches(int pixels) const;
    // Half an inch, and the text width less half an inch, in inches.
    double GetMinimumPosition() const { return kMargin; }
    double GetMaximumPosition() const;
    // The snapped position of a pixel x, held inside [minimum, maximum] (a maximum below the
    // minimum gives the minimum).
    double SnapInside(int x) const;
    double Limit(double inches) const;

    friend bool operator==(const KVRulerScale&, const KVRulerScale&) = default;

private:
    int mPpi;
    int mTextWidth;
    Rect mRulerRect;
    Rect mContent;
    Rect mTabArea;
};
