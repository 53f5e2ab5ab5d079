#pragma once
// KMBeatBoardPane: the beat board's display pane, as the beat board panel shows it.

#include "script/Panes/KVBeatBoardPane.h"

class KMBeatBoardModel;

// Answers the focus of the board by asking its panel view, which owns it (not owned).
class KMBeatBoardPane : public KVBeatBoardPane {
public:
    explicit KMBeatBoardPane(KMBeatBoardModel& panel) : mPanel(panel) {}

    bool HasFocus() override;
    void TakeFocus() override;

private:
    KMBeatBoardModel& mPanel;
};
