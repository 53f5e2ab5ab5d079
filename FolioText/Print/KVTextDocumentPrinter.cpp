#include "FolioText/Print/KVTextDocumentPrinter.h"

#include <memory>

#include "Common/Print/KVPrintDialog.h"
#include "Common/UI/KVCommonDialogFactory.h"
#include "FolioText/Display/KVFolioDocument.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Print/KVPrintFolioObject.h"
#include "FolioText/Print/KVPrintJobTitle.h"

KVTextDocumentPrinter::KVTextDocumentPrinter(const KVPrintSpec& spec, KVFolioDocument& document)
    : KVPrintMgr(spec, &document), mDocument(document) {}

bool KVTextDocumentPrinter::ShowPrintDialog() {
    const std::unique_ptr<KVPrintDialog> dialog =
        KVCommonDialogFactory::GetInstance().CreatePrintDialog(&mDocument);
    return dialog && dialog->DoModal(GetPrintSpec(), mDocument.GetPageCount());
}

bool KVTextDocumentPrinter::Print() {
    KVMultiPageText* text = mDocument.GetText();
    if (!text) return false;
    GetPrintSpec().SetPaperSize(text->GetPaperWidth(), text->GetPaperHeight());
    KVPrintFolioObject job(GetPrintSpec().CreatePrintContext(), KVPrintJobTitle::Of(mDocument), *text,
                           GetPrintSpec().GetPageRangeText());
    return job.Print();
}
