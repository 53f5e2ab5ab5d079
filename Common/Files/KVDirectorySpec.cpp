/*
 * Answers for the empty specification, whose mImp is null, and forwards other calls to the shared
 * platform name.
 */
#include "Common/Files/KVDirectorySpec.h"

#include "Common/Files/KVDirectorySpecImp.h"

KVDirectorySpec::KVDirectorySpec(std::unique_ptr<KVDirectorySpecImp> imp) : mImp(std::move(imp)) {}

KVDirectorySpec::KVDirectorySpec(KVDirectorySpecImp* imp)
    : KVDirectorySpec(std::unique_ptr<KVDirectorySpecImp>(imp)) {}

bool KVDirectorySpec::Exists() const {
    return mImp && mImp->Exists();
}

std::string KVDirectorySpec::GetPath() const {
    return mImp ? mImp->GetPath() : std::string();
}

std::string KVDirectorySpec::GetParentPath() const {
    return mImp ? mImp->GetParentPath() : std::string();
}

bool operator==(const KVDirectorySpec& a, const KVDirectorySpec& b) {
    // Tested before the pointers are compared, since two null pointers would otherwise count as
    // equal.
    if (!a.mImp || !b.mImp) return false;
    // Copies share one pointer, which settles the answer without comparing paths.
    return a.mImp == b.mImp || a.mImp->IsEqual(*b.mImp);
}
