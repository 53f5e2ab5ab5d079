#pragma once
// KVSplitViewCommands: the command ids of the split view and what each one does.

#include <cstdint>

#include "Common/UI/KVCommandID.h"

// The menus, pop-ups and segmented controls of a script window carry these ids as their tags.
struct KVSplitViewCommands {
    // A panel-type id shows a kind in a mode in the active panel; an orientation id splits,
    // re-orients or unsplits; the swap id exchanges the panels.
    enum class Action { kPanelType, kOrientation, kSwap };

    struct Entry {
        int commandID;
        Action action;
        std::int16_t kind;         // panel-type ids only
        std::int32_t mode;         // panel-type ids only
        std::int16_t orientation;  // orientation ids only
    };

    static constexpr int kScriptPageView = 7102;
    static constexpr int kScriptSpeedView = 50308;
    static constexpr int kScriptNormalView = 50309;
    static constexpr int kIndexCardsSummary = KVCommandIDs::kIndexCardsSummary;
    static constexpr int kIndexCardsScript = KVCommandIDs::kIndexCardsScript;
    static constexpr int kSceneView = KVCommandIDs::kSceneView;
    static constexpr int kBeatBoard = KVCommandIDs::kBeatBoard;
    static constexpr int kSplitVertically = 50305;
    static constexpr int kSplitHorizontally = 50304;
    static constexpr int kUnsplit = 50306;
    static constexpr int kSwapPanels = 50307;

    // The entry of a split-view command id; null for every other id.
    static const Entry* Find(int commandID);
};
