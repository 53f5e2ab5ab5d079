/*
 * Sets up a screenplay for file output, runs its print job and puts the display back. PrintToPDF
 * opens nested scopes: the outer one hides notes and omitted scenes and switches to page view, the
 * inner one sets the drawing flag and theme around RunJob alone. Everything the job needs travels
 * in a ScriptJob, so an override of RunJob can see or replace the whole run.
 */
#include "script/Print/KVSPToPDFExportObject.h"

#include "Common/Core/KVRestoreScope.h"
#include "Common/Graphics/KVThemes.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/Print/KVPrintContext.h"
#include "Common/Print/KVPrintSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Display/StShowPagesInSpeedView.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "script/Document/KVNewScriptDefaults.h"
#include "script/Document/KVSPDocument.h"
#include "script/Document/StHideOmittedScenes.h"
#include "script/Document/StHideScriptNotes.h"
#include "script/Print/KVPrintScript.h"
#include "script/Print/KVScriptPrintScopes.h"
#include "script/Text/KVSPText.h"

namespace {

// The text draws for a file (page colours of revisions shown, the printer flag left clear) under
// the printing theme while it lives; the theme, then the flag, are put back as they were.
class StDrawForFileOutput {
public:
    // Members are initialised in the order they are declared, so the flag is already set when the
    // theme is applied.
    explicit StDrawForFileOutput(KVSPText& text)
        : mMakingPDF(text, true), mTheme(text, KVThemes::kPrintingMode) {}

private:
    // In this order: the theme is put back first.
    const KVRestoreScope<&KVSPText::IsMakingPDF, &KVSPText::SetMakingPDF> mMakingPDF;
    const StTextTheme mTheme;
};

}  // namespace

void KVSPToPDFExportObject::PrintToPDF(KVDocument& document, KVPrintContext& context) {
    // The cast gives null for a document that is no screenplay; that case and a missing text both
    // leave before any display state is changed.
    auto* script = dynamic_cast<KVSPDocument*>(&document);
    KVSPText* text = script ? script->GetText() : nullptr;
    if (!text) return;
    {
        // These scopes must open before RunJob, because the print job lays the text out and
        // selects its pages as soon as it is constructed.
        const StHideScriptNotes notes(*script);
        const StHideOmittedScenes omitted(*script);
        const StShowPagesInSpeedView pages(text);
        UsePaperOf(context, *text);
        ScriptJob job;
        job.context = &context;
        job.text = text;
        job.title = document.GetWindowTitle(0);
        job.titlePage = script->GetTitlePageText();
        job.pageRange = document.GetPrintSpec().GetPageRangeText();
        // Both conditions must hold: a title page the user asked for is still left out when it
        // contains only placeholders.
        job.includeTitlePage = mIncludeTitlePage && IsWrittenTitlePage(job.titlePage);
        bool printed = false;
        {
            // This block closes before the result is recorded, so the flag and theme are restored
            // while the notes and omitted scenes are still hidden.
            const StDrawForFileOutput output(*text);
            printed = RunJob(job);
        }
        SetJobResult(printed);
    }
    // Redrawn only after the outer block has ended, so the window shows the restored view and not
    // the one used for output.
    script->InvalidateWindow();
}

bool KVSPToPDFExportObject::IncludesTitlePageByPreference() {
    bool include = true;
    // The factory is asked first so that preferences are read only when they exist; otherwise
    // include keeps its initial true.
    if (KVPreferencesFactory::TryGetInstance()) KVPreferences().GetBool(kIncludeTitlePagePreference, include);
    return include;
}

bool KVSPToPDFExportObject::IsWrittenTitlePage(KVMultiPageText* titlePage) {
    if (!titlePage) return false;
    // The text is read without embedded marks, so that marks alone do not make the page count as
    // written.
    const KVString text = titlePage->GetText(KVDocumentRangeSpec(), KVFolioText::CaseMapping::kAsStored,
                                             KVFolioText::EmbeddedMarks::kStrip);
    return !KVNewScriptDefaults::IsUnwrittenTitlePageText(text.StdString());
}

bool KVSPToPDFExportObject::RunJob(const ScriptJob& job) {
    KVPrintScript print(*job.context, *job.text, job.title, job.titlePage, job.pageRange,
                        job.includeTitlePage);
    return print.Run();
}
