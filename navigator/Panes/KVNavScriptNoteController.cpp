/*
 * Holds one script note, as the pair mNotes and mNote, and carries its name, colour, type and text
 * to and from the controls. RefreshData checks that the held pointer is still valid before loading
 * the controls from it. The Apply methods compare a control with the note and pass a difference to
 * Edit, which makes the undo step, stamps the note and announces the change. Selection messages
 * commit the old note's edits before switching to another, and mFollowCaret keeps ScriptChanged
 * from choosing a note by the caret while a navigation message is moving it.
 */
#include "navigator/Panes/KVNavScriptNoteController.h"

#include <algorithm>
#include <memory>

#include <boost/date_time/posix_time/posix_time.hpp>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVNotificationNames.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/UI/KVDialogUtils.h"
#include "Common/UI/KVDisplayPane.h"
#include "Common/Undo/KVUndoScope.h"
#include "navigator/Panes/KVColorMessage.h"
#include "navigator/Panes/KVNavBottomPaneObserver.h"
#include "navigator/Panes/KVNavScenePropertiesController.h"
#include "navigator/Panes/KVScriptNoteUndo.h"
#include "navigator/Tables/KVNavigatorPanes.h"
#include "navigator/Window/KVNavigatorWindow.h"
#include "script/Messages/KVNavigateScriptNoteMessage.h"
#include "script/Messages/KVNavigateScriptNoteNoScrollMessage.h"
#include "script/Messages/KVSelectScriptNoteMessage.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Panes/KVPaneNavigator.h"
#include "script/Panes/KVScriptPaneInterface.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Tokens/KVSPTextCommands.h"

namespace {

using KVNotificationNames::kSceneDoubleClick;

// Universal time keeps stamps comparable across time zones and clock changes.
void Stamp(KVScriptNote& note) {
    note.modified = boost::posix_time::microsec_clock::universal_time();
}

}  // namespace

KVNavScriptNoteController::KVNavScriptNoteController() {
    // In a constructor this reaches the class's own version, not a view subclass's override. Null
    // stands for the active pane.
    PaneActivated(nullptr);
}

KVNavScriptNoteController::~KVNavScriptNoteController() {
    Unsubscribe();
}

KVScriptNoteMgr* KVNavScriptNoteController::FrontNotes() {
    KVScript* script = KVNavigatorPanes::GetActiveScript();
    KVSPText* text = script ? script->GetText() : nullptr;
    return text ? &text->GetScriptNoteMgr() : nullptr;
}

// Manager and note change together, so that mNote is not left pointing into another script's
// notes; the active pane is told of the note as well.
void KVNavScriptNoteController::SetCurrent(KVScriptNoteMgr* notes, KVScriptNote* note) {
    mNotes = notes;
    mNote = note;
    if (KVScriptPaneInterface* pane = KVNavigatorPanes::GetActiveScriptPane())
        pane->SetCurrentScriptNote(note, 0);
}

bool KVNavScriptNoteController::IsEditSaveEnabled() const {
    // Headless (no window) nothing holds edits back.
    const KVNavigatorWindow* window = KVNavigatorSingleton::GetNavigatorWindow();
    return !window || window->IsEditSaveEnabled();
}

void KVNavScriptNoteController::SelectColor(const KVColor& color) {
    const std::vector<KVColor>& colors = KVColor::GetMenuColors();
    const auto found = std::find(colors.begin(), colors.end(), color);
    SelectColorIndex(found == colors.end() ? KVNavScenePropertiesController::GetCustomColorIndex()
                                           : static_cast<int>(found - colors.begin()));
    mCustomColor = color;
}

// With nothing selected (-1) this gives KVColor::Unset, not the kept custom colour as the scene
// pane's GetColor does.
KVColor KVNavScriptNoteController::GetSelectedColor() const {
    if (GetSelectedColorIndex() == KVNavScenePropertiesController::GetCustomColorIndex()) return mCustomColor;
    return KVNavScenePropertiesController::GetMenuColor(GetSelectedColorIndex());
}

void KVNavScriptNoteController::LoadNoteText(const std::string* text, bool plain) {
    mText = text ? *text : std::string();
    mTextPlain = plain;
}

void KVNavScriptNoteController::RefreshData() {
    KVScriptNoteMgr* notes = FrontNotes();
    if (!notes) {
        SetCurrent(nullptr, nullptr);
    } else if (notes == mNotes) {
        // The held note may have been deleted meanwhile: it is kept only while the manager still
        // holds it, found by address (a deleted note must not be read).
        const std::vector<KVScriptNote*> held = notes->GetNotesInIDOrder();
        KVScriptNote* note = std::find(held.begin(), held.end(), mNote) != held.end() ? mNote : nullptr;
        // Also reached when mNote was null, so a refresh turns "no note" into the manager's first
        // one.
        if (!note) note = notes->GetFirstNote();
        SetCurrent(notes, note);
    } else {
        // The held pointer came from a different manager, so it is dropped without being looked
        // up.
        SetCurrent(notes, notes->GetFirstNote());
    }

    const bool enabled = mNote && !IsEditingDisabled();
    EnableName(enabled);
    EnableColor(enabled);
    EnableText(enabled);
    EnableType(enabled);

    // Rebuilt before SelectType at the end picks an entry from it.
    RebuildTypeMenu();
    SetNameText(mNote ? mNote->name : std::string());
    SelectColor(mNote ? mNote->color : KVColor::None);
    // The plain flag is true only for a note whose text is empty; without a note the pointer is
    // null and the flag false.
    LoadNoteText(mNote ? &mNote->text : nullptr, mNote && mNote->text.empty());
    SelectType(mNote && !mNote->type.empty() ? mNote->type : kNoType);
}

void KVNavScriptNoteController::CommitEdits() {
    if (IsEditSaveEnabled()) PaneDeactivated(KVNavigatorPanes::GetActiveScriptPane());
}

void KVNavScriptNoteController::PaneDeactivated(KVScriptPaneInterface* pane) {
    ApplyName();
    ApplyColor();
    ApplyType();
    ApplyText(pane);
}

// mNotes needs its own null test: without a front script FrontNotes is null too, and the
// comparison alone would then hold.
bool KVNavScriptNoteController::CanEdit() const {
    // The held note must belong to the front script: its undo steps go to that script.
    return IsEditSaveEnabled() && mNote && mNotes && mNotes == FrontNotes();
}

// Callers must have made sure that mNote is set and mNotes belongs to the front script, because
// the script, the manager and the note are used here without a test.
template <class Change>
void KVNavScriptNoteController::Edit(int actionID, const char* event, Change change) {
    KVScript* script = KVNavigatorPanes::GetActiveScript();
    KVUsageAnalytics::TrackEvent(event, "", "");
    const void* sender = script->GetText() ? script->GetText()->GetSubjectSender() : nullptr;
    // Copied because PrepareUndo takes its address and the notification needs it after the edit.
    const std::int32_t id = mNote->id;
    {
        // The inner block ends the undo scope before the notification goes out, so observers run
        // after the step is closed. The stamp falls inside the block and belongs to the same step.
        const KVUndoScope undo(script, std::make_unique<KVScriptNoteUndo>(actionID, *mNotes, sender));
        script->PrepareUndo(actionID, &id);
        change(*mNote);
        Stamp(*mNote);
    }
    KVNotificationCenter::GetInstance().PostNotificationWithData(KVScriptNoteMgr::kNoteDataUpdated,
                                                                 std::to_string(id), sender);
}

bool KVNavScriptNoteController::ApplyName() {
    if (!CanEdit()) return false;
    const std::string name = GetNameText();
    if (name == mNote->name) return false;
    Edit(kNameActionID, "ScriptNote Title", [&](KVScriptNote& note) { note.name = name; });
    return true;
}

bool KVNavScriptNoteController::ApplyColor() {
    if (!CanEdit()) return false;
    const KVColor color = GetSelectedColor();
    if (color == mNote->color) return false;
    Edit(kColorActionID, "ScriptNote Color", [&](KVScriptNote& note) { note.color = color; });
    mNotes->SetDefaultNoteColor(color);
    return true;
}

bool KVNavScriptNoteController::ApplyType() {
    if (!CanEdit()) return false;
    const std::string chosen = GetSelectedType();
    const std::string current = mNote->type;
    // Puts the menu back to the note's own type once the choice has been read. If the note has
    // type "A" and the writer picks the new-type entry but cancels the question, the menu shows
    // "A" again and nothing is stored.
    SelectType(current.empty() ? kNoType : current);
    // "No type" is a menu entry only; the note stores it as an empty string.
    std::string type = chosen == kNoType ? std::string() : chosen;
    if (chosen == kNewType) {
        KVStringQuestion question;
        question.prompt = "Enter Type:";
        question.title = "New ScriptNote Type";
        const std::optional<std::string> entry = KVDialogUtils::AskForString(question);
        if (!entry || entry->empty()) return false;
        type = *entry;
        // The type joins the manager's list and the menu before the edit, so that the final
        // SelectType can find it.
        mNotes->AddNoteType(type);
        RebuildTypeMenu();
    }
    if (type == current) return false;
    Edit(kTypeActionID, "ScriptNote Type", [&](KVScriptNote& note) { note.type = type; });
    mNotes->SetDefaultNoteType(type);
    SelectType(type.empty() ? kNoType : type);
    return true;
}

bool KVNavScriptNoteController::ApplyText(KVScriptPaneInterface* pane) {
    if (!pane || !pane->GetScript() || !mNote || mNotes != FrontNotes()) return false;
    // Edit works on the active script, so a pane that shows another script must not store its text
    // through it.
    if (pane->GetScript() != KVNavigatorPanes::GetActiveScript()) return false;
    const std::string text = GetNoteText();
    if (text == mNote->text) return false;
    // What the writer did not change keeps its formats.
    Edit(kTextActionID, "ScriptNote Text", [&](KVScriptNote& note) { note.ReplaceTextKeepingFormats(text); });
    return true;
}

void KVNavScriptNoteController::ScriptChanged() {
    // Off while Notify handles a scrolling navigation, whose caret movement would otherwise select
    // a note again from here.
    if (!mFollowCaret) return;
    KVDisplayPane* pane = KVNavigatorPanes::GetActiveDisplayPane();
    KVScript* script = KVNavigatorPanes::GetActiveScript();
    KVSPText* text = script ? script->GetText() : nullptr;
    if (!pane || !text) return;
    const KVDisplayPane::RangeList ranges = pane->GetSelectedRanges();
    if (ranges.empty() || ranges.front().IsUnresolved()) return;
    const KVSPParagraphRun* run = text->GetParagraphDataMgr()->GetRunAt(KVPositionSpec(ranges.front().start));
    if (!run || run->GetScriptNoteIDs().empty()) return;
    // Where several notes share the run, the first ID is taken.
    const KVSelectScriptNoteMessage select(run->GetScriptNoteIDs().front());
    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    // While subscribed, this model receives the message in its own Notify, which commits pending
    // edits and switches notes.
    center.Dispatch(KVNotification(&select, nullptr));
    center.PostNotification(kAllNotesUpdated);
}

std::vector<const char*> KVNavScriptNoteController::GetObservedNames() const {
    return {KVSelectScriptNoteMessage::kName, KVNavigateScriptNoteMessage::kName,
            KVNavigateScriptNoteNoScrollMessage::kName, kSceneDoubleClick, KVColorMessage::kName};
}

// For this pane the number is the held note's ID, not a scene index; the pane argument is not
// used.
int KVNavScriptNoteController::GetSceneIndexForPane(KVScriptPaneInterface*) {
    return mNote ? mNote->id : -1;
}

void KVNavScriptNoteController::PaneActivated(KVScriptPaneInterface* pane) {
    if (!pane) pane = KVNavigatorPanes::GetActiveScriptPane();
    KVScript* script = pane ? pane->GetScript() : nullptr;
    if (script && script->GetText()) {
        mNotes = &script->GetText()->GetScriptNoteMgr();
        // Set directly, without SetCurrent, so the pane's own current note stays as it is.
        // RefreshData later checks the pointer against the manager.
        mNote = pane->GetCurrentScriptNote().first;
    } else {
        mNotes = nullptr;
        mNote = nullptr;
    }
}

void KVNavScriptNoteController::Navigate(int noteID, bool scroll) {
    KVScriptNoteMgr* notes = FrontNotes();
    if (notes && notes->GetNote(noteID) && mNote && mNote->IsAnchored()) {
        KVDisplayPane* pane = KVNavigatorPanes::GetActiveDisplayPane();
        KVPaneNavigator::Create(pane)->NavigateToScriptNote(noteID, scroll);
        if (scroll && pane) pane->TakeFocus();
    }
    // Runs even when nothing was navigated to, and last, after the display pane may have taken the
    // focus.
    FocusText();
}

void KVNavScriptNoteController::Notify(const KVNotification& notification) {
    const KVMessage* message = notification.GetMessage();
    if (const auto* select = dynamic_cast<const KVSelectScriptNoteMessage*>(message)) {
        const int id = select->GetNoteID();
        if (id == -1) {
            SetCurrent(mNotes, nullptr);
        } else {
            // Must come before the switch: the Apply methods write to mNote, so afterwards the old
            // note's control values would land in the new note.
            CommitEdits();
            if (KVScriptNoteMgr* notes = FrontNotes()) SetCurrent(notes, notes->GetNote(id));
        }
        RefreshData();
        if (KVScript* script = KVNavigatorPanes::GetActiveScript())
            KVNotificationCenter::GetInstance().PostNotification(kGeneralRefresh, script->GetSubjectSender());
    } else if (const auto* navigate = dynamic_cast<const KVNavigateScriptNoteMessage*>(message)) {
        mFollowCaret = false;
        Navigate(navigate->GetNoteID(), true);
        // The script's text tells its command delegate (a collaboration session's) where the
        // writer went.
        KVScriptPaneInterface* pane = KVNavigatorPanes::GetActiveScriptPane();
        KVScript* script = pane ? pane->GetScript() : nullptr;
        // Switched on again only after Navigate has returned.
        mFollowCaret = true;
        if (script && script->GetText()) {
            const int noteID = navigate->GetNoteID();
            auto token =
                KVSPTextCommands::Make(script->GetText(), KVSPTextCommands::kNavigateToScriptNote, noteID);
            (void)token.ShouldPerform();
        }
    } else if (const auto* still = dynamic_cast<const KVNavigateScriptNoteNoScrollMessage*>(message)) {
        Navigate(still->GetNoteID(), false);
    } else if (const auto* color = dynamic_cast<const KVColorMessage*>(message)) {
        // Only the colour this pane asked the panel for: one picked for text, a board item, a tag
        // or a scene must not recolour the note.
        if (notification.GetSender() != GetSubjectSender() || !mColorRequested) return;
        mColorRequested = false;
        SelectColor(color->GetColor());
        // Stores the colour alone; edits waiting in the other controls stay there until the next
        // commit.
        ApplyColor();
    } else if (notification.GetName() == kSceneDoubleClick) {
        KVNavBottomPaneObserver::ShowSceneInOtherPane();
    }
}
