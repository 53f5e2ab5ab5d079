#pragma once
// KMBeatBoardModel: the panel of a screenplay's beat board.

#include <cstdint>

#include "app/platform/SplitView/KMView.h"

class KMBeatBoardViewController;
class KVScript;

// Shows the script's beat board through its view controller, which fills the status bar while
// the panel is active. It keeps the beat board's type and display mode, so that layouts, their
// commands and their saved state work with it, and it gives the split view the board's scroll
// origin. An undo of a board change made in this panel brings the panel forward again.
class KMBeatBoardModel : public KMView {
public:
    // The script is borrowed (the window's document keeps it); null makes an empty panel.
    explicit KMBeatBoardModel(KVScript* script);

    int GetType() const override;
    std::int32_t GetDisplayMode() const override { return mMode; }
    void SetDisplayMode(std::int32_t mode) override { mMode = mode; }
    KVGenericPoint<int> GetScrollOrigin() const override;
    void SetScrollOrigin(const KVGenericPoint<int>& origin) override;
    KMBeatBoardViewController* GetController() const;

private:
    std::int32_t mMode;
};
