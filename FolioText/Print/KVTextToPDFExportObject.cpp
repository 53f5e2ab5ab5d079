#include "FolioText/Print/KVTextToPDFExportObject.h"

#include "Common/Print/KVPrintContext.h"
#include "Common/Print/KVPrintSpec.h"
#include "FolioText/Display/KVFolioDocument.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Print/KVPrintFolioObject.h"

void KVTextToPDFExportObject::PrintToPDF(KVDocument& document, KVPrintContext& context) {
    auto* folio = dynamic_cast<KVFolioDocument*>(&document);
    KVMultiPageText* text = folio ? folio->GetText() : nullptr;
    if (!text) return;
    UsePaperOf(context, *text);
    KVPrintFolioObject job(context, document.GetWindowTitle(0), *text,
                           document.GetPrintSpec().GetPageRangeText());
    SetJobResult(job.Print());
}
