/*
 * Prints a text page by page into a PDF at the given path and answers the start offset of each
 * page drawn. Printing support is installed before the context opens. An empty result means that
 * the output could not be begun or finished.
 */
#include "bench/FolioPdfPrinter.h"

#include <algorithm>
#include <memory>

#include "Common/Text/KVRangeSpecs.h"

#include "FolioText/Display/KVFolioPrinterFactory.h"
#include "FolioText/Display/KVPrintPageDrawer.h"
#include "FolioText/Text/KVFolioText.h"
#include "platform/Folio/KMEnginePortSource.h"
#include "platform/Folio/KMFolioPrinter.h"
#include "platform/Print/KMPrintInfo.h"
#include "platform/Print/KMPrintToPDFContext.h"

namespace KorvelBench {

void InstallFolioPrinting() {
    KMEnginePortSource::Install();
    if (!KVFolioPrinterFactory::PeekInstance())
        KVFolioPrinterFactory::SetInstance(std::make_unique<KMFolioPrinterFactory>());
}

std::vector<int> PrintTextToPdf(KVFolioText& text, const QString& path,
                                const std::function<void(int page)>& beforePage) {
    InstallFolioPrinting();
    KMPrintToPDFContext context(KMPrintInfo(), path);
    if (!context.BeginDocument("Korvel Script") || !context.GetPainter()) return {};
    std::vector<int> starts;
    // Lays the text out before any page is resolved. A count of 0 becomes 1, so page 0 is still
    // begun and drawn.
    const int pages = std::max(1, text.GetPageCount(KVFolioText::PageLayout::kLayOut));
    for (int page = 0; page < pages; ++page) {
        if (beforePage) beforePage(page);
        const int start = text.ResolveRange(KVPageRangeSpec(page)).start;
        starts.push_back(start);
        context.BeginPage();
        const std::unique_ptr<KVFolioPrinterImp> printer = KVPrintPageDrawer::CreateFolioPrinter();
        const bool more = KVPrintPageDrawer::DrawPrintPage(*printer, text, context, start);
        context.EndPage();
        // Tested after the page is recorded and ended: if page 1 of 3 answers false, two starts
        // are returned.
        if (!more) break;
    }
    if (!context.FinishOutput()) return {};
    return starts;
}

}  // namespace KorvelBench
