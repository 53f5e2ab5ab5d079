#pragma once
// KVShowHideStoryMapCommand: shows or hides the story map of every script window.

#include "Common/Notify/KVNotificationNames.h"
#include "Common/UI/KVCommandImp.h"

// The story map's visibility is the application preference (KVAppPrefs::GetStoryMapShown). Main
// thread only.
class KVShowHideStoryMapCommand : public KVCommandImp {
public:
    static constexpr const char* kHidingOrShowingStoryMap = KVNotificationNames::kHidingOrShowingStoryMap;
    static constexpr const char* kHideTitle = "Hide Story &Map";
    static constexpr const char* kShowTitle = "Show Story &Map";
    static constexpr const char* kHideEvent = "HideStoryMap";
    static constexpr const char* kShowEvent = "ShowStoryMap";

    // Stores the visibility's negation, records "HideStoryMap" when the map was shown or
    // "ShowStoryMap" when it was hidden, posts "Hiding or Showing Story Map" (no sender), after
    // which every script window opens or closes its story map; answers true.
    bool Execute() override;
    // Enabled; titled "Hide Story &Map" while the map is shown, else "Show Story &Map"; a toolbar
    // item also shows the state on exactly while the map is shown. Answers true.
    bool UpdateUI(KVCommandUIObject& item) override;
};
