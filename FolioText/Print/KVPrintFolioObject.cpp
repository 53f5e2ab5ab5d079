#include "FolioText/Print/KVPrintFolioObject.h"

#include "Common/Strings/KVStringIDs.h"
#include "FolioText/Print/KVPrintablePages.h"
#include "FolioText/Text/KVFolioText.h"

KVPrintFolioObject::KVPrintFolioObject(const KVPrintContext& context, const std::string& title,
                                       KVFolioText& text, const std::string& pageRange)
    : KVPrintObject(context, title, 0),
      mText(text),
      mPages(text.GetPageCount(KVFolioText::PageLayout::kLayOut), false, pageRange, text) {}

KVPrintFolioObject::~KVPrintFolioObject() = default;

std::string KVPrintFolioObject::GetDescription() {
    return KVStrings::Korvel::kPrintTextDescription.GetString();
}

int KVPrintFolioObject::GetPageCount() {
    return mPages.CountIncluded();
}

bool KVPrintFolioObject::CanPrint() {
    if (KVPrintablePages::ReportUnreadableRange(mPages)) return false;
    mPages.Reset();
    return mPages.IsValid();
}

bool KVPrintFolioObject::PrintPage(int) {
    return KVPrintablePages::PrintCurrentPage(mText, mPages, *GetPrintContext().GetImp());
}
