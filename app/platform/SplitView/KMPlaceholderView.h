#pragma once
// KMPlaceholderView: the panel of a kind whose panes are not there yet.

#include <cstdint>

#include "app/platform/SplitView/KMView.h"

// The base of the beat board's and the scene panels' panels: a blank panel that takes the focus and keeps
// its kind and display mode, so that the layout, its commands and its saved state work with it.
class KMPlaceholderView : public KMView {
public:
    KMPlaceholderView(int kind, std::int32_t mode);

    int GetType() const override { return mKind; }
    std::int32_t GetDisplayMode() const override { return mMode; }
    void SetDisplayMode(std::int32_t mode) override { mMode = mode; }

protected:
    void SetPanel(int kind, std::int32_t mode) {
        mKind = kind;
        mMode = mode;
    }

private:
    int mKind;
    std::int32_t mMode;
};
