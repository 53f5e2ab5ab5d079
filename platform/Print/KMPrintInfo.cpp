/*
 * Holds the print settings as plain values, with checks only where a custom paper enters the
 * layout. The printer session is the exception: it is created on demand, shared by pointer and
 * left out of copies.
 */
#include "platform/Print/KMPrintInfo.h"

#include <QPageSize>
#include <QPrinter>

#include <cmath>

KMPrintInfo::KMPrintInfo()
    : KMPrintInfo(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(),
                              QPageLayout::Point)) {}

KMPrintInfo::KMPrintInfo(const QPageLayout& layout) : mLayout(layout) {}

// Members are copied by hand, so a new setting must be added here or copies fall back to its
// default. mSession is omitted and starts null.
KMPrintInfo::KMPrintInfo(const KMPrintInfo& other)
    : mLayout(other.mLayout),
      mFirstPage(other.mFirstPage),
      mLastPage(other.mLastPage),
      mMinPage(other.mMinPage),
      mMaxPage(other.mMaxPage),
      mDestination(other.mDestination),
      mOutputFile(other.mOutputFile),
      mPrinterName(other.mPrinterName),
      mJobName(other.mJobName) {}

KMPrintInfo::~KMPrintInfo() = default;

namespace {

bool IsUsableSide(double points) {
    // A side of 14400 passes and 14400.5 does not; infinities and NaN fail the first test.
    return std::isfinite(points) && points > 0 && points <= KMPrintInfo::kMaxPaperSide;
}

}  // namespace

bool KMPrintInfo::SetCustomPaper(const QSizeF& size, const QString& name) {
    if (!IsUsableSide(size.width()) || !IsUsableSide(size.height())) return false;
    const QPageSize paper(size, QPageSize::Point, name, QPageSize::ExactMatch);
    if (!paper.isValid()) return false;
    // Qt may adjust margins when the paper changes, so they are saved first and put back after the
    // new paper is in place, as setMargins checks them against the current paper. Margins too
    // large for it are refused, and Qt's adjusted ones remain.
    const QMarginsF margins = mLayout.margins(QPageLayout::Point);
    mLayout.setPageSize(paper);
    mLayout.setMargins(margins);
    return true;
}

void KMPrintInfo::SetPageRange(int first, int last) {
    mFirstPage = first;
    mLastPage = last;
}

void KMPrintInfo::SetAllowedPageRange(int min, int max) {
    mMinPage = min;
    mMaxPage = max;
}

std::shared_ptr<QPrinter> KMPrintInfo::GetSession() {
    if (!mSession) mSession = std::make_shared<QPrinter>(QPrinter::HighResolution);
    return mSession;
}

QString KMPrintInfo::JobNameFromTitle(const QString& title) {
    // Cuts at the last dot whatever follows it: "notes.v2.txt" gives "notes.v2", "Report 1.5"
    // gives "Report 1", and ".profile" gives an empty name.
    const qsizetype dot = title.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? title : title.left(dot);
}
