#pragma once
// KVNavBottomPaneObserver: moves the script window's panes on the navigation requests of the
// navigator's lower panes.

#include <functional>

#include "Common/Notify/KVNotificationNames.h"
#include "Common/Notify/KVObserver.h"

class KVDisplayPane;

// "navigate scene" moves the active display pane to the message's scene; "scene double click"
// shows the scene selected in the active scene pane in the other half of a split window. A base
// of the bottom-pane models. Main thread only.
class KVNavBottomPaneObserver : public KVObserver {
public:
    static constexpr const char* kSceneDoubleClick = KVNotificationNames::kSceneDoubleClick;
    // Answers the pane of the front window's other panel after making that panel the active
    // one; null (nothing changed) when the window is not split in two.
    using OtherPaneSource = std::function<KVDisplayPane*()>;

    ~KVNavBottomPaneObserver() override;

    void Notify(const KVNotification& notification) override;
    virtual void NavigateScene(const KVNotification& notification);
    virtual void SceneDoubleClick() { ShowSceneInOtherPane(); }
    // Shows the scene selected in the active scene pane in the front window's other panel.
    static void ShowSceneInOtherPane();
    virtual void Subscribe();

    // Installs the source (the application's windows; tests) and answers the previous one.
    static OtherPaneSource SetOtherPaneSource(OtherPaneSource source);
};
