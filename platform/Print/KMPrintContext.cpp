/*
 * Runs one print or PDF document at a time through a single QPainter. Beginning a document picks a
 * device from the settings, opens it and scales the painter to points; pages then advance that
 * device, and graphics made meanwhile draw through the same painter. Either mDevice or mPdfDevice
 * is set while a document is open, and page changes and closing follow whichever it is. Ending
 * releases the painter first, then the device, and reports whether output was produced.
 */
#include "platform/Print/KMPrintContext.h"

#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>

#include <memory>
#include <utility>

#include "Common/Core/KVException.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintNullGraphicsImp.h"
#include "platform/Print/KMPrintArea.h"
#include "platform/Print/KMPrintGraphicsImp.h"
#include "platform/Print/KMPrintInfo.h"
#include "platform/Print/Pdf/KMPdfDevice.h"

namespace {

constexpr double kPointsPerInch = 72.0;
// PDF pages are drawn at one device unit per point.
constexpr int kPdfResolution = 72;
const QString kCustomPaperName = QStringLiteral("!!name");

// The device layout: the settings' paper and orientation with no margins, so that the painter's
// origin is the paper's top-left corner.
QPageLayout FullPageLayout(const KMPrintInfo& info) {
    const QPageLayout& layout = info.GetLayout();
    return QPageLayout(layout.pageSize(), layout.orientation(), QMarginsF(), QPageLayout::Point);
}

// Shared by the whole process and read when a document opens its device. A change in mid-document
// is harmless to that document, since later steps look at the device pointers and not at this
// choice.
KMPrintContext::PdfWriter gPdfWriter = KMPrintContext::PdfWriter::kOwn;

KVPrintAreaInfo CacheArea() {
    return KVPrintAreaInfo(std::make_shared<KMPrintArea>());
}

}  // namespace

KMPrintContext::KMPrintContext(std::shared_ptr<KMPrintInfo> info) : mInfo(std::move(info)) {
    KV_ASSERT(mInfo != nullptr);
}

void KMPrintContext::SetPdfWriter(PdfWriter writer) {
    gPdfWriter = writer;
}

KMPrintContext::PdfWriter KMPrintContext::GetPdfWriter() {
    return gPdfWriter;
}

KMPrintContext::~KMPrintContext() {
    // Covers a document that was never ended: the painter has to let go of its device before the
    // members owning that device are destroyed.
    if (mPainter.isActive()) mPainter.end();
}

QPagedPaintDevice* KMPrintContext::OpenDevice() {
    if (mInfo->GetDestination() == KMPrintInfo::Destination::kPrinter) {
        QPrinter* printer = mInfo->GetSession().get();
        // An empty name leaves the session printer as it is, for instance as the print dialog
        // handed it over.
        if (!mInfo->GetPrinterName().isEmpty()) printer->setPrinterName(mInfo->GetPrinterName());
        // A printer destination with a file is the print dialog's "print to file".
        if (mInfo->GetOutputFile().isEmpty()) {
            // The session printer is reused between documents, so the format is set in both
            // branches; otherwise PDF output could carry over from an earlier document.
            printer->setOutputFormat(QPrinter::NativeFormat);
        } else {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(mInfo->GetOutputFile());
        }
        // Full-page mode puts the origin at the paper's edge instead of the printable area's, in
        // line with the margin-free layout set next.
        printer->setFullPage(true);
        printer->setPageLayout(FullPageLayout(*mInfo));
        printer->setDocName(mInfo->GetJobName());
        return printer;
    }
    if (mInfo->GetOutputFile().isEmpty()) return nullptr;
    auto writer = std::make_unique<QPdfWriter>(mInfo->GetOutputFile());
    writer->setResolution(kPdfResolution);
    writer->setPageLayout(FullPageLayout(*mInfo));
    writer->setTitle(mInfo->GetJobName());
    writer->setCreator(QStringLiteral("Korvel"));
    // Only the PDF writer is owned here; the session printer returned above stays owned by mInfo,
    // so mOwnDevice remains null for it.
    mOwnDevice = std::move(writer);
    return mOwnDevice.get();
}

QPaintDevice* KMPrintContext::OpenAnyDevice() {
    const bool toFile = mInfo->GetDestination() != KMPrintInfo::Destination::kPrinter;
    // A file destination without a path also takes this branch, and OpenDevice then answers null
    // for it.
    if (!toFile || gPdfWriter != PdfWriter::kOwn || mInfo->GetOutputFile().isEmpty()) {
        mDevice = OpenDevice();
        return mDevice;
    }
    mPdfDevice = std::make_unique<KMPdfDevice>(mInfo->GetOutputFile(), GetOrientedPaperSize(),
                                               mInfo->GetJobName(), QStringLiteral("Korvel"));
    if (mPdfDevice->Open()) return mPdfDevice.get();
    // A device that failed to open must not stay in the member, because BeginPage takes a non-null
    // mPdfDevice for an open document.
    mPdfDevice.reset();
    return nullptr;
}

bool KMPrintContext::BeginPainting(QPaintDevice& device) {
    if (!mPainter.begin(&device)) return false;
    // Makes one painter unit one point on each axis: a 1200 dpi printer gets 1200 / 72, about
    // 16.67, and the 72 dpi PDF writer gets 1.
    const double scale = device.logicalDpiX() / kPointsPerInch;
    mPainter.scale(scale, device.logicalDpiY() / kPointsPerInch);
    return true;
}

bool KMPrintContext::EndPainting() {
    // The order matters: the painter ends while its device still exists, our own writer finishes
    // its file before it is destroyed, and the size check at the end sees a closed file.
    // Everything is released even when a step fails.
    const bool ended = mPainter.end();
    const bool toFile = !mInfo->GetOutputFile().isEmpty();
    const bool finished = !mPdfDevice || mPdfDevice->Finish();
    mDevice = nullptr;
    mOwnDevice.reset();  // closes the PDF file
    mPdfDevice.reset();
    if (!ended || !finished) return false;
    // Goes by the output path and not the destination, so a printer destination that prints to a
    // file is checked too, while paper output has no file to measure.
    return !toFile || QFileInfo(mInfo->GetOutputFile()).size() > 0;
}

bool KMPrintContext::BeginDocument(const std::string& title) {
    if (mPainter.isActive()) return false;
    // Has to come before the device is opened, which takes its document title from the job name.
    mInfo->SetJobName(KMPrintInfo::JobNameFromTitle(QString::fromStdString(title)));
    mPagesBegun = 0;
    QPaintDevice* device = OpenAnyDevice();
    if (!device) return false;
    if (BeginPainting(*device)) return true;
    mDevice = nullptr;
    mOwnDevice.reset();
    mPdfDevice.reset();
    return false;
}

bool KMPrintContext::EndDocument() {
    if (!mPainter.isActive()) return false;
    return EndPainting();
}

void KMPrintContext::BeginPage() {
    // Without an open document nothing happens and the page count stays as it is.
    if (!mDevice && !mPdfDevice) return;
    // The device's first page exists from the start of the document.
    if (mPagesBegun > 0 && mPdfDevice) {
        mPdfDevice->NewPage(GetOrientedPaperSize());
    } else if (mPagesBegun > 0) {
        // The layout is read again before newPage because Qt applies it to the page that follows;
        // this is how a SetPaperSize made between pages takes effect.
        mDevice->setPageLayout(FullPageLayout(*mInfo));
        mDevice->newPage();
    }
    ++mPagesBegun;
}

void KMPrintContext::EndPage() {}

QSizeF KMPrintContext::GetOrientedPaperSize() const {
    return mInfo->GetLayout().fullRect(QPageLayout::Point).size();
}

KVGraphics KMPrintContext::CreateGraphics() {
    const QSizeF paper = GetOrientedPaperSize();
    const Rect bounds(0, 0, qRound(paper.width()), qRound(paper.height()));
    // With no document open the caller still gets a graphics object with the paper's bounds, but
    // not one tied to a painter.
    if (!mPainter.isActive()) return KVGraphics(std::make_unique<KVPrintNullGraphicsImp>(bounds));
    return KVGraphics(std::make_unique<KMPrintGraphicsImp>(mPainter, bounds));
}

KMPrintContext::Rect KMPrintContext::GetPaperRect() {
    return CacheArea().GetPaperRect();
}

KMPrintContext::Rect KMPrintContext::GetPageRect() {
    return KVPrintAreaImp::InsetPage(CacheArea().GetPaperRect());
}

void KMPrintContext::SetPaperSize(const Rect& rect) {
    // A rectangle with a zero, negative or oversized side is refused by SetCustomPaper, and the
    // previous paper stays.
    mInfo->SetCustomPaper(QSizeF(rect.width, rect.height), kCustomPaperName);
}

bool KMPrintContext::PrintsToFile() {
    const KMPrintInfo::Destination destination = mInfo->GetDestination();
    return destination == KMPrintInfo::Destination::kFile ||
           destination == KMPrintInfo::Destination::kPreview;
}
