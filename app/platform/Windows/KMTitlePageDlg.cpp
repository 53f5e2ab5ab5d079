/*
 * Opens a screenplay's title page in a window of its own, edited in a rich-text panel but saved
 * with the screenplay. The dialog owns the window controller, builds the panel and, while
 * attached, serves as the text's undo manager and listener. Menu and toolbar choices reach the
 * controller's PerformCommand, which runs the window's own commands and passes the rest to the
 * panel's text view. Edits come back through OnTextEvent and Notify and mark the screenplay
 * modified. Attach and Detach must pair, because Detach gives the text back its earlier undo
 * manager and listener.
 */
#include "app/platform/Windows/KMTitlePageDlg.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QString>

#include <vector>

#include "Common/Events/KVTextEvent.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintDialog.h"
#include "Common/Print/KVPrintSpec.h"
#include "Common/Spelling/KVAutoSpellChecker.h"
#include "Common/Spelling/KVIgnoreUncapPolicy.h"
#include "Common/Strings/KVStringID.h"
#include "Common/UI/KVCommandUIObject.h"
#include "Common/UI/KVCommandUIObjectImp.h"
#include "Common/UI/KVCommonDialogFactory.h"
#include "FolioText/Display/KVFolioDocument.h"
#include "FolioText/Print/KVPrintFolioObject.h"
#include "FolioText/Rich/KVRTText.h"
#include "FolioText/Spelling/KVFolioTextSpellMgr.h"
#include "app/platform/Commands/KMCommandSender.h"
#include "app/platform/Commands/KMCommandValidation.h"
#include "app/platform/Documents/KMDocumentDialogs.h"
#include "app/platform/Documents/KMNSDocument.h"
#include "app/platform/Documents/KMSPDocument.h"
#include "app/platform/SplitView/KMRTView.h"
#include "app/platform/Toolbar/KMTitlePageToolbar.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Views/KMRTViewController.h"
#include "app/platform/Windows/KMScriptMenuBar.h"
#include "app/platform/Windows/KMTitlePageWindow.h"
#include "script/Document/KVSPDocument.h"

namespace {

constexpr std::int32_t kSaveCommand = 5;
constexpr std::int32_t kPrintCommand = 9;
// Format > Header and Footer...: the title page's own header and footer.
constexpr std::int32_t kHeaderAndFooterCommand = KMDocumentDialogs::kHeaderAndFooter;
// The print job's title.
constexpr int kJobTitleIndex = 22;
constexpr const char* kJobTitleList = "Korvel";

// The screenplay window's document commands that mean nothing for the title page alone.
constexpr std::int32_t kDisabledHere[] = {6,    7,    8,    18,   1000, 1001,  1004, 1005, 1007,
                                          1009, 1010, 1101, 1103, 1204, 1205,  1211, 1313, 1500,
                                          1655, 2402, 2700, 2701, 2900, 52000, 416};

// A plain scan of the list: 7 is listed and gives true, 9 is not and gives false. UpdateCommand
// asks only after its own commands, so adding one of those to the list would not disable it.
bool IsDisabledHere(std::int32_t id) {
    for (const std::int32_t disabled : kDisabledHere)
        if (disabled == id) return true;
    return false;
}

}  // namespace

// ---- KMTitlePageWindowController ------------------------------------------------------------

KMTitlePageWindowController::KMTitlePageWindowController(KMSPDocument& document)
    : KMDocumentWindowController(&document, std::make_unique<KMTitlePageWindow>()), mDocument(document) {
    GetWindow()->resize(kWindowWidth, kWindowHeight);
    GetWindow()->SetCommandValidator(this);
    // The callback captures this controller, so it may run only while the controller lives; the
    // same holds for the menus' callback in AddMenus.
    new KMTitlePageToolbar(*GetWindow(), KMCommandValidation::GetWindowsValidation(),
                           [this](const KMCommandSender& sender) { PerformCommand(sender); });
    AddMenus();
}

// The window's own menus: its commands with their keys, validated as the toolbar is.
void KMTitlePageWindowController::AddMenus() {
    using Item = KMScriptMenuBar::WindowItem;
    const Item fileItems[] = {
        {kSaveCommand, "Save", QKeySequence::Save},
        {kPrintCommand, "Print...", QKeySequence::Print},
        {KMScriptMenuBar::kCloseCommand, "Close", QKeySequence::Close},
    };
    // Undo and Redo: the text view takes the keys itself; the items only show them.
    const Item editItems[] = {
        {KMScriptMenuBar::kUndoCommand, "Undo", QKeySequence::Undo, true},
        {KMScriptMenuBar::kRedoCommand, "Redo", QKeySequence::Redo, true},
    };
    const Item formatItems[] = {{kHeaderAndFooterCommand, "Header and Footer..."}};
    // The ampersand marks the letter used with Alt. File already takes F, so Format uses O.
    const KMScriptMenuBar::WindowMenu menus[] = {
        {"&File", fileItems}, {"&Edit", editItems}, {"F&ormat", formatItems}};
    auto* window = static_cast<QMainWindow*>(GetWindow());
    KMScriptMenuBar::AddWindowMenus(*window->menuBar(), menus, KMCommandValidation::GetWindowsValidation(),
                                    [this](const KMCommandSender& sender) { PerformCommand(sender); });
}

KMTitlePageWindowController::~KMTitlePageWindowController() {
    // The window was given a raw pointer to this controller, so it is cleared before the
    // controller's parts go.
    GetWindow()->SetCommandValidator(nullptr);
}

KMTitlePageWindow* KMTitlePageWindowController::GetTitlePageWindow() const {
    // The cast needs no check because the constructor passes the base a KMTitlePageWindow.
    return static_cast<KMTitlePageWindow*>(GetWindow());
}

void KMTitlePageWindowController::UpdateCommand(KVCommandUIObject& command) {
    const std::int32_t id = command.GetTag();
    if (id == kSaveCommand || id == kPrintCommand || id == kHeaderAndFooterCommand ||
        id == KMScriptMenuBar::kCloseCommand) {
        // Only Save depends on the file document. For id 9 the first test is already true, so
        // Print is enabled; for id 5 the result is whether GetNSDocument gives a document.
        command.SetEnabled(id != kSaveCommand || mDocument.GetNSDocument() != nullptr);
        command.SetState(KVCommandUIObjectImp::kStateOff);
    } else if (id == KMScriptMenuBar::kUndoCommand || id == KMScriptMenuBar::kRedoCommand) {
        // The dialog answers for its own undo history. Without a title page the item is left as it
        // came.
        if (mTitlePage) mTitlePage->UpdateCommandUI(command);
    } else if (IsDisabledHere(id)) {
        command.SetEnabled(false);
        command.SetState(KVCommandUIObjectImp::kStateOff);
    }
    // Any other item is left alone, hence disabled unless the text view answered for it.
}

void KMTitlePageWindowController::PerformCommand(std::int32_t commandID) {
    // Wraps the bare id in a sender so that both overloads take the same path.
    PerformCommand(KMCommandSender::ForCommand(commandID));
}

void KMTitlePageWindowController::PerformCommand(const KMCommandSender& sender) {
    const std::int32_t id = sender.commandID;
    if (id == kSaveCommand) {
        // The title page is part of the screenplay's file.
        if (KMNSDocument* owner = mDocument.GetNSDocument())
            owner->SaveDocument(KMNSDocument::Finishing::kOnSaveThread);
    } else if (id == kPrintCommand) {
        KVSPDocument* core = mDocument.GetSPDocument();
        // The shared pointer keeps the text alive while the modal dialog runs and while the job,
        // which is given the text by reference, prints.
        std::shared_ptr<KVRTText> text = mTitlePage ? mTitlePage->GetTitlePageText() : nullptr;
        if (!core || !text) return;
        KVPrintSpec spec = core->GetPrintSpec();
        const std::unique_ptr<KVPrintDialog> dialog =
            KVCommonDialogFactory::GetInstance().CreatePrintDialog(core);
        if (!dialog || !dialog->DoModal(spec, text->GetPageCount(KVFolioText::PageLayout::kLayOut))) return;
        // The paper size is set after the dialog and before the print context is made, so the
        // title page's own size replaces whatever size the spec held until then.
        spec.SetPaperSize(text->GetPaperWidth(), text->GetPaperHeight());
        KVPrintFolioObject job(spec.CreatePrintContext(),
                               KVStringID(kJobTitleIndex, kJobTitleList).GetString(), *text,
                               spec.GetPageRangeText());
        job.Print();
    } else if (id == kHeaderAndFooterCommand) {
        std::shared_ptr<KVRTText> text = mTitlePage ? mTitlePage->GetTitlePageText() : nullptr;
        KVSPDocument* core = mDocument.GetSPDocument();
        if (text && core) KMDocumentDialogs::OpenHeaderAndFooterOfText(*core, *text, GetWindow());
    } else if (id == KMScriptMenuBar::kCloseCommand) {
        // Closing runs the handler the dialog installed, which asks the document to release the
        // title page later instead of destroying this controller in the middle of the call.
        GetWindow()->close();
    } else if (id == KMScriptMenuBar::kUndoCommand) {
        if (mTitlePage) mTitlePage->DoUndo();
    } else if (id == KMScriptMenuBar::kRedoCommand) {
        // Undo and Redo go to the dialog, not the text view, because the dialog is the text's undo
        // manager while attached.
        if (mTitlePage) mTitlePage->DoRedo();
    } else if (KMFolioTextView* view = mTitlePage ? mTitlePage->GetPanel() : nullptr) {
        view->PerformCommand(sender);
    }
}

// ---- KMTitlePageDlg ---------------------------------------------------------------------------

KMTitlePageDlg::KMTitlePageDlg(KMSPDocument& document)
    : KMTitlePageDlg(document, std::make_unique<KMTitlePageWindowController>(document)) {}

// The controller is made first because the base class needs its window. Bases are initialised
// before members, so *controller is read before the pointer is moved, and the reference the base
// keeps stays valid since the move changes only the owner.
KMTitlePageDlg::KMTitlePageDlg(KMSPDocument& document,
                               std::unique_ptr<KMTitlePageWindowController> controller)
    : KMSinglePanelWindow(*controller, document), mDocument(document), mController(std::move(controller)) {
    // Until this back pointer is set, the controller's undo, print and text commands find no title
    // page and do nothing.
    mController->SetTitlePage(this);
    KVSPDocument* core = document.GetSPDocument();
    std::shared_ptr<KVRTText> text = core ? core->GetTitlePage() : nullptr;
    mText = text;
    const std::shared_ptr<KVFolioText> folio = std::static_pointer_cast<KVFolioText>(text);
    // The title page shows in a rich-text panel: its ruler, scroll bars and placards.
    auto* viewController = new KMRTViewController(folio);
    viewController->resize(mController->GetWindow()->size());
    auto view = std::make_unique<KMRTView>(viewController);
    SetPanel(std::move(view), folio);
    // The window's central widget is the panel's controller (made so by SetPanel).
    mController->GetTitlePageWindow()->SetTextView(viewController);
    const std::string name =
        document.GetNSDocument() ? document.GetNSDocument()->GetDisplayName() : document.GetWindowTitle(0);
    mController->GetWindow()->setWindowTitle(QString::fromStdString(kTitlePrefix + name));
    // The window's close is answered first; the document lets the dialog go afterwards.
    mController->SetCloseHandler([&document] {
        document.ReleaseTitlePageLater();
        return true;
    });
    // Attach needs the pane that SetPanel brought, and runs before Show so that undo, change
    // tracking and spelling are in place before the writer can type.
    Attach();
    Show();
}

KMTitlePageDlg::~KMTitlePageDlg() {
    // Detach comes first, while the panel and the controller still exist. Clearing the handler and
    // the back pointer then keeps the controller from reaching a dialog that is being destroyed.
    Detach();
    mController->SetCloseHandler({});
    mController->SetTitlePage(nullptr);
}

void KMTitlePageDlg::Attach() {
    std::shared_ptr<KVRTText> text = mText.lock();
    if (!text) return;
    // The old manager and listener must be read before they are replaced. A second Attach without
    // a Detach would save this dialog as its own previous listener, and OnTextEvent would then
    // call itself without end.
    mPreviousUndoMgr = text->GetUndoMgr();
    mPreviousListener = text->GetTextListener();
    text->SetUndoMgr(this);
    text->SetTextListener(this);
    KVNotificationCenter::GetInstance().AddObserver(this, KVFolioText::kTextChanged,
                                                    text->GetSubjectSender());
    // Spelling as the writer types, as in every text window; uncapitalised words are let be.
    if (KMFolioTextPP* pane = GetActiveTextPane()) {
        auto manager = std::make_shared<KVFolioTextSpellMgr>(std::static_pointer_cast<KVFolioText>(text),
                                                             std::make_unique<KVIgnoreUncapPolicy>());
        pane->SetAutoSpellChecker(std::make_shared<KVAutoSpellChecker>(*text, manager));
    }
}

void KMTitlePageDlg::Detach() {
    // The observer is removed before the early return below, so it goes even when the text is
    // already gone. The notification centre itself may be absent, hence the test.
    if (KVNotificationCenter* centre = KVNotificationCenter::TryGetInstance()) centre->RemoveObserver(this);
    if (KMFolioTextPP* pane = GetActiveTextPane()) pane->RemoveAutoSpellChecker();
    std::shared_ptr<KVRTText> text = mText.lock();
    if (!text) return;
    // The title page's history goes with the window.
    if (text->GetUndoMgr() == this) text->SetUndoMgr(mPreviousUndoMgr);
    // Each is restored only if it is still this dialog. If another listener B was installed
    // meanwhile, the comparison fails and B stays.
    if (text->GetTextListener() == this) text->SetTextListener(mPreviousListener);
}

void KMTitlePageDlg::Show() {
    QWidget* window = mController->GetWindow();
    window->show();
    window->raise();
    window->activateWindow();
    // Comes last because it activates the panel, which should happen in a window already shown and
    // brought to the front.
    SyncSelection();
}

KVFolioText* KMTitlePageDlg::GetText() const {
    // The locked reference ends with this statement, so the raw pointer is good only while another
    // owner holds the text; callers must not store it.
    return mText.lock().get();
}

void KMTitlePageDlg::OnTextEvent(const KVTextEvent& event) {
    // The earlier listener gets each event before the flag is tested, so it also hears of events
    // that leave the content unchanged. Only those with the content flag set go on to mark the
    // screenplay modified.
    if (mPreviousListener) mPreviousListener->OnTextEvent(event);
    if (!(event.GetValue() & KVFolioDocument::kContentChangedFlag)) return;
    if (KVSPDocument* core = mDocument.GetSPDocument()) core->SetModified(true);
}

void KMTitlePageDlg::Notify(const KVNotification& notification) {
    if (notification.GetName() != KVFolioText::kTextChanged) return;
    // The title page has no modified state of its own here: the flag goes on the screenplay, whose
    // file holds the page. An edit reported by both routes just sets it to true twice.
    if (KVSPDocument* core = mDocument.GetSPDocument()) core->SetModified(true);
}
