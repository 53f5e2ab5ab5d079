#pragma once
// KVFindReplaceCommand: opens the find window on its find or its go-to tab.

#include <functional>

#include "Common/UI/KVCommandImp.h"

// Made per use by the panes' command factories for the find (1400) and go-to (1406) ids; its
// item is always enabled. The window is shown through the function the application gives.
class KVFindReplaceCommand : public KVCommandImp {
public:
    static constexpr int kFindCommand = 1400;
    static constexpr int kGoToCommand = 1406;
    // The window's pages: the find tab and the go-to tab.
    static constexpr int kFindPage = 0;
    static constexpr int kGoToPage = 1;
    // Shows the find window on the page.
    using ShowWindow = std::function<void(int page)>;

    KVFindReplaceCommand(int commandID, ShowWindow show);

    // Reports "Find" or "Go To" and shows the window's page; false for another id.
    bool Execute() override;
    // Enables the item.
    bool UpdateUI(KVCommandUIObject& item) override;

private:
    int mCommandID;
    ShowWindow mShow;
};
