#pragma once
// KVSPWindow: the script-window part of a screenplay's window: its split view and the
// notifications its panels follow.

#include <memory>

#include "Common/Notify/KVNotificationNames.h"
#include "Common/Notify/KVObserver.h"
#include "script/Document/KVSplitViewState.h"

class KVSPDocument;
class KVSplitView;

// The window object of a screenplay derives from it, makes its split view and hands it over
// (SetSplitView), and answers its screenplay document. The panels are laid out when the
// document's split state is applied (RestoreSplitViewState). Main thread only.
class KVSPWindow : public KVObserver {
public:
    static constexpr const char* kGotToScene = "Got To Scene";
    static constexpr const char* kDragAndDropScene = KVNotificationNames::kDragAndDropScene;
    static constexpr const char* kChangeDisplayMode = "change display mode";

    KVSPWindow();
    // Removes every registration of the window, then deletes the split view.
    ~KVSPWindow() override;
    KVSPWindow(const KVSPWindow&) = delete;
    KVSPWindow& operator=(const KVSPWindow&) = delete;

    // "Script Changed" of the window's script goes to each panel (KVView::ScriptChanged), which
    // repaints what the change shows; "Split View Changed" of its split view and "change display
    // mode" redisplay the panels. The scene notifications wait for scene panes.
    void Notify(const KVNotification& notification) override;
    // Registers the notifications Notify handles (call once the document is known).
    void RegisterNotifications();

    // The window's screenplay; null when it has none.
    virtual KVSPDocument* GetSPDocument() const = 0;
    // Null until the window made it.
    KVSplitView* GetSplitView() const { return mSplitView.get(); }

    // A valid state is laid out as it says; any other gets the default layout. The state's lock
    // flag then goes to the split view's commands. Answers the layout's answer.
    virtual bool RestoreSplitViewState(const KVSplitViewState& state);
    // The panels as they are; a window without a laid-out first panel answers the default (one
    // script panel in page view, active), so that what it answers can always be saved.
    KVSplitViewState GetSplitViewState() const;
    // The first panel shows the script text in the mode the text is in: speed view when the text
    // is not paginated, else page view, or normal view (or speed view) when it is not in page view.
    bool SetDefaultLayout();

protected:
    // Takes the window's split view and becomes its owner.
    void SetSplitView(std::unique_ptr<KVSplitView> splitView);

private:
    void RefreshPanels() const;
    void TellPanelsScriptChanged() const;

    std::unique_ptr<KVSplitView> mSplitView;
};
