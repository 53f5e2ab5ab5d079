#pragma once
// Print settings, contexts and graphics for the index-card tests that record what a job asks of
// them instead of printing.

#include <memory>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVBrush.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVPen.h"
#include "Common/Print/KVPrintContextImp.h"
#include "Common/Print/KVPrintNullGraphicsImp.h"
#include "Common/Print/KVPrintSpecImp.h"

namespace PanesTesting {

// What was drawn, one entry per call.
struct PNDrawn {
    std::string what;  // "rect", "fill", "text", "line"
    KVGenericRect<int> rect;
    std::string text;
    KVFontSpec font;
    KVColor color;
    // A styled text's ranges with style bits of their own.
    std::vector<KVGraphics::StyledRange> styles;
};

// Graphics that draw nothing and record every rectangle, fill, line and text, with a fixed-metric
// font: a line of any font is 12 points high (ascent 9, descent 3, no leading) and every UTF-16
// unit 6 points wide; a text wrapped into a width takes as many lines as its width needs. They
// draw for a printer unless told they draw on screen.
class PNRecordingGraphicsImp : public KVPrintNullGraphicsImp {
public:
    static constexpr int kCharWidth = 6;
    static constexpr int kLineHeight = 12;
    enum class Target { kPrinter, kScreen };

    PNRecordingGraphicsImp(const Rect& bounds, std::vector<PNDrawn>& drawn, Target target = Target::kPrinter)
        : KVPrintNullGraphicsImp(bounds), mDrawn(drawn), mTarget(target) {}
    bool IsPrinting() const override { return mTarget == Target::kPrinter; }
    Point MeasureText(const KVString& text, const KVFontSpec&) override {
        return {kCharWidth * static_cast<int>(text.ToUTF16().size()), kLineHeight};
    }
    Point MeasureTextInWidth(const KVString& text, const KVFontSpec& font, const Rect& limits) override {
        const int width = MeasureText(text, font).x;
        if (limits.width <= 0 || width <= limits.width) return {width, kLineHeight};
        return {limits.width, kLineHeight * ((width + limits.width - 1) / limits.width)};
    }
    void DrawRect(const Rect& rect, const KVPen& pen, const KVBrush&) override {
        mDrawn.push_back({"rect", rect, "", KVFontSpec(), pen.GetColor(), {}});
    }
    void FillRect(const Rect& rect, const KVColor& color) override {
        mDrawn.push_back({"fill", rect, "", KVFontSpec(), color, {}});
    }
    void DrawLine(const Point& from, const Point& to, const KVPen& pen) override {
        mDrawn.push_back(
            {"line", {from.x, from.y, to.x - from.x, to.y - from.y}, "", KVFontSpec(), pen.GetColor(), {}});
    }
    void DrawTextInRect(const KVString& text, const Rect& rect, int, const KVFontSpec& font, bool) override {
        mDrawn.push_back({"text", rect, text.StdString(), font, font.GetTextColor(), {}});
    }
    void DrawStyledTextInRect(const KVString& text, const std::vector<StyledRange>& ranges, const Rect& rect,
                              int, const KVFontSpec& font) override {
        mDrawn.push_back({"text", rect, text.StdString(), font, font.GetTextColor(), ranges});
    }
    KVFontMetrics GetFontMetrics(const KVFontSpec&) override { return KVFontMetrics(9, 3, 0, 0); }

private:
    std::vector<PNDrawn>& mDrawn;
    Target mTarget;
};

// Settings that record the orientation and paper asked of them; their contexts' graphics have
// the paper's bounds (points) and record into `drawn`; `pages` counts the pages begun.
class PNRecordingSpecImp : public KVPrintSpecImp {
public:
    std::unique_ptr<KVPrintContextImp> CreatePrintContext() override;
    void SetLandscape() override { calls.push_back("landscape"); }
    void SetOrientationDefault() override { calls.push_back("default orientation"); }
    void SetPaperSize(double width, double height) override {
        calls.push_back("paper " + std::to_string(width) + " x " + std::to_string(height));
        paper = {0, 0, static_cast<int>(width * 72), static_cast<int>(height * 72)};
    }

    std::vector<std::string> calls;
    KVGenericRect<int> paper{0, 0, 612, 792};
    std::vector<PNDrawn> drawn;
    int pages = 0;
};

class PNRecordingContext : public KVPrintContextImp {
public:
    explicit PNRecordingContext(PNRecordingSpecImp& spec) : mSpec(spec) {}
    bool BeginDocument(const std::string&) override { return true; }
    bool EndDocument() override { return true; }
    void BeginPage() override { ++mSpec.pages; }
    void EndPage() override {}
    KVGraphics CreateGraphics() override {
        return KVGraphics(std::make_unique<PNRecordingGraphicsImp>(mSpec.paper, mSpec.drawn));
    }
    Rect GetPaperRect() override { return mSpec.paper; }
    Rect GetPageRect() override { return mSpec.paper; }
    Point GetPageOrigin() override { return {}; }
    void SetPaperSize(const Rect&) override {}
    bool PrintsToFile() override { return true; }

private:
    PNRecordingSpecImp& mSpec;
};

inline std::unique_ptr<KVPrintContextImp> PNRecordingSpecImp::CreatePrintContext() {
    return std::make_unique<PNRecordingContext>(*this);
}

}  // namespace PanesTesting
