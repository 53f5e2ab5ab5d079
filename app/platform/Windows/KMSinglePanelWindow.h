#pragma once
// KMSinglePanelWindow: the window object of a window with exactly one text panel.

#include <QPointer>
#include <memory>

#include "app/platform/Views/KMFolioTextView.h"
#include "platform/UI/KMDocumentWindow.h"

class KMDocumentWindowController;

// The panel is a text view inside the controller's window, made by the subclass and destroyed
// with the window object (so a refresh that makes a new window object over the same window
// leaves one panel). Main thread only.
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

    KMFolioTextView* GetPanel() const { return mPanel.data(); }

protected:
    // Takes the panel, which the controller's window holds as its central widget, showing the
    // text.
    void SetPanel(KMFolioTextView* panel, std::weak_ptr<KVFolioText> text);
    KMDocumentWindowController& GetController() const { return mController; }

private:
    KMDocumentWindowController& mController;
    QPointer<KMFolioTextView> mPanel;
    std::weak_ptr<KVFolioText> mText;
};
