/*
 * Drawing code under test talks to a factory and a drawing context that keep a log instead of
 * putting anything on a screen. While a scoped holder lives, its factory is the installed
 * instance; each context it creates appends its logged calls to a public list, which a test can
 * read back through a borrowed pointer. Text sizes come from fixed arithmetic, so expected values
 * can be worked out by hand. Contexts made by the factory update a live counter inside it, so they
 * have to be destroyed before the factory is.
 */
#pragma once
// Test doubles of the graphics platform: a drawing context that records what it is asked to do
// and a graphics factory with made-up screens.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVBitmap.h"
#include "Common/Graphics/KVBrush.h"
#include "Common/Graphics/KVGraphicsFactory.h"
#include "Common/Graphics/KVGraphicsImp.h"
#include "Common/Graphics/KVPaintSurfaceOffscreen.h"
#include "Common/Graphics/KVPen.h"
#include "Common/Graphics/KVRegion.h"

namespace kvtest {

// One call the fake drawing context received, with the arguments the tests look at.
struct GraphicsCall {
    // The recording methods fill this struct with designated initializers, which C++ accepts only
    // in declaration order, so moving a field here breaks calls such as the one in DrawTextInRect.
    std::string name{};
    KVGenericRect<int> rect{};
    KVGenericPoint<int> point{};
    std::string text{};
    KVPen pen{};
    KVBrush brush{};
    KVRegion region{};
    // The meaning depends on the name: image id, bitmap width, corner radius, alignment or width
    // limit. Calls that have no number leave 0, so an entry has to be read together with its name.
    int number = 0;
    bool flag = false;
};

// Records every call; measures each code point 10 units wide and 12 high. Operations with a
// default in KVGraphicsImp (DrawLines, DrawRotatedText) are left to the base.
class FakeGraphicsImp : public KVGraphicsImp {
public:
    explicit FakeGraphicsImp(int* liveCount = nullptr) : mLiveCount(liveCount) {
        if (mLiveCount) ++*mLiveCount;
    }
    ~FakeGraphicsImp() override {
        if (mLiveCount) --*mLiveCount;
    }

    std::vector<GraphicsCall> calls;
    bool offscreenSucceeds = true;
    bool printing = false;

    static int CodePoints(const KVString& text) {
        int count = 0;
        // UTF-8 continuation bytes have the bit pattern 10xxxxxx and are skipped. For "é", bytes
        // C3 A9, C3 & C0 gives C0 and counts, while A9 & C0 gives 80 and does not, so the result
        // is 1.
        for (char byte : text.StdString()) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
        return count;
    }

    bool SetUpOffscreen(const Rect& rect) override {
        Record({.name = "SetUpOffscreen", .rect = rect});
        return offscreenSucceeds;
    }
    void DrawLine(const Point& from, const Point& to, const KVPen& pen) override {
        // The rect only carries the two end points: its last two arguments are to.x and to.y, not
        // a size.
        Record({.name = "DrawLine", .rect = Rect(from.x, from.y, to.x, to.y), .pen = pen});
    }
    void DrawEllipse(const Rect& rect, const KVPen& pen, const KVBrush& brush) override {
        Record({.name = "DrawEllipse", .rect = rect, .pen = pen, .brush = brush});
    }
    void DrawImage(int imageId, const Rect& rect) override {
        Record({.name = "DrawImage", .rect = rect, .number = imageId});
    }
    void DrawTintedImage(int imageId, const Rect& rect, const KVColor&) override {
        Record({.name = "DrawTintedImage", .rect = rect, .number = imageId});
    }
    void DrawGraphics(const KVGraphics&, const Rect& rect) override {
        Record({.name = "DrawGraphics", .rect = rect});
    }
    // `number` is the bitmap's width.
    void DrawBitmap(const KVBitmap& bitmap, const Rect& rect) override {
        Record({.name = "DrawBitmap", .rect = rect, .number = bitmap.GetWidth()});
    }
    void DrawRegion(const KVRegion& region, const KVPen& pen, const KVBrush& brush) override {
        Record({.name = "DrawRegion", .pen = pen, .brush = brush, .region = region});
    }
    void DrawRect(const Rect& rect, const KVPen& pen, const KVBrush& brush) override {
        Record({.name = "DrawRect", .rect = rect, .pen = pen, .brush = brush});
    }
    void DrawGradient(const Rect& rect, const Point&, const Point&, const KVColor&, const KVColor&) override {
        Record({.name = "DrawGradient", .rect = rect});
    }
    void DrawRoundRect(const Rect& rect, int radius, const KVPen& pen, const KVBrush& brush) override {
        Record({.name = "DrawRoundRect", .rect = rect, .pen = pen, .brush = brush, .number = radius});
    }
    void FillRect(const Rect& rect, const KVColor& color) override {
        Record({.name = "FillRect", .rect = rect, .brush = KVBrush(color)});
    }
    void DrawBezel(const Rect& rect) override { Record({.name = "DrawBezel", .rect = rect}); }
    void DrawText(const KVString& text, const Point& point, const KVFontSpec&, bool truncate) override {
        Record({.name = "DrawText", .point = point, .text = text.StdString(), .flag = truncate});
    }
    void DrawTextInRect(const KVString& text, const Rect& rect, int alignment, const KVFontSpec&,
                        bool truncate) override {
        Record({.name = "DrawTextInRect",
                .rect = rect,
                .text = text.StdString(),
                .number = alignment,
                .flag = truncate});
    }
    Rect GetClipRect() const override { return Rect(1, 2, 3, 4); }
    KVFontMetrics GetFontMetrics(const KVFontSpec&) override {
        Record({.name = "GetFontMetrics"});
        return KVFontMetrics(9, 3, 1);
    }
    Point GetOrigin() const override { return mOrigin; }
    Rect GetBounds() const override { return mBounds; }
    int GetZoom() const override { return mZoom; }
    bool IsPrinting() const override { return printing; }
    // Origin and zoom changes are stored without a log entry, unlike SetBounds, so they don't show
    // up in CallNames.
    void SetOrigin(const Point& origin) override { mOrigin = origin; }
    void SetBounds(const Rect& bounds) override {
        Record({.name = "SetBounds", .rect = bounds});
        mBounds = bounds;
    }
    void SetZoom(int thousandths) override { mZoom = thousandths; }
    void SaveState() override { Record({.name = "SaveState"}); }
    // Nothing is pushed or popped: origin, bounds and zoom keep their latest values after
    // RestoreState.
    void RestoreState() override { Record({.name = "RestoreState"}); }
    void SetAntialiasing(bool on) override { Record({.name = "SetAntialiasing", .flag = on}); }
    // This logs the request only; IsPrinting keeps returning the public field, which a test sets
    // itself.
    void SetPrintingMode(bool on) override { Record({.name = "SetPrintingMode", .flag = on}); }
    Point MeasureText(const KVString& text, const KVFontSpec&) override {
        Record({.name = "MeasureText", .text = text.StdString()});
        return Point(10 * CodePoints(text), 12);
    }
    Point MeasureTextInWidth(const KVString& text, const KVFontSpec&, const Rect& limits) override {
        Record({.name = "MeasureTextInWidth", .rect = limits, .text = text.StdString()});
        // The height stays 12 however long the text is, as no wrapping is worked out here.
        return Point(limits.width, 12);
    }
    KVString TruncateText(const KVString& text, int width, const KVFontSpec&, bool middle) override {
        Record({.name = "TruncateText", .text = text.StdString(), .number = width, .flag = middle});
        // The lambda measures through CodePoints rather than MeasureText, so the trial widths add
        // no entries to the log.
        return TruncateByMeasure(text, width, [](const KVString& t) { return 10 * CodePoints(t); });
    }

    std::vector<std::string> CallNames() const {
        std::vector<std::string> names;
        for (const GraphicsCall& call : calls) names.push_back(call.name);
        return names;
    }

private:
    void Record(GraphicsCall call) { calls.push_back(std::move(call)); }

    int* mLiveCount;
    Point mOrigin;
    Rect mBounds;
    int mZoom = 1000;
};

// A graphics factory over made-up screen frames. Each new drawing context is a FakeGraphicsImp;
// the last one made stays reachable for the test through `lastImp` (borrowed).
class FakeGraphicsFactory : public KVGraphicsFactory {
public:
    std::vector<Rect> frames;         // full frames
    std::vector<Rect> visibleFrames;  // empty: the full frames
    float resolution = 72.0f;
    bool offscreenSucceeds = true;
    int liveImps = 0;
    // Points at an object owned by whoever called CreateGraphicsImp, and dangles once that owner
    // destroys it; liveImps tells how many are left.
    mutable FakeGraphicsImp* lastImp = nullptr;

    std::unique_ptr<KVGraphicsImp> CreateGraphicsImp() override {
        auto imp = std::make_unique<FakeGraphicsImp>(&liveImps);
        // The setting is copied at creation, so changing it on the factory later affects new
        // contexts only.
        imp->offscreenSucceeds = offscreenSucceeds;
        lastImp = imp.get();
        return imp;
    }
    float GetScreenResolution() const override { return resolution; }
    int GetScreenCount() const override { return static_cast<int>(frames.size()); }
    Rect GetScreenFrame(int index, bool visible) const override {
        // The index is checked against the chosen list: with two frames and one visible frame,
        // index 1 gives a default Rect when visible is true.
        const std::vector<Rect>& list = (visible && !visibleFrames.empty()) ? visibleFrames : frames;
        if (index < 0 || index >= static_cast<int>(list.size())) return Rect();
        return list[static_cast<std::size_t>(index)];
    }
    std::unique_ptr<KVPaintSurfaceImp> CreatePaintSurface() override {
        return std::make_unique<KVPaintSurfaceOffscreen>(Rect(0, 0, 0, 0));
    }
};

// Installs a FakeGraphicsFactory for the lifetime of the object and removes it afterwards.
class ScopedGraphicsFactory {
public:
    ScopedGraphicsFactory() {
        auto factory = std::make_unique<FakeGraphicsFactory>();
        // The raw pointer has to be taken before the move, which leaves the unique_ptr null.
        mFactory = factory.get();
        KVGraphicsFactory::SetInstance(std::move(factory));
    }
    ~ScopedGraphicsFactory() { KVGraphicsFactory::Reset(); }
    // A copy would call Reset from its own destructor while the other object still used the
    // factory.
    ScopedGraphicsFactory(const ScopedGraphicsFactory&) = delete;
    ScopedGraphicsFactory& operator=(const ScopedGraphicsFactory&) = delete;

    FakeGraphicsFactory& operator*() const { return *mFactory; }
    FakeGraphicsFactory* operator->() const { return mFactory; }

private:
    FakeGraphicsFactory* mFactory;
};

}  // namespace kvtest
