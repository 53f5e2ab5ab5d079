#pragma once
// KMPrintContext: the Linux print context, a QPainter on a paged device.

#include <QPainter>

#include <memory>

#include "Common/Print/KVPrintContextImp.h"

class KMPdfDevice;
class KMPrintInfo;
class QPagedPaintDevice;
class QPaintDevice;

// Produces one document over shared print settings: BeginDocument names the job (the title
// without its last extension), opens the device (the settings' session printer, or a PDF file
// when the destination is a file) and begins a painter that draws in points from the paper's
// top-left corner; every page after the first starts a new device page. File and preview
// destinations write a PDF file. Paper and page
// rectangles come from the print area cache (the page inset by 8), the paper rectangle of the
// graphics from the settings' paper (exchanged for landscape). A printer destination with an
// output file prints to that file as PDF through Qt's printer; a file destination is written by
// the PDF writer the process has chosen (our own unless set otherwise).
class KMPrintContext : public KVPrintContextImp {
public:
    // What writes the PDF file of a file destination.
    enum class PdfWriter { kOwn, kQt };
    static void SetPdfWriter(PdfWriter writer);
    static PdfWriter GetPdfWriter();

    // Over settings (not null), shared with the specification.
    explicit KMPrintContext(std::shared_ptr<KMPrintInfo> info);
    ~KMPrintContext() override;

    bool BeginDocument(const std::string& title) override;
    bool EndDocument() override;
    void BeginPage() override;
    void EndPage() override;
    KVGraphics CreateGraphics() override;
    Rect GetPaperRect() override;
    Rect GetPageRect() override;
    // {0, 0}: the painter already draws from the paper's corner.
    Point GetPageOrigin() override { return {}; }
    // A custom paper of the rectangle's size (points); applies from the next device page.
    void SetPaperSize(const Rect& rect) override;
    bool PrintsToFile() override;

    const std::shared_ptr<KMPrintInfo>& GetPrintInfo() const { return mInfo; }
    // The painter while a document is open; null otherwise. Borrowed.
    QPainter* GetPainter() { return mPainter.isActive() ? &mPainter : nullptr; }
    // Pages begun in the current document.
    int GetPagesBegun() const { return mPagesBegun; }
    // The size of the current paper in points, as drawn (exchanged for landscape).
    QSizeF GetOrientedPaperSize() const;

protected:
    // Opens the paged device of one document through Qt; null when it cannot be opened.
    virtual QPagedPaintDevice* OpenDevice();

private:
    // Opens the device of one document: our own PDF writer's or Qt's; null when neither opens.
    QPaintDevice* OpenAnyDevice();
    // Begins the painter on the device in points; false when it cannot begin.
    bool BeginPainting(QPaintDevice& device);
    // Ends the painter and closes the device; false when the output is not complete.
    bool EndPainting();

    std::shared_ptr<KMPrintInfo> mInfo;
    std::unique_ptr<QPagedPaintDevice> mOwnDevice;  // Qt's PDF writer of file output
    std::unique_ptr<KMPdfDevice> mPdfDevice;        // or our own
    QPagedPaintDevice* mDevice = nullptr;           // the device when it is Qt's
    QPainter mPainter;
    int mPagesBegun = 0;
};
