#pragma once
// KVNotHandledCommand: the command a factory answers for an id it has no command for.

#include <string>

#include "Common/UI/KVCommandImp.h"

// Runs nothing and validates nothing: Execute and UpdateUI answer false, so the caller goes on
// with its own handling. It names itself "not handled" with the number -99.
class KVNotHandledCommand : public KVCommandImp {
public:
    static constexpr const char* kName = "not handled";
    static constexpr int kNumber = -99;

    bool Execute() override { return false; }
    bool UpdateUI(KVCommandUIObject&) override { return false; }

    std::string GetName() const { return kName; }
    int GetNumber() const { return kNumber; }
};
