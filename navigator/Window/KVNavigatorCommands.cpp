/*
 * Turns menu commands into calls on the navigator window, in two shapes. The toggle flips a
 * palette's visibility and words its menu item to match, while the tab commands bring the window
 * up on a fixed tab and refresh that tab's table. Both reach the window through
 * KVNavigatorSingleton, whose first use makes the navigator, and both answer true without acting
 * when there is no window.
 */
#include "navigator/Window/KVNavigatorCommands.h"

#include "Common/Strings/KVStringResource.h"
#include "Common/UI/KVCommandUIObject.h"
#include "navigator/Tables/KVDynamic.h"
#include "navigator/Window/KVNavigatorWindow.h"

bool KVHideShowPaletteCommand::Execute() {
    KVFloatingPalette* palette = GetPalette();
    if (!palette) return true;
    if (palette->IsVisible()) {
        palette->Hide();
    } else {
        palette->Show();
    }
    return true;
}

bool KVHideShowPaletteCommand::UpdateUI(KVCommandUIObject& item) {
    const KVFloatingPalette* palette = GetPalette();
    // Without a window there is nothing to toggle: the item says so rather than doing nothing.
    item.SetEnabled(palette != nullptr);
    // A null palette is tested before IsVisible, so a missing window reads the show title.
    item.SetTitle(palette && palette->IsVisible() ? GetHideTitle() : GetShowTitle());
    return true;
}

KVFloatingPalette* KVShowHideNavigatorCommand::GetPalette() const {
    return KVNavigatorSingleton::GetNavigatorWindow();
}

std::string KVShowHideNavigatorCommand::GetHideTitle() const {
    return KVStringResource(mAlternate ? kAlternateHideTitleID : kHideTitleID).GetString();
}

std::string KVShowHideNavigatorCommand::GetShowTitle() const {
    return KVStringResource(mAlternate ? kAlternateShowTitleID : kShowTitleID).GetString();
}

bool KVShowPaletteTabCommand::Execute() {
    KVNavigatorWindow* window = KVNavigatorSingleton::GetNavigatorWindow();
    if (!window) return true;
    // Showing comes first because Show refreshes whatever panel is current and starts the
    // observing; ShowPanel then replaces that panel.
    if (!window->IsVisible())
        if (KVFloatingPalette* palette = GetPalette()) palette->Show();
    window->ShowPanel(mTab);
    // Asked for after ShowPanel, so this is the new tab's table; a tab without one gives null and
    // skips the refresh.
    if (KVDynamic* dynamic = window->GetDynamic()) dynamic->Refresh();
    return true;
}

KVShowScenePaletteCommand::KVShowScenePaletteCommand()
    : KVShowPaletteTabCommand(KVNavigatorWindow::kScenesTab) {}
KVShowNotePaletteCommand::KVShowNotePaletteCommand()
    : KVShowPaletteTabCommand(KVNavigatorWindow::kScriptNotesTab) {}
KVShowCharacterPaletteCommand::KVShowCharacterPaletteCommand()
    : KVShowPaletteTabCommand(KVNavigatorWindow::kCharactersTab) {}
KVShowTagsPaletteCommand::KVShowTagsPaletteCommand() : KVShowPaletteTabCommand(KVNavigatorWindow::kTagsTab) {}

KVFloatingPalette* KVShowSceneNavigatorCommand::GetPalette() const {
    return KVNavigatorSingleton::GetNavigatorWindow();
}
KVFloatingPalette* KVShowNoteNavigatorCommand::GetPalette() const {
    return KVNavigatorSingleton::GetNavigatorWindow();
}
KVFloatingPalette* KVShowCharacterNavigatorCommand::GetPalette() const {
    return KVNavigatorSingleton::GetNavigatorWindow();
}
KVFloatingPalette* KVShowTagsNavigatorCommand::GetPalette() const {
    return KVNavigatorSingleton::GetNavigatorWindow();
}
