#pragma once
// KVDisplayMgr: where the program asks which document the user works on and which text is on
// screen.

#include <memory>

#include "Common/Core/KVAbstractSingleton.h"
#include "Common/Core/KVSeams.h"
#include "Common/Notify/KVNotificationNames.h"

class KVDisplayPane;
class KVDocument;
class KVFolioDocument;
class KVNotificationCenter;
class KVSplitView;
class KVTextDisplay;

// The front document window is the one thing kept; every answer is derived from it when asked,
// so callers may ask as often as they like. The platform implementation learns the front window
// from the window notifications and announces each change with "Active Document Changed" (no
// sender). Every query answers null, false or an empty pointer when a piece is missing (no front
// window, a closing one, another kind of window, no pane). Main thread only.
class KVDisplayMgr : public KVAbstractSingleton<KVDisplayMgr> {
public:
    static constexpr const char* kActiveDocumentChanged = KVNotificationNames::kActiveDocumentChanged;

    ~KVDisplayMgr() override = default;

    // The pane of the front window's active panel, whatever it shows.
    virtual KVDisplayPane* GetActiveDisplayPane() const = 0;
    // The text display of the front window's active panel; null when that panel shows no text.
    virtual KVTextDisplay* GetActiveTextDisplay() const = 0;
    // The text display of the focused view when it shows one (in any window), else
    // GetActiveTextDisplay.
    virtual KVTextDisplay* GetFocusedTextDisplay() const = 0;
    // The front window's core document as a text document.
    virtual KVFolioDocument* GetCurrentDocument() const = 0;
    // The front window's core document, shared.
    virtual std::shared_ptr<KVDocument> GetCurrentDocumentPtr() const = 0;
    // The split view of the front window when it is a script window.
    virtual KVSplitView* GetActiveSplitView() const = 0;
    virtual bool IsScriptWindowActive() const = 0;
    // The text display of the active panel of the open document's window, front or not; null
    // when the document is not open or its window is closing.
    virtual KVTextDisplay* GetTextDisplayOfDocument(const KVDocument* document) const = 0;
    // Follows the document windows through the centre from now on (once, as the program's assembly
    // makes the display manager).
    virtual void RegisterNotifications(KVNotificationCenter& center) = 0;

protected:
    KVDisplayMgr() = default;
};

// A seam the program's start-up fills (KVSeams), declared by every file that includes this one.
inline const KVSeamDeclaration kDisplayMgrSeam("app.KVDisplayMgr", &KVDisplayMgr::IsFilled);
