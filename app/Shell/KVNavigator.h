#pragma once
// KVNavigator: the navigator window of the front script, as the shell reaches it.

#include <cstdint>

// Shows, hides and switches the tabs of the navigator window (scenes, script notes, characters,
// tags). The navigator subsystem derives its window from this form, which keeps only whether the
// window would be shown and which tab is open. Main thread only.
class KVNavigator {
public:
    // Where the window's state is kept between sessions.
    static constexpr const char* kSplitterPositionPreference = "Navigator Splitter Position";
    static constexpr const char* kOpenTabPreference = "Navigator Open Tab";

    // The navigator's tabs in their order.
    enum Tab : std::int32_t { kScenesTab = 0, kNotesTab = 1, kCharactersTab = 2, kTagsTab = 3 };

    KVNavigator() = default;
    KVNavigator(const KVNavigator&) = delete;
    KVNavigator& operator=(const KVNavigator&) = delete;
    virtual ~KVNavigator() = default;

    // The process's navigator.
    static KVNavigator& GetNavigator();

    virtual bool IsWindowVisible() const { return mVisible; }
    // Whether the window has been made: from its first showing until it is deleted.
    virtual bool HasWindow() const { return mHasWindow; }
    virtual void ShowWindow() {
        mVisible = true;
        mHasWindow = true;
    }
    virtual void HideWindow() { mVisible = false; }
    // Brings a visible window to the front.
    virtual void BringToFront() {}
    // Shows the window when hidden and switches to the tab.
    virtual void ShowTab(Tab tab) {
        ShowWindow();
        mTab = tab;
    }
    Tab GetOpenTab() const { return mTab; }
    // The position of the window's splitter between its list and its details, in pixels.
    virtual std::int32_t GetSplitterPosition() const { return mSplitterPosition; }
    void SetSplitterPosition(std::int32_t position) { mSplitterPosition = position; }
    // Moves the front window's active pane to the scene (its index in the script's scene list,
    // -1 for the start of the text) or to the script note, whatever kind of pane it is; nothing
    // without a front pane. The navigator's lists call them.
    void GoToScene(int sceneIndex);
    void GoToScriptNote(int noteID, bool scroll);
    // Stores the window's state in the preferences (at quit).
    virtual void SaveState() {}
    // Deletes the window (at shut-down).
    virtual void DeleteWindow() {
        mVisible = false;
        mHasWindow = false;
    }

private:
    bool mVisible = false;
    bool mHasWindow = false;
    std::int32_t mSplitterPosition = 0;
    Tab mTab = kScenesTab;
};
