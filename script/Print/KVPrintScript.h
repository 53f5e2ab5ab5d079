#pragma once
// KVPrintScript: the print job of a screenplay, with its title page and page filters.

#include <string>

#include "Common/Print/KVPrintObject.h"

class KVMultiPageText;
class KVSPText;

// Chooses the pages to print (the page range, then the revision, odd-or-even and character-side
// options of KVPrintPrefs), brings the automatic continueds up to date and prints the pages and
// the title page (before the script, or after it when printing backwards) into one document of
// the context. Made for one run and destroyed.
class KVPrintScript : public KVPrintObject {
public:
    // `titlePage` may be null; `pageRange` is the text the user typed (empty for every page).
    KVPrintScript(const KVPrintContext& context, KVSPText& text, const std::string& title,
                  KVMultiPageText* titlePage, const std::string& pageRange, bool printTitlePage);
    ~KVPrintScript() override;

    // Selects the pages, updates the continueds and prints when a page is left; false when
    // printing was refused or failed (the user has been told).
    bool Run();

protected:
    bool PrintPage(int pageIndex) override;
    std::string GetProgressTitle() override;
    int GetPageCount() override;

private:
    KVSPText& mText;
    KVMultiPageText* mTitlePage;
    std::string mPageRange;
    bool mPrintTitlePage;
};
