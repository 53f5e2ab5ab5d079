#pragma once
// KVDialogTypeImp: the platform object behind a KVDialogType.

#include <cstdint>

// Carries the box kind of a message box: 0 one "OK" button; 1 "OK" and "Cancel"; 2 "Yes" and
// "No"; 3 "OK", "No" and "Cancel". The platform derives its own type from it without adding
// behaviour.
class KVDialogTypeImp {
public:
    explicit KVDialogTypeImp(std::int32_t kind) : mKind(kind) {}
    KVDialogTypeImp(const KVDialogTypeImp&) = delete;
    KVDialogTypeImp& operator=(const KVDialogTypeImp&) = delete;
    virtual ~KVDialogTypeImp() = default;

    std::int32_t GetKind() const { return mKind; }

private:
    std::int32_t mKind;
};
