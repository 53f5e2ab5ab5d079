/*
 * Turns Qt page layouts into whole-point rectangles and margins. A layout comes either from the
 * print factory's default settings, which serve the document rectangle and the cache refresh, or
 * from the settings of the print context passed in. Both lookups fill an out parameter and answer
 * whether it holds a valid layout; the callers fall back to the default paper, or to a margin of
 * 0, when it does not.
 */
#include "platform/Print/KMPrintArea.h"

#include <QMarginsF>
#include <QRectF>

#include <cmath>

#include "Common/Core/KVException.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Print/KVPrintSpec.h"
#include "platform/Print/KMPrintContext.h"
#include "platform/Print/KMPrintInfo.h"
#include "platform/Print/KMPrintSpec.h"

namespace {

int RoundField(double value) {
    return static_cast<int>(std::lround(value));
}

// Rounding each field alone can move the far edge by a point: x 10.4 with width 100.4 ends at 10 +
// 100 = 110, although 110.8 would round to 111.
KVPrintAreaImp::Rect Rounded(const QRectF& rect) {
    return {RoundField(rect.x()), RoundField(rect.y()), RoundField(rect.width()), RoundField(rect.height())};
}

// The page layout of the print factory's default settings; false when there is none or the
// factory cannot give one (no default printer).
bool DefaultLayout(QPageLayout& layout) {
    try {
        KVPrintFactory* factory = KVPrintFactory::TryGetInstance();
        if (!factory) return false;
        const KVPrintSpec spec = factory->GetDefaultPrintSpec();
        const auto* platformSpec = dynamic_cast<const KMPrintSpec*>(spec.GetImp());
        if (!platformSpec) return false;
        // The layout is copied out here because platformSpec belongs to the local spec and is gone
        // once the function returns.
        layout = platformSpec->GetPrintInfo()->GetLayout();
        return layout.isValid();
    } catch (const KVAssert&) {
        // Handlers are tried in order, so this one stands first to let a failed assertion through
        // instead of having it pass for a missing default.
        throw;
    } catch (const KVException&) {
        return false;
    } catch (const KVNoDefaultPrinterException&) {
        return false;
    }
}

}  // namespace

KMPrintArea::Rect KMPrintArea::PaperRectOf(const QPageLayout& layout) {
    QRectF paper = layout.fullRect(QPageLayout::Point);
    paper.moveTo(0, 0);
    return Rounded(paper);
}

KMPrintArea::Rect KMPrintArea::ImageableRectOf(const QPageLayout& layout) {
    // The paint rectangle is the paper less its margins: Letter (612 x 792) with 29 points at top
    // and bottom gives {0, 29, 612, 734}.
    return Rounded(layout.paintRect(QPageLayout::Point));
}

bool KMPrintArea::LayoutOf(KVPrintContextImp& context, QPageLayout& layout) {
    auto* platformContext = dynamic_cast<KMPrintContext*>(&context);
    if (!platformContext) return false;
    layout = platformContext->GetPrintInfo()->GetLayout();
    return layout.isValid();
}

KMPrintArea::Rect KMPrintArea::GetDocumentPageRect(const KVPlatformDocument*) {
    QPageLayout layout;
    return DefaultLayout(layout) ? ImageableRectOf(layout) : kDefaultPaperRect;
}

int KMPrintArea::GetTopMargin(KVPrintContextImp& context) {
    QPageLayout layout;
    return LayoutOf(context, layout) ? RoundField(layout.margins(QPageLayout::Point).top()) : 0;
}

int KMPrintArea::GetBottomMargin(KVPrintContextImp& context) {
    QPageLayout layout;
    return LayoutOf(context, layout) ? RoundField(layout.margins(QPageLayout::Point).bottom()) : 0;
}

KMPrintArea::Rect KMPrintArea::GetContextPaperRect(KVPrintContextImp& context) {
    QPageLayout layout;
    return LayoutOf(context, layout) ? PaperRectOf(layout) : kDefaultPaperRect;
}

KMPrintArea::Rect KMPrintArea::GetContextPageRect(KVPrintContextImp& context) {
    return InsetPage(GetContextPaperRect(context));
}

KMPrintArea::Rect KMPrintArea::GetContextImageableRect(KVPrintContextImp& context) {
    QPageLayout layout;
    return LayoutOf(context, layout) ? ImageableRectOf(layout) : kDefaultPaperRect;
}

void KMPrintArea::Refresh() {
    QPageLayout layout;
    // One lookup feeds both rectangles, so the cached pair describes the same layout. Without one,
    // both become the default paper, that is, an imageable area without margins.
    const bool known = DefaultLayout(layout);
    SetCachedPaperRect(known ? PaperRectOf(layout) : kDefaultPaperRect);
    SetCachedImageableRect(known ? ImageableRectOf(layout) : kDefaultPaperRect);
}
