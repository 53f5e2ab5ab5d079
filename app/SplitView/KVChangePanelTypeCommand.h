#pragma once
// KVChangePanelTypeCommand: the active panel shows another kind of pane, or another mode.

#include <cstdint>

#include "app/SplitView/KVSplitViewCommandImp.h"

// A change that is not from script text to script text is one undo step of the window's script
// (KVPanelTypeUndo); changing to the beat board is a usage event.
class KVChangePanelTypeCommand : public KVSplitViewCommandImp {
public:
    // The undo group's action id and the changes recorded in it: the split view, the old kind, the
    // old mode and the panel.
    static constexpr int kUndoAction = 1040;
    static constexpr int kUndoSplitView = 1041;
    static constexpr int kUndoOldKind = 1042;
    static constexpr int kUndoOldMode = 1043;
    static constexpr int kUndoPanel = 1044;
    static constexpr const char* kBeatBoardEvent = "BeatBoardView";

    KVChangePanelTypeCommand(KVSplitView& splitView, bool restricted, std::int16_t kind, std::int32_t mode)
        : KVSplitViewCommandImp(splitView, restricted), mKind(kind), mMode(mode) {}

    // Nothing (false) when the active view already shows the kind in the mode.
    bool Execute() override;
    // Enabled unless restricted; checked while the active view shows the kind in the mode.
    bool UpdateUI(KVCommandUIObject& item) override;

private:
    bool IsShown() const;

    std::int16_t mKind;
    std::int32_t mMode;
};
