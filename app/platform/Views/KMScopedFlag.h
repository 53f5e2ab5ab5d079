#pragma once
// A flag raised for a scope and lowered as the scope ends, a failure included.

class StFlag {
public:
    explicit StFlag(bool& flag) : mFlag(flag) { mFlag = true; }
    ~StFlag() { mFlag = false; }
    StFlag(const StFlag&) = delete;
    StFlag& operator=(const StFlag&) = delete;

private:
    bool& mFlag;
};
