/*
 * Runs a screenplay print job in two stages. Construction lays the text out and selects the pages
 * of the typed range; Run then narrows that selection, refreshes the continueds and hands over to
 * Print, which is inherited. The overrides supply the steps of printing and share one navigator,
 * mPages, which holds both the selection and the current place in it. The title page text has its
 * own navigator, so it never uses up script pages.
 */
#include "script/Print/KVPrintScript.h"

#include "Common/Graphics/KVGraphics.h"
#include "Common/Print/KVPrintPrefs.h"
#include "Common/Strings/KVString.h"
#include "Common/Strings/KVStringIDs.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Print/KVPrintablePages.h"
#include "script/Commands/KVAutoContinuedsProcessor.h"
#include "script/Print/KVCharacterNameHeader.h"
#include "script/Print/KVScriptPageFacts.h"
#include "script/Print/KVScriptPageFilter.h"
#include "script/Print/KVScriptPrintScopes.h"
#include "script/Text/KVSPText.h"

KVPrintScript::KVPrintScript(const KVPrintContext& context, KVSPText& text, const std::string& title,
                             KVMultiPageText* titlePage, const std::string& pageRange, bool printTitlePage)
    : KVPrintObject(context, title, 0),
      mText(text),
      mTitlePage(titlePage),
      mPages(text.GetPageCount(KVFolioText::PageLayout::kLayOut),
             KVPrintPrefs::GetInstance().GetPrintBackwards(), pageRange, text),
      mPrintTitlePage(printTitlePage) {}

KVPrintScript::~KVPrintScript() = default;

// An unreadable range leaves before the filters run, so the selection and the continueds stay
// untouched.
bool KVPrintScript::Run() {
    if (KVPrintablePages::ReportUnreadableRange(mPages)) return false;
    KVSPTextPageFacts facts(mText);
    KVScriptPageFilter::Apply(mPages, KVPrintPrefs::GetInstance(), facts);
    if (KVAutoContinuedsProcessor* continueds = mText.GetAutoContinuedsProcessor())
        continueds->BringUpToDate();
    return Print();
}

std::string KVPrintScript::GetDescription() {
    return KVStrings::Korvel::kPrintScriptDescription.GetString();
}

int KVPrintScript::GetPageCount() {
    // The title text counts as one step however long it is: five selected pages and a title text
    // of three pages give 6.
    return mPages.CountIncluded() + (PrintsTitlePage() ? 1 : 0);
}

bool KVPrintScript::CanPrint() {
    return mPages.IsValid();
}

void KVPrintScript::BeginPrinting() {
    mSwitches = std::make_unique<StScriptPrintSwitches>(mText);
}

void KVPrintScript::EndPrinting() {
    mSwitches.reset();
}

void KVPrintScript::PrintPagesInOrder(Progress& progress) {
    // When the title goes first it takes progress step 1, and the script's loop then starts from 1
    // instead of 0.
    const bool titleFirst = PrintsTitlePage() && !mPages.IsReverse();
    if (titleFirst) {
        PrintTitlePages();
        progress.Update(1);
    }
    PrintPageLoop(progress, titleFirst ? 1 : 0);
    if (PrintsTitlePage() && mPages.IsReverse()) PrintTitlePages();
}

// The index is ignored because mPages knows the current page. The result is kept until the name
// header has been drawn over the finished page.
bool KVPrintScript::PrintPage(int) {
    KVPrintContextImp& context = *GetPrintContext().GetImp();
    const bool done = KVPrintablePages::PrintCurrentPage(mText, mPages, context);
    const KVPrintPrefs& prefs = KVPrintPrefs::GetInstance();
    if (!prefs.GetPrintCharacterSides().empty() && prefs.GetCharacterNameAtTop()) {
        KVGraphics graphics = CreateGraphics();
        DrawCharacterNameHeader(mText, context, graphics, KVString(prefs.GetPrintCharacterSides()));
    }
    return done;
}

void KVPrintScript::PrintTitlePages() {
    // The empty range selects every page, and false keeps them in forward order even when the
    // script prints backwards.
    KVPageNavigator pages(mTitlePage->GetPageCount(KVFolioText::PageLayout::kLayOut), false, std::string(),
                          *mTitlePage);
    KVPrintContextImp& context = *GetPrintContext().GetImp();
    while (pages.IsValid())
        PrintSheet([&] { return KVPrintablePages::PrintCurrentPage(*mTitlePage, pages, context); });
}
