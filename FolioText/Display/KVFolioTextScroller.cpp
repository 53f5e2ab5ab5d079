#include "FolioText/Display/KVFolioTextScroller.h"

#include <array>

#include "engine/document/TEDocumentSettings.h"
#include "engine/draw/TEScroll.h"

using namespace TextEngine;

namespace {

std::int64_t AutoScrollOffBit(KVFolioTextScroller::Axis axis) {
    return axis == KVFolioTextScroller::Axis::kHorizontal ? kAttr2NoHorizontalAutoScroll
                                                          : kAttr2NoVerticalAutoScroll;
}

}  // namespace

KVFolioTextScroller::KVFolioTextScroller(MemoryRef document) : mDocument(document) {}

std::int64_t KVFolioTextScroller::VerbForCode(int code) {
    static constexpr std::array<std::int64_t, 7> kVerbs{kScrollNone, -kScrollUnit, kScrollUnit, -kScrollPage,
                                                        kScrollPage, kScrollHome,  kScrollEnd};
    return code >= 1 && code < static_cast<int>(kVerbs.size()) ? kVerbs[code] : kScrollNone;
}

void KVFolioTextScroller::KeepCaretVisible(std::int64_t drawMode) {
    ScrollToOffset(mDocument, -1, 0, 0, LineAlignment::kNone, drawMode);
}

void KVFolioTextScroller::ScrollToRange(const KVGenericRange<int>& range, std::int64_t drawMode) {
    if (range.end != range.start) ScrollToOffset(mDocument, range.end, 0, 0, LineAlignment::kNone, drawMode);
    ScrollToOffset(mDocument, range.start, 0, 0, LineAlignment::kNone, drawMode);
}

void KVFolioTextScroller::ScrollByUnits(int horizontalCode, int verticalCode, std::int64_t drawMode) {
    TextEngine::ScrollByUnits(mDocument, VerbForCode(horizontalCode), VerbForCode(verticalCode), drawMode);
}

void KVFolioTextScroller::ScrollBy(int horizontal, int vertical, std::int64_t drawMode) {
    ScrollByAmount(mDocument, horizontal, vertical, drawMode);
}

KVGenericPoint<int> KVFolioTextScroller::GetScrollPosition() const {
    Point position{};
    TextEngine::GetScrollPosition(mDocument, &position);
    return {static_cast<int>(position.h), static_cast<int>(position.v)};
}

void KVFolioTextScroller::SetScrollPosition(const KVGenericPoint<int>& position, std::int64_t drawMode) {
    const KVGenericPoint<int> current = GetScrollPosition();
    ScrollBy(current.x - position.x, current.y - position.y, drawMode);
}

KVGenericPoint<int> KVFolioTextScroller::GetMaxScroll() const {
    std::int64_t h = 0;
    std::int64_t v = 0;
    TextEngine::GetMaxScroll(mDocument, &h, &v);
    return {static_cast<int>(h), static_cast<int>(v)};
}

int KVFolioTextScroller::GetScrollUnit(Axis axis) const {
    std::int16_t h = 0;
    std::int16_t v = 0;
    GetScrollParams(mDocument, &h, &v, nullptr, nullptr);
    return axis == Axis::kHorizontal ? h : v;
}

KVFolioTextScroller::AutoScroll KVFolioTextScroller::GetAutoScroll(Axis axis) const {
    return (GetAttributes2(mDocument) & AutoScrollOffBit(axis)) == 0 ? AutoScroll::kOn : AutoScroll::kOff;
}

void KVFolioTextScroller::SetAutoScroll(Axis axis, AutoScroll setting) {
    const std::int64_t bits = GetAttributes2(mDocument);
    const std::int64_t off = AutoScrollOffBit(axis);
    SetAttributes2(mDocument, setting == AutoScroll::kOn ? bits & ~off : bits | off);
}
