#pragma once
// KMDocumentWindow: the window object of an open document, over the document window's widget.

#include <memory>

#include "Common/Notify/KVSubject.h"
#include "platform/UI/KMWindow.h"

class KMDocument;
class KMFolioTextPP;
class KVFolioDocument;
class KVFolioText;
class KVTextDisplay;
class QWidget;

// Through it the cross-platform code reaches the views, texts and panes of a document's window;
// the document kinds' windows answer the queries for their panels. Announces its end: the
// destructor posts "document window deactivated" with its subject part as sender, so whoever
// keeps the front window learns that it is gone. Neither the widget nor the document is owned;
// the document owns the window object. Every live window object can be found by the sender it
// posts with, so a receiver never has to cast a sender it cannot vouch for. Main thread only.
class KMDocumentWindow : public KMWindow, public KVSubject {
public:
    static constexpr const char* kDeactivatedNotification = "document window deactivated";

    // The widget is the window of the document's window controller; either may be null.
    KMDocumentWindow(QWidget* window, KMDocument* document);
    ~KMDocumentWindow() override;

    KMDocument* GetDocument() const { return mDocument; }
    // The document's core document as a text document; null when there is none or it is another
    // kind.
    KVFolioDocument* GetFolioDocument() const;

    // Moves and resizes the window to the frame (screen points): as given when it lies on some
    // screen, moved onto the main screen when it would be off every one (KVWindowPlacement); a
    // frame without a positive width and height is ignored.
    void SetFrame(const KVGenericRect<int>& frame) override;

    // The text pane of the active panel; null when the active panel shows no text.
    virtual KMFolioTextPP* GetActiveTextPane() const { return nullptr; }
    // The display of a panel showing the document's text; null when none shows it.
    virtual KVTextDisplay* GetTextDisplay() const { return nullptr; }
    // The document's text; null without one.
    virtual KVFolioText* GetText() const;
    // The document's text as shared; empty where the window cannot share it.
    virtual std::shared_ptr<KVFolioText> GetSharedText() const { return nullptr; }

    // Posts "document window deactivated" with this window as sender.
    void PostDeactivated() const;

    // The live window object whose subject part is the sender; null for null, for a window
    // object that is gone and for any other sender.
    static KMDocumentWindow* FromSender(const void* sender);

private:
    KMDocument* mDocument;
};
