#include "app/platform/SplitView/KMBeatBoardModel.h"

#include "script/Document/KVSplitViewState.h"

KMBeatBoardModel::KMBeatBoardModel()
    : KMPlaceholderView(KVSplitViewState::kBeatBoardPanel, KVSplitViewState::kBeatBoardMode) {}
