/*
 * Forwards window requests to the window that KVNavigatorSingleton hands out, and falls back to
 * this object's own members where there is none. The visibility, existence and saving calls use
 * the TryGet form, so they work only with a window that already exists. Jumps to a scene or note
 * bypass the window and go through a pane navigator built over the front pane.
 */
#include "app/Shell/KVNavigator.h"

#include "app/Windows/KVDisplayMgr.h"
#include "navigator/Window/KVNavigatorWindow.h"
#include "script/Panes/KVPaneNavigator.h"

namespace {

// Null without a display manager or without an active pane. The jumps below use the result of
// Create at once, so Create has to return a navigator even for a null pane.
KVDisplayPane* FrontPane() {
    const KVDisplayMgr* displays = KVDisplayMgr::TryGetInstance();
    return displays ? displays->GetActiveDisplayPane() : nullptr;
}

}  // namespace

KVNavigator& KVNavigator::GetNavigator() {
    static KVNavigator navigator;
    return navigator;
}

const char* KVNavigator::GetTabName(Tab tab) {
    switch (tab) {
        case kNotesTab:
            return KVNavigatorWindow::kScriptNotesTab;
        case kCharactersTab:
            return KVNavigatorWindow::kCharactersTab;
        case kTagsTab:
            return KVNavigatorWindow::kTagsTab;
        // kScenesTab has no case of its own: it lands here together with values outside the enum,
        // so a name is returned for any input.
        default:
            return KVNavigatorWindow::kScenesTab;
    }
}

KVNavigatorWindow* KVNavigator::GetWindow() const {
    return KVNavigatorSingleton::GetNavigatorWindow();
}

// A window not made yet has never been shown: asking makes none.
bool KVNavigator::IsWindowVisible() const {
    if (const KVNavigatorWindow* window = KVNavigatorSingleton::TryGetNavigatorWindow())
        return window->IsVisible();
    return mVisible;
}

bool KVNavigator::HasWindow() const {
    return KVNavigatorSingleton::TryGetNavigatorWindow() != nullptr || mHasWindow;
}

void KVNavigator::ShowWindow() {
    if (KVNavigatorWindow* window = GetWindow()) {
        window->Show();
        return;
    }
    // Without a window these flags stand in for it. HideWindow clears only mVisible, so HasWindow
    // keeps answering true until DeleteWindow.
    mVisible = true;
    mHasWindow = true;
}

void KVNavigator::HideWindow() {
    if (KVNavigatorWindow* window = GetWindow()) {
        if (window->IsVisible()) window->Hide();
        return;
    }
    mVisible = false;
}

void KVNavigator::BringToFront() {
    if (KVNavigatorWindow* window = GetWindow()) window->BringToFront();
}

// Shows first and switches second, skipping a step whose result already holds.
void KVNavigator::ShowTab(Tab tab) {
    if (KVNavigatorWindow* window = GetWindow()) {
        if (!window->IsVisible()) window->Show();
        if (window->GetCurrentTab() != GetTabName(tab)) window->ShowPanel(GetTabName(tab));
        return;
    }
    ShowWindow();
    mTab = tab;
}

KVNavigator::Tab KVNavigator::GetOpenTab() const {
    // The segment number is cast straight to Tab, so the window's segments have to count in the
    // enum's order, from 0 for scenes to 3 for tags.
    if (const KVNavigatorWindow* window = GetWindow())
        return static_cast<Tab>(KVNavigatorWindow::GetTabSegment(window->GetCurrentTab()));
    return mTab;
}

std::int32_t KVNavigator::GetSplitterPosition() const {
    if (const KVNavigatorWindow* window = GetWindow()) return window->GetSplitterPosition();
    return mSplitterPosition;
}

void KVNavigator::SetSplitterPosition(std::int32_t position) {
    if (KVNavigatorWindow* window = GetWindow()) {
        window->SetSplitterPosition(position);
        return;
    }
    mSplitterPosition = position;
}

// A window never made was never shown: the stored state still holds, and making the window
// only to save it would cost the quit a hidden window's build.
void KVNavigator::SaveState() {
    if (KVNavigatorWindow* window = KVNavigatorSingleton::TryGetNavigatorWindow()) window->SaveState();
}

void KVNavigator::DeleteWindow() {
    if (KVNavigatorSingleton* navigator = KVNavigatorSingleton::TryGetNavigator()) navigator->Shutdown();
    // Cleared whether or not a navigator existed; the remembered tab and splitter position keep
    // their values.
    mVisible = false;
    mHasWindow = false;
}

void KVNavigator::GoToScene(int sceneIndex) {
    KVPaneNavigator::Create(FrontPane())->NavigateToScene(sceneIndex);
}

void KVNavigator::GoToScriptNote(int noteID, bool scroll) {
    KVPaneNavigator::Create(FrontPane())->NavigateToScriptNote(noteID, scroll);
}
