/*
 * Keeps hit-test rectangles for a text's paragraph controls and image resize handles. FindArea and
 * IsOverResizeCursor both go through GetAreas first, which compares the text's present zoom,
 * length, scroll and view size with the stored ones and calls Rebuild on a difference. Rebuild
 * fills both lists together, so one check covers them. The text pointer is not compared: another
 * text with equal values is noticed only after Invalidate.
 */
#include "app/platform/Views/KMFolioTrackingAreas.h"

#include <QSize>

#include <algorithm>

#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Embedded/KVImageResizeCursors.h"
#include "FolioText/Paragraphs/KVAbstractParagraphDataMgr.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Text/KVSPText.h"

namespace {

// The text draws scaled by its display zoom; the areas are in view pixels.
QRect ToViewPixels(const KVGenericRect<int>& r, int zoom) {
    // Position and size are each cut toward zero: at one and a half times the default zoom, x 5
    // and width 15 become 7 and 22.
    const double scale = zoom / static_cast<double>(KVFolioText::kDefaultZoom);
    return QRect(static_cast<int>(r.x * scale), static_cast<int>(r.y * scale),
                 static_cast<int>(r.width * scale), static_cast<int>(r.height * scale));
}

// The runs of the paragraphs in the visible range: those starting inside it and the one it
// starts in.
std::vector<KVAbstractParagraphRun*> VisibleRuns(KVFolioText& text, KVAbstractParagraphDataMgr& manager) {
    const KVGenericRange<int> visible = text.GetRange(KVVisibleRangeSpec());
    std::vector<KVAbstractParagraphRun*> runs = manager.GetRunsInRange(KVRangeSpec(visible));
    KVAbstractParagraphRun* first = manager.GetRunAt(KVPositionSpec(visible.start));
    // With 120 to 400 visible and a paragraph starting at 100, that run does not start in the
    // range, so it is put in front; a run already found is not added again, which would list its
    // controls twice.
    if (first && std::find(runs.begin(), runs.end(), first) == runs.end()) runs.insert(runs.begin(), first);
    return runs;
}

}  // namespace

const std::vector<KMFolioTrackingAreas::Area>& KMFolioTrackingAreas::GetAreas(KVFolioText* text,
                                                                              const QSize& viewSize) {
    const int zoom = text ? text->GetDisplayZoom() : 0;
    const int length = text ? text->GetTextLength() : 0;
    const KVGenericPoint<int> scroll = text ? text->GetScrollPosition() : KVGenericPoint<int>{};
    if (mStale || zoom != mZoom || viewSize != mViewSize || length != mTextLength || scroll != mScroll) {
        // Stored before Rebuild, which scales by mZoom and clips against mViewSize.
        mZoom = zoom;
        mScroll = scroll;
        mTextLength = length;
        mViewSize = viewSize;
        Rebuild(text);
    }
    return mAreas;
}

std::optional<KMFolioTrackingAreas::Area> KMFolioTrackingAreas::FindArea(KVFolioText* text,
                                                                         const QSize& viewSize,
                                                                         const QPoint& point) {
    // The first match wins where controls overlap, and it is returned as a copy that outlives the
    // next rebuild.
    for (const Area& area : GetAreas(text, viewSize))
        if (area.rect.contains(point)) return area;
    return std::nullopt;
}

bool KMFolioTrackingAreas::IsOverResizeCursor(KVFolioText* text, const QSize& viewSize, const QPoint& point) {
    // Called only to bring mResizeCursors up to date; the control list it returns is not needed.
    GetAreas(text, viewSize);
    for (const QRect& rect : mResizeCursors)
        if (rect.contains(point)) return true;
    return false;
}

QString KMFolioTrackingAreas::GetToolTip(int kind) {
    return QString::fromStdString(KVSPParagraphRun::GetControlToolTip(kind));
}

void KMFolioTrackingAreas::Rebuild(KVFolioText* text) {
    mStale = false;
    ++mRebuilds;
    mAreas.clear();
    mResizeCursors.clear();
    // Collected ahead of the screenplay test, so other texts get their resize handles too; a null
    // text leaves both lists empty.
    if (text)
        for (const KVGenericRect<int>& r : KVImageResizeCursors::Collect(*text))
            mResizeCursors.emplace_back(r.x, r.y, r.width, r.height);
    auto* script = dynamic_cast<KVSPText*>(text);
    if (!script) return;
    KVAbstractParagraphDataMgr* manager = script->GetParagraphDataMgr();
    if (!manager) return;
    const QRect bounds(QPoint(0, 0), mViewSize);
    const auto add = [&](const KVSPParagraphRun& paragraph) {
        for (const KVSPParagraphRun::ControlArea& control :
             paragraph.GetControlAreas(*script, KVSPParagraphRun::Coordinates::kDocument)) {
            const QRect rect = ToViewPixels(control.rect, mZoom);
            if (rect.intersects(bounds)) mAreas.push_back({paragraph.GetRange().start, control.kind, rect});
        }
    };
    for (KVAbstractParagraphRun* run : VisibleRuns(*script, *manager))
        if (const auto* paragraph = dynamic_cast<KVSPParagraphRun*>(run)) add(*paragraph);
    // The controls of a Dialogue paragraph without a run of its own.
    if (const KVSPParagraphRun* standIn = script->GetMarginStandIn()) add(*standIn);
}
