#pragma once
// KMNavTagsPanels: the lower panel of the navigator's Tags tab.

#include <QPointer>

#include <string>

#include "app/platform/Navigator/KMNavPanelController.h"

class KMNavTagsPane;

// The tags pane, whose model is the tab's lower pane (the navigator refreshes it
// as it does every lower pane). Owns the pane's widget.
class KMNavTagsPanePanel : public KMNavPanelController {
public:
    KMNavTagsPanePanel();
    ~KMNavTagsPanePanel() override;

    QWidget* GetView() const override;
    void UpdateControls() override;
    KVNavBottomPaneController* GetBottomPane() override;
    KMNavTagsPane* GetPane() const { return mPane.data(); }

private:
    QPointer<KMNavTagsPane> mPane;
};
