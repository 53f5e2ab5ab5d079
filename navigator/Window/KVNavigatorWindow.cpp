/*
 * Keeps a tabbed floating window in step with the front script, and holds the process's one such
 * window. Show refreshes the panels, then registers for notifications; Notify sorts what arrives
 * by name and sender into committing edits, refreshing the bottom pane or moving the table's
 * selection, until Hide unregisters. These steps share the current tab, which decides on script
 * redraws, and the focus flag, which decides whether edits are committed before a reload.
 * KVNavigatorSingleton makes the window through an installed maker and hands out plain pointers to
 * it, which are null without a window and after Shutdown.
 */
#include "navigator/Window/KVNavigatorWindow.h"

#include "Common/Core/KVSeams.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVNotificationNames.h"
#include "Common/Prefs/KVPreferences.h"
#include "FolioText/Display/KVFolioDocument.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "navigator/Panes/KVNavBottomPaneController.h"
#include "navigator/Tables/KVDynamic.h"
#include "navigator/Tables/KVNavigatorPanes.h"
#include "navigator/Window/KVNavigatorNotifications.h"
#include "navigator/Window/KVNavigatorPreferences.h"
#include "script/Document/KVSPDocument.h"
#include "script/Messages/KVSelectScriptNoteMessage.h"
#include "script/Messages/KVTabKeyMessage.h"
#include "script/Script/KVScript.h"

namespace {

using namespace KVNavigatorNotifications;

constexpr const char* kEditLoseFocus = "Edit Lose Focus";
constexpr const char* kEditEscape = KVNotificationNames::kEditEscapeKeyPressed;
using KVNotificationNames::kControlGainedFocus;
using KVNotificationNames::kControlLostFocus;
constexpr const char* kEditSaveDisabled = "Edit Save Disabled";
constexpr const char* kEditSaveEnabled = "Edit Save Enabled";
using KVNotificationNames::kBoardItemSelectionChanged;
using KVNotificationNames::kTagModeChanged;

// The names observed while the window is shown, in the order they are registered.
const std::vector<std::string>& ObservedNames() {
    // Built once, on the first call: 2 names, the 6 front events and 13 more, 21 in all. The
    // document-closed name is left out because Show registers it apart.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list = {KVSPDocument::kScenePropertiesChanged,
                                         KVSelectScriptNoteMessage::kName};
        list.insert(list.end(), kFrontEvents.begin(), kFrontEvents.end());
        list.insert(list.end(),
                    {KVScriptNoteMgr::kNoteDataUpdated, KVScriptNoteMgr::kAllNoteDataUpdated,
                     kBufferedScriptChanged, kBufferedSelectionChanged, kBufferedSelectedSceneChanged,
                     kBufferedTextChanged, kBufferedRefresh, kControlGainedFocus, kControlLostFocus,
                     kEditSaveDisabled, kEditSaveEnabled, kTagModeChanged, kBoardItemSelectionChanged});
        return list;
    }();
    return names;
}

}  // namespace

KVNavigatorWindow::KVNavMessageHandler::KVNavMessageHandler(KVNavigatorWindow& window) : mWindow(window) {
    mMessageNames = {kEditLoseFocus, kEditEscape, KVTabKeyMessage::kName};
}

void KVNavigatorWindow::KVNavMessageHandler::HandleMessage(const KVMessage& message) {
    const std::string name = message.GetName();
    if (name == kEditLoseFocus) {
        if (KVNavBottomPaneController* pane = mWindow.GetBottomPaneController()) pane->EditLostFocus();
    } else if (name == kEditEscape) {
        mWindow.Hide();
    } else if (const auto* tab = dynamic_cast<const KVTabKeyMessage*>(&message)) {
        mWindow.HandleTabKey(tab->IsShiftDown());
    }
}

KVNavigatorWindow::KVNavigatorWindow() = default;

KVNavigatorWindow::~KVNavigatorWindow() {
    if (KVNotificationCenter* center = KVNotificationCenter::TryGetInstance()) center->RemoveObserver(this);
}

int KVNavigatorWindow::GetTabSegment(const std::string& tab) {
    if (tab == kScriptNotesTab || tab == kNotesTab) return 1;
    if (tab == kCharactersTab) return 2;
    if (tab == kTagsTab) return 3;
    return 0;
}

std::string KVNavigatorWindow::GetStoredTab() const {
    std::string tab = kScenesTab;
    GetPreferences().GetString(KVNavigatorPreferences::kOpenTab, tab);
    return tab;
}

void KVNavigatorWindow::Show() {
    // While hidden the window hears no focus changes, so a flag left from the last showing cannot
    // be relied on.
    mControlFocused = false;
    KVFloatingPalette::Show();
    RefreshPanel();

    // The pane is handed a raw pointer below, so ownership stays here; each Show replaces the
    // handler and must attach the new one.
    mHandler = std::make_shared<KVNavMessageHandler>(*this);
    if (mNames.empty()) mNames = ObservedNames();
    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    // Registering again after a hide must not double a registration.
    center.RemoveObserver(this);
    for (const std::string& name : mNames) center.AddObserver(this, name);
    // Kept out of mNames so that Hide, which walks that list, leaves this registration in place: a
    // document closed while the window is hidden still reaches Notify.
    center.AddObserver(this, KVFolioDocument::kDocumentClosed);
    mObserving = true;
    if (KVNavBottomPaneController* pane = GetBottomPaneController())
        pane->AttachMessageHandler(mHandler.get());
    UpdateTabButtons();
}

void KVNavigatorWindow::RefreshPanel() {
    WillReplacePanel();
    KVDynamic* dynamic = GetDynamic();
    if (!dynamic) return;
    dynamic->ValidateAndRefresh();
    if (KVNavBottomPaneController* pane = GetBottomPaneController()) {
        pane->ScriptChanged();
        pane->RefreshData();
    }
    // Runs after the table's own refresh so that it works on current contents. The notification
    // has neither message nor sender, as no event led here.
    dynamic->UpdateFromPane(KVNavigatorPanes::GetActiveScriptPane(), KVNotification(nullptr, nullptr));
    DidReplacePanel();
}

void KVNavigatorWindow::Hide() {
    KVFloatingPalette::Hide();
    // A second Hide, or one before any Show, has nothing registered to remove.
    if (!mObserving) return;
    mObserving = false;
    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    for (const std::string& name : mNames) center.RemoveObserver(this, name);
}

void KVNavigatorWindow::SaveState() {
    KVFloatingPalette::SaveState();
    KVPreferences preferences = GetPreferences();
    preferences.SetInt(KVNavigatorPreferences::kSplitterPosition, GetSplitterPosition());
    preferences.SetString(KVNavigatorPreferences::kOpenTab, mCurrentTab);
}

void KVNavigatorWindow::WillReplacePanel() {
    // Runs while mCurrentTab still names the old tab. Going from Tags to Scenes redraws the script
    // here and not in DidReplacePanel; going from Scenes to Tags does the reverse.
    if (mCurrentTab == kTagsTab) RedrawActiveScriptText();
    KVNotificationCenter::GetInstance().PostNotification(kWillReplacePanel);
}

void KVNavigatorWindow::DidReplacePanel() {
    KVNotificationCenter::GetInstance().PostNotification(kDidReplacePanel);
    if (mCurrentTab == kTagsTab) RedrawActiveScriptText();
}

void KVNavigatorWindow::ShowPanel(const std::string& tab) {
    WillReplacePanel();
    BuildPanel(tab);
    mCurrentTab = tab;
    UpdateTabButtons();
    DidReplacePanel();
}

// A script speaks through two subjects, its own and its paged text's, and either address counts. A
// null sender never matches, unlike in KVRebuildNavigator's function of the same name, which can
// take one for a script without text.
bool KVNavigatorWindow::IsFromFrontScript(const void* sender) const {
    const KVScript* script = KVNavigatorPanes::GetActiveScript();
    if (!script || !sender) return false;
    if (sender == script->GetSubjectSender()) return true;
    const KVMultiPageText* text = script->GetPagedText();
    return text && sender == text->GetSubjectSender();
}

void KVNavigatorWindow::RefreshBottomPane() {
    if (KVNavBottomPaneController* pane = GetBottomPaneController()) {
        // Edits must be written out before RefreshData reloads the pane, or the text being typed
        // could be replaced.
        if (mControlFocused) pane->CommitEdits();
        pane->RefreshData();
    }
    Update();
}

void KVNavigatorWindow::Notify(const KVNotification& notification) {
    const std::string name = notification.GetName();
    const void* sender = notification.GetSender();
    KVNavBottomPaneController* pane = GetBottomPaneController();

    if (name == kBufferedScriptChanged || name == kBufferedTextChanged ||
        name == KVSPDocument::kScenePropertiesChanged || name == kTagModeChanged) {
        // A change in another script leaves the pane and table as they are; just the buttons are
        // brought up to date.
        if (!IsFromFrontScript(sender)) {
            Update();
            return;
        }
        const bool buffered = name == kBufferedScriptChanged || name == kBufferedTextChanged;
        if (buffered && pane) pane->ScriptChanged();
        // A pane that refreshed itself on the change is refreshed again only after its edits
        // are committed.
        if (buffered && pane && pane->RefreshesOnScriptChanged() && !mControlFocused)
            Update();
        else
            RefreshBottomPane();
        // A text or script change queued after a selection change takes its place in the queue:
        // the table's selection follows the active pane here, as it would have on the selection
        // message. The table's own refresh on a script change selects too, but it may hear the
        // change before the lower pane has told the active pane which scene it now shows.
        if (buffered)
            if (KVDynamic* dynamic = GetDynamic()) dynamic->UpdateFromActivePane();
    } else if (name == kBufferedSelectionChanged || name == kBufferedSelectedSceneChanged ||
               name == KVSelectScriptNoteMessage::kName) {
        // Only the active pane is recognised from its address, so a selection queued by a pane
        // that has since lost that place is ignored here.
        KVScriptPaneInterface* scriptPane = KVNavigatorPanes::AsScriptPane(sender);
        if (!scriptPane) return;
        if (pane) {
            // Edits belong to the item shown before the selection moved, so they are committed
            // before ScriptChanged.
            if (mControlFocused) pane->CommitEdits();
            pane->ScriptChanged();
            // Avoids loading twice: a pane that refreshes within ScriptChanged needs no second
            // load.
            if (!pane->RefreshesOnScriptChanged()) pane->RefreshData();
        }
        if (KVDynamic* dynamic = GetDynamic()) dynamic->UpdateFromPane(scriptPane, notification);
    } else if (name == kPaneDeactivated) {
        if (!IsKey()) return;
        if (pane) pane->PaneDeactivated(KVNavigatorPanes::AsScriptPane(sender));
        RefreshBottomPane();
    } else if (name == kWindowActivated) {
        if (pane) {
            // Commits whatever the focus flag says, and before PaneActivated gives the bottom pane
            // another script pane to work on.
            pane->CommitEdits();
            pane->PaneActivated(KVNavigatorPanes::AsScriptPane(sender));
        }
        RefreshBottomPane();
    } else if (name == kPaneActivated || name == kActiveDocumentChanged) {
        if (pane) pane->PaneActivated(KVNavigatorPanes::AsScriptPane(sender));
        // Cleared before the refresh, so RefreshBottomPane reloads without committing: by now the
        // bottom pane has been given the newly activated script pane.
        mControlFocused = false;
        RefreshBottomPane();
    } else if (name == KVScriptNoteMgr::kUndoOccurred || name == kBufferedRefresh ||
               name == KVScriptNoteMgr::kNoteDataUpdated || name == KVScriptNoteMgr::kAllNoteDataUpdated ||
               name == kBoardItemSelectionChanged) {
        RefreshBottomPane();
    } else if (name == KVTextXMLDocument::kBeingSavedNotification) {
        // Lets edits still in the pane reach the document as part of the save.
        if (IsKey() && pane) pane->CommitEdits();
    } else if (name == KVFolioDocument::kDocumentClosed) {
        if (pane) pane->PaneActivated(nullptr);
        mControlFocused = false;
    } else if (name == kControlGainedFocus) {
        mControlFocused = true;
    } else if (name == kControlLostFocus) {
        mControlFocused = false;
    } else if (name == kEditSaveDisabled || name == kEditSaveEnabled) {
        const KVScript* script = KVNavigatorPanes::GetActiveScript();
        // Taken from the front script's own subject and not its text's, so another document cannot
        // change the flag. The comparison supplies the value: disabled gives false, enabled true.
        if (script && sender == script->GetSubjectSender()) mEditSaveEnabled = name == kEditSaveEnabled;
    }
}

// ---- the process's navigator ----

namespace {

// A seam the program's start-up fills (KVSeams).
constexpr char kNavigatorSingletonWindowMakerSeam[] = "navigator.KVNavigatorSingleton.WindowMaker";
using MakerSlot = KVSeamSlot<KVNavigatorSingleton::WindowMaker, kNavigatorSingletonWindowMakerSeam>;

// The navigator once made; null before.
KVNavigatorSingleton* gMadeNavigator = nullptr;

}  // namespace

KVNavigatorSingleton::~KVNavigatorSingleton() {
    if (gMadeNavigator == this) gMadeNavigator = nullptr;
    // The window outlives the navigator at process exit: the shut-down step deletes it.
    (void)mWindow.release();
}

// Matters for a navigator not yet made; once GetNavigator has run, the maker is not asked again.
KVNavigatorSingleton::WindowMaker KVNavigatorSingleton::SetWindowMaker(WindowMaker maker) {
    return std::exchange(MakerSlot::Get(), std::move(maker));
}

KVNavigatorSingleton& KVNavigatorSingleton::GetNavigator() {
    static std::unique_ptr<KVNavigatorSingleton> owner;
    static std::once_flag once;
    // Concurrent first callers wait here for one construction. The maker must not itself call
    // GetNavigator, as a nested call_once on the same flag deadlocks; TryGetNavigator answers null
    // there, because gMadeNavigator is set after the window is in place.
    std::call_once(once, [] {
        // Nothing the window posts while it is being made reaches the observers.
        KVNotificationCenter& center = KVNotificationCenter::GetInstance();
        center.PushSuppression(true);
        // Spelled with new because the constructor is private, which make_unique cannot reach.
        std::unique_ptr<KVNavigatorSingleton> navigator(new KVNavigatorSingleton);
        // Without a maker the navigator is made all the same, with a null window.
        if (const WindowMaker& maker = MakerSlot::Get()) navigator->mWindow = maker();
        owner = std::move(navigator);
        gMadeNavigator = owner.get();
        center.PopSuppression();
    });
    return *owner;
}

KVNavigatorWindow* KVNavigatorSingleton::GetNavigatorWindow() {
    return GetNavigator().GetWindow();
}

KVNavigatorSingleton* KVNavigatorSingleton::TryGetNavigator() {
    return gMadeNavigator;
}

KVNavigatorWindow* KVNavigatorSingleton::TryGetNavigatorWindow() {
    return gMadeNavigator ? gMadeNavigator->GetWindow() : nullptr;
}

void KVNavigatorSingleton::RestoreVisibility() {
    if (!mWindow) return;
    bool visible = true;
    mWindow->GetPreferences().GetBool(KVNavigatorPreferences::kVisible, visible);
    if (visible) mWindow->Show();
}

void KVNavigatorSingleton::Shutdown() {
    // The navigator itself stays, so later GetNavigatorWindow calls answer null and the menu
    // commands do nothing.
    mWindow.reset();
}

void KVNavigatorSingleton::SetWindow(std::unique_ptr<KVNavigatorWindow> window) {
    // Deletes the window held before, so pointers to it handed out earlier become invalid.
    mWindow = std::move(window);
}
