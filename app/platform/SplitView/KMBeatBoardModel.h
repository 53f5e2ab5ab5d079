#pragma once
// KMBeatBoardModel: the panel of a screenplay's beat board.

#include <cstdint>
#include <memory>

#include "app/platform/SplitView/KMView.h"

class KMBeatBoardPane;
class KMBeatBoardViewController;
class KVScript;

// Shows the script's beat board through its view controller, which fills the status bar while
// the panel is active. It keeps the beat board's type and display mode, so that layouts, their
// commands and their saved state work with it, and it gives the split view the board's scroll
// origin. An undo of a board change made in this panel brings the panel forward again. It owns
// the board's display pane (KMBeatBoardPane), which holds the board's script and asks the panel
// for the focus.
class KMBeatBoardModel : public KMView {
public:
    // The script is borrowed (the window's document keeps it); null makes an empty panel.
    explicit KMBeatBoardModel(KVScript* script);
    ~KMBeatBoardModel() override;

    int GetType() const override;
    std::int32_t GetDisplayMode() const override { return mMode; }
    void SetDisplayMode(std::int32_t mode) override { mMode = mode; }
    KVGenericPoint<int> GetScrollOrigin() const override;
    void SetScrollOrigin(const KVGenericPoint<int>& origin) override;
    KMBeatBoardViewController* GetController() const;
    KVDisplayPane* GetDisplayPane() const override;
    // 6, the beat board among the window's pane types.
    int GetPaneType() const;

    // Whether the window's focus widget is the board's view or lies inside it.
    bool HasFocus() const;
    // Takes the keyboard focus from the board: the window keeps no focus widget.
    void ResignFocus();

private:
    std::int32_t mMode;
    std::unique_ptr<KMBeatBoardPane> mPane;
};
