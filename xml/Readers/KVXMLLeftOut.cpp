#include "xml/Readers/KVXMLLeftOut.h"

#include "Common/UI/KVDialogUtils.h"

std::string KVXMLLeftOut::MessageFor(const std::string& what) {
    return "Some " + what + " in this document could not be read and was left out.";
}

void KVXMLLeftOut::Tell() {
    if (mCount == 0 || mTold) return;
    mTold = true;
    KVDialogUtils::Alert(GetMessage(), "", KVDialogUtils::kAlertKindWarning);
}
