#pragma once
// KMTitlePageDlg: the window in which the writer edits a screenplay's title page.

#include <cstdint>
#include <memory>

#include "Common/Notify/KVObserver.h"
#include "Common/Undo/KVUndoCmdHandler.h"
#include "Common/Undo/KVUndoMgr.h"
#include "FolioText/Display/KVTextListener.h"
#include "app/platform/Commands/KMCommandValidator.h"
#include "app/platform/Windows/KMDocumentWindowController.h"
#include "app/platform/Windows/KMSinglePanelWindow.h"

struct KMCommandSender;
class KMSPDocument;
class KMTitlePageDlg;
class KMTitlePageWindow;
class KVRTText;

// The controller of the title page window: a KMTitlePageWindow with its toolbar and its menus.
// Its own items: Save (the whole screenplay), Print... (the title page alone), Header and
// Footer... (the title page's own) and Close always; Undo and Redo by the title page's own
// history; the other document commands of the screenplay window are disabled here. The
// formatting commands go to the text view. Owned by its dialog; main thread only.
class KMTitlePageWindowController : public KMDocumentWindowController, public KMCommandValidator {
public:
    static constexpr int kWindowWidth = 700;
    static constexpr int kWindowHeight = 800;

    explicit KMTitlePageWindowController(KMSPDocument& document);
    ~KMTitlePageWindowController() override;

    KMTitlePageWindow* GetTitlePageWindow() const;
    void SetTitlePage(KMTitlePageDlg* dialog) { mTitlePage = dialog; }

    void UpdateCommand(KVCommandUIObject& command) override;
    // Runs a command chosen in the window: its own, then the text view's.
    void PerformCommand(const KMCommandSender& sender);
    void PerformCommand(std::int32_t commandID);

private:
    void AddMenus();

    KMSPDocument& mDocument;
    KMTitlePageDlg* mTitlePage = nullptr;  // owns this controller
};

// One per screenplay document at most, held by the document (KMSPDocument::OpenTitlePage) until
// its window closes. The window shows the document's title page text in a text view titled
// "Title Page - " and the document's name; while it is open the title page keeps its own undo
// history (not the script's), and every edit marks the screenplay modified, so the title page is
// saved with the script. Closing the window gives the text back its earlier undo manager and
// listener, and the document lets the dialog go once the close has been answered. Main thread
// only.
class KMTitlePageDlg : public KMSinglePanelWindow,
                       public KVUndoMgr,
                       public KVUndoCmdHandler,
                       public KVTextListener,
                       public KVObserver {
public:
    static constexpr const char* kTitlePrefix = "Title Page - ";

    // Makes the controller and the window and shows it.
    explicit KMTitlePageDlg(KMSPDocument& document);
    ~KMTitlePageDlg() override;
    KMTitlePageDlg(const KMTitlePageDlg&) = delete;
    KMTitlePageDlg& operator=(const KMTitlePageDlg&) = delete;

    // Shows the window, brings it to the front and gives its text the keyboard focus.
    void Show() override;

    KMTitlePageWindowController& GetController() const { return *mController; }
    // The title page text; empty when the document has none.
    std::shared_ptr<KVRTText> GetTitlePageText() const { return mText.lock(); }

    // KMDocumentWindow: the title page text.
    KVFolioText* GetText() const override;

    // KVUndoCmdHandler: the dialog's own history.
    KVUndoMgr* GetUndoMgr() override { return this; }

    // An edit of the title page's content (and its "Text Changed") marks the screenplay
    // modified.
    void OnTextEvent(const KVTextEvent& event) override;
    void Notify(const KVNotification& notification) override;

private:
    KMTitlePageDlg(KMSPDocument& document, std::unique_ptr<KMTitlePageWindowController> controller);
    void Attach();
    void Detach();

    KMSPDocument& mDocument;
    std::unique_ptr<KMTitlePageWindowController> mController;
    std::weak_ptr<KVRTText> mText;
    // What the text had before the window took it; given back when it closes.
    KVUndoMgr* mPreviousUndoMgr = nullptr;
    KVTextListener* mPreviousListener = nullptr;
};
