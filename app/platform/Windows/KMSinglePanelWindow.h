#pragma once
// KMSinglePanelWindow: the window object of a window with exactly one text panel.

#include <memory>

#include "app/platform/Views/KMFolioTextView.h"
#include "platform/UI/KMDocumentWindow.h"

class KMDocumentWindowController;
class KMTextView;
class KVRuler;

// The panel is a text panel view (its view controller with ruler, scroll bars and the text view)
// inside the controller's window, made by the subclass and destroyed with the window object (so a
// refresh that makes a new window object over the same window leaves one panel). Main thread only.
class KMSinglePanelWindow : public KMDocumentWindow {
public:
    KMSinglePanelWindow(KMDocumentWindowController& controller, KMDocument& document);
    ~KMSinglePanelWindow() override;

    // The panel's text pane; null without a panel.
    KMFolioTextPP* GetActiveTextPane() const override;
    KVTextDisplay* GetTextDisplay() const override;
    // The panel's text; empty when it is gone.
    std::shared_ptr<KVFolioText> GetSharedText() const override;

    // Gives the panel's display the core document text's selection, without redrawing, and the
    // keyboard focus to the panel.
    void SyncSelection();

    // The panel's text view; null without a panel.
    KMFolioTextView* GetPanel() const;
    KMTextView* GetPanelView() const { return mPanel.get(); }
    // The ruler of the panel's controller; null without a panel.
    virtual KVRuler* GetRuler() const;
    // Shows or hides the panel's ruler.
    virtual void ShowRuler(bool show);

protected:
    // Takes the panel over; the controller's window holds its widget as its central widget.
    void SetPanel(std::unique_ptr<KMTextView> panel, std::weak_ptr<KVFolioText> text);
    KMDocumentWindowController& GetController() const { return mController; }

private:
    KMDocumentWindowController& mController;
    std::unique_ptr<KMTextView> mPanel;
    std::weak_ptr<KVFolioText> mText;
};
