#pragma once
// KMScriptWindowController: the controller of a screenplay's window.

#include <QPointer>
#include <memory>
#include <string>

#include "Common/Notify/KVNotificationNames.h"
#include "Common/UI/KVCommandID.h"
#include "app/Shell/KVStoryMapZoomHandler.h"
#include "app/platform/Commands/KMCommandValidator.h"
#include "app/platform/Windows/KMDocumentWindowController.h"

class QLabel;
class QMenuBar;
class QSplitter;
class QTimer;
struct KMCommandSender;
class KMBeatBoardViewController;
class KMFolioTextView;
class KMScriptWindow;
class KMStoryMapStrip;
class KMSPDocument;
class KVDisplayPane;
class KVScenePane;
class KVSPDocument;
class KVStoryMapDisplayBoard;
class KVSplitView;
class KVTagDisplayMgr;
class KVTextDisplay;
class KVView;

// The window lays out the script's panels in a splitter, which the split view of the window
// object (KMSPWindow) fills; the writer types into a script panel with the script pane's keys.
// Its status bar adds to the placards of every document window the scene placard and the status
// text: while the window is the active one a 125 ms timer keeps the text current (the element
// shortcuts while Ctrl is held, the macro shortcuts while Alt is, else the document's help for
// the caret), rewriting it only when it changed; an inactive window's timer does not run. The
// placards follow the active panel's view controller. Main thread only.
class KMScriptWindowController : public KMDocumentWindowController, public KMCommandValidator {
    Q_OBJECT
public:
    // The window's first size in pixels: a page's width and more than half its height.
    static constexpr int kWindowWidth = 900;
    static constexpr int kWindowHeight = 700;
    static constexpr int kStatusInterval = 125;  // milliseconds
    // The story-map zoom commands (25, 50, 100, 200, 300 and 400 percent) and the target length.
    static constexpr int kFirstStoryMapZoomCommand = KVStoryMapZoomHandler::kFirstCommand;
    static constexpr int kLastStoryMapZoomCommand = KVStoryMapZoomHandler::kLastCommand;
    static constexpr int kTargetScriptLengthCommand = KVCommandIDs::kTargetScriptLength;
    // Notifications that may change what the placards show.
    static constexpr const char* kBoardItemSelectionChanged = KVNotificationNames::kBoardItemSelectionChanged;
    static constexpr const char* kHidingOrShowingStoryMap = KVNotificationNames::kHidingOrShowingStoryMap;

    explicit KMScriptWindowController(KMSPDocument& document);
    ~KMScriptWindowController() override;

    // Shows the new script document's text in the panels.
    void ResetMacDocument(KMDocument* macDocument) override;
    // The document's read replaced its script: the parts that follow the script take the new one.
    void ScriptReplaced();

    KMScriptWindow* GetScriptWindow() const;
    // The area the split view lays its panels out in.
    QSplitter* GetSplitter() const { return mSplitter; }
    // The story map above the panels, the divider under it, and its board (null: none).
    KMStoryMapStrip* GetStoryMapStrip() const { return mStoryMap; }
    QSplitter* GetStoryMapDivider() const { return mStoryMapDivider; }
    std::shared_ptr<KVStoryMapDisplayBoard> GetStoryMap() const;
    // Zooms the story map to the command's level (13130 to 13135: 25 to 400 percent).
    void ChangeZoomStoryMapLevel(std::int32_t commandID);
    // The window object's split view; null before it is made.
    KVSplitView* GetSplitView() const;
    // The script text view of the active panel, else of the first script panel; null when no
    // panel shows the script text.
    KMFolioTextView* GetTextView() const;
    // The script text view of the active panel; null when the active panel shows no text.
    KMFolioTextView* GetActiveTextView() const;

    // The script document; null for another kind.
    KMSPDocument* GetMacSPDocument() const;
    KVSPDocument* GetKVSPDocument() const;

    // ---- Status area ----
    // A timer tick: the status text, but only while the window is active.
    void TimerFired();
    bool IsStatusTimerRunning() const;
    // Puts the caption, or the document's status text when the caption is shorter than two
    // characters, in the status text; answers whether the text had to be rewritten.
    bool UpdateShortcutTitle();
    // The caption over the modifier keys held now (see KVKey::IsModifierKeyPressed).
    std::string BuildStatusAreaCaption() const;
    // The diagnostic captions of three-modifier chords; " " otherwise.
    std::string BuildDebugCaption() const;
    QLabel& GetStatusText() const { return *mStatusText; }
    QPushButton& GetSceneButton() const { return *mSceneButton; }

    // The active panel's view controller fills the placards (null: the active panel's, when the
    // window is active).
    void UpdatePlacards(KMStatusBarDelegate* provider) override;

    // The story-map zoom commands are enabled while the story map is shown, the one at its zoom
    // checked, and the target length is enabled. The window's own items: Close always; Save while the
    // document has a file of its own and Save As never, until documents are written through a save panel;
    // Undo and Redo by the document's history; the editing commands by the active panel's text; the
    // split-view and panel commands by the split view. Every other command goes to the
    // application, which leaves the commands it does not know untouched.
    void UpdateCommand(KVCommandUIObject& command) override;
    // Runs a command chosen from the window's menus: the window's own as above, the zoom
    // commands through the active panel's text view controller, the formatting and editing
    // commands through the focused text view of the window (else the active panel's), the
    // document's, the rest through the application.
    void PerformCommand(const KMCommandSender& sender);
    void PerformCommand(std::int32_t commandID);
    // The window's menu bar.
    QMenuBar& GetMenuBar() const { return *mMenuBar; }
    // Records "MenuTargetSL", then asks for the script's target length; a new length marks the
    // document modified, since the file keeps it.
    void SetTargetScriptLength();

protected:
    void WindowDidBecomeKey() override;
    void WindowDidResignKey() override;
    void WindowWillClose() override;

private:
    struct Modifiers {
        bool command;
        bool shift;
        bool option;
        bool control;
    };
    static Modifiers HeldNow();
    std::string BuildDebugCaption(const Modifiers& held) const;
    KVView* GetActiveView() const;
    // The beat board of the active panel; null when it shows another kind.
    KMBeatBoardViewController* GetActiveBoardPanel() const;
    // The scene pane of the active panel; null when it shows no scenes.
    KVScenePane* GetActiveScenePane() const;
    // Print, while the active panel shows the outline: the outline's rows with the fields it shows,
    // through the print dialog. False (nothing done) for another panel.
    bool PrintOutline();
    // File > Print and Print Cards... while the index cards are active: the print-cards dialog for
    // the selected cards, showing what the cards show. False when no cards are active.
    bool PrintActiveCards();
    static KMStatusBarDelegate* StatusBarDelegateOf(KVView* view);
    // The window's own part of UpdateCommand and PerformCommand; false for another command.
    bool UpdateWindowCommand(KVCommandUIObject& command);
    bool PerformWindowCommand(std::int32_t commandID);
    // The document's own commands (print, save as PDF, exports), through its command handler.
    bool UpdateDocumentCommand(KVCommandUIObject& command);
    bool PerformDocumentCommand(std::int32_t commandID);
    KVTextDisplay* GetActiveTextDisplay() const;
    // The pane that redraws while script notes are shown or hidden; null when no panel shows text.
    KVDisplayPane* GetNotesPane() const;
    // The text view that runs the window's text commands: the focused one, else the active one.
    KMFolioTextView* GetCommandTextView() const;

    QSplitter* mStoryMapDivider = nullptr;  // the window's central widget
    QSplitter* mSplitter = nullptr;         // in the divider, under the story map
    KMStoryMapStrip* mStoryMap = nullptr;   // above the splitter
    QLabel* mStatusText = nullptr;          // children of the window's status bar
    QPushButton* mSceneButton = nullptr;
    QMenuBar* mMenuBar = nullptr;    // the window's menu bar
    QTimer* mStatusTimer = nullptr;  // child of the controller
    std::unique_ptr<KVObserver> mObserver;
    // The window's tag lists and tag editor; the front window's is the active one.
    std::unique_ptr<KVTagDisplayMgr> mTagDisplay;
    void MakeTagDisplay();
};
