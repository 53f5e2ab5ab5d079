#pragma once
// KVPrintNullGraphicsImp: the graphics of a print context that has no page to draw on.

#include "Common/Graphics/KVGraphicsImp.h"

// Draws nothing and measures {0, 0}; it keeps its origin, bounds and zoom so that code that
// reads them back behaves as on a real page. It reports that it draws for a printer.
class KVPrintNullGraphicsImp : public KVGraphicsImp {
public:
    explicit KVPrintNullGraphicsImp(const Rect& bounds = {}) : mBounds(bounds) {}

    bool SetUpOffscreen(const Rect&) override { return false; }
    void DrawLine(const Point&, const Point&, const KVPen&) override {}
    void DrawEllipse(const Rect&, const KVPen&, const KVBrush&) override {}
    void DrawImage(int, const Rect&) override {}
    void DrawTintedImage(int, const Rect&, const KVColor&) override {}
    void DrawGraphics(const KVGraphics&, const Rect&) override {}
    void DrawRegion(const KVRegion&, const KVPen&, const KVBrush&) override {}
    void DrawRect(const Rect&, const KVPen&, const KVBrush&) override {}
    void DrawGradient(const Rect&, const Point&, const Point&, const KVColor&, const KVColor&) override {}
    void DrawRoundRect(const Rect&, int, const KVPen&, const KVBrush&) override {}
    void FillRect(const Rect&, const KVColor&) override {}
    void DrawBezel(const Rect&) override {}
    void DrawText(const KVString&, const Point&, const KVFontSpec&, bool) override {}
    void DrawTextInRect(const KVString&, const Rect&, int, const KVFontSpec&, bool) override {}
    Rect GetClipRect() const override { return mBounds; }
    KVFontMetrics GetFontMetrics(const KVFontSpec&) override { return {}; }
    Point GetOrigin() const override { return mOrigin; }
    Rect GetBounds() const override { return mBounds; }
    int GetZoom() const override { return mZoom; }
    bool IsPrinting() const override { return true; }
    void SetOrigin(const Point& origin) override { mOrigin = origin; }
    void SetBounds(const Rect& bounds) override { mBounds = bounds; }
    void SetZoom(int thousandths) override {
        if (thousandths > 0) mZoom = thousandths;
    }
    Point MeasureText(const KVString&, const KVFontSpec&) override { return {}; }
    Point MeasureTextInWidth(const KVString&, const KVFontSpec&, const Rect&) override { return {}; }
    KVString TruncateText(const KVString& text, int, const KVFontSpec&, bool) override { return text; }

private:
    Rect mBounds;
    Point mOrigin;
    int mZoom = 1000;
};
