/*
 * Holds the tag mode flags in one static object and tells the program when they change. SetOn and
 * SetAllowed write the flags first and announce last, so observers and the redraw action already
 * read the new state. The scope toggle goes through SetOn as well and is bound by the same
 * permission check.
 */
#include "tagging/Model/KVTagMode.h"

#include <utility>

#include "Common/Core/KVSeams.h"
#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Notify/KVNotificationCenter.h"

namespace {

struct Flags {
    bool on = false;
    bool showTagsTab = false;
    bool allowed = true;
};

Flags& GetFlags() {
    static Flags flags;
    return flags;
}

// A seam the program's start-up fills (KVSeams).
constexpr char kTagModeRedrawSeam[] = "tagging.KVTagMode.Redraw";
using RedrawSlot = KVSeamSlot<KVTagMode::Redraw, kTagModeRedrawSeam>;

// A seam the program's start-up fills (KVSeams).
constexpr char kTagModeShowTagsTabSeam[] = "tagging.KVTagMode.ShowTagsTab";
using ShowTagsTabSlot = KVSeamSlot<KVTagMode::ShowTagsTab, kTagModeShowTagsTabSeam>;

void Announce() {
    KVNotificationCenter::GetInstance().PostNotification(KVTagMode::kTagModeChanged);
    if (const KVTagMode::Redraw& redraw = RedrawSlot::Get()) redraw();
}

}  // namespace

bool KVTagMode::IsOn() {
    return GetFlags().on;
}

bool KVTagMode::IsAllowed() {
    return GetFlags().allowed;
}

void KVTagMode::SetOn(bool on) {
    Flags& flags = GetFlags();
    if (!flags.allowed) return;
    flags.on = on;
    flags.showTagsTab = on;
    Announce();
}

void KVTagMode::SetAllowed(bool allowed) {
    Flags& flags = GetFlags();
    // Cleared directly: SetOn(false) would also clear show-tags-tab and announce a second time.
    if (!allowed) flags.on = false;
    flags.allowed = allowed;
    Announce();
}

void KVTagMode::Toggle() {
    SetOn(!IsOn());
    // Reads the state again, because SetOn leaves it alone while tagging is forbidden; the event
    // then names the state that holds.
    KVUsageAnalytics::TrackEvent(IsOn() ? "TagsModeOn" : "TagsModeOff", "Tags", "");
}

bool KVTagMode::IsShowTagsTab() {
    return GetFlags().showTagsTab;
}

void KVTagMode::SetShowTagsTab(bool show) {
    GetFlags().showTagsTab = show;
}

KVTagMode::Redraw KVTagMode::SetRedraw(Redraw redraw) {
    return std::exchange(RedrawSlot::Get(), std::move(redraw));
}

KVTagMode::ShowTagsTab KVTagMode::SetShowTagsTabAction(ShowTagsTab show) {
    return std::exchange(ShowTagsTabSlot::Get(), std::move(show));
}

void KVTagMode::ShowTagsTabOnce() {
    Flags& flags = GetFlags();
    if (!flags.showTagsTab) return;
    // Cleared before the action runs, so a call made from within it returns at the check above.
    flags.showTagsTab = false;
    if (const ShowTagsTab& show = ShowTagsTabSlot::Get()) show();
}

void KVTagMode::Reset() {
    GetFlags() = Flags{};
}

KVTagModeStackToggle::KVTagModeStackToggle() : mWasOn(KVTagMode::IsOn()) {
    KVTagMode::SetOn(false);
}

KVTagModeStackToggle::~KVTagModeStackToggle() {
    // Has no effect when tagging was forbidden inside the scope: tag mode then stays off.
    KVTagMode::SetOn(mWasOn);
}
