#include "FolioText/Print/KVPrintFolioObject.h"

KVPrintFolioObject::KVPrintFolioObject(const KVPrintContext& context, const std::string& title,
                                       KVFolioText& text, const std::string& pageRange)
    : KVPrintObject(context, title, 0), mText(text), mPageRange(pageRange) {}

KVPrintFolioObject::~KVPrintFolioObject() = default;

bool KVPrintFolioObject::PrintPage(int) {
    return true;
}
std::string KVPrintFolioObject::GetProgressTitle() {
    return {};
}
int KVPrintFolioObject::GetPageCount() {
    return 0;
}
