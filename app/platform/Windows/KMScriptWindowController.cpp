/*
 * Builds the script window, with its story map strip above the split panels, menu bar, toolbar and
 * status area, and answers its commands. Menu and toolbar choices arrive in PerformCommand, while
 * validation asks UpdateCommand; both offer a command to its possible owners in turn and stop at
 * the first that takes it. Document, split view and panels are looked up afresh on each use and
 * may be null. A timer started when the window becomes key refreshes the status text, and an
 * observer refreshes the placards. What holds the script must be renewed through ScriptReplaced
 * when the document changes.
 */
#include "app/platform/Windows/KMScriptWindowController.h"

#include <QApplication>

#include <QCursor>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Document/KVDocument.h"
#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyboardState.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVObserver.h"
#include "Common/Print/KVPrintingFlag.h"
#include "Common/UI/KVCommandUIObject.h"
#include "Common/UI/KVCommandUIObjectImp.h"
#include "FolioText/Display/KVTextDisplay.h"
#include "FolioText/Display/KVZoomSteps.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Print/KVPrintJobTitle.h"
#include "app/Documents/KVDocumentCommandTable.h"
#include "app/Shell/KVStoryMapZoomHandler.h"
#include "app/SplitView/KVSplitView.h"
#include "app/SplitView/KVView.h"
#include "app/platform/Boards/KMBeatBoardViewController.h"
#include "app/platform/Boards/KMBoardView.h"
#include "app/platform/Boards/KMStoryMapStrip.h"
#include "app/platform/Commands/KMApplicationCommands.h"
#include "app/platform/Commands/KMCommandFocus.h"
#include "app/platform/Commands/KMCommandSender.h"
#include "app/platform/Commands/KMCommandValidation.h"
#include "app/platform/Documents/KMDocumentCommandHandler.h"
#include "app/platform/Documents/KMNSDocument.h"
#include "app/platform/Documents/KMPrintCardsDialog.h"
#include "app/platform/Documents/KMSPDocument.h"
#include "app/platform/Panes/KMScenePaneMenus.h"
#include "app/platform/SplitView/KMBeatBoardModel.h"
#include "app/platform/SplitView/KMSceneView.h"
#include "app/platform/SplitView/KMView.h"
#include "app/platform/Tagging/KMTagEditController.h"
#include "app/platform/Toolbar/KMScriptToolbar.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Views/KMFolioTextViewController.h"
#include "app/platform/Views/KMTestStateWriter.h"
#include "app/platform/Windows/KMSPWindow.h"
#include "app/platform/Windows/KMScriptMenuBar.h"
#include "app/platform/Windows/KMScriptWindow.h"
#include "boards/StoryMap/KVStoryMapDisplayBoard.h"
#include "panes/Cards/KVIndexCard.h"
#include "panes/Cards/KVIndexCardPane.h"
#include "panes/Print/KVOutlinePrinter.h"
#include "platform/Document/KMDocument.h"
#include "script/Commands/KVTargetScriptLengthCommand.h"
#include "script/Document/KVSPDocument.h"
#include "script/Document/KVSPStatusCaptions.h"
#include "script/Panes/KVOutlinePane.h"
#include "script/Panes/KVScenePane.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextParts.h"
#include "tagging/Display/KVTagDisplayMgr.h"

namespace {

// Brings the placards up to date whenever what they show may have changed.
class KMScriptWindowObserver : public KVObserver {
public:
    // Keeps a plain reference to the controller, which owns this observer and destroys it in its
    // own destructor, so the reference stays valid for as long as notifications can arrive.
    explicit KMScriptWindowObserver(KMScriptWindowController& controller) : mController(controller) {
        KVNotificationCenter& centre = KVNotificationCenter::GetInstance();
        centre.AddObserver(this, KMScriptWindowController::kHidingOrShowingStoryMap);
        centre.AddObserver(this, KMScriptWindowController::kBoardItemSelectionChanged);
        centre.AddObserver(this, KVSplitView::kPaneActivated);
        // A panel showing another kind of pane serves the placards anew.
        centre.AddObserver(this, KVSplitView::kSwitchPanelType);
        centre.AddObserver(this, KMDocumentWindowController::kActivatedNotification);
    }
    ~KMScriptWindowObserver() override {
        // The centre may already be gone when the observer is destroyed; TryGetInstance then gives
        // null and there is nothing to unregister from.
        if (KVNotificationCenter* centre = KVNotificationCenter::TryGetInstance())
            centre->RemoveObserver(this);
    }
    void Notify(const KVNotification& notification) override {
        // Showing or hiding the story map changes only the strip, so the placards are left alone.
        if (notification.GetName() == KMScriptWindowController::kHidingOrShowingStoryMap) {
            mController.GetStoryMapStrip()->UpdateVisibility();
            return;
        }
        // The notification's sender is not examined, so events of other windows come here too. The
        // null provider makes UpdatePlacards return early unless this window is the active one.
        mController.UpdatePlacards(nullptr);
    }

private:
    KMScriptWindowController& mController;
};

// A null view is allowed: the cast then gives null, and so does this function. The lookups below
// rely on that instead of testing the view themselves.
QWidget* WidgetOf(KVView* view) {
    auto* panel = dynamic_cast<KMView*>(view);
    return panel ? panel->GetWidget() : nullptr;
}

// The panel's widget itself, or the first widget of the kind inside it.
template <typename T>
T* FindInPanel(KVView* view) {
    QWidget* widget = WidgetOf(view);
    if (!widget) return nullptr;
    // findChild looks at descendants only, so the panel's own widget has to be tried first.
    if (auto* found = qobject_cast<T*>(widget)) return found;
    return widget->findChild<T*>();
}

}  // namespace

// The order matters: the strip, button and label exist before the observer that updates them, and
// the window has its layout before the menus and toolbar are attached. The window is handed to the
// base class, and the raw widget pointers kept here belong to its widget tree.
KMScriptWindowController::KMScriptWindowController(KMSPDocument& document)
    : KMDocumentWindowController(&document, std::make_unique<KMScriptWindow>()) {
    // The story map strip lies above the panels; the divider between them sets its height, which
    // the application keeps for the next window.
    mStoryMapDivider = new QSplitter(Qt::Vertical);
    mStoryMapDivider->setObjectName(QStringLiteral("KMStoryMapDivider"));
    // Without this a drag could shrink the strip or the panels to nothing.
    mStoryMapDivider->setChildrenCollapsible(false);
    // A hairline between the strip and the panels, grabbed over a few pixels either side of it,
    // so that the divider takes almost no room from the panels.
    mStoryMapDivider->setHandleWidth(1);
    mStoryMap = new KMStoryMapStrip(mStoryMapDivider);
    mSplitter = new QSplitter(mStoryMapDivider);
    // These two calls fix the indexes used below: 0 is the strip and 1 the panels.
    mStoryMapDivider->addWidget(mStoryMap);
    mStoryMapDivider->addWidget(mSplitter);
    // A factor of 0 beside 1 gives the extra height of a taller window to the panels, while the
    // strip keeps the height the user chose.
    mStoryMapDivider->setStretchFactor(0, 0);
    mStoryMapDivider->setStretchFactor(1, 1);
    // QSplitter treats the sizes as shares of the room it really has, so the two numbers need not
    // add up to the window's height.
    mStoryMapDivider->setSizes({mStoryMap->StoredHeight(), kWindowHeight});
    // The signal comes from moving the divider, so the stored height is one chosen by dragging and
    // is not overwritten when the window is merely resized.
    connect(mStoryMapDivider, &QSplitter::splitterMoved, this,
            [this] { mStoryMap->StoreHeight(mStoryMap->height()); });
    GetWindow()->setCentralWidget(mStoryMapDivider);
    if (KVSPDocument* spDocument = GetKVSPDocument()) mStoryMap->SetScript(spDocument->GetScript());
    GetWindow()->resize(kWindowWidth, kWindowHeight);

    QStatusBar& bar = *GetWindow()->statusBar();
    mSceneButton = new QPushButton(&bar);
    mSceneButton->setFlat(true);
    // Clicking the button must not take the focus from the text, since GetCommandTextView picks
    // the target of a command by the focused view.
    mSceneButton->setFocusPolicy(Qt::NoFocus);
    mSceneButton->setFont(PlacardFont());
    mSceneButton->hide();
    bar.addWidget(mSceneButton);
    mStatusText = new QLabel(&bar);
    // A QLabel otherwise guesses the format, and a caption with something like <b> in it would be
    // drawn as rich text instead of as written.
    mStatusText->setTextFormat(Qt::PlainText);
    mStatusText->hide();
    // The stretch of 1 against the button's 0 gives the label all the remaining width.
    bar.addWidget(mStatusText, 1);

    mStatusTimer = new QTimer(this);
    mStatusTimer->setInterval(kStatusInterval);
    connect(mStatusTimer, &QTimer::timeout, this, &KMScriptWindowController::TimerFired);
    mObserver = std::make_unique<KMScriptWindowObserver>(*this);

    // Validation that climbs from a widget of the window reaches this controller.
    GetWindow()->SetCommandValidator(this);
    KMCommandValidation* validation = KMCommandValidation::GetWindowsValidation();
    // This handler and the toolbar's capture the controller itself, so the menu bar and toolbar
    // may send commands only while it exists.
    mMenuBar = &KMScriptMenuBar::Install(*GetWindow(), validation,
                                         [this](const KMCommandSender& sender) { PerformCommand(sender); });
    // The split view is passed as a function because it comes from the document's window object:
    // there may be none yet, and ResetMacDocument can replace it.
    new KMScriptToolbar(
        *GetWindow(), validation, [this](const KMCommandSender& sender) { PerformCommand(sender); },
        [this] { return GetSplitView(); });
    // The tests that drive the real program read the window's state from files; the writer goes
    // with the window.
    KMTestStateWriter::CreateIfWanted({[this] { return GetTextView(); },
                                       [this]() -> KVScript* {
                                           auto* script = dynamic_cast<KMSPDocument*>(GetMacDocument());
                                           KVSPDocument* core = script ? script->GetSPDocument() : nullptr;
                                           return core ? core->GetScript() : nullptr;
                                       }},
                                      GetWindow());
    // Also called by ScriptReplaced; here it makes the first display, or none when the document
    // has no script yet.
    MakeTagDisplay();
}

void KMScriptWindowController::MakeTagDisplay() {
    KVSPDocument* document = GetKVSPDocument();
    // Has to be read before the reset, since it compares the active manager with the old object.
    // Line by line below, the old manager goes first, the new one is made for the current script,
    // and the active role is then passed on.
    const bool wasActive = mTagDisplay && KVTagDisplayMgr::GetActive() == mTagDisplay.get();
    mTagDisplay.reset();
    if (!document || !document->GetScript()) return;
    mTagDisplay = std::make_unique<KVTagDisplayMgr>(document->GetScript());
    auto editor = std::make_unique<KMTagEditController>(*mTagDisplay);
    // Asked each time a text view is needed, so the editor follows the active panel instead of
    // keeping a view that may be closed.
    editor->SetTextViewSource([this]() -> QWidget* { return GetActiveTextView(); });
    mTagDisplay->SetEditController(std::move(editor));
    mTagDisplay->Rebuild();
    // Without this, replacing the script of the key window would leave no active tag display until
    // the window became key again.
    if (wasActive) KVTagDisplayMgr::SetActive(mTagDisplay.get());
}

KMScriptWindowController::~KMScriptWindowController() {
    // Goes first, while the controller and its panels can still answer the text view source given
    // to the tag editor.
    mTagDisplay.reset();
    // The window outlives this destructor's body, because the base class holds it, so it must stop
    // pointing at a validator that is being destroyed.
    GetWindow()->SetCommandValidator(nullptr);
    mObserver.reset();
    mStatusTimer->stop();
}

KMScriptWindow* KMScriptWindowController::GetScriptWindow() const {
    // The static cast holds because the constructor gives the base class a KMScriptWindow and
    // nothing else.
    return static_cast<KMScriptWindow*>(GetWindow());
}

void KMScriptWindowController::ResetMacDocument(KMDocument* macDocument) {
    // The new document's window object lays its panels out in the splitter.
    KMDocumentWindowController::ResetMacDocument(macDocument);
    // Must follow the base call, since it reads the script through GetMacDocument and would
    // otherwise pick up the old document.
    ScriptReplaced();
}

// Renews the two parts that were given the script itself, the tag display and the story map strip.
// Without a script the first is dropped and the second is handed null.
void KMScriptWindowController::ScriptReplaced() {
    MakeTagDisplay();
    KVSPDocument* spDocument = GetKVSPDocument();
    mStoryMap->SetScript(spDocument ? spDocument->GetScript() : nullptr);
}

KMSPDocument* KMScriptWindowController::GetMacSPDocument() const {
    return dynamic_cast<KMSPDocument*>(GetMacDocument());
}

KVSPDocument* KMScriptWindowController::GetKVSPDocument() const {
    KMSPDocument* document = GetMacSPDocument();
    return document ? document->GetSPDocument() : nullptr;
}

// Null without a script document, without its window object, or before that object has a split
// view; callers have to test the result.
KVSplitView* KMScriptWindowController::GetSplitView() const {
    KMSPDocument* document = GetMacSPDocument();
    KMSPWindow* window = document ? document->GetSPWindow() : nullptr;
    return window ? window->GetSplitView() : nullptr;
}

KMBeatBoardViewController* KMScriptWindowController::GetActiveBoardPanel() const {
    auto* panel = dynamic_cast<KMBeatBoardModel*>(GetActiveView());
    return panel ? panel->GetController() : nullptr;
}

KVScenePane* KMScriptWindowController::GetActiveScenePane() const {
    auto* view = dynamic_cast<KMSceneView*>(GetActiveView());
    return view ? view->GetScenePane() : nullptr;
}

// The result says whether the active panel was an outline with a script, not whether anything was
// printed: it is true even if the user cancels the dialog, so that PerformCommand does not go on
// to another kind of printing.
bool KMScriptWindowController::PrintOutline() {
    auto* outline = dynamic_cast<KVOutlinePane*>(GetActiveScenePane());
    KVSPDocument* document = GetKVSPDocument();
    KVScript* script = outline ? outline->GetScript() : nullptr;
    if (!script || !document) return false;
    KVUsageAnalytics::TrackEvent("Print", std::string(), std::string());
    const KVOutlineRow::Lines lines{outline->IsTitleShown(), outline->IsSummaryShown(),
                                    outline->IsActionShown()};
    KVOutlinePrinter printer(document->GetPrintSpec(), KVPrintJobTitle::Of(*document), *script,
                             outline->GetSelectedSceneIndexes(), lines, 0);
    // A named object, so that its scope lasts until PrintWithDialog has returned; an unnamed
    // temporary would end on this line.
    const KVPrintingFlag::Scope printing;
    printer.PrintWithDialog();
    return true;
}

// False means that the active panel holds no index cards with a script, and PerformCommand then
// offers the command to the next in line.
bool KMScriptWindowController::PrintActiveCards() {
    auto* cards = dynamic_cast<KVIndexCardPane*>(GetActiveScenePane());
    KVSPDocument* document = GetKVSPDocument();
    if (!cards || !document || !cards->GetScript()) return false;
    // The cards are printed as the panel shows them: the script text for a panel of kind
    // kScriptTextCards, the summaries for the others.
    const KVIndexCard::Content content = cards->GetPaneType() == KVScenePane::kScriptTextCards
                                             ? KVIndexCard::Content::kScriptText
                                             : KVIndexCard::Content::kSummary;
    KMPrintCardsDialog::Open(*document, cards->GetSelectedSceneIndexes(), content, GetWindow());
    return true;
}

KVView* KMScriptWindowController::GetActiveView() const {
    KVSplitView* split = GetSplitView();
    return split ? split->GetActiveView() : nullptr;
}

KMFolioTextView* KMScriptWindowController::GetTextView() const {
    KVSplitView* split = GetSplitView();
    if (!split) return nullptr;
    // The active panel comes first, then the others serve as a fallback: with the beat board
    // active and the script in the second panel, the second panel's text is returned. The active
    // view may be tried twice, which costs only a repeated lookup.
    for (KVView* view : {split->GetActiveView(), split->GetFirstView(), split->GetSecondView()})
        if (KMFolioTextView* text = FindInPanel<KMFolioTextView>(view)) return text;
    return nullptr;
}

// Unlike GetTextView this has no fallback, so an editing command is not applied to a text in a
// panel that is not active.
KMFolioTextView* KMScriptWindowController::GetActiveTextView() const {
    return FindInPanel<KMFolioTextView>(GetActiveView());
}

KMStatusBarDelegate* KMScriptWindowController::StatusBarDelegateOf(KVView* view) {
    // A panel whose own widget serves the status area is preferred; otherwise the text view
    // controller inside the panel serves it. A null view gives null both times.
    if (auto* delegate = dynamic_cast<KMStatusBarDelegate*>(WidgetOf(view))) return delegate;
    return FindInPanel<KMFolioTextViewController>(view);
}

// ---- Status area -----------------------------------------------------------------------------

bool KMScriptWindowController::IsStatusTimerRunning() const {
    return mStatusTimer->isActive();
}

void KMScriptWindowController::WindowDidBecomeKey() {
    KMDocumentWindowController::WindowDidBecomeKey();
    // The active tag display is shared by all windows, so the window that becomes key claims it.
    // Resigning does not give it up; it stays until another window claims it.
    if (mTagDisplay) KVTagDisplayMgr::SetActive(mTagDisplay.get());
    // A closing window can still become key, and starting the timer then would undo the stop made
    // in WindowWillClose.
    if (!IsClosing()) mStatusTimer->start();
    // Shows the caption at once instead of after the first timer interval.
    UpdateShortcutTitle();
}

void KMScriptWindowController::WindowDidResignKey() {
    mStatusTimer->stop();
}

void KMScriptWindowController::WindowWillClose() {
    mStatusTimer->stop();
}

void KMScriptWindowController::TimerFired() {
    if (!GetWindow()->isActiveWindow()) {
        // Activation changes normally stop the timer; this keeps an inactive window free.
        mStatusTimer->stop();
        return;
    }
    UpdateShortcutTitle();
}

bool KMScriptWindowController::UpdateShortcutTitle() {
    KVSPDocument* document = GetKVSPDocument();
    if (!document) return false;
    std::string caption = BuildStatusAreaCaption();
    // BuildStatusAreaCaption starts from a single blank, so a length below 2 means that no held
    // key produced a caption; the document's ordinary one is shown then.
    if (caption.size() < 2) caption = document->GetStatusCaptions().BuildStatusCaption();
    const QString text = QString::fromStdString(caption);
    // Returns true only when the label's text has changed, so most ticks of the timer leave the
    // label untouched.
    if (mStatusText->text() == text) return false;
    mStatusText->setText(text);
    return true;
}

// One question to the keyboard for all four keys: each asks the display server and waits for
// its answer, and the status tick runs eight times a second.
KMScriptWindowController::Modifiers KMScriptWindowController::HeldNow() {
    const std::uint32_t flags = KVKeyboardState::GetInstance().GetModifierFlags();
    return {(flags & KVKeyboardState::kCommand) != 0, (flags & KVKeyboardState::kShift) != 0,
            (flags & KVKeyboardState::kOption) != 0, (flags & KVKeyboardState::kControl) != 0};
}

std::string KMScriptWindowController::BuildStatusAreaCaption() const {
    // The keyboard is asked once a tick.
    const Modifiers held = HeldNow();
    // The debug caption takes precedence over the shortcut captions. With Option alone it is just
    // the blank, one character, so the macro captions follow below; with Option, Command and Shift
    // its number is shown instead.
    std::string caption = BuildDebugCaption(held);
    if (caption.size() >= 2) return caption;
    KVSPDocument* document = GetKVSPDocument();
    if (!document) return caption;
    const KVSPStatusCaptions captions = document->GetStatusCaptions();
    // Tested before Option, so holding both shows the element shortcuts unless the debug caption
    // had something to say.
    if (held.command) return caption + captions.BuildElementShortcutCaption();
    // The macros of Alt shortcuts whose Shift flag is the Shift held now.
    if (held.option && !held.control)
        return caption +
               captions.BuildMacroShortcutCaption(held.shift, false, KVSPStatusCaptions::SecondFlag::kIgnore);
    return caption;
}

std::string KMScriptWindowController::BuildDebugCaption() const {
    return BuildDebugCaption(HeldNow());
}

// Needs Option together with two of the other keys, and the first matching pair wins: with all
// four held the selection start is shown. When the text or pane is missing the caption stays a
// single blank, which the caller treats as nothing. A selection starting at 1250 gives " 1250".
std::string KMScriptWindowController::BuildDebugCaption(const Modifiers& held) const {
    std::string caption = " ";
    if (!held.option) return caption;
    KVSPDocument* document = GetKVSPDocument();
    if (held.command && held.shift) {
        if (KVSPText* text = document ? document->GetText() : nullptr)
            caption += std::to_string(KVSPTextParts::Of(*text).GetPagedText().GetSelection().start);
    } else if (held.command && held.control) {
        KMFolioTextView* view = GetTextView();
        if (KMFolioTextPP* pane = view ? view->GetDisplayPane() : nullptr) {
            const KVGenericPoint<int> position = pane->GetScrollPosition();
            caption += std::to_string(position.x) + "," + std::to_string(position.y);
        }
    } else if (held.shift && held.control) {
        const QPoint screen = QCursor::pos();
        const QPoint window = GetWindow()->mapFromGlobal(screen);
        // Assigns instead of appending, so this caption has no leading blank. The window position
        // is the same mouse point relative to the window's top left corner.
        caption = "Screen Location(" + std::to_string(screen.x()) + ",\t" + std::to_string(screen.y()) +
                  ")\tWindow Location(" + std::to_string(window.x()) + ",\t" + std::to_string(window.y()) +
                  ")";
    }
    return caption;
}

// ---- Placards --------------------------------------------------------------------------------

void KMScriptWindowController::UpdatePlacards(KMStatusBarDelegate* provider) {
    // A provider that names itself is served even while the window is inactive; only the search
    // for one requires the active window.
    if (!provider) {
        if (!GetWindow()->isActiveWindow()) return;
        provider = StatusBarDelegateOf(GetActiveView());
    }
    if (provider) {
        provider->UpdateScenePlacard(*mSceneButton);
        provider->UpdateStatusText(*mStatusText);
    } else {
        mSceneButton->setEnabled(false);
        // Cuts all connections of the button's click, so a panel that is no longer active cannot
        // be reached through it.
        disconnect(mSceneButton, &QPushButton::clicked, nullptr, nullptr);
        mSceneButton->hide();
        mStatusText->hide();
    }
    // Reached with a null provider too, so the base class learns that no panel serves the
    // placards. The early return above skips it.
    KMDocumentWindowController::UpdatePlacards(provider);
}

// ---- Commands --------------------------------------------------------------------------------

void KMScriptWindowController::UpdateCommand(KVCommandUIObject& command) {
    const int tag = command.GetTag();
    if (KMBeatBoardViewController* board = GetActiveBoardPanel(); board && board->UpdateCommand(command)) {
        // The beat board panel answers its board's commands.
    } else if (KVStoryMapZoomHandler::IsZoomCommand(tag)) {
        // The strip may have no story map board; the handler is then given a null pointer.
        KVStoryMapZoomHandler(GetStoryMap()).UpdateZoomCommand(command);
    } else if (tag == kTargetScriptLengthCommand) {
        command.SetEnabled(GetKVSPDocument() != nullptr);
    } else if (!UpdateWindowCommand(command) && !UpdateDocumentCommand(command)) {
        KMApplicationCommands::Update(command);
    }
}

namespace {

// Undo and Redo are left out on purpose: they go to the core document, while these four go to the
// active panel or its text.
bool IsEditingCommand(std::int32_t id) {
    return id == KMScriptMenuBar::kCutCommand || id == KMScriptMenuBar::kCopyCommand ||
           id == KMScriptMenuBar::kPasteCommand || id == KMScriptMenuBar::kSelectAllCommand;
}

}  // namespace

KVTextDisplay* KMScriptWindowController::GetActiveTextDisplay() const {
    KMFolioTextView* view = GetActiveTextView();
    return view ? view->GetTextDisplay() : nullptr;
}

// True means that the command has been claimed, not that it is enabled. Undo without a core
// document, for instance, returns true with the command left as it came, and neither the document
// nor the application is asked.
bool KMScriptWindowController::UpdateWindowCommand(KVCommandUIObject& command) {
    const std::int32_t id = command.GetTag();
    KMDocument* document = GetMacDocument();
    KVDocument* core = document ? document->GetCoreDocument() : nullptr;
    if (id == KMScriptMenuBar::kCloseCommand) {
        command.SetEnabled(true);
    } else if (id == KVDocument::kSaveCommand || id == KVDocument::kSaveAsCommand) {
        // An untitled document's Save asks for a file, as Save As does.
        command.SetEnabled(document && document->GetNSDocument());
    } else if (id == KMScriptMenuBar::kUndoCommand || id == KMScriptMenuBar::kRedoCommand) {
        if (core) core->UpdateCommandUI(command);
    } else if (KVScenePane* panel = GetActiveScenePane();
               panel && KMScenePaneMenus::Update(*panel, command)) {
        // The scene panel's font, size or cards across.
    } else if (KVScenePane* scenes = GetActiveScenePane(); scenes && scenes->UpdateCommandUI(command)) {
        // The scene pane's command set it.
    } else if (GetActiveScenePane() && KMSceneView::DisablesCommand(id)) {
        // Claims the command as disabled. Returning false instead would let the document or the
        // application enable an item that the scene panel rules out. The panel's own handling
        // comes earlier, so a command it answers itself is not affected.
        command.SetEnabled(false);
    } else if (IsEditingCommand(id)) {
        // With no active text the command is left as it came but still counts as claimed.
        if (KVTextDisplay* display = GetActiveTextDisplay()) display->UpdateCommand(command);
    } else if (KVSplitView* split = GetSplitView(); split && split->UpdateCommand(command)) {
        // The split view's command set it.
    } else {
        return false;
    }
    return true;
}

void KMScriptWindowController::PerformCommand(std::int32_t commandID) {
    PerformCommand(KMCommandSender::ForCommand(commandID));
}

KMFolioTextView* KMScriptWindowController::GetCommandTextView() const {
    auto* focused = dynamic_cast<KMFolioTextView*>(KMCommandFocus::Widget());
    // The focused widget may belong to another window, so its window is compared before it is
    // used; otherwise the active panel's text is the target.
    if (focused && focused->window() == GetWindow()) return focused;
    return GetActiveTextView();
}

// Offers the command to one owner after another until one takes it. The whole sender is passed to
// the scene panel and the text view because the id alone can be ambiguous: the Cards Across items
// share one id and differ by title.
void KMScriptWindowController::PerformCommand(const KMCommandSender& sender) {
    const std::int32_t commandID = sender.commandID;
    if (KMBeatBoardViewController* board = GetActiveBoardPanel(); board && board->PerformCommand(commandID))
        return;
    if (PerformWindowCommand(commandID)) return;
    if (KVZoomSteps::CommandLevel(commandID) || commandID == KVZoomSteps::kZoomInCommand ||
        commandID == KVZoomSteps::kZoomOutCommand) {
        auto* controller = FindInPanel<KMFolioTextViewController>(GetActiveView());
        // The zoom command ends here even when the active panel has no text controller, so it is
        // not offered to the owners further down.
        if (!controller) return;
        if (commandID == KVZoomSteps::kZoomInCommand)
            controller->ZoomIn();
        else if (commandID == KVZoomSteps::kZoomOutCommand)
            controller->ZoomOut();
        else
            controller->SetZoom(KVZoomSteps::CommandLevel(commandID));
        return;
    }
    if (commandID == KMFolioTextViewController::kShowHideRulerCommand ||
        commandID == KMFolioTextViewController::kShowHideAltsCommand) {
        // The ruler and the alts belong to the active panel's text controller, and as with zoom
        // there is no fallback to the other panel.
        auto* controller = FindInPanel<KMFolioTextViewController>(GetActiveView());
        if (!controller) return;
        if (commandID == KMFolioTextViewController::kShowHideRulerCommand)
            controller->ToggleRuler();
        else
            controller->ToggleShowAlts();
        return;
    }
    if (commandID == kTargetScriptLengthCommand) {
        SetTargetScriptLength();
        return;
    }
    if (KVStoryMapZoomHandler::IsZoomCommand(commandID)) {
        ChangeZoomStoryMapLevel(commandID);
        return;
    }
    // Print depends on the active panel: an outline prints itself, index cards open the card
    // dialog on the next line, and otherwise the command runs on to the document. PrintCards
    // without an active card panel takes that last path too.
    if (commandID == KVDocumentCommandTable::kPrint && PrintOutline()) return;
    if ((commandID == KVDocumentCommandTable::kPrint || commandID == KVDocumentCommandTable::kPrintCards) &&
        PrintActiveCards())
        return;
    // Asked before the text view, so a font or size chosen while a scene panel is active applies
    // to the panel and not to the script.
    if (KVScenePane* panel = GetActiveScenePane(); panel && KMScenePaneMenus::Perform(*panel, sender)) return;
    if (KVScenePane* scenes = GetActiveScenePane(); scenes && scenes->ExecuteCommand(commandID)) return;
    // A key of a command the active scene panel disables does nothing, as its menu item does.
    if (GetActiveScenePane() && KMSceneView::DisablesCommand(commandID)) return;
    // A false result passes the command on, so the document and then the application are reached
    // only by what the text does not handle.
    if (KMFolioTextView* view = GetCommandTextView(); view && view->PerformCommand(sender)) return;
    if (PerformDocumentCommand(commandID)) return;
    KMApplicationCommands::Perform(commandID);
}

void KMScriptWindowController::SetTargetScriptLength() {
    KVSPDocument* document = GetKVSPDocument();
    KVScript* script = document ? document->GetScript() : nullptr;
    if (!script) return;
    KVUsageAnalytics::TrackEvent("MenuTargetSL", std::string(), std::string());
    const int before = script->GetTargetScriptLength();
    KVTargetScriptLengthCommand(*script).Execute();
    // Compared by value, so running the command without a change, say from 110 to 110, does not
    // mark the document as modified, while 110 to 120 does.
    if (script->GetTargetScriptLength() != before) document->SetModified(true);
}

std::shared_ptr<KVStoryMapDisplayBoard> KMScriptWindowController::GetStoryMap() const {
    // Null when the strip's board is absent or is not a story map; the shared pointer keeps the
    // board alive while a handler works with it.
    return std::dynamic_pointer_cast<KVStoryMapDisplayBoard>(mStoryMap->GetBoardView()->GetBoard());
}

void KMScriptWindowController::ChangeZoomStoryMapLevel(std::int32_t commandID) {
    KVStoryMapZoomHandler(GetStoryMap()).ChangeZoom(commandID);
}

bool KMScriptWindowController::UpdateDocumentCommand(KVCommandUIObject& command) {
    KMDocument* document = GetMacDocument();
    KMNSDocument* owner = document ? document->GetNSDocument() : nullptr;
    // Returning false without an owner lets UpdateCommand go on to the application's commands.
    if (!owner) return false;
    KVSplitView* split = GetSplitView();
    // The flag is true when the window shows a single panel, and a missing split view counts as
    // that.
    const KVDocumentCommandTable::WindowState window{!split || !split->IsSplit()};
    return KMDocumentCommandHandler(*owner).UpdateCommand(command, window);
}

bool KMScriptWindowController::PerformDocumentCommand(std::int32_t commandID) {
    KMDocument* document = GetMacDocument();
    KMNSDocument* owner = document ? document->GetNSDocument() : nullptr;
    // Without an owner the command is reported as not performed, and PerformCommand then tries the
    // application.
    return owner && KMDocumentCommandHandler(*owner).PerformCommand(commandID, GetNotesPane());
}

// The text pane of the split view's first panel, else of its second.
KVDisplayPane* KMScriptWindowController::GetNotesPane() const {
    KVSplitView* split = GetSplitView();
    if (!split) return nullptr;
    // Goes by the position of the panels and not by which is active, so the pane handed to the
    // document's commands does not change as the user clicks from one panel to the other.
    for (KVView* view : {split->GetFirstView(), split->GetSecondView()})
        if (KMFolioTextView* text = FindInPanel<KMFolioTextView>(view)) return text->GetDisplayPane();
    return nullptr;
}

// True means that the command belongs to the window, even if nothing could be done: Undo without a
// core document is used up here and does not reach the text view or the application.
bool KMScriptWindowController::PerformWindowCommand(std::int32_t commandID) {
    KMDocument* document = GetMacDocument();
    KVDocument* core = document ? document->GetCoreDocument() : nullptr;
    if (commandID == KMScriptMenuBar::kCloseCommand) {
        GetWindow()->close();
    } else if (commandID == KVDocument::kSaveCommand) {
        if (KMNSDocument* owner = document ? document->GetNSDocument() : nullptr)
            owner->SaveDocument(KMNSDocument::Finishing::kOnSaveThread);
    } else if (commandID == KVDocument::kSaveAsCommand) {
        if (KMNSDocument* owner = document ? document->GetNSDocument() : nullptr) owner->SaveDocumentAs();
    } else if (commandID == KMScriptMenuBar::kUndoCommand) {
        if (core) core->DoUndo();
    } else if (commandID == KMScriptMenuBar::kRedoCommand) {
        if (core) core->DoRedo();
    } else if (KVScenePane* scenes = GetActiveScenePane();
               scenes && IsEditingCommand(commandID) && scenes->ExecuteCommand(commandID)) {
        // Cut, Copy, Paste and Select All of the active scene panel are its own, as its validation
        // said, not the script text's.
    } else if (IsEditingCommand(commandID)) {
        // Reached when the active scene panel, if there is one, has not taken the command. With no
        // active text nothing happens, but the command still counts as handled.
        if (KVTextDisplay* display = GetActiveTextDisplay()) display->ExecuteCommand(commandID);
    } else if (KVSplitView* split = GetSplitView(); split && split->RunCommand(commandID)) {
        // The split view ran it.
    } else {
        // Sends PerformCommand on to zoom, ruler, printing and the owners after them.
        return false;
    }
    return true;
}
