#pragma once
// KVTagMode: the application-wide switch under which the text shows its tags and the tagging tools
// work; KVTagModeStackToggle: tag mode off for a scope.

#include <functional>

#include "Common/Notify/KVNotificationNames.h"

// Three process-wide flags (main thread only): tag mode on, the show-tags-tab flag set with it
// (the first tag number made afterwards brings the navigator's tags tab forward) and tagging
// allowed (a collaboration session forbids tagging while it runs).
class KVTagMode {
public:
    static constexpr const char* kTagModeChanged = KVNotificationNames::kTagModeChanged;

    static bool IsOn();
    static bool IsAllowed();
    // Ignored while tagging is not allowed. Otherwise sets tag mode and show-tags-tab to the value,
    // posts "Tag Mode Changed" without sender and asks the front document to redraw, also when the
    // state does not change.
    static void SetOn(bool on);
    // Forbidding also switches tag mode off (show-tags-tab stays); then posts and redraws as SetOn.
    static void SetAllowed(bool allowed);
    // SetOn(!IsOn()), then the usage event "TagsModeOn" or "TagsModeOff" (category "Tags"), also
    // when tagging is not allowed.
    static void Toggle();

    static bool IsShowTagsTab();
    static void SetShowTagsTab(bool show);

    // Installs what redraws the front document's window (empty: nothing); answers the previous one.
    using Redraw = std::function<void()>;
    static Redraw SetRedraw(Redraw redraw);
    // Installs what brings the navigator's tags tab forward (empty: nothing); answers the previous.
    using ShowTagsTab = std::function<void()>;
    static ShowTagsTab SetShowTagsTabAction(ShowTagsTab show);
    // When show-tags-tab is set: clears it and brings the tags tab forward (a first tag number was
    // made since tag mode went on).
    static void ShowTagsTabOnce();
    // Puts the three flags back as a new process has them (for tests).
    static void Reset();
};

// Saves tag mode and switches it off; the destructor switches it back to the saved state.
class KVTagModeStackToggle {
public:
    KVTagModeStackToggle();
    virtual ~KVTagModeStackToggle();
    KVTagModeStackToggle(const KVTagModeStackToggle&) = delete;
    KVTagModeStackToggle& operator=(const KVTagModeStackToggle&) = delete;

private:
    bool mWasOn;
};
