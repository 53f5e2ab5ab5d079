#pragma once
// KVNavigatorWindow: the navigator's floating window without its platform part, and the
// process-wide navigator that owns it.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Common/Notify/KVMessageHandler.h"
#include "Common/Notify/KVNotificationNames.h"
#include "Common/Notify/KVObserver.h"
#include "navigator/Window/KVFloatingPalette.h"
#include "navigator/Window/KVNavigatorPreferences.h"
#include "navigator/Window/KVRebuildNavigator.h"

class KVDynamic;
class KVNavBottomPaneController;

// Shows the front script in tabs ("Scenes", "ScriptNotes", "Notes", "Characters", "Tags"). While
// shown it observes the document, selection, focus and buffered change notifications and
// refreshes its bottom pane and table; it keeps its visibility, splitter position and open tab in
// the user's preferences. The platform window supplies the window, the panels of each tab and
// the splitter. Main thread only.
class KVNavigatorWindow : public KVFloatingPalette, public KVObserver {
public:
    static constexpr const char* kScenesTab = "Scenes";
    static constexpr const char* kScriptNotesTab = "ScriptNotes";
    static constexpr const char* kNotesTab = "Notes";
    static constexpr const char* kCharactersTab = "Characters";
    static constexpr const char* kTagsTab = "Tags";
    static constexpr const char* kWillReplacePanel = KVNotificationNames::kNavigatorWillReplacePanel;
    static constexpr const char* kDidReplacePanel = KVNotificationNames::kNavigatorDidReplacePanel;

    // The bottom pane editor's messages: losing the focus, Escape (hides the window), Tab.
    class KVNavMessageHandler : public KVMessageHandler {
    public:
        explicit KVNavMessageHandler(KVNavigatorWindow& window);
        void HandleMessage(const KVMessage& message) override;

    private:
        KVNavigatorWindow& mWindow;
    };

    KVNavigatorWindow();
    ~KVNavigatorWindow() override;

    // The tab bar segment of a tab name: "Scenes" 0, "ScriptNotes" and "Notes" 1, "Characters" 2,
    // "Tags" 3, any other 0.
    static int GetTabSegment(const std::string& tab);
    // The tab stored under "Navigator Open Tab", "Scenes" when none.
    std::string GetStoredTab() const;

    void Show() override;
    // Hides, saves and stops observing (but for "document closed").
    void Hide() override;
    // Visibility, splitter position and the current tab.
    void SaveState() override;
    std::string GetVisibilityKey() const override { return KVNavigatorPreferences::kVisible; }
    virtual void BringToFront() {}
    void Notify(const KVNotification& notification) override;

    // ---- the platform's ----
    virtual int GetSplitterPosition() const = 0;
    virtual void SetSplitterPosition(int position) = 0;
    virtual void HandleTabKey(bool) {}
    // The shown tab's table and bottom pane; null when the tab has none.
    virtual KVDynamic* GetDynamic() const = 0;
    virtual KVNavBottomPaneController* GetBottomPaneController() const = 0;
    // Refreshes the window's buttons.
    virtual void Update() {}
    virtual void UpdateTabButtons() {}
    // Has the front document window redraw its script text, so that tag highlighting follows
    // the Tags tab.
    virtual void RedrawActiveScriptText() {}

    void WillReplacePanel();
    void DidReplacePanel();
    // Replaces the shown panels by the tab's: WillReplacePanel while the old tab is current,
    // BuildPanel, the tab becomes current, UpdateTabButtons, DidReplacePanel.
    void ShowPanel(const std::string& tab);
    const std::string& GetCurrentTab() const { return mCurrentTab; }

    bool IsEditSaveEnabled() const { return mEditSaveEnabled; }
    bool IsControlFocused() const { return mControlFocused; }
    const std::vector<std::string>& GetNotificationNames() const { return mNames; }
    KVNavMessageHandler* GetMessageHandler() const { return mHandler.get(); }
    KVRebuildNavigator& GetRebuildAction() { return *mRebuild; }

protected:
    // Builds the tab's panels (its table and bottom pane).
    virtual void BuildPanel(const std::string& tab) = 0;

private:
    void RefreshPanel();
    void RefreshBottomPane();
    bool IsFromFrontScript(const void* sender) const;

    std::shared_ptr<KVNavMessageHandler> mHandler;
    std::vector<std::string> mNames;
    std::string mCurrentTab;
    // Shared with the application, which keeps it while it runs.
    std::shared_ptr<KVRebuildNavigator> mRebuild = KVRebuildNavigator::GetShared();
    bool mControlFocused = false;
    bool mEditSaveEnabled = true;
    bool mObserving = false;
};

// The process's navigator: made on first use, it owns the navigator window until shut-down. The
// window comes from the installed maker (the platform's window; none without one).
class KVNavigatorSingleton : public KVObserver {
public:
    using WindowMaker = std::function<std::unique_ptr<KVNavigatorWindow>()>;

    KVNavigatorSingleton(const KVNavigatorSingleton&) = delete;
    KVNavigatorSingleton& operator=(const KVNavigatorSingleton&) = delete;
    ~KVNavigatorSingleton() override;

    static KVNavigatorSingleton& GetNavigator();
    // The navigator when it has been made; null before, without making it.
    static KVNavigatorSingleton* TryGetNavigator();
    static KVNavigatorWindow* GetNavigatorWindow();
    // The window when the navigator has been made; null before, without making it (asking
    // whether a window nobody has shown is visible makes no window).
    static KVNavigatorWindow* TryGetNavigatorWindow();
    // Installs the maker of the platform window (before the first GetNavigator) and answers the
    // previous one.
    static WindowMaker SetWindowMaker(WindowMaker maker);

    // Shows the window at start-up when "Navigator Visible" (default true) says so.
    void RestoreVisibility();
    // Deletes the window (the application's shut-down).
    void Shutdown();
    // Replaces the window (a window made after start-up; tests).
    void SetWindow(std::unique_ptr<KVNavigatorWindow> window);
    // Takes the window out, leaving the navigator without one until SetWindow puts it back (a test
    // of the navigator's own answers, whatever window an earlier one made).
    std::unique_ptr<KVNavigatorWindow> TakeWindow() { return std::move(mWindow); }
    KVNavigatorWindow* GetWindow() const { return mWindow.get(); }
    bool IsEditSaveEnabled() const { return mWindow && mWindow->IsEditSaveEnabled(); }
    void Notify(const KVNotification&) override {}

private:
    KVNavigatorSingleton() = default;

    std::unique_ptr<KVNavigatorWindow> mWindow;
};
