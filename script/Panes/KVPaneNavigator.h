#pragma once
// KVPaneNavigator: moves a display pane to a scene or to a script note, whatever kind of pane it is.

#include <memory>

class KVDisplayPane;

// The navigator window, the boards and the story map ask Create for the navigator of the front
// pane and call one of its two operations. The pane is not owned; a navigator is made for one
// request and dropped by its caller while the pane lives. Main thread only.
class KVPaneNavigator {
public:
    // A script text pane (any text display) gets a KVScriptTextPaneNavigator, a scene pane a
    // KVScenePaneNavigator, anything else (also null) a KVNullPaneNavigator.
    static std::unique_ptr<KVPaneNavigator> Create(KVDisplayPane* pane);

    explicit KVPaneNavigator(KVDisplayPane* pane) : mPane(pane) {}
    KVPaneNavigator(const KVPaneNavigator&) = delete;
    KVPaneNavigator& operator=(const KVPaneNavigator&) = delete;
    virtual ~KVPaneNavigator() = default;

    // Index in the script's scene list; -1 goes to the start of the text.
    virtual void NavigateToScene(int sceneIndex) = 0;
    // The note with the id; the view moves only when `scroll` is set.
    virtual void NavigateToScriptNote(int noteID, bool scroll) = 0;

    KVDisplayPane* GetPane() const { return mPane; }

private:
    KVDisplayPane* mPane;
};

// The navigator of panes that go nowhere: both operations do nothing.
class KVNullPaneNavigator : public KVPaneNavigator {
public:
    using KVPaneNavigator::KVPaneNavigator;

    void NavigateToScene(int) override {}
    void NavigateToScriptNote(int, bool) override {}
};
