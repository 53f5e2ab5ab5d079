/*
 * Runs the menu commands of a screenplay document and decides how their menu items look. An item's
 * id is looked up in a table that yields a rule method; the rule receives a snapshot of the
 * document's condition, taken for that item, and sets its enabled state, check mark or title.
 * Commands such as labelling and scene numbering first ask RefuseWhenNotEditable, then work at the
 * caret through the text's managers, and mark the document modified only after a change. No
 * document state is cached between calls, so each call reads the document as it stands.
 */
#include "script/Document/KVSPCommandHndlr.h"

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

#include "Common/App/KVWaitCursor.h"
#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVStringID.h"
#include "Common/Strings/KVStringIDs.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/UI/KVCommandUIObject.h"
#include "Common/UI/KVCommandUIObjectImp.h"
#include "Common/UI/KVDialogUtils.h"
#include "Common/UI/KVUserLiason.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Embedded/KVEmbeddedType.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "script/Document/KVLockedPageActions.h"
#include "script/Document/KVSPCommandIDs.h"
#include "script/Document/KVSPCommandServices.h"
#include "script/Document/KVSPDocument.h"
#include "script/Document/KVSceneNumberingAction.h"
#include "script/Document/detail/KVSPCommandSteps.h"
#include "script/Elements/KVElement.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Notes/KVScriptNoteSteps.h"
#include "script/Numbers/KVParDataInfo.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Pages/KVPageRun.h"
#include "script/Paragraphs/KVAltCommands.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Revisions/KVDeletionMgr.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Revisions/KVRevisionObject.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "script/Undo/KVOmitSceneUndoObject.h"
#include "script/Undo/KVScriptActions.h"

using KVSPCommandSteps::Confirm;
using KVSPCommandSteps::Localized;
using KVSPCommandSteps::Services;
using KVSPCommandSteps::Track;

namespace {

void SetChecked(KVCommandUIObject& item, bool checked) {
    item.SetState(checked ? KVCommandUIObjectImp::kStateOn : KVCommandUIObjectImp::kStateOff);
}

// A line feed does not count as a blank, so TrimBlanks leaves one in place at either end.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string TrimBlanks(const std::string& text) {
    const auto first = std::find_if_not(text.begin(), text.end(), IsBlank);
    // The base of the reverse iterator points just past the last character that is not a blank.
    // For a text of blanks only, first is the end and last is the beginning, so the test below
    // yields an empty string instead of a reversed range.
    const auto last = std::find_if_not(text.rbegin(), text.rend(), IsBlank).base();
    return first < last ? std::string(first, last) : std::string();
}

// Cut after the first sentence end when it stands past the third character.
std::string CutAfterFirstSentence(const std::string& text) {
    // Only the first mark is looked at. "Wait. He runs." has it at index 4 and becomes "Wait.";
    // "INT. HOUSE" has it at index 3 and stays whole, so a short abbreviation does not become the
    // label.
    const std::size_t mark = text.find_first_of(".?!");
    if (mark == std::string::npos || mark <= 3) return text;
    return text.substr(0, mark + 1);
}

std::string Shorten(std::string text) {
    constexpr std::size_t kMax = KVSPCommandHndlr::kMaxLabelLength;
    constexpr std::size_t kWordCutAfter = 15;
    if (text.size() <= kMax) return text;
    // The text is first cut to 28 characters, then back to the last blank if that lies past index
    // 15. A blank at index 22 leaves 22 characters plus the dots; if the last blank is at index
    // 10, all 28 stay, because cutting there would lose too much. The dots come on top of the
    // limit, so the result can reach 31 characters.
    text.resize(kMax);
    const std::size_t blank = text.find_last_of(" \t\r");
    if (blank != std::string::npos && blank > kWordCutAfter) text.resize(blank);
    return text + "...";
}

}  // namespace

// What the rules of the command table read.
struct KVSPCommandHndlr::ItemState {
    bool secured = false;
    bool collaborating = false;
    bool host = true;
    bool locked = false;
    // Being the host makes no difference here: a running session blocks editing commands for host
    // and guests alike.
    bool Editable() const { return !secured && !collaborating; }
};

// Only a reference is kept, so the document must outlive its handler.
KVSPCommandHndlr::KVSPCommandHndlr(KVSPDocument& document) : mDocument(document) {}

// ---- Menu states ----

KVSPCommandHndlr::Rule KVSPCommandHndlr::FindRule(KVCommandID id) {
    struct Row {
        std::vector<KVCommandID> ids;
        Rule rule;
    };
    using H = KVSPCommandHndlr;
    // Built on the first call and shared by all handlers, which works because a row holds ids and
    // member pointers but nothing of a particular document. A new menu item needs its id in a row
    // here, or UpdateCommand will not handle it.
    static const Row kTable[] = {
        {{11, 28}, &H::UpdateUndoRedo},
        {{KVSPCommandIDs::kSelectScene}, &H::UpdateSelectScene},
        {{KVSPCommandIDs::kLabelParagraph, KVSPCommandIDs::kEditSceneNumber, 1206, 1211, 1301,
          KVSPCommandIDs::kRevertParagraph, 2203, 2204, 2510, 1412, 1414},
         &H::UpdateByDefaultRule},
        {{KVSPCommandIDs::kOmitScene}, &H::UpdateOmitScene},
        {{KVSPCommandIDs::kMarkRevised}, &H::UpdateMarkRevised},
        {{KVSPCommandIDs::kClearRevised}, &H::UpdateClearRevised},
        {{KVSPCommandIDs::kContdExtension, KVSPCommandIDs::kOSExtension, KVSPCommandIDs::kLowerOSExtension,
          KVSPCommandIDs::kVOExtension, KVSPCommandIDs::kLowerVOExtension},
         &H::UpdateExtension},
        {{1302, 2403, 2450, 2451}, &H::UpdateWhenNotCollaborating},
        {{KVSPCommandIDs::kSpeakSelection, KVSPCommandIDs::kSpeakScript}, &H::UpdateSpeech},
        {{KVSPCommandIDs::kRevisionMode}, &H::UpdateRevisionMode},
        {{KVSPCommandIDs::kTagMode}, &H::UpdateTagMode},
        {{KVSPCommandIDs::kTagAllCharacters}, &H::UpdateTagAllCharacters},
        {{KVSPCommandIDs::kAddScriptNote, KVSPCommandIDs::kAddGeneralNote}, &H::UpdateByDefaultRule},
        {{KVSPCommandIDs::kScriptNotes}, &H::UpdateScriptNotes},
        {{KVSPCommandIDs::kLockPages}, &H::UpdateLockPages},
        {{KVSPCommandIDs::kUnlockAPages}, &H::UpdateUnlockAPages},
        // Locking a new page and unlocking one are refused in a document that cannot be edited,
        // like the other locked-page commands.
        {{KVSPCommandIDs::kUnlockAllPages, KVSPCommandIDs::kRelockPages, KVSPCommandIDs::kAdjustLockedPage,
          KVSPCommandIDs::kAddLockedPage, KVSPCommandIDs::kUnlockPage},
         &H::UpdateWhenLocked},
        {{KVSPCommandIDs::kEditLockedPageNumber}, &H::UpdateEditLockedPageNumber},
        {{KVSPCommandIDs::kAddAlternate}, &H::UpdateAddAlternate},
        {{KVSPCommandIDs::kRemoveAlternate}, &H::UpdateRemoveAlternate},
        {{KVSPCommandIDs::kCollaboration}, &H::UpdateCollaboration},
    };
    // The first row that holds the id wins, so an id entered in two rows would follow the earlier
    // one.
    for (const Row& row : kTable) {
        if (std::find(row.ids.begin(), row.ids.end(), id) != row.ids.end()) return row.rule;
    }
    return nullptr;
}

bool KVSPCommandHndlr::UpdateCommand(KVCommandUIObject& item) {
    const Rule rule = FindRule(item.GetTag());
    // An id without a rule leaves the item untouched, and the false answer tells the caller that
    // the item was not handled here.
    if (!rule) return false;
    (this->*rule)(item, GetItemState());
    return true;
}

// Reads everything afresh, including the locked pages, so a rule can combine these flags without
// asking the services again.
KVSPCommandHndlr::ItemState KVSPCommandHndlr::GetItemState() const {
    const KVSPCommandServices& services = Services();
    ItemState state;
    state.secured = mDocument.IsSecured();
    state.collaborating = services.IsCollaborating(mDocument);
    state.host = services.IsSessionHost();
    state.locked = HasLockedPages();
    return state;
}

void KVSPCommandHndlr::UpdateUndoRedo(KVCommandUIObject& item, const ItemState& state) {
    // A guest in a session can neither undo nor redo. For the host, or without a session, the
    // document sets the item itself.
    if (state.collaborating && !state.host) {
        item.SetEnabled(false);
        return;
    }
    mDocument.UpdateCommandUI(item);
}

void KVSPCommandHndlr::UpdateSelectScene(KVCommandUIObject& item, const ItemState& state) {
    // A session does not disable this item, since selecting a scene changes no text; it needs only
    // an unsecured document that is not empty.
    item.SetEnabled(!state.secured && mDocument.GetText()->GetTextLength() > 0);
}

void KVSPCommandHndlr::UpdateByDefaultRule(KVCommandUIObject& item, const ItemState& state) {
    item.SetEnabled(state.Editable());
}

void KVSPCommandHndlr::UpdateWhenNotCollaborating(KVCommandUIObject& item, const ItemState& state) {
    item.SetEnabled(!state.collaborating);
}

void KVSPCommandHndlr::UpdateSpeech(KVCommandUIObject& item, const ItemState& state) {
    item.SetEnabled(Services().IsSpeechAvailable() && state.Editable());
}

void KVSPCommandHndlr::UpdateRevisionMode(KVCommandUIObject& item, const ItemState& state) {
    item.SetEnabled(state.Editable());
    SetChecked(item, mDocument.GetText()->GetTextData().GetRevisionMgr().GetRevisionMode());
}

void KVSPCommandHndlr::UpdateTagMode(KVCommandUIObject& item, const ItemState& state) {
    // Unlike the editing items, this one stays available during a session and depends on the
    // tagging service instead.
    item.SetEnabled(!state.secured && Services().IsTaggingAllowed());
    SetChecked(item, Services().IsTagMode(*mDocument.GetText()));
}

void KVSPCommandHndlr::UpdateTagAllCharacters(KVCommandUIObject& item, const ItemState&) {
    item.SetEnabled(Services().IsTagMode(*mDocument.GetText()));
}

// The scene at the caret can be omitted or restored when it has text.
void KVSPCommandHndlr::UpdateOmitScene(KVCommandUIObject& item, const ItemState& state) {
    if (!state.Editable()) {
        item.SetEnabled(false);
        return;
    }
    KVScript& script = *mDocument.GetScript();
    // The scene list can lag behind the text after edits, so it is rebuilt before the caret is
    // turned into a scene index. Without this the range could belong to a scene as it was before
    // the edit.
    script.GetSceneList().Rebuild(script);
    const KVGenericRange<int> range = script.GetScene(script.FindSceneIndex(GetCaret())).GetRange();
    item.SetEnabled(!range.IsUnresolved() && range.start != INT_MAX && range.start < range.end);
}

// Marking needs a selection and a revision set to mark it with.
void KVSPCommandHndlr::UpdateMarkRevised(KVCommandUIObject& item, const ItemState& state) {
    KVSPText& text = *mDocument.GetText();
    item.SetEnabled(state.Editable() && !text.GetSelection().IsEmpty() &&
                    text.GetTextData().GetRevisionMgr().GetActiveRevision() != nullptr);
}

void KVSPCommandHndlr::UpdateClearRevised(KVCommandUIObject& item, const ItemState& state) {
    item.SetEnabled(state.Editable() && !mDocument.GetText()->GetSelection().IsEmpty());
}

void KVSPCommandHndlr::UpdateExtension(KVCommandUIObject& item, const ItemState& state) {
    // The default case serves kLowerVOExtension, the remaining id of this rule's table row. An id
    // added to that row without a case of its own would get the lower-case VO state.
    switch (item.GetTag()) {
        case KVSPCommandIDs::kContdExtension:
            UpdateContdExtensionCommand(item);
            break;
        case KVSPCommandIDs::kOSExtension:
            UpdateOSExtensionCommand(item);
            break;
        case KVSPCommandIDs::kLowerOSExtension:
            UpdateLowerOSExtensionCommand(item);
            break;
        case KVSPCommandIDs::kVOExtension:
            UpdateVOExtensionCommand(item);
            break;
        default:
            UpdateLowerVOExtensionCommand(item);
            break;
    }
    // The commands refuse a document that cannot be edited.
    if (!state.Editable()) item.SetEnabled(false);
}

void KVSPCommandHndlr::UpdateScriptNotes(KVCommandUIObject& item, const ItemState& state) {
    item.SetEnabled(state.Editable());
    // The title names what the command will do next, not the present state: hidden notes give the
    // "Show" title.
    item.SetTitle(mDocument.GetText()->GetScriptNoteMgr().IsHidden() ? kShowScriptNotes : kHideScriptNotes);
}

void KVSPCommandHndlr::UpdateLockPages(KVCommandUIObject& item, const ItemState& state) {
    // The item stays enabled when pages are already locked, because the command then locks the
    // added pages; the title below changes to say so. Pages can be locked only once the text is
    // paginated.
    item.SetEnabled(state.Editable() && mDocument.GetText()->IsPaginated());
    item.SetTitle(Localized(state.locked ? kLockAddedPagesTitle : kLockPagesTitle));
}

void KVSPCommandHndlr::UpdateUnlockAPages(KVCommandUIObject& item, const ItemState& state) {
    const KVLockedPageMgr::Runs& runs = mDocument.GetText()->GetTextData().GetLockedPageMgr().GetPageRuns();
    // A run with a level above 0 counts as an A page. One such run is enough to enable the item,
    // and with no runs at all it is disabled.
    const bool hasAPages =
        std::any_of(runs.begin(), runs.end(), [](const KVPageRun& run) { return run.GetLevel() > 0; });
    item.SetEnabled(hasAPages && state.Editable());
}

void KVSPCommandHndlr::UpdateWhenLocked(KVCommandUIObject& item, const ItemState& state) {
    item.SetEnabled(state.locked && state.Editable());
}

void KVSPCommandHndlr::UpdateEditLockedPageNumber(KVCommandUIObject& item, const ItemState& state) {
    item.SetEnabled(state.locked && state.Editable() && IsCaretPageLocked());
}

void KVSPCommandHndlr::UpdateAddAlternate(KVCommandUIObject& item, const ItemState& state) {
    item.SetEnabled(state.Editable() && Services().CanTakeAlternate(*mDocument.GetText(), GetCaret()));
}

void KVSPCommandHndlr::UpdateRemoveAlternate(KVCommandUIObject& item, const ItemState& state) {
    KVSPText& text = *mDocument.GetText();
    const int caret = GetCaret();
    item.SetEnabled(state.Editable() && Services().CanTakeAlternate(text, caret) && HasAlternate());
}

void KVSPCommandHndlr::UpdateCollaboration(KVCommandUIObject& item, const ItemState& state) {
    SetChecked(item, state.collaborating);
    // Relies on the order of the session state values: the item is enabled for states below
    // kSessionStarting and disabled from that one on.
    item.SetEnabled(Services().GetSessionState() < KVSPCommandServices::kSessionStarting);
}

void KVSPCommandHndlr::UpdateElementCommand(KVCommandUIObject& item, const KVElement& element) {
    const KVElement* current = mDocument.GetText()->GetElementAt(KVRangeSpec(GetCaret()));
    // Elements are compared by value, and a position without an element gives false. Enabled state
    // and check mark then both go off.
    const bool same = current && *current == element;
    item.SetEnabled(same);
    SetChecked(item, same);
}

// ---- Shared steps ----

bool KVSPCommandHndlr::RefuseWhenNotEditable() const {
    // The result is true when the command must stop, so callers return on true, before they change
    // anything.
    if (!GetItemState().Editable()) {
        KVUserLiason::GetInstance().Beep();
        return true;
    }
    return false;
}

bool KVSPCommandHndlr::HasLockedPages() const {
    return mDocument.GetText()->GetTextData().GetLockedPageMgr().HasLockedPages();
}

bool KVSPCommandHndlr::IsCaretPageLocked() const {
    KVSPText& text = *mDocument.GetText();
    // The locked page is found through the label of the page that holds the caret. An empty label
    // means that no page is known there and counts as not locked; a negative index means that no
    // locked page carries the label.
    const KVString label = text.GetPageLabelAt(KVRangeSpec(GetCaret()), KVFolioText::PageLayout::kLayOut);
    return !label.IsEmpty() && text.GetTextData().GetLockedPageMgr().FindPageByLabel(label) >= 0;
}

int KVSPCommandHndlr::GetCaret() const {
    // With a range selected, the caret is the start of the selection, so commands on the caret
    // paragraph act on the first selected paragraph.
    return mDocument.GetText()->GetSelection().start;
}

void KVSPCommandHndlr::Repaginate() {
    KVSPText& text = *mDocument.GetText();
    // Layout is requested up to the text's length, so the whole text is laid out before it is
    // redrawn, not just the part in view.
    text.LayoutUpTo(KVPositionSpec(text.GetTextLength()));
    text.Invalidate();
}

void KVSPCommandHndlr::RedrawWindow() {
    if (mDocument.GetPlatformDocument()) mDocument.InvalidateWindow();
}

void KVSPCommandHndlr::PostFromScript(const char* name) {
    KVNotificationCenter::GetInstance().PostNotification(name, mDocument.GetScript()->GetSubjectSender());
}

void KVSPCommandHndlr::PostFromText(const char* name) {
    KVNotificationCenter::GetInstance().PostNotification(name, mDocument.GetText()->GetSubjectSender());
}

void KVSPCommandHndlr::ForgetEditHistory() {
    mDocument.ClearAll();
    KVUndoMgr* textHistory = mDocument.GetText()->GetUndoMgr();
    // The text may use the document itself as its undo manager. The comparison keeps that one
    // history from being cleared twice, while a separate history of the text is cleared as well.
    if (textHistory && textHistory != &mDocument) textHistory->ClearAll();
}

// ---- Script notes and omitted scenes ----

void KVSPCommandHndlr::SetScriptNotesHidden(bool hide) {
    KVScriptNoteMgr& notes = mDocument.GetText()->GetScriptNoteMgr();
    if (notes.IsHidden() == hide) return;
    notes.SetHidden(hide);
    Repaginate();
}

void KVSPCommandHndlr::ToggleScriptNotes() {
    // Tracking comes before the refusal check, so a refused command is tracked too.
    Track("ScriptNotes");
    if (RefuseWhenNotEditable()) return;
    SetScriptNotesHidden(!mDocument.GetText()->GetScriptNoteMgr().IsHidden());
    mDocument.SetModified(true);
}

void KVSPCommandHndlr::ToggleOmittedScenesHidden() {
    KVScriptNoteMgr& notes = mDocument.GetText()->GetScriptNoteMgr();
    notes.SetOmittedScenesHidden(!notes.AreOmittedScenesHidden());
    Repaginate();
    mDocument.SetModified(true);
}

void KVSPCommandHndlr::AddScriptNote(NoteKind kind) {
    if (RefuseWhenNotEditable()) return;
    // Hidden notes are shown before the new one is added, so that the writer can see it. This may
    // repaginate the text, and the caret is read only afterwards.
    SetScriptNotesHidden(false);
    KVScript& script = *mDocument.GetScript();
    KVScriptNoteMgr& notes = mDocument.GetText()->GetScriptNoteMgr();
    KVScriptNoteSteps::AddNote(script, notes,
                               kind == NoteKind::kAnchored ? KVScriptNoteMgr::Anchoring::kAnchored
                                                           : KVScriptNoteMgr::Anchoring::kGeneral,
                               GetCaret());
    mDocument.SetModified(true);
}

// ---- Labels, scene numbers and alternates ----

void KVSPCommandHndlr::EditNearestLabel() {
    if (RefuseWhenNotEditable()) return;
    KVSPText& text = *mDocument.GetText();
    KVSceneNumberMgr* numbers = text.GetTextData().GetSceneNumberMgr();
    if (!numbers) return;
    // The backward search starts one past the caret so that a label at the caret's own offset is
    // found. With the caret at 40 it starts from 41 and can answer 40.
    const KVParDataInfo nearest(*numbers, KVSceneNumberMgr::kLabelKind, KVPositionSpec(GetCaret() + 1),
                                KVParDataInfo::Direction::kBackward);
    if (nearest.GetOffset() < 0) {
        KVUserLiason::GetInstance().Beep();
        return;
    }
    // EditLabel works at the caret, so the caret has to move to the labelled paragraph first. It
    // stays there even when the dialog is cancelled.
    text.SetSelection(KVRangeSpec(nearest.GetOffset()), KVFolioText::CaretDisplay::kShown);
    EditLabel();
}

void KVSPCommandHndlr::LabelParagraph() {
    Track("Label");
    if (RefuseWhenNotEditable()) return;
    EditLabel();
}

// Does not check whether the document may be edited; both callers, LabelParagraph and
// EditNearestLabel, do that first.
void KVSPCommandHndlr::EditLabel() {
    KVSPText& text = *mDocument.GetText();
    KVSceneNumberMgr* numbers = text.GetTextData().GetSceneNumberMgr();
    if (!numbers) return;
    const KVPositionSpec caret(GetCaret());
    KVStringRequest request;
    request.title = Localized(kLabelTitle);
    request.prompt = Localized(kLabelPrompt);
    request.initialValue = numbers->GetParagraphDataText(KVSceneNumberMgr::kLabelKind, caret);
    const std::optional<std::string> label = Services().AskForString(request);
    // A cancelled dialog gives no value. That case and an unchanged text both leave the document
    // unmodified. An emptied text differs from a label that was set, so it is passed on like any
    // other answer.
    if (!label || *label == request.initialValue) return;
    numbers->SetParagraphDataText(KVSceneNumberMgr::kLabelKind, *label, caret);
    text.Invalidate();
    mDocument.SetModified(true);
}

void KVSPCommandHndlr::EditSceneNumber() {
    if (RefuseWhenNotEditable()) return;
    KVSPText& text = *mDocument.GetText();
    KVSceneNumberMgr* numbers = text.GetTextData().GetSceneNumberMgr();
    if (!numbers) return;
    const KVPositionSpec caret(GetCaret());
    KVStringRequest request;
    request.titleResource = kSceneNumberTitleResource;
    request.prompt = Localized(kSceneNumberPrompt);
    request.initialValue = numbers->GetParagraphDataText(KVSceneNumberMgr::kSceneNumberKind, caret);
    const std::optional<std::string> number = Services().AskForString(request);
    if (!number || *number == request.initialValue) return;
    numbers->SetParagraphDataText(KVSceneNumberMgr::kSceneNumberKind, *number, caret);
    text.Invalidate();
    mDocument.SetModified(true);
    // Posted after the number is stored, so that observers who read it back get the new one. A
    // cancelled or unchanged entry posts nothing.
    PostFromText(KVScript::kSceneNumbersChanged);
}

void KVSPCommandHndlr::DeleteSceneNumbers(const KVElement& element) {
    if (RefuseWhenNotEditable()) return;
    KVSceneNumberMgr* numbers = mDocument.GetText()->GetTextData().GetSceneNumberMgr();
    if (!numbers) return;
    const std::string message = Localized(kDeleteNumbersQuestion) + Localized(kDeleteNumbersOfElement) + " " +
                                element.GetDisplayName() + " ?";
    if (!Confirm(message, "", KVDialogType::Role::kCautionQuestion)) return;
    // The count is taken before and after to learn whether anything was cleared. With 12 numbers
    // before and 12 after, no paragraph of the element had one, and the document is not marked
    // modified.
    const std::size_t before = numbers->CollectParagraphData(KVSceneNumberMgr::kSceneNumberKind).size();
    numbers->ClearSceneNumbers(&element);
    if (numbers->CollectParagraphData(KVSceneNumberMgr::kSceneNumberKind).size() == before) return;
    mDocument.SetModified(true);
    RedrawWindow();
}

std::vector<std::string> KVSPCommandHndlr::GetSceneNumbers() const {
    std::vector<std::string> numbers;
    KVSceneNumberMgr* manager = mDocument.GetText()->GetTextData().GetSceneNumberMgr();
    if (!manager) return numbers;
    for (const KVParDataInfo& info : manager->CollectParagraphData(KVSceneNumberMgr::kSceneNumberKind)) {
        // Each entry joins offset and number, such as "120:5A", so comparing two lists shows a
        // changed number as well as one that now sits on another paragraph.
        numbers.push_back(std::to_string(info.GetOffset()) + ":" + info.GetText());
    }
    return numbers;
}

void KVSPCommandHndlr::NumberScenes(const KVElement& element, bool keepExisting,
                                    const std::string& startNumber, NumberingStart start,
                                    bool restartNumbering, const KVElement* restartElement) {
    if (RefuseWhenNotEditable()) return;
    const std::vector<std::string> before = GetSceneNumbers();
    // The question is asked only when existing numbers would be replaced. Keeping them, or having
    // none yet, goes straight to numbering.
    if (!keepExisting && !before.empty() &&
        !Confirm(Localized(kRenumberQuestion), Localized(kRenumberInformative),
                 KVDialogType::Role::kCautionQuestion)) {
        return;
    }
    // Created after the question, so the wait cursor does not show during the dialog. It lives
    // until the method returns.
    const KVWaitCursor wait;
    KVSceneNumberingAction::Request request;
    // The request holds pointers to the caller's elements, so both must stay alive until
    // NumberScenes returns.
    request.element = &element;
    request.keepExisting = keepExisting;
    request.startNumber = startNumber;
    request.startOffset = start == NumberingStart::kCurrentScene ? GetCaret() : 0;
    request.restartNumbering = restartNumbering;
    request.restartElement = restartElement;
    KVSceneNumberingAction::GetInstance().NumberScenes(*mDocument.GetText(), request);
    // The snapshots before and after are compared, so numbering that ends with the same numbers at
    // the same offsets leaves the document unmodified.
    if (GetSceneNumbers() == before) return;
    mDocument.SetModified(true);
    RedrawWindow();
}

KVSPParagraphRun* KVSPCommandHndlr::GetCaretRun() const {
    KVSPParagraphDataMgr* runs = mDocument.GetText()->GetParagraphDataMgr();
    // Null stands for two cases, a text without a paragraph data manager and a caret paragraph
    // without a run; callers treat them alike.
    return runs ? runs->GetRunAt(KVPositionSpec(GetCaret())) : nullptr;
}

bool KVSPCommandHndlr::HasAlternate() const {
    const KVSPParagraphRun* run = GetCaretRun();
    return run && !run->GetAltIDs().empty();
}

// A Dialogue paragraph without a run of its own gets one with its first version.
void KVSPCommandHndlr::AddAlternate() {
    if (RefuseWhenNotEditable()) return;
    KVSPText& text = *mDocument.GetText();
    // The paragraph's start is passed instead of the caret, so the result does not depend on where
    // in the paragraph the caret stands.
    KVAltCommands::AddAlt(text, text.GetParagraphRange(GetCaret()).start);
}

void KVSPCommandHndlr::RemoveAlternate() {
    // The order matters for the beep: a document that cannot be edited beeps, while a paragraph
    // without a run is passed over silently.
    if (RefuseWhenNotEditable() || !GetCaretRun()) return;
    KVSPText& text = *mDocument.GetText();
    KVAltCommands::RemoveCurrentAlt(text, text.GetParagraphRange(GetCaret()).start);
}

std::string KVSPCommandHndlr::MakeParagraphLabelText() {
    KVSPText& text = *mDocument.GetText();
    const KVGenericRange<int> selection = text.GetSelection();
    const KVGenericRange<int> paragraph = text.GetParagraphRange(selection.start);
    // A selection inside one paragraph is proposed as it stands, without trimming or shortening.
    // In a paragraph from 100 to 140, selecting 110 to 130 gives just that text, while 110 to 150
    // runs past the end and falls back to the label made from the caret paragraph.
    if (!selection.IsEmpty() && selection.end <= paragraph.end) {
        return text
            .GetText(KVRangeSpec(selection), KVFolioText::CaseMapping::kAsStored,
                     KVFolioText::EmbeddedMarks::kStrip)
            .ToStdString();
    }
    return MakeLabelText(GetCaretParagraphText());
}

std::string KVSPCommandHndlr::MakeLabelText(const std::string& paragraphText) {
    // Trimming must come first because the sentence cut counts positions from the start. In "
    // INT. HOUSE" the period is at index 5 and would cut the text to "  INT."; once trimmed it is
    // at index 3 and the text stays whole.
    return Shorten(CutAfterFirstSentence(TrimBlanks(paragraphText)));
}

// ---- Omitted scenes ----

void KVSPCommandHndlr::OmitCurrentScene() {
    // The scene list is brought up to date first: it is rebuilt only at idle after edits.
    KVScript& script = *mDocument.GetScript();
    script.GetSceneList().Rebuild(script);
    OmitScene(script.FindSceneIndex(GetCaret()));
}

bool KVSPCommandHndlr::StartsWithOmittedScene(KVGenericRange<int> range) const {
    KVSPText& text = *mDocument.GetText();
    // Steps over the embedded objects at the start of the range, one object at a time, until it
    // meets an omitted-scene marker. Other objects before the marker are skipped, but the first
    // position without an object ends the search, so a marker behind ordinary text does not count.
    for (int offset = range.start; offset < range.end; offset += KVEmbeddedObjectRef::kUnits) {
        const KVEmbeddedObjectRef object = text.GetEmbeddedRefAt(offset);
        if (object.IsNull()) return false;
        if (object.GetKind() == kOmittedSceneType) return true;
    }
    return false;
}

void KVSPCommandHndlr::OmitScene(int index) {
    if (RefuseWhenNotEditable()) return;
    KVScript& script = *mDocument.GetScript();
    script.GetSceneList().Rebuild(script);
    const KVGenericRange<int> range = script.GetScene(index).GetRange();
    // An index that yields no usable range ends here, as does a scene without text, before the
    // notes are shown or an undo group is opened.
    if (range.IsUnresolved() || range.start == INT_MAX || range.start >= range.end) return;
    if (StartsWithOmittedScene(range)) {
        script.GetScene(index).Unomit();
        return;
    }
    // Done before the undo group opens, so the change of the notes' visibility is not part of that
    // step.
    SetScriptNotesHidden(false);
    KVSPText& text = *mDocument.GetText();
    KVScene::EditResult result = KVScene::EditResult::kNotAvailable;
    {
        const KVUndoScope group(text.GetUndoable(), KVScriptAction::kOmitScene);
        // The scene is looked up again by its start offset. The same index then serves the undo
        // record and the fold, so both refer to one scene.
        const int containing = script.FindSceneIndex(range.start);
        // The undo record has to be prepared while the scene still has its full text, thus before
        // Omit.
        script.PrepareUndo(KVScriptAction::kOmitScene, &containing);
        result = script.GetScene(containing).Omit();
        // Folding changes the text, so the list is rebuilt at once; later lookups by offset would
        // otherwise use the old ranges.
        script.GetSceneList().Rebuild(script);
    }
    if (result == KVScene::EditResult::kDone) mDocument.SetModified(true);
}

// ---- Tags and paragraphs ----

void KVSPCommandHndlr::ToggleTagMode() {
    if (!mDocument.GetScript()) return;
    KVSPText& text = *mDocument.GetText();
    // The mode is switched before the notification goes out, so observers that ask for it get the
    // new one. The document is not marked modified here.
    Services().SetTagMode(text, !Services().IsTagMode(text));
    PostFromText(kTagModeChanged);
    RedrawWindow();
}

void KVSPCommandHndlr::TagAllCharacters() {
    Services().TagAllCharacters(mDocument);
}

void KVSPCommandHndlr::RevertParagraph(Formatting formatting) {
    if (RefuseWhenNotEditable()) return;
    KVSPText& text = *mDocument.GetText();
    const KVGenericRange<int> selection = text.GetSelection();
    // The end of a selection is exclusive, so the last selected character is at end - 1. A
    // selection from 10 to 50 with a paragraph starting at 50 gives 49 and leaves that paragraph
    // out. An empty selection uses the caret paragraph.
    const int last = selection.IsEmpty() ? selection.start : selection.end - 1;
    text.SuspendDrawing();
    {
        const KVUndoScope group(text.GetUndoable(), KVScriptAction::kRevertParagraph);
        // Works from the last paragraph to the first, so changes to one do not shift those still
        // to come. With paragraphs at 0, 20 and 50 and a selection from 25 to 60, it reverts the
        // one at 50, looks up offset 49, reverts the one at 20 and stops, because 20 is not past
        // 25.
        int start = text.GetParagraphRange(last).start;
        while (true) {
            RevertOneParagraph(start, formatting);
            // The test for 0 keeps the lookup below from asking for offset -1.
            if (start <= 0 || start <= selection.start) break;
            start = text.GetParagraphRange(start - 1).start;
        }
    }
    // Must match the SuspendDrawing above. The undo group has already closed by then, so the text
    // is redrawn once, after all paragraphs are done.
    text.ResumeDrawing(KVFolioText::Redraw::kYes);
    mDocument.SetModified(true);
}

void KVSPCommandHndlr::RevertOneParagraph(int start, Formatting formatting) {
    KVSPText& text = *mDocument.GetText();
    const KVElement* element = text.GetElementAt(KVRangeSpec(start));
    if (!element) return;
    // A copy is taken because the pointer leads to an element the text looked up, and the calls
    // below change that same text.
    const KVElement own = *element;
    const KVGenericRange<int> paragraph = text.GetParagraphRange(start);
    // Clearing has to come before the element is applied; the other way round it would wipe out
    // the character styles the element has just set.
    if (formatting == Formatting::kClear) {
        text.SetFontDesc(KVFontDesc::MakeAllStyles(0), KVRangeSpec(paragraph),
                         KVFolioText::UndoRecording::kRecord);
    }
    // Applies the element the paragraph already has, which restores its formats without changing
    // its kind. Scene numbers are kept, so reverting a numbered heading does not lose its number.
    text.SetParagraphElement(own, KVRangeSpec(paragraph), KVScript::ElementFixups::kApply,
                             KVScript::Restyle::kYes, KVScript::SceneNumbers::kKeep);
}
