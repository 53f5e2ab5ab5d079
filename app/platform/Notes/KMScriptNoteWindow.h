#pragma once
// KMScriptNoteWindow: the floating window in which the text of an omitted scene is edited.

#include <QPointer>
#include <QWidget>

#include <memory>

#include "script/Notes/KVScriptNoteWindow.h"

class KMFolioTextViewController;
class KVScriptNoteMgr;

// A resizable top-level window over the window text's own view. The writer closing it asks the
// manager to close its text window, which commits the edits and deletes this object; the widget
// itself is deleted once control has left its close event. Palettes are the visible floating
// tool windows (navigator, find dialog, Format Assistant). Main thread only.
class KMScriptNoteWindow : public KVScriptNoteWindow {
public:
    static constexpr const char* kWindowTitle = "Omitted Scene";

    explicit KMScriptNoteWindow(KVScriptNoteMgr& manager);
    ~KMScriptNoteWindow() override;

    // Hides the window; answers false (the manager deletes this object).
    bool Close() override;
    // The window's frame on screen; all zero once the widget has gone.
    KVGenericRect<int> GetFrame() const override;
    // Sets the frame's size, then centres the window on its screen.
    void SetFrame(const KVGenericRect<int>& frame) override;
    bool OverlapsPalettes(const KVGenericRect<int>& rect) const override;
    // Titles the window, shows it in front and gives its text the keyboard, caret at the start.
    void Present() override;

    QWidget* GetWidget() const { return mWidget; }
    KMFolioTextViewController* GetController() const { return mController; }

private:
    class Frame;

    KVScriptNoteMgr& mManager;
    QPointer<QWidget> mWidget;
    KMFolioTextViewController* mController = nullptr;
};

// Makes KMScriptNoteWindow for the managers; Install sets it as the process's factory.
class KMScriptNoteWindowFactory : public KVScriptNoteWindowFactory {
public:
    std::unique_ptr<KVScriptNoteWindow> CreateWindow(KVScriptNoteMgr& manager) override;
    static void Install();
};
