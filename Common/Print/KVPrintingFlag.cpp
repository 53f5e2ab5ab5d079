/*
 * Keeps one boolean for the process; a scope saves the value it finds, so nested scopes unwind
 * correctly.
 */
#include "Common/Print/KVPrintingFlag.h"

namespace {

bool sPrinting = false;

}  // namespace

bool KVPrintingFlag::IsSet() {
    return sPrinting;
}

void KVPrintingFlag::Set(bool printing) {
    sPrinting = printing;
}

KVPrintingFlag::Scope::Scope(bool printing) : mSaved(sPrinting) {
    sPrinting = printing;
}

KVPrintingFlag::Scope::~Scope() {
    sPrinting = mSaved;
}
