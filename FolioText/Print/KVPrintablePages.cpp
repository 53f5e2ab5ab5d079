#include "FolioText/Print/KVPrintablePages.h"

#include <memory>
#include <string>

#include "Common/Print/KVPrintErrorReporter.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Display/KVFolioPrinterImp.h"
#include "FolioText/Display/KVPrintPageDrawer.h"
#include "FolioText/Print/KVPageNavigator.h"
#include "FolioText/Text/KVFolioText.h"

namespace KVPrintablePages {

bool ReportUnreadableRange(const KVPageNavigator& pages) {
    const std::string error = pages.GetError();
    if (error.empty()) return false;
    KVPrintErrorReporter::Report(error);
    return true;
}

int GetPageStart(KVFolioText& text, int page) {
    return text.ResolveRange(KVPageRangeSpec(page)).start;
}

bool PrintCurrentPage(KVFolioText& text, KVPageNavigator& pages, KVPrintContextImp& context) {
    if (pages.IsValid()) {
        const std::unique_ptr<KVFolioPrinterImp> printer = KVPrintPageDrawer::CreateFolioPrinter();
        KVPrintPageDrawer::DrawPrintPage(*printer, text, context, GetPageStart(text, pages.GetCurrent()));
        pages.Advance();
    }
    return !pages.IsValid();
}

}  // namespace KVPrintablePages
