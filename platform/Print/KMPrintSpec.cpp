/*
 * Translates the specification's terms, inches and a page-range text, into one KMPrintInfo held by
 * shared pointer. The setters write straight into that object, and the contexts made here are
 * handed the same pointer.
 */
#include "platform/Print/KMPrintSpec.h"

#include <QSizeF>

#include <utility>

#include "Common/Core/KVException.h"
#include "platform/Print/KMPrintContext.h"
#include "platform/Print/KMPrintInfo.h"

namespace {

constexpr double kPointsPerInch = 72.0;

}  // namespace

KMPrintSpec::KMPrintSpec(std::shared_ptr<KMPrintInfo> info) : mInfo(std::move(info)) {
    KV_ASSERT(mInfo != nullptr);
}

KMPrintSpec::~KMPrintSpec() = default;

std::unique_ptr<KVPrintContextImp> KMPrintSpec::CreatePrintContext() {
    return std::make_unique<KMPrintContext>(mInfo);
}

std::string KMPrintSpec::GetPageRangeText() const {
    if (!GetStoredPageRangeText().empty()) return GetStoredPageRangeText();
    const int first = mInfo->GetFirstPage();
    const int last = mInfo->GetLastPage();
    // With 1 to 10 allowed, choosing 1 to 10 answers "", 3 to 5 answers "3-5" and page 4 alone
    // answers "4-4".
    if (first <= mInfo->GetMinPage() && last >= mInfo->GetMaxPage()) return "";
    return std::to_string(first) + "-" + std::to_string(last);
}

void KMPrintSpec::SetLandscape() {
    mInfo->GetLayout().setOrientation(QPageLayout::Landscape);
}

void KMPrintSpec::SetOrientationDefault() {
    mInfo->GetLayout().setOrientation(QPageLayout::Portrait);
}

void KMPrintSpec::SetPaperSize(double width, double height) {
    // Paper of 8.5 by 11 inches becomes 612 by 792 points.
    mInfo->SetCustomPaper(QSizeF(width * kPointsPerInch, height * kPointsPerInch), QStringLiteral("!!name"));
}

KVGenericDimension<double> KMPrintSpec::GetPaperSizeInPoints() const {
    // fullRect is the whole sheet with its margins, and its sides follow the orientation.
    const QSizeF size = mInfo->GetLayout().fullRect(QPageLayout::Point).size();
    return {size.width(), size.height()};
}

int KMPrintSpec::GetFirstPage() const {
    return mInfo->GetFirstPage();
}

int KMPrintSpec::GetLastPage() const {
    return mInfo->GetLastPage();
}
