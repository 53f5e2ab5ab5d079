#pragma once
// KVFloatingPalette: the base of floating palette windows, kept on a screen, their visibility
// remembered in the user's preferences.

#include <memory>
#include <string>
#include <utility>

#include "Common/Graphics/KVGeometry.h"

class KVPreferenceImp;
class KVPreferences;

// The window behind a palette, supplied by the platform.
class KVFloatingPaletteImp {
public:
    using Rect = KVGenericRect<int>;

    virtual bool IsVisible() const = 0;
    virtual Rect GetFrame() const = 0;
    virtual void SetFrame(const Rect& frame) = 0;
    virtual Rect GetInitialFrame() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void MakeKey() = 0;
    virtual bool IsKey() const = 0;
    // The visible frame of the screen that best holds the frame.
    virtual Rect GetScreenFrame(const Rect& frame) const = 0;
    virtual ~KVFloatingPaletteImp() = default;
};

// Shows and hides its window through the implementation (GetImp), moving it back onto a screen
// before it shows, and stores whether it is visible under GetVisibilityKey on every show, hide
// and save. Main thread only.
class KVFloatingPalette {
public:
    using Rect = KVGenericRect<int>;

    KVFloatingPalette(const KVFloatingPalette&) = delete;
    KVFloatingPalette& operator=(const KVFloatingPalette&) = delete;
    virtual ~KVFloatingPalette() = default;

    // Without an implementation a palette is hidden and has an empty frame.
    virtual bool IsVisible() const;
    virtual Rect GetFrame() const;
    virtual void SetFrame(const Rect& frame);
    virtual Rect GetInitialFrame() const;
    virtual void Show();
    // Hides the window, then SaveState.
    virtual void Hide();
    virtual void SaveState();
    virtual std::string GetVisibilityKey() const = 0;
    virtual KVFloatingPaletteImp* GetImp() const = 0;

    void MakeKey();
    bool IsKey() const;

    // The frame moved (and shrunk where larger) onto the screen's frame; see the definition.
    static Rect KeepOnScreen(const Rect& frame, const Rect& screen);

    // Where the preferences are kept: the given store (tests, tools), else the installed one.
    void SetPreferenceStore(std::shared_ptr<KVPreferenceImp> store) { mStore = std::move(store); }
    KVPreferences GetPreferences() const;

protected:
    KVFloatingPalette() = default;

private:
    void KeepWindowOnScreen();

    std::shared_ptr<KVPreferenceImp> mStore;
};
