#pragma once
// KMPdfDevice: a paint device that writes a PDF file of its own, page by page.

#include <QPaintDevice>
#include <QSizeF>
#include <QString>

#include <memory>
#include <vector>

class KMPdfFile;
class KMPdfPaintEngine;
class KMPdfResources;

// What a painter draws on it becomes the current page of the file, in points from the paper's
// top-left corner (72 dots per inch); NewPage ends the page and starts another of any paper size.
// Each page's content is compressed and written when the page ends, the faces (as subsets) and
// images once at the end; Finish, after the painter has ended, completes the file, which replaces
// the target only when it is whole. Main thread only.
class KMPdfDevice : public QPaintDevice {
public:
    // The file to write and its first page's paper size in points; `title` and `creator` go into
    // the document's information.
    KMPdfDevice(const QString& path, const QSizeF& paper, const QString& title, const QString& creator);
    ~KMPdfDevice() override;
    KMPdfDevice(const KMPdfDevice&) = delete;
    KMPdfDevice& operator=(const KMPdfDevice&) = delete;

    // Opens the file; false when it cannot be written.
    bool Open();
    // Ends the current page and starts one with the paper size in points.
    void NewPage(const QSizeF& paper);
    // Ends the last page and completes the file; false when any of it could not be written.
    bool Finish();

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    void EndPage();

    std::unique_ptr<KMPdfFile> mFile;
    std::unique_ptr<KMPdfResources> mResources;
    std::unique_ptr<KMPdfPaintEngine> mEngine;
    QSizeF mPaper;
    QString mTitle;
    QString mCreator;
    std::vector<int> mPages;  // object numbers of the pages written
    int mCatalog = 0;
    int mPageTree = 0;
    int mResourceObject = 0;
    bool mOpen = false;
    bool mFinished = false;
};
