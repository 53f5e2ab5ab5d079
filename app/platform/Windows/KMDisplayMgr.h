#pragma once
// KMDisplayMgr: the display manager of the Linux program, over the document windows.

#include <memory>
#include <string>

#include "Common/Notify/KVObserver.h"
#include "app/Windows/KVDisplayMgr.h"

class KMDocument;
class KMDocumentWindow;

// Keeps the front document window (not owned) as three notifications report it: "document window
// activated" makes the sending window the front one (a sender that is no live document window
// clears it without a post), "document window deactivated" of the front window and "document
// closed" of its core document clear it. Each change is posted as "Active Document Changed",
// synchronously, so its observers already see the new front window. A front window that has
// begun to close counts as none. Main thread only.
class KMDisplayMgr : public KVDisplayMgr, public KVObserver {
public:
    static constexpr const char* kTerminateDiagnostic =
        "KMDisplayMgr::Terminate - who and why was this  called?";

    KMDisplayMgr();
    // Leaves the centre it registered with, so no post reaches it once it is gone. A private
    // centre must outlive it; the process centre may already be gone at exit.
    ~KMDisplayMgr() override;
    KMDisplayMgr(const KMDisplayMgr&) = delete;
    KMDisplayMgr& operator=(const KMDisplayMgr&) = delete;

    // Has the display manager's storage make a KMDisplayMgr that follows the process centre's
    // window notifications, and makes it now unless one is there (the program's assembly).
    static void Install();
    // The display manager when it is this implementation; null otherwise or when there is none.
    static KMDisplayMgr* GetInstance();

    // The front window; null without one or while it is closing.
    KMDocumentWindow* GetActiveDocumentWindow() const;
    // The Mac document of the front window; null as GetActiveDocumentWindow.
    KMDocument* GetActiveDocument() const;
    // The window of the open document whose file is at the path; null when none is open there or
    // its window is not a document window.
    KMDocumentWindow* GetDocumentWindowForURL(const std::string& path) const;
    // A diagnostic on the standard output: the display manager is never ended through it.
    void Terminate();

    KVDisplayPane* GetActiveDisplayPane() const override;
    KVTextDisplay* GetActiveTextDisplay() const override;
    KVTextDisplay* GetFocusedTextDisplay() const override;
    KVFolioDocument* GetCurrentDocument() const override;
    std::shared_ptr<KVDocument> GetCurrentDocumentPtr() const override;
    KVSplitView* GetActiveSplitView() const override;
    bool IsScriptWindowActive() const override;
    KVTextDisplay* GetTextDisplayOfDocument(const KVDocument* document) const override;
    // Registering again with the same centre changes nothing; another centre replaces it.
    void RegisterNotifications(KVNotificationCenter& center) override;

    void Notify(const KVNotification& notification) override;

    // A window object whose Qt window has begun to close, or is gone, counts as no window.
    static bool IsClosing(const KMDocumentWindow& window);

private:
    // The front window is cleared and the change posted.
    void ClearFrontWindow();

    KMDocumentWindow* mFrontWindow = nullptr;
    KVNotificationCenter* mCenter = nullptr;  // the centre registered with; null before
    bool mCenterIsProcessCentre = false;
};
