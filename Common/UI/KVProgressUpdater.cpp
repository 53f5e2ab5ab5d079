/*
 * Forwards calls to the one KVProgressUpdaterImp it owns, which does the nesting and throttling.
 * Both constructors assert that the updater exists, so the forwarding methods use the pointer
 * without a check.
 */
#include "Common/UI/KVProgressUpdater.h"

#include <utility>

#include "Common/Core/KVException.h"
#include "Common/UI/KVDialogFactory.h"
#include "Common/UI/KVProgressUpdaterImp.h"

KVProgressUpdater::KVProgressUpdater() : mImp(KVDialogFactory::GetInstance().CreateProgressUpdater()) {
    KV_ASSERT(mImp != nullptr);
}

KVProgressUpdater::KVProgressUpdater(std::unique_ptr<KVProgressUpdaterImp> imp) : mImp(std::move(imp)) {
    KV_ASSERT(mImp != nullptr);
}

// The deletion needs KVProgressUpdaterImp complete, as it is here but not in the header.
KVProgressUpdater::~KVProgressUpdater() = default;

void KVProgressUpdater::Start(const std::string& caption, bool firstFlag, int total, bool secondFlag) {
    mImp->Start(caption, firstFlag, total, secondFlag);
}

void KVProgressUpdater::Update(int position) {
    mImp->Update(position);
}
void KVProgressUpdater::Stop() {
    mImp->Stop();
}
void KVProgressUpdater::SetCaption(const std::string& caption) {
    mImp->SetCaption(caption);
}
