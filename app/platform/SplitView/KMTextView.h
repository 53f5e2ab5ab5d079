#pragma once
// KMTextView: a panel that shows a text through a text view controller.

#include <memory>

#include <QPointer>

#include "Common/Notify/KVObserver.h"
#include "app/platform/SplitView/KMView.h"

class KMDocument;
class KMFolioTextPP;
class KMFolioTextView;
class KMFolioTextViewController;
class KVMultiPageText;

// The panel's widget is the controller (its ruler, scroll bars and text view); the text view
// takes the focus. The view follows its text's scroll position and its pane's "Switch Document
// Pane", which gives the panel the focus. Main thread only.
class KMTextView : public KMView, public KVObserver {
public:
    // Takes the controller (not null) over; the document (null for a rich text) stays its owner's.
    KMTextView(KMFolioTextViewController* controller, KMDocument* document);
    ~KMTextView() override;

    KMFolioTextViewController& GetController() const;
    KMFolioTextView& GetTextView() const;
    KMFolioTextPP* GetTextPane() const;
    KMDocument* GetDocument() const { return mDocument; }
    // The text as a multi-page text; null when it has gone or is another text.
    KVMultiPageText* GetText() const;
    virtual bool IsRichTextView() const = 0;

    KVDisplayPane* GetDisplayPane() const override;
    void Refresh() override;
    // The text view is its window's focus widget.
    bool IsActive() const override;
    void ShowRuler(bool show) override;

    // "Switch Document Pane" activates the panel; every other name is ignored.
    void Notify(const KVNotification& notification) override;

protected:
    // Registers (again) for the notifications the view follows; a derived view adds its own.
    virtual void RegisterNotifications();
    // The text view, or a widget between it and its window, was hidden.
    bool IsViewHidden() const;

private:
    // The panel's widget; its window may delete it before the panel goes (a window closing moves
    // the focus, and the notices that follow still reach the panel).
    QPointer<KMFolioTextViewController> mController;
    KMDocument* mDocument;
};
