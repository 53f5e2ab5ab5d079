/*
 * Forwards to the shared implementation, testing the pointer first so that an empty handle answers
 * false instead of dereferencing null.
 */
#include "Common/UI/KVCommand.h"

#include "Common/UI/KVCommandImp.h"

KVCommand::KVCommand(KVCommandImp* imp) : mImp(imp) {}

KVCommand::KVCommand(std::shared_ptr<KVCommandImp> imp) : mImp(std::move(imp)) {}

bool KVCommand::CanExecute() const {
    return mImp && mImp->CanExecute();
}

bool KVCommand::Execute() const {
    return mImp && mImp->Execute();
}

bool KVCommand::UpdateUI(KVCommandUIObject& item) const {
    return mImp && mImp->UpdateUI(item);
}
