#pragma once
// KVFindReplaceCommand: opens the find window on its find or its go-to tab.

#include <functional>

#include "Common/UI/KVCommandImp.h"

// Made per use by the panes' command factories for the find (1400) and go-to (1406) ids; its
// item is enabled whenever the application has its find window, which the command shows through
// the functions the application gives.
class KVFindReplaceCommand : public KVCommandImp {
public:
    static constexpr int kFindCommand = 1400;
    static constexpr int kGoToCommand = 1406;
    // The window's pages: the find tab and the go-to tab.
    static constexpr int kFindPage = 0;
    static constexpr int kGoToPage = 1;
    // The application's find window: whether there is one, and showing it on a page.
    struct Window {
        std::function<bool()> exists;
        std::function<void(int page)> show;
    };

    KVFindReplaceCommand(int commandID, Window window);

    // Reports "Find" or "Go To" and shows the window's page; false for another id or without a
    // window.
    bool Execute() override;
    // Enables the item while there is a window to show.
    bool UpdateUI(KVCommandUIObject& item) override;

private:
    bool HasWindow() const;

    int mCommandID;
    Window mWindow;
};
