#pragma once
// KVPrintFolioObject: the print job of any paged text other than a screenplay.

#include <string>

#include "Common/Print/KVPrintObject.h"
#include "FolioText/Print/KVPageNavigator.h"

class KVFolioText;

// Prints the pages the page range selects, front to back, into one document of the context,
// each through the page drawer. A range the page selection cannot read is told to the user and
// prints nothing.
class KVPrintFolioObject : public KVPrintObject {
public:
    // The text (borrowed) outlives the job; `pageRange` is the text the user typed (empty for
    // every page). The selection is made for the text's pages, laid out first.
    KVPrintFolioObject(const KVPrintContext& context, const std::string& title, KVFolioText& text,
                       const std::string& pageRange);
    ~KVPrintFolioObject() override;

    // The text of string identifier 44 of the list "Korvel".
    std::string GetDescription() override;
    // The number of selected pages.
    int GetPageCount() override;

    const KVPageNavigator& GetPages() const { return mPages; }

protected:
    bool CanPrint() override;
    bool PrintPage(int pageIndex) override;

private:
    KVFolioText& mText;
    KVPageNavigator mPages;
};
