/*
 * Shows the left-out warning, using a per-thread pointer to the innermost OneOpen to suppress
 * repeats.
 */
#include "xml/Readers/KVXMLLeftOut.h"

#include "Common/UI/KVDialogUtils.h"

namespace {

thread_local KVXMLLeftOut::OneOpen* tOpen = nullptr;

}  // namespace

KVXMLLeftOut::OneOpen::OneOpen() : mOuter(tOpen) {
    tOpen = this;
}

KVXMLLeftOut::OneOpen::~OneOpen() {
    tOpen = mOuter;
}

std::string KVXMLLeftOut::MessageFor(const std::string& what) {
    return "Some " + what + " in this document could not be read and was left out.";
}

void KVXMLLeftOut::Tell() {
    if (mCount == 0 || mTold) return;
    mTold = true;
    // The insert fails when this open has already shown the same words; without an open, each
    // object tells its own.
    if (tOpen && !tOpen->mShown.insert(mWhat).second) return;
    KVDialogUtils::Alert(GetMessage(), "", KVDialogUtils::kAlertKindWarning);
}
