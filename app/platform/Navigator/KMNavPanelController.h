#pragma once
// KMNavPanelController: the base of the panels the navigator window shows in its two halves.

#include <string>

class KVDynamic;
class KVNavBottomPaneController;
class QWidget;

// A panel owns its view; the window places the view in the upper or lower half of its splitter
// and asks the panel for what a tab switch needs. The defaults do nothing. Main thread only.
class KMNavPanelController {
public:
    KMNavPanelController() = default;
    KMNavPanelController(const KMNavPanelController&) = delete;
    KMNavPanelController& operator=(const KMNavPanelController&) = delete;
    virtual ~KMNavPanelController() = default;

    // The panel's view; it lives as long as the panel.
    virtual QWidget* GetView() const = 0;
    // The filter text carried over from the table shown before.
    virtual void SetFilterText(const std::string&) {}
    // Gives the panel's main text view the keyboard focus.
    virtual void MakeFirstResponderIn(QWidget*) {}
    // Brings the panel's own buttons up to date.
    virtual void UpdateControls() {}
    // The table owner of a table panel; null for others.
    virtual KVDynamic* GetDynamic() const { return nullptr; }
    // The model of a lower pane; null for others.
    virtual KVNavBottomPaneController* GetBottomPane() { return nullptr; }
};
