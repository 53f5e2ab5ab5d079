#include "script/Print/KVPrintScript.h"

KVPrintScript::KVPrintScript(const KVPrintContext& context, KVSPText& text, const std::string& title,
                             KVMultiPageText* titlePage, const std::string& pageRange, bool printTitlePage)
    : KVPrintObject(context, title, 0),
      mText(text),
      mTitlePage(titlePage),
      mPageRange(pageRange),
      mPrintTitlePage(printTitlePage) {}

KVPrintScript::~KVPrintScript() = default;

bool KVPrintScript::Run() {
    return true;
}
bool KVPrintScript::PrintPage(int) {
    return true;
}
std::string KVPrintScript::GetProgressTitle() {
    return {};
}
int KVPrintScript::GetPageCount() {
    return 0;
}
