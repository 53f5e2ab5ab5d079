/*
 * Joins a paint engine, a resource table and a file writer into a paint device measured in points.
 * Open must come first: it reserves the object numbers that pages refer to before those objects
 * are written. EndPage then writes the pages one by one, and Finish adds what they share before it
 * completes the file.
 */
#include "platform/Print/Pdf/KMPdfDevice.h"

#include <QDateTime>

#include <climits>
#include <string>

#include "platform/Print/Pdf/KMPdfContent.h"
#include "platform/Print/Pdf/KMPdfFile.h"
#include "platform/Print/Pdf/KMPdfPaintEngine.h"
#include "platform/Print/Pdf/KMPdfResources.h"

namespace {

constexpr int kPointsPerInch = 72;
constexpr double kMillimetresPerPoint = 25.4 / 72.0;

// A text string of the document's information: UTF-16BE with its byte order mark, in hex.
std::string TextString(const QString& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "<FEFF";
    // A QString is UTF-16 already, so a character beyond 0xFFFF goes out as its two surrogates;
    // "A" gives <FEFF0041>.
    for (const QChar c : text) {
        const unsigned unit = c.unicode();
        for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHex[(unit >> shift) & 15]);
    }
    out.push_back('>');
    return out;
}

// An indirect reference of generation 0: object 7 gives "7 0 R".
std::string Ref(int object) {
    return std::to_string(object) + " 0 R";
}

}  // namespace

KMPdfDevice::KMPdfDevice(const QString& path, const QSizeF& paper, const QString& title,
                         const QString& creator)
    : mFile(std::make_unique<KMPdfFile>(path)),
      mResources(std::make_unique<KMPdfResources>(*mFile)),
      mEngine(std::make_unique<KMPdfPaintEngine>(*mResources)),
      mPaper(paper),
      mTitle(title),
      mCreator(creator) {}

// Defined here, where the owned types are complete, as unique_ptr needs in order to delete them.
KMPdfDevice::~KMPdfDevice() = default;

bool KMPdfDevice::Open() {
    if (mOpen || !mFile->Open()) return false;
    mOpen = true;
    mCatalog = mFile->Reserve();
    mPageTree = mFile->Reserve();
    mResourceObject = mFile->Reserve();
    mEngine->BeginPage(mPaper.height());
    return true;
}

void KMPdfDevice::EndPage() {
    const int content = mFile->Reserve();
    const int page = mFile->Reserve();
    mFile->WriteStream(content, "", mEngine->FinishPage(), KMPdfFile::Compression::kFlate);
    // The page names no /Resources: it inherits those of the page tree, which Finish writes.
    std::string dictionary = "<</Type/Page/Parent " + Ref(mPageTree) + "/MediaBox[0 0 ";
    KMPdfContent::AppendNumber(dictionary, mPaper.width());
    dictionary.push_back(' ');
    KMPdfContent::AppendNumber(dictionary, mPaper.height());
    dictionary += "]/Contents " + Ref(content) + ">>";
    mFile->WriteObject(page, dictionary);
    mPages.push_back(page);
}

void KMPdfDevice::NewPage(const QSizeF& paper) {
    if (!mOpen || mFinished) return;
    // The old page must end before mPaper changes, since EndPage takes its /MediaBox from mPaper.
    EndPage();
    mPaper = paper;
    mEngine->BeginPage(mPaper.height());
}

bool KMPdfDevice::Finish() {
    if (!mOpen || mFinished) return false;
    // Set before any writing, so a Finish that failed is not repeated and NewPage does nothing
    // from here on.
    mFinished = true;
    // Open began a page, so a document nobody drew on still has one.
    EndPage();
    // A face that cannot be written would leave its text out: the file is then not put in place.
    if (!mResources->Write(mResourceObject)) return false;
    std::string kids;
    for (int page : mPages) kids += Ref(page) + " ";
    if (!kids.empty()) kids.pop_back();
    mFile->WriteObject(mPageTree, "<</Type/Pages/Kids[" + kids + "]/Count " + std::to_string(mPages.size()) +
                                      "/Resources " + Ref(mResourceObject) + ">>");
    mFile->WriteObject(mCatalog, "<</Type/Catalog/Pages " + Ref(mPageTree) + ">>");
    const int info = mFile->Reserve();
    const QString date = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss"));
    mFile->WriteObject(info, "<</Title" + TextString(mTitle) + "/Creator" + TextString(mCreator) +
                                 "/Producer" + TextString(mCreator) +
                                 "/CreationDate(D:" + date.toStdString() + "Z)>>");
    return mFile->Finish(mCatalog, info);
}

QPaintEngine* KMPdfDevice::paintEngine() const {
    return mEngine.get();
}

int KMPdfDevice::metric(PaintDeviceMetric metric) const {
    switch (metric) {
        case PdmWidth:
            return qRound(mPaper.width());
        case PdmHeight:
            return qRound(mPaper.height());
        case PdmWidthMM:
            // Paper 595 points wide is 595 * 25.4 / 72 = 209.9, answered as 210 mm.
            return qRound(mPaper.width() * kMillimetresPerPoint);
        case PdmHeightMM:
            return qRound(mPaper.height() * kMillimetresPerPoint);
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return kPointsPerInch;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt divides the scaled ratio by this same factor, so the answer means a ratio of 1.
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
    }
}
