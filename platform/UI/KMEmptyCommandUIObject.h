#pragma once
// KMEmptyCommandUIObject: the command UI object of a sender that is neither a menu item nor a
// toolbar item; it records only the validation answer.

#include "Common/UI/KVCommandUIObjectImp.h"

// Tag 0, empty title; titles and states are ignored. The answer goes into the caller's Boolean,
// which must outlive this object.
class KMEmptyCommandUIObject : public KVCommandUIObjectImp {
public:
    explicit KMEmptyCommandUIObject(bool* result) : mResult(result) {}

    void SetTitle(const std::string&) override {}
    std::string GetTitle() const override { return std::string(); }
    void SetEnabled(bool enabled) override { *mResult = enabled; }
    void SetState(int) override {}
    void SetMarked(bool) override {}
    std::int32_t GetTag() const override { return 0; }

private:
    bool* mResult;
};
