#include "Common/UI/KVDialogType.h"

#include <optional>
#include <utility>

#include "Common/Core/KVException.h"

namespace {

std::optional<std::array<KVDialogType, KVDialogType::kConstantCount>>& Constants() {
    static std::optional<std::array<KVDialogType, KVDialogType::kConstantCount>> constants;
    return constants;
}

std::array<KVDialogType, KVDialogType::kConstantCount> MakePlainConstants() {
    const auto& kinds = KVDialogType::kConstantKinds;
    return {KVDialogType(new KVDialogTypeImp(kinds[0])), KVDialogType(new KVDialogTypeImp(kinds[1])),
            KVDialogType(new KVDialogTypeImp(kinds[2])), KVDialogType(new KVDialogTypeImp(kinds[3]))};
}

}  // namespace

// The pointer is owned before the null check runs, so the caller must not delete it.
KVDialogType::KVDialogType(KVDialogTypeImp* imp) : KVDialogType(std::shared_ptr<KVDialogTypeImp>(imp)) {}

KVDialogType::KVDialogType(std::shared_ptr<KVDialogTypeImp> imp) : mImp(std::move(imp)) {
    if (!mImp) throw KVException("A dialog type needs an implementation", 0);
}

const KVDialogType& KVDialogType::GetConstant(int index) {
    if (index < 0 || index >= kConstantCount) throw KVException("No dialog type has this index", index);
    auto& constants = Constants();
    if (!constants) constants = MakePlainConstants();
    return (*constants)[static_cast<std::size_t>(index)];
}

void KVDialogType::SetConstants(const std::array<KVDialogType, kConstantCount>& constants) {
    // Once constants exist this assigns over them in place, so references GetConstant gave out
    // earlier stay valid and show the new values.
    Constants() = constants;
}
