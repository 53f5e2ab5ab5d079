#pragma once
// KMSPDocument: the platform document of a screenplay.

#include <memory>

#include "app/SplitView/KVSplitViewPanels.h"
#include "app/platform/Documents/KMFolioDocument.h"
#include "script/Document/KVSplitViewHost.h"
#include "script/Document/KVSplitViewState.h"

class KMSPWindow;
class KMScriptWindowController;
class KMTitlePageDlg;
class KVScript;
class KVSPDocument;

// Made for an application document it owns a new screenplay document, the script window's
// controller (or the one its application document already has, after a revert or refresh) and
// the window object; made without one it holds the screenplay as data only, without a window.
// The split arrangement it hands the screenplay document is the window's, or one script panel in
// page view without a script window: never a state that cannot be written. Main thread only.
class KMSPDocument : public KMFolioDocument, public KVSplitViewHost {
public:
    // The file kind of a secured script.
    static constexpr int kSecuredFileKind = 7;

    explicit KMSPDocument(KMNSDocument& owner);
    // A screenplay kept only as data: no window controller and no window.
    KMSPDocument();
    ~KMSPDocument() override;

    KVFolioDocument* GetFolioDocument() const override;
    KVSPDocument* GetSPDocument() const;
    // The script window object; null for a document kept as data.
    KMSPWindow* GetSPWindow() const;

    // 7 for a secured script, else the native kind.
    int GetSaveFileKind() override;
    // Posts "document is being saved", then "document will save", then saves the copy.
    bool SaveCopy(const KVFileSpec& spec) override;
    // Redraws the script window's active text pane.
    void RefreshActivePane() override;
    void RemakeWindow() override;

    // KVSplitViewHost: the script window's arrangement, or one script panel in page view.
    KVSplitViewState GetSplitViewState() override;
    // Hands the state to the script window; nothing without one. A read that brought a script of
    // its own (a data stream's) has the window made again over that script first.
    void ApplySplitViewState(const KVSplitViewState& state) override;
    // The script window's panels; null without a script window.
    KVSplitPanels* GetSplitPanels() override;

    // Shows the title page window, made on first use; a second call brings the same window to
    // the front.
    void OpenTitlePage();
    // Lets the title page window go (its window has closed); the next OpenTitlePage makes a new
    // one.
    void ReleaseTitlePage();
    // The same once the event loop turns: the window that asks is still closing.
    void ReleaseTitlePageLater();
    // The title page window while it is open; null otherwise.
    KMTitlePageDlg* GetTitlePageDlg() const { return mTitlePage.get(); }

    // The open screenplay document whose script is the given one; null when no open document's
    // is.
    static KMSPDocument* FindDocumentOfScript(const KVScript& script);

private:
    void MakeWindow();
    // A new script window object over the script as it is now, in the controller's window.
    void MakeWindowIn(KMScriptWindowController& controller);

    KVSplitViewPanels mPanels;
    std::shared_ptr<KMTitlePageDlg> mTitlePage;
    // The script the window object was made over; never dereferenced.
    const KVScript* mWindowScript = nullptr;
};
