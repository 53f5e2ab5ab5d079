#pragma once
// KVPrintFolioObject: the print job of any paged text other than a screenplay.

#include <string>

#include "Common/Print/KVPrintObject.h"

class KVFolioText;

// Prints the pages the page range selects, front to back, into one document of the context.
class KVPrintFolioObject : public KVPrintObject {
public:
    KVPrintFolioObject(const KVPrintContext& context, const std::string& title, KVFolioText& text,
                       const std::string& pageRange);
    ~KVPrintFolioObject() override;

protected:
    bool PrintPage(int pageIndex) override;
    std::string GetProgressTitle() override;
    int GetPageCount() override;

private:
    KVFolioText& mText;
    std::string mPageRange;
};
