#pragma once
// KVNavigator: the navigator window of the front script, as the shell reaches it.

#include <cstdint>

class KVNavigatorWindow;

// Shows, hides and switches the tabs of the navigator window (scenes, script notes, characters,
// tags). The window is the process's navigator window (KVNavigatorSingleton); where none is
// installed (a program without the platform's window, tests) this face keeps only whether the
// window would be shown and which tab is open. Main thread only.
class KVNavigator {
public:
    // The navigator's tabs in their order.
    enum Tab : std::int32_t { kScenesTab = 0, kNotesTab = 1, kCharactersTab = 2, kTagsTab = 3 };

    KVNavigator() = default;
    KVNavigator(const KVNavigator&) = delete;
    KVNavigator& operator=(const KVNavigator&) = delete;
    virtual ~KVNavigator() = default;

    // The process's navigator.
    static KVNavigator& GetNavigator();
    // The tab's name in the window ("Scenes", "ScriptNotes", "Characters", "Tags").
    static const char* GetTabName(Tab tab);

    virtual bool IsWindowVisible() const;
    // Whether the window has been made: from its first showing until it is deleted.
    virtual bool HasWindow() const;
    virtual void ShowWindow();
    virtual void HideWindow();
    // Brings a visible window to the front.
    virtual void BringToFront();
    // Shows the window when hidden and switches to the tab.
    virtual void ShowTab(Tab tab);
    Tab GetOpenTab() const;
    // The position of the window's splitter between its list and its details, in pixels.
    virtual std::int32_t GetSplitterPosition() const;
    void SetSplitterPosition(std::int32_t position);
    // Moves the front window's active pane to the scene (its index in the script's scene list,
    // -1 for the start of the text) or to the script note, whatever kind of pane it is; nothing
    // without a front pane. The navigator's lists call them.
    void GoToScene(int sceneIndex);
    void GoToScriptNote(int noteID, bool scroll);
    // Stores the window's state in the preferences (at quit).
    virtual void SaveState();
    // Deletes the window (at shut-down).
    virtual void DeleteWindow();

private:
    // The process's navigator window; null where none is installed or after the shut-down.
    KVNavigatorWindow* GetWindow() const;

    bool mVisible = false;
    bool mHasWindow = false;
    std::int32_t mSplitterPosition = 0;
    Tab mTab = kScenesTab;
};
