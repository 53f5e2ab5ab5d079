#pragma once
// KVNavigatorCommands: the menu commands that show, hide and switch the navigator.

#include <cstdint>
#include <string>

#include "Common/UI/KVCommandImp.h"

class KVFloatingPalette;

// Toggles a palette; the item reads the hide title while the palette is visible.
class KVHideShowPaletteCommand : public KVCommandImp {
public:
    bool CanExecute() override { return true; }
    bool Execute() override;
    bool UpdateUI(KVCommandUIObject& item) override;
    virtual KVFloatingPalette* GetPalette() const = 0;
    virtual std::string GetHideTitle() const = 0;
    virtual std::string GetShowTitle() const = 0;
};

// Toggles the navigator window. Its titles are the string resources 41006 (hide) and 143 (show),
// or 61605 and 61604 for an application that uses the alternate strings.
class KVShowHideNavigatorCommand : public KVHideShowPaletteCommand {
public:
    static constexpr std::int32_t kHideTitleID = 41006;
    static constexpr std::int32_t kShowTitleID = 143;
    static constexpr std::int32_t kAlternateHideTitleID = 61605;
    static constexpr std::int32_t kAlternateShowTitleID = 61604;

    explicit KVShowHideNavigatorCommand(bool alternateStrings = false) : mAlternate(alternateStrings) {}
    KVFloatingPalette* GetPalette() const override;
    std::string GetHideTitle() const override;
    std::string GetShowTitle() const override;

private:
    bool mAlternate;
};

// Opens the navigator on a tab, showing the palette first when the navigator is hidden, and
// refreshes the tab's table. Leaves its menu item alone.
class KVShowPaletteTabCommand : public KVCommandImp {
public:
    bool CanExecute() override { return true; }
    bool Execute() override;
    bool UpdateUI(KVCommandUIObject&) override { return false; }
    virtual KVFloatingPalette* GetPalette() const = 0;

protected:
    explicit KVShowPaletteTabCommand(const char* tab) : mTab(tab) {}

private:
    const char* mTab;
};

class KVShowScenePaletteCommand : public KVShowPaletteTabCommand {
protected:
    KVShowScenePaletteCommand();
};
class KVShowNotePaletteCommand : public KVShowPaletteTabCommand {
protected:
    KVShowNotePaletteCommand();
};
class KVShowCharacterPaletteCommand : public KVShowPaletteTabCommand {
protected:
    KVShowCharacterPaletteCommand();
};
class KVShowTagsPaletteCommand : public KVShowPaletteTabCommand {
protected:
    KVShowTagsPaletteCommand();
};

class KVShowSceneNavigatorCommand : public KVShowScenePaletteCommand {
public:
    KVFloatingPalette* GetPalette() const override;
};
class KVShowNoteNavigatorCommand : public KVShowNotePaletteCommand {
public:
    KVFloatingPalette* GetPalette() const override;
};
class KVShowCharacterNavigatorCommand : public KVShowCharacterPaletteCommand {
public:
    KVFloatingPalette* GetPalette() const override;
};
class KVShowTagsNavigatorCommand : public KVShowTagsPaletteCommand {
public:
    KVFloatingPalette* GetPalette() const override;
};
