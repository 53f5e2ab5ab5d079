/*
 * Prints a laid-out document to a PDF by walking it page by page, each call to the engine
 * answering the offset where the next page starts. Two scope objects hold what the walk needs, a
 * port record over the context's painter and the permission to draw, and both are gone before the
 * output is finished. An empty result means failure, because a successful print holds at least the
 * start offset 0.
 */
#include "bench/EnginePdfPrinter.h"

#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/draw/TEDrawRecords.h"
#include "engine/draw/TEPrint.h"
#include "engine/port/TEPort.h"
#include "engine/port/detail/TEPortGraphics.h"
#include "platform/Print/KMPrintInfo.h"
#include "platform/Print/KMPrintToPDFContext.h"

#include <memory>

namespace KorvelBench {
namespace {

using namespace TextEngine;

// A port record drawing through the context's painter while it lives.
class PrintPort {
public:
    PrintPort(MemoryRef document, QPainter* painter, double paperHeight)
        : mGraphics(PortGraphics::ForPainter(painter, paperHeight)) {
        MemoryLock lock(document);
        NewPortRecordForContext(lock.As<Document>()->globals, mGraphics.get(), &mRecord);
    }
    ~PrintPort() { DisposePortRecord(&mRecord); }
    PrintPort(const PrintPort&) = delete;
    PrintPort& operator=(const PrintPort&) = delete;

    PortRecord* Record() { return &mRecord; }

private:
    // Declared before the record, so it is built first and destroyed last: the record points into
    // these graphics and is disposed of while they still exist.
    std::unique_ptr<PortGraphics> mGraphics;
    PortRecord mRecord{};
};

// Drawing is allowed while it lives.
class ExternalDrawingScope {
public:
    explicit ExternalDrawingScope(MemoryRef document) : mDocument(document) { SetExternalDrawing(mDocument); }
    ~ExternalDrawingScope() { ClearExternalDrawing(mDocument); }
    ExternalDrawingScope(const ExternalDrawingScope&) = delete;
    ExternalDrawingScope& operator=(const ExternalDrawingScope&) = delete;

private:
    MemoryRef mDocument;
};

std::vector<std::int64_t> PrintPages(KMPrintContext& context, MemoryRef document, const Rect& page) {
    PrintPort port(document, context.GetPainter(), context.GetOrientedPaperSize().height());
    const ExternalDrawingScope drawing(document);
    std::vector<std::int64_t> starts;
    std::int64_t start = 0;
    // The body runs before the test because 0 is both the first start and the answer that ends the
    // walk. Answers of 1800, 3600 and 0 give three pages starting at 0, 1800 and 3600.
    do {
        starts.push_back(start);
        context.BeginPage();
        start = PrintPage(document, port.Record(), start, page, kDrawPreferred);
        context.EndPage();
    } while (start != 0);
    return starts;
}

}  // namespace

std::vector<std::int64_t> PrintToPdf(MemoryRef document, const QString& path, const Rect& page) {
    KMPrintToPDFContext context(KMPrintInfo(), path);
    if (!context.BeginDocument("Reference Script") || !context.GetPainter()) return {};
    std::vector<std::int64_t> starts = PrintPages(context, document, page);
    if (!context.FinishOutput()) return {};
    return starts;
}

}  // namespace KorvelBench
