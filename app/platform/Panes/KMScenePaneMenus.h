#pragma once
// KMScenePaneMenus: the window's menu items a scene panel answers itself while it is active.

#include <cstdint>

#include "Common/UI/KVCommandID.h"

class KVCommandUIObject;
class KVScenePane;
struct KMCommandSender;

// The Format menu's font-name and font-size items and the View menu's cards-across items, while
// the index cards or the outline are the active panel: they set the pane's font (kept in the
// script's index-card settings) and the number of cards across, instead of formatting the script
// text behind the panel. Each item carries its value as its title: a family name, a point size, a
// number of cards. Main thread only.
class KMScenePaneMenus {
public:
    static constexpr std::int32_t kFontItem = KVCommandIDs::kFontItem;
    static constexpr std::int32_t kSizeItem = 50011;
    static constexpr std::int32_t kCardsAcrossItem = 17041;
    // The numbers of cards across the View menu offers.
    static constexpr int kMostCardsAcross = 9;

    // Enables and marks one of the three kinds of item for the pane: a font name only on index
    // cards, a size on either pane, a number of cards only on index cards; each marked when it
    // names what the pane shows, and none enabled for a secured script. False for any other item.
    static bool Update(KVScenePane& pane, KVCommandUIObject& item);
    // Runs the chosen item on the pane: ends an open edit, records the usage event, sets and
    // keeps the font and lays the pane out again, or sets the number of cards across. False for
    // an item Update does not answer.
    static bool Perform(KVScenePane& pane, const KMCommandSender& sender);
};
