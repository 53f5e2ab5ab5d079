#include "FolioText/Display/KVFolioTextScroller.h"

#include <algorithm>
#include <array>
#include <utility>

#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Display/KVScopedDrawPrep.h"
#include "FolioText/Text/KVFolioText.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/draw/TEScroll.h"

using namespace TextEngine;

namespace {

constexpr int kScrollEvent = 8;
// The range's start goes a sixth of the way into the free band.
constexpr int kBandFraction = 6;

// A set bit of the document's second attributes turns automatic scrolling off on its axis.
std::int64_t AutoScrollOffBit(KVFolioTextScroller::Axis axis) {
    return axis == KVFolioTextScroller::Axis::kHorizontal ? kAttr2NoHorizontalAutoScroll
                                                          : kAttr2NoVerticalAutoScroll;
}

}  // namespace

KVFolioTextScroller::KVFolioTextScroller(KVFolioText& text) : mText(text) {}

std::int64_t KVFolioTextScroller::VerbForCode(int code) {
    static constexpr std::array<std::int64_t, 7> kVerbs{kScrollNone, -kScrollUnit, kScrollUnit, -kScrollPage,
                                                        kScrollPage, kScrollHome,  kScrollEnd};
    return code >= 1 && code < static_cast<int>(kVerbs.size()) ? kVerbs[code] : kScrollNone;
}

std::int64_t KVFolioTextScroller::DrawMode() const {
    return mText.GetDrawMode(1);
}

void KVFolioTextScroller::ScrollToSelection() {
    ScrollToResolved(mText.GetSelection());
}

void KVFolioTextScroller::SetViewRectAndScroll(const KVGenericRect<int>& rect) {
    mText.SetVisibleRect(rect);
    ScrollToSelection();
}

void KVFolioTextScroller::KeepCaretVisible() {
    ScrollToOffset(mText.GetEngineRef(), -1, 0, 0, LineAlignment::kNone, DrawMode());
}

void KVFolioTextScroller::ScrollToRange(const KVRangeSpec& spec) {
    ScrollToResolved(mText.ResolveRange(spec));
}

void KVFolioTextScroller::ScrollToResolved(const KVGenericRange<int>& range) {
    const MemoryRef document = mText.GetEngineRef();
    const std::int64_t mode = DrawMode();
    if (range.end != range.start) ScrollToOffset(document, range.end, 0, 0, LineAlignment::kNone, mode);
    ScrollToOffset(document, range.start, 0, 0, LineAlignment::kNone, mode);
}

void KVFolioTextScroller::ScrollByUnits(int horizontalCode, int verticalCode) {
    TextEngine::ScrollByUnits(mText.GetEngineRef(), VerbForCode(horizontalCode), VerbForCode(verticalCode),
                              DrawMode());
}

void KVFolioTextScroller::ScrollBy(int horizontal, int vertical) {
    ScrollByAmount(mText.GetEngineRef(), horizontal, vertical, DrawMode());
}

void KVFolioTextScroller::ScrollRectIntoView(const KVGenericRect<int>& screenRect, const KVRangeSpec& spec) {
    const KVScopedDrawPrep drawing(std::as_const(mText).GetPane());
    const KVGenericRange<int> range = mText.ResolveRange(spec);
    if (range.IsUnresolved()) return;
    mText.LayoutUpTo(KVPositionSpec(range.end));
    const KVGenericRect<int> surface = ToScreen(mText.GetSurfaceBounds());
    const KVGenericRect<int> start = ToScreen(mText.GetCharacterRect(KVRangeSpec(range.start)));
    if (surface.Contains(start) && !start.Intersects(screenRect)) return;
    const int amount = ClearingAmount(screenRect, surface, start.y);
    if (amount != 0) ScrollByAmount(mText.GetEngineRef(), 0, amount, DrawMode());
    mText.PostTextEvent(kScrollEvent, KVFolioText::EventPosting::kHold);
}

int KVFolioTextScroller::ClearingAmount(const KVGenericRect<int>& screenRect,
                                        const KVGenericRect<int>& surface, int startTop) const {
    const int above = std::max(screenRect.y - surface.y, 0);
    const int below = std::max(surface.Bottom() - screenRect.Bottom(), 0);
    int amount = 0;
    if (above > below) {
        const int band = above / kBandFraction;
        if (startTop <= surface.y || startTop >= screenRect.y - band) amount = surface.y + band - startTop;
    } else {
        const int band = below / kBandFraction;
        if (startTop <= screenRect.Bottom() || startTop >= surface.Bottom() - band)
            amount = screenRect.Bottom() + band - startTop;
    }
    // Screen amounts in document units.
    const int zoom = std::as_const(mText).GetZoomLevel();
    return zoom > 0 ? static_cast<int>(static_cast<std::int64_t>(amount) * KVFolioText::kDefaultZoom / zoom)
                    : amount;
}

KVGenericRect<int> KVFolioTextScroller::ToScreen(const KVGenericRect<int>& rect) const {
    const KVGenericPoint<int> topLeft = mText.ViewToScreen({rect.x, rect.y});
    const KVGenericPoint<int> bottomRight = mText.ViewToScreen({rect.Right(), rect.Bottom()});
    return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

KVGenericPoint<int> KVFolioTextScroller::GetScrollPosition() {
    Point position{};
    TextEngine::GetScrollPosition(mText.GetEngineRef(), &position);
    return {static_cast<int>(position.h), static_cast<int>(position.v)};
}

void KVFolioTextScroller::SetScrollPosition(const KVGenericPoint<int>& position) {
    MoveTo(position, DrawMode());
}

void KVFolioTextScroller::SetScrollPositionQuietly(const KVGenericPoint<int>& position) {
    MoveTo(position, 0);
}

void KVFolioTextScroller::MoveTo(const KVGenericPoint<int>& position, std::int64_t drawMode) {
    const KVGenericPoint<int> current = GetScrollPosition();
    ScrollByAmount(mText.GetEngineRef(), current.x - position.x, current.y - position.y, drawMode);
}

KVGenericPoint<int> KVFolioTextScroller::GetMaxScroll() {
    std::int64_t h = 0;
    std::int64_t v = 0;
    TextEngine::GetMaxScroll(mText.GetEngineRef(), &h, &v);
    return {static_cast<int>(h), static_cast<int>(v)};
}

int KVFolioTextScroller::GetScrollUnitH() {
    return GetScrollUnit(Axis::kHorizontal);
}

int KVFolioTextScroller::GetScrollUnitV() {
    return GetScrollUnit(Axis::kVertical);
}

int KVFolioTextScroller::GetScrollUnit(Axis axis) const {
    std::int16_t h = 0;
    std::int16_t v = 0;
    GetScrollParams(mText.GetEngineRef(), &h, &v, nullptr, nullptr);
    return axis == Axis::kHorizontal ? h : v;
}

bool KVFolioTextScroller::IsHorizontalAutoScroll() {
    return IsAutoScroll(Axis::kHorizontal);
}

void KVFolioTextScroller::SetHorizontalAutoScroll(bool on) {
    SetAutoScroll(Axis::kHorizontal, on);
}

bool KVFolioTextScroller::IsVerticalAutoScroll() {
    return IsAutoScroll(Axis::kVertical);
}

void KVFolioTextScroller::SetVerticalAutoScroll(bool on) {
    SetAutoScroll(Axis::kVertical, on);
}

bool KVFolioTextScroller::IsAutoScroll(Axis axis) const {
    return (GetAttributes2(mText.GetEngineRef()) & AutoScrollOffBit(axis)) == 0;
}

void KVFolioTextScroller::SetAutoScroll(Axis axis, bool on) {
    const MemoryRef document = mText.GetEngineRef();
    const std::int64_t bits = GetAttributes2(document);
    const std::int64_t off = AutoScrollOffBit(axis);
    SetAttributes2(document, on ? bits & ~off : bits | off);
}
