#include "Common/Print/KVPrintMgr.h"

#include "Common/Print/KVPrintFactory.h"

namespace {

KVPrintSession MakeSession(const KVPrintSpec& spec) {
    KVPrintFactory* factory = KVPrintFactory::TryGetInstance();
    return factory ? KVPrintSession(factory->CreatePrintSession(spec)) : KVPrintSession();
}

}  // namespace

KVPrintMgr::KVPrintMgr(const KVPrintSpec& spec, void* owner)
    : mSpec(spec), mSession(MakeSession(spec)), mOwner(owner) {}

KVPrintMgr::~KVPrintMgr() = default;

void KVPrintMgr::Run() {
    if (PrepareToPrint()) PrintDocument();
}
