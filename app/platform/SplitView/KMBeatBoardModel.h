#pragma once
// KMBeatBoardModel: the panel of a screenplay's beat board.

#include "app/platform/SplitView/KMPlaceholderView.h"

// Until the board has a view of its own the panel is blank: it keeps the beat board's type and
// display mode, so that layouts, their commands and their saved state work with it. It shows no
// display pane and offers no commands.
class KMBeatBoardModel : public KMPlaceholderView {
public:
    KMBeatBoardModel();
};
