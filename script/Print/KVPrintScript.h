#pragma once
// KVPrintScript: the print job of a screenplay, with its title page and page filters.

#include <memory>
#include <string>

#include "Common/Print/KVPrintObject.h"
#include "FolioText/Print/KVPageNavigator.h"

class KVMultiPageText;
class KVSPText;
class StScriptPrintSwitches;

// Chooses the pages to print (the page range, then the revision, odd-or-even and character-side
// options of KVPrintPrefs), brings the automatic continueds up to date and prints the pages and
// the title page (before the script, or after it when printing backwards) into one document of
// the context. While the pages print the script notes, the omitted scenes and the alternates are
// hidden. Made for one run and destroyed.
class KVPrintScript : public KVPrintObject {
public:
    // The texts (borrowed) outlive the job; `titlePage` may be null. `pageRange` is the text the
    // user typed (empty for every page). The selection is made here for the script's pages,
    // laid out first, in reverse when Print Backwards is set.
    KVPrintScript(const KVPrintContext& context, KVSPText& text, const std::string& title,
                  KVMultiPageText* titlePage, const std::string& pageRange, bool printTitlePage);
    ~KVPrintScript() override;

    // Selects the pages, updates the continueds and prints when a page is left. True when the
    // pages printed; false when nothing was: a range that could not be read (its error has been
    // shown), no page left after the filters (then no document is begun, the title page
    // included), or a failure (the user has been told).
    bool Run();

    // The text of string identifier 16 of the list "Korvel".
    std::string GetDescription() override;
    // The selected pages, plus one for the title pages however many there are.
    int GetPageCount() override;

    const KVPageNavigator& GetPages() const { return mPages; }

protected:
    bool CanPrint() override;
    void BeginPrinting() override;
    void EndPrinting() override;
    void PrintPagesInOrder(Progress& progress) override;
    bool PrintPage(int pageIndex) override;

private:
    bool PrintsTitlePage() const { return mPrintTitlePage && mTitlePage != nullptr; }
    // Every page of the title-page text, forward, past the filters.
    void PrintTitlePages();

    KVSPText& mText;
    KVMultiPageText* mTitlePage;
    KVPageNavigator mPages;
    bool mPrintTitlePage;
    std::unique_ptr<StScriptPrintSwitches> mSwitches;
};
