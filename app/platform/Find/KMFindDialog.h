#pragma once
// KMFindDialog: the find, replace and go-to window.

#include <memory>
#include <string>

#include "Common/Notify/KVObserver.h"
#include "app/Shell/KVFindDialog.h"

class KMFindContext;
class KMFindWindow;
class KVFindReplaceDialog;
class KVGotoDialog;
class QWidget;

// One window with a find tab and a go-to tab, made once at launch and kept for the run; the tabs'
// logic works on the text of the front document window, looked up at every action. The window is
// made the first time it is shown. The find text is the window's own: Find Next and Find Previous
// of every window search for it. A change of front window or pane shows the new front text's
// elements and lists, and starts a new run of finds.
class KMFindDialog : public KVFindDialog, public KVObserver {
public:
    KMFindDialog();
    ~KMFindDialog() override;

    std::string GetSearchText() const override;
    void SetSearchText(const std::string& text) override;
    void FindNext() override;
    void FindPrevious() override;
    void FindSelection() override;
    void Show(int page) override;
    void Hide() override;
    void Notify(const KVNotification& notification) override;

    bool IsVisible() const;
    KVFindReplaceDialog& GetFindReplacePage() { return *mFindPage; }
    KVGotoDialog& GetGotoPage() { return *mGotoPage; }
    // The window; null until first shown.
    QWidget* GetWindow() const;

private:
    KMFindWindow& Window();

    std::unique_ptr<KMFindContext> mContext;
    std::unique_ptr<KVFindReplaceDialog> mFindPage;
    std::unique_ptr<KVGotoDialog> mGotoPage;
    std::unique_ptr<KMFindWindow> mWindow;
};
