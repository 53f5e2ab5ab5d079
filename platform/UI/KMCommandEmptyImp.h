#pragma once
// KMCommandEmptyImp: the command UI object of no visible item; it records only the validation
// answer.

#include <cstdint>
#include <string>

#include "Common/UI/KVCommandUIObjectImp.h"

// Tag 0, empty title; titles and states are ignored.
class KMCommandEmptyImp : public KVCommandUIObjectImp {
public:
    void SetTitle(const std::string&) override {}
    std::string GetTitle() const override { return std::string(); }
    void SetEnabled(bool enabled) override { mEnabled = enabled; }
    void SetState(int) override {}
    void SetMarked(bool) override {}
    std::int32_t GetTag() const override { return 0; }

    // The last validation answer (false until one was given).
    bool IsEnabled() const { return mEnabled; }

private:
    bool mEnabled = false;
};
