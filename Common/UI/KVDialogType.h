#pragma once
// KVDialogType: says which buttons a message box offers.

#include <array>
#include <memory>

#include "Common/UI/KVDialogTypeImp.h"

// A value handle on a KVDialogTypeImp; copies share the implementation. Two dialog types are
// equal when their kinds are equal. The platform makes four process-wide constants at start-up
// with the kinds 0, 1, 1, 0 (SetConstants); callers pick them by role. Main thread only.
class KVDialogType {
public:
    // The box kinds (see KVDialogTypeImp).
    static constexpr int kKindOK = 0;
    static constexpr int kKindOKCancel = 1;
    static constexpr int kKindYesNo = 2;
    static constexpr int kKindOKNoCancel = 3;

    // The roles of the four constants, by their index.
    enum class Role {
        kMessage = 0,          // a plain report (kind 0)
        kQuestion = 1,         // a confirmation question (kind 1)
        kCautionQuestion = 2,  // a confirmation of a step that loses data (kind 1)
        kFailure = 3,          // a failure report (kind 0)
    };
    static constexpr int kConstantCount = 4;

    // Takes ownership of the implementation, which must not be null.
    explicit KVDialogType(KVDialogTypeImp* imp);
    explicit KVDialogType(std::shared_ptr<KVDialogTypeImp> imp);

    KVDialogTypeImp* GetImp() const { return mImp.get(); }
    int GetKind() const { return mImp->GetKind(); }

    friend bool operator==(const KVDialogType& a, const KVDialogType& b) {
        return a.GetKind() == b.GetKind();
    }

    // The constant of index 0 to 3 (throws KVException for another index). When the platform has
    // not installed its constants, plain ones with the same kinds serve.
    static const KVDialogType& GetConstant(int index);
    static const KVDialogType& Get(Role role) { return GetConstant(static_cast<int>(role)); }
    // Installs the four constants (the platform's start-up does this).
    static void SetConstants(const std::array<KVDialogType, kConstantCount>& constants);
    // The kinds the constants have, in order: 0, 1, 1, 0.
    static constexpr std::array<int, kConstantCount> kConstantKinds = {0, 1, 1, 0};

private:
    std::shared_ptr<KVDialogTypeImp> mImp;
};
