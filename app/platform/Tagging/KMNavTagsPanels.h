#pragma once
// KMNavTagsPanels: the two panels of the navigator's Tags tab.

#include <QPointer>

#include <string>

#include "app/platform/Navigator/KMNavPanelController.h"
#include "app/platform/Navigator/KMNavTablePanel.h"

class KMNavTagsPane;

// The upper panel: the tags table "Tags", one row per scene with its tags and categories. The
// filter text typed on the tab shown before is not applied to it.
class KMNavTagsDynamicController : public KMNavTablePanel {
public:
    static constexpr const char* kTableName = "Tags";

    KMNavTagsDynamicController();
    void SetFilterText(const std::string&) override {}
};

// The lower panel: the tags pane, whose model is the tab's lower pane (the navigator refreshes it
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
