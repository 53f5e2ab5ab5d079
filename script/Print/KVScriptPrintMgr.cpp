/*
 * Takes a screenplay from the print dialog to the finished job. ShowPrintDialog asks for the
 * options and can run the format assistant; Print then checks the margins, sets the paper and runs
 * a KVPrintScript. Print changes how the text draws only through scope objects, so the display is
 * restored before the final redraw of the text.
 */
#include "script/Print/KVScriptPrintMgr.h"

#include <cmath>
#include <memory>

#include "Common/Graphics/KVThemes.h"
#include "Common/Print/KVPrintContext.h"
#include "Common/Print/KVPrintDialog.h"
#include "Common/Print/KVPrintPrefs.h"
#include "Common/UI/KVCommonDialogFactory.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Print/KVHeaderFooterMarginCheck.h"
#include "FolioText/Print/KVPrintJobTitle.h"
#include "script/Document/KVSPDocument.h"
#include "script/Document/StHideScriptNotes.h"
#include "script/FormatAssistant/KVAskAndRunFormatAssistant.h"
#include "script/FormatAssistant/KVProofreaderIncrementalActionTaker.h"
#include "script/Print/KVPrintScript.h"
#include "script/Print/KVScriptPrintScopes.h"
#include "script/Text/KVSPTextParts.h"

namespace {

// The paper of the job: the text's page size in whole points.
void SetPaperToPageSize(const KVPrintSpec& spec, const KVMultiPageText& text) {
    // Paper sizes are multiplied by 72 points and rounded to the nearest whole: 8.5 gives 612, and
    // 8.27 gives 595 from 595.44.
    const int width = static_cast<int>(std::lround(text.GetPaperWidth() * 72.0));
    const int height = static_cast<int>(std::lround(text.GetPaperHeight() * 72.0));
    spec.CreatePrintContext().SetPaperSize({0, 0, width, height});
}

}  // namespace

KVScriptPrintMgr::KVScriptPrintMgr(const KVPrintSpec& spec, KVSPDocument& document)
    : KVPrintMgr(spec, &document), mDocument(document) {}

bool KVScriptPrintMgr::ShowPrintDialog() {
    {
        // The block destroys the dialog before the format assistant starts, so the two are never
        // alive together.
        const std::unique_ptr<KVPrintDialog> dialog =
            KVCommonDialogFactory::GetInstance().CreatePrintDialog(&mDocument);
        if (!dialog || !dialog->DoModal(GetPrintSpec())) return false;
    }
    // Without the assistant the answer is true at once; otherwise the result of the assistant's
    // run becomes the answer.
    if (!KVPrintPrefs::GetRunFormatAssistant()) return true;
    if (KVPrintPrefs::GetRunFormatAssistantAsk()) return AskAndRunFormatAssistant(*this);
    return KVProofreaderIncrementalActionTaker(*mDocument.GetText()).Run();
}

bool KVScriptPrintMgr::Print() {
    KVSPText& text = *mDocument.GetText();
    KVMultiPageText& paged = KVSPTextParts::Of(text).GetPagedText();
    // This context is made before the paper is changed and serves the margin check; the job gets a
    // second one, created after the paper has been set.
    const KVPrintContext checked = GetPrintSpec().CreatePrintContext();
    KVHeaderFooterMarginCheck::Run(paged, checked);
    // Must come before the job is constructed, because the constructor lays out the text and
    // counts its pages; notes still showing then would shift the page selection.
    const StHideScriptNotes notes(mDocument);
    SetPaperToPageSize(GetPrintSpec(), paged);
    const KVPrintContext context = GetPrintSpec().CreatePrintContext();
    bool printed = false;
    {
        KVPrintScript job(context, text, KVPrintJobTitle::Of(mDocument), mDocument.GetTitlePageText(),
                          GetPrintSpec().GetPageRangeText(), KVPrintPrefs::GetInstance().GetPrintTitlePage());
        // The flags and the theme are declared after the job, so they are undone before the job is
        // destroyed and, through the enclosing block, before the redraw below.
        const StTextPrintFlags flags(text, checked.PrintsToFile());
        const StTextTheme theme(text, KVThemes::kPrintingMode);
        printed = job.Run();
    }
    // A document without a platform document has its text redrawn directly instead of through the
    // window.
    if (mDocument.GetPlatformDocument()) {
        mDocument.InvalidateWindow();
    } else {
        paged.Redraw();
    }
    return printed;
}
