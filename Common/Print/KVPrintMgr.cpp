/*
 * Makes the platform session during construction, so a subclass has it in both its dialog and its
 * print step.
 */
#include "Common/Print/KVPrintMgr.h"

#include "Common/Print/KVPrintFactory.h"

namespace {

KVPrintSession MakeSession(const KVPrintSpec& spec) {
    KVPrintFactory* factory = KVPrintFactory::TryGetInstance();
    return factory ? KVPrintSession(factory->CreatePrintSession(spec)) : KVPrintSession();
}

}  // namespace

KVPrintMgr::KVPrintMgr(const KVPrintSpec& spec, KVDocument* document)
    : mSpec(spec), mSession(MakeSession(spec)), mDocument(document) {}

KVPrintMgr::~KVPrintMgr() = default;

bool KVPrintMgr::PrintWithDialog() {
    // A declined dialog and a failed print both give false.
    return ShowPrintDialog() && Print();
}
