#pragma once
// KVNullWindow: the window used where no platform window exists.

#include "Common/UI/KVWindow.h"

// Answers empty frames, no title, not visible and "nothing stored"; changes do nothing.
class KVNullWindow : public KVWindow {
public:
    KVNullWindow() = default;

    KVGenericRect<int> GetFrame() const override { return {}; }
    void SetFrame(const KVGenericRect<int>&) override {}
    void Show() override {}
    void Hide() override {}
    bool IsVisible() const override { return false; }
    std::string GetTitle() const override { return {}; }
    void SetTitle(const std::string&) override {}
    KVWindowState GetState() const override { return MakeEmptyState(); }
    std::int32_t GetDisplayState() const override { return KVWindowState::kNothingStored; }
    void SetDisplayState(std::int32_t) override {}
};
