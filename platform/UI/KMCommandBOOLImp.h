#pragma once
// KMCommandBOOLImp: the command UI object that only answers whether a command is enabled.

#include <cstdint>
#include <string>

#include "Common/UI/KVCommandUIObjectImp.h"

// Writes the validation answer into the Boolean it was made over (which must outlive it);
// titles and states are ignored; answers the tag it was made with.
class KMCommandBOOLImp : public KVCommandUIObjectImp {
public:
    KMCommandBOOLImp(bool& enabled, std::int32_t tag) : mEnabled(enabled), mTag(tag) {}

    void SetTitle(const std::string&) override {}
    std::string GetTitle() const override { return std::string(); }
    void SetEnabled(bool enabled) override { mEnabled = enabled; }
    void SetState(int) override {}
    void SetMarked(bool) override {}
    std::int32_t GetTag() const override { return mTag; }

private:
    bool& mEnabled;
    std::int32_t mTag;
};
