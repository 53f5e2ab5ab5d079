/*
 * Runs a pane of a script's scenes, which are addressed by their index in the script's list.
 * AttachToScript ties the pane to a script and its notifications. Menu commands go through the
 * command factory, while drops, colour changes and in-place edits are applied to the script here:
 * they are refused when the text is secured, make their changes inside an undo scope and post a
 * notification about them. Selections can be handed over as indexes or as text offsets.
 */
#include "script/Panes/KVScenePane.h"

#include <algorithm>
#include <set>
#include <utility>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVCommandUIObject.h"
#include "Common/UI/KVContextMenu.h"
#include "Common/Undo/KVUndoScope.h"
#include "script/Panes/KVSceneItemImp.h"
#include "script/Panes/KVScenePaneCommandFactory.h"
#include "script/Panes/KVScenePaneCommands.h"
#include "script/Panes/KVScenePaneFonts.h"
#include "script/Scenes/KVSceneCopyScrap.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "script/Undo/KVSceneDataUndo.h"
#include "script/Undo/KVScriptActions.h"

namespace {

constexpr const char* kCardsCategory = "Cards";
constexpr const char* kColorItemKind = "color";
constexpr const char* kCustomColorTitle = "Custom...";

// The notifications the pane follows, from its script only.
constexpr const char* kObservedNames[] = {KVScript::kScriptChanged, KVScript::kScriptDestroyed,
                                          KVScenePane::kSceneColorChanged,
                                          KVScenePane::kScenePropertiesChanged, KVScenePane::kBuildSceneList};

KVNotificationCenter* Centre() {
    return KVNotificationCenter::TryGetInstance();
}

}  // namespace

// Stores the script without observing it; notifications start to arrive once AttachToScript is
// called.
KVScenePane::KVScenePane(int paneType, KVScript* script)
    : mFont(KVScenePaneFonts::GetDefaultFont()), mPaneType(paneType), mScript(script) {}

KVScenePane::~KVScenePane() {
    Unregister();
}

// Clearing the sender as well makes Notify drop what still comes in from the old script.
void KVScenePane::Unregister() {
    if (KVNotificationCenter* centre = Centre()) centre->RemoveObserver(this);
    mObservedSender = nullptr;
}

void KVScenePane::SetCommandFactory(std::shared_ptr<KVScenePaneCommandFactory> factory) {
    mCommandFactory = std::move(factory);
}

// ---- Type and scenes ----------------------------------------------------------------------

void KVScenePane::SetPaneType(int type) {
    // Editing ends while the old type still holds, and the data is refreshed for the new one.
    EndEditing();
    mPaneType = type;
    RefreshData();
}

KVSPText* KVScenePane::GetText() const {
    return mScript ? mScript->GetText() : nullptr;
}

// A pane without a text counts as not secured, so code about to edit has to test for the text as
// well, as EditableSceneAt and PasteScenes do.
bool KVScenePane::IsSecured() const {
    const KVSPText* text = GetText();
    return text && text->IsSecured();
}

int KVScenePane::GetSceneCount() const {
    return mScript ? mScript->GetSceneCount() : 0;
}

KVScene KVScenePane::GetSceneAt(int index) const {
    return mScript ? mScript->GetScene(index) : KVScene();
}

// ---- Selection ----------------------------------------------------------------------------

std::vector<KVScene> KVScenePane::GetSelectedScenes() {
    std::vector<KVScene> scenes;
    for (int index : GetSelectedSceneIndexes()) scenes.push_back(GetSceneAt(index));
    return scenes;
}

KVScene KVScenePane::GetSelectedScene() {
    const std::vector<int> selected = GetSelectedSceneIndexes();
    return selected.empty() ? KVScene() : GetSceneAt(selected.back());
}

int KVScenePane::GetLastSelectedScene() {
    const std::vector<int> selected = GetSelectedSceneIndexes();
    return selected.empty() ? -1 : selected.back();
}

bool KVScenePane::IsSceneSelected(int index) {
    const std::vector<int> selected = GetSelectedSceneIndexes();
    return std::find(selected.begin(), selected.end(), index) != selected.end();
}

void KVScenePane::AddSceneToSelection(int index, bool scroll) {
    if (scroll) ScrollToScene(index);
    AddSceneToSelection(index);
}

void KVScenePane::SelectScenesInRange(const KVRangeSpec& range) {
    // The old selection is dropped even if the range holds no scene. The first and last scenes
    // found are turned back into indexes by their offsets, and the block between them is selected.
    if (!mScript) return;
    DeselectAllScenes();
    const KVScript::Scenes scenes = mScript->CollectScenes(range);
    if (scenes.empty()) return;
    SelectSceneRange(mScript->FindSceneIndex(scenes.front().GetOffset()),
                     mScript->FindSceneIndex(scenes.back().GetOffset()));
}

void KVScenePane::SelectAllScenes() {
    if (KVSPText* text = GetText()) SelectScenesInRange(KVRangeSpec(0, text->GetTextLength()));
    RefreshData();
}

void KVScenePane::SelectScenesInSelection() {
    if (KVSPText* text = GetText()) SelectScenesInRange(KVRangeSpec(text->GetSelection()));
}

void KVScenePane::SyncSelectionFrom(KVScenePane& other) {
    DeselectAllScenes();
    for (int index : other.GetSelectedSceneIndexes()) AddSceneToSelection(index);
}

std::vector<KVGenericRange<int>> KVScenePane::GetSelectionRanges() {
    // A scene is noted as an empty range at its offset, such as 120 to 120, and not by its index.
    // SetSelectionRanges takes the same form back.
    std::vector<KVGenericRange<int>> ranges;
    for (const KVScene& scene : GetSelectedScenes())
        ranges.emplace_back(scene.GetOffset(), scene.GetOffset());
    return ranges;
}

void KVScenePane::SetSelectionRanges(const std::vector<KVGenericRange<int>>& ranges) {
    DeselectAllScenes();
    if (ranges.empty() || !mScript) return;
    // The indexes are gathered before scenes are added to the selection. Nothing removes
    // duplicates: two ranges that yield the same scene pass its index twice.
    std::vector<int> indexes;
    for (const KVGenericRange<int>& range : ranges)
        for (const KVScene& scene : mScript->CollectScenes(KVRangeSpec(range)))
            indexes.push_back(mScript->IndexOfScene(scene));
    for (int index : indexes) AddSceneToSelection(index);
    ScrollToScene(mScript->FindSceneIndex(ranges.back().start));
}

KVDisplayPane::RangeList KVScenePane::GetSelectedRanges() {
    const std::vector<KVGenericRange<int>> ranges = GetSelectionRanges();
    return RangeList(ranges.begin(), ranges.end());
}

void KVScenePane::SelectRanges(const RangeList& ranges) {
    SetSelectionRanges(std::vector<KVGenericRange<int>>(ranges.begin(), ranges.end()));
}

// ---- View ---------------------------------------------------------------------------------

bool KVScenePane::PickColor(const KVColor&, KVColor&) {
    // The base offers no picker: false means no colour was chosen, and the output colour is left
    // as it was.
    return false;
}

void KVScenePane::RedrawScene(const KVScene& scene) {
    if (!mScript) return;
    const int index = mScript->IndexOfScene(scene);
    // An index outside the script's list draws nothing, and so does a null item below.
    if (index < 0 || index >= mScript->GetSceneCount()) return;
    KVGraphics graphics = CreateGraphics();
    const KVGenericRect<int> rect = GetItemRect(index);
    if (std::unique_ptr<KVSceneItemImp> item =
            CreateItemForDrawing(graphics, index, {rect.width, rect.height}, false))
        item->Draw();
}

// ---- Font ---------------------------------------------------------------------------------

void KVScenePane::SetFont(const KVFontSpec& font) {
    mFont = font;
    RefreshData();
}

void KVScenePane::SetFontAndSave(const KVFontSpec& font) {
    SetFont(font);
    if (KVSPText* text = GetText()) text->GetTextData().GetIndexCardPrefs().SetFontSpec(font);
}

// ---- Commands -----------------------------------------------------------------------------

bool KVScenePane::UpdateCommandUI(KVCommandUIObject& item) {
    if (!mCommandFactory) return false;
    return mCommandFactory->CreateCommand(item.GetTag(), this).UpdateUI(item);
}

std::string KVScenePane::EventForType(const char* summaries, const char* script, const char* other) const {
    if (mPaneType == kSummaryCards) return summaries;
    if (mPaneType == kScriptTextCards) return script;
    return other;
}

void KVScenePane::TrackCommand(int id) {
    switch (id) {
        case kToggleActionCommand:
            KVUsageAnalytics::TrackEvent("HideShowSceneViewAction", kCardsCategory, "");
            return;
        case kToggleTitleCommand:
            KVUsageAnalytics::TrackEvent("HideShowSceneViewTitle", kCardsCategory, "");
            return;
        case kToggleSummaryCommand:
            KVUsageAnalytics::TrackEvent("HideShowSceneViewSummary", kCardsCategory, "");
            return;
        case kInsertNewSceneCommand:
            KVUsageAnalytics::TrackEvent("New Scene", "", "");
            return;
        case kSendSummaryCommand:
            KVUsageAnalytics::TrackEvent("Send to Script", "", "");
            return;
        default:
            break;
    }
    if (IsColorCommand(id))
        KVUsageAnalytics::TrackEvent(
            EventForType("ChangeSummaryColor", "ChangeScriptColor", "ChangeSceneViewColor"), kCardsCategory,
            "");
}

bool KVScenePane::ExecuteCommand(int id) {
    if (!mCommandFactory) return false;
    const KVCommand command = mCommandFactory->CreateCommand(id, this);
    // The use is counted before the command runs, so the event does not depend on whether Execute
    // succeeds.
    TrackCommand(id);
    return command.Execute();
}

// An empty result tells the caller that nothing is left to do: the menu was dismissed or the
// command was carried out. An item comes back when ExecuteCommand returned false, so the caller
// can still handle it.
KVContextMenuItem KVScenePane::ShowContextMenu(const KVGenericPoint<int>& point) {
    KVContextMenu menu;
    const KVContextMenuItem chosen = menu.Show(BuildContextMenu(), point);
    if (chosen.IsEmpty()) return chosen;
    return ExecuteCommand(chosen.commandID) ? KVContextMenuItem() : chosen;
}

void KVScenePane::AddColorMenuItems(KVContextMenuItem::ItemList& items) {
    const std::vector<int> selected = GetSelectedSceneIndexes();
    const bool enabled = !selected.empty() && !IsSecured();
    // A current colour is taken from a single selected scene; with several selected no entry is
    // ticked, even if they share a colour.
    const KVColor current =
        selected.size() == 1 ? GetSceneAt(selected.front()).GetColor().GetColor() : KVColor::Unset;
    for (int id = kFirstColorCommand; id <= kLastNamedColorCommand; ++id) {
        const KVColor color = KVSceneColorCommand::GetColorForCommand(id);
        auto item = std::make_shared<KVContextMenuItem>(KVColor::GetColorName(color), id, enabled,
                                                        selected.size() == 1 && color == current);
        item->extra1 = kColorItemKind;
        item->extra2 = color.ToHexString();
        items.push_back(item);
    }
    items.push_back(
        std::make_shared<KVContextMenuItem>(kCustomColorTitle, kCustomColorCommand, enabled, false));
}

// ---- Edits --------------------------------------------------------------------------------

bool KVScenePane::PasteScenes(KVSceneCopyScrap& scrap, DropSource source) {
    if (!mScript) return false;
    KVUsageAnalytics::TrackEvent(EventForType("RearrangeSummary", "RearrangeScript", "RearrangeSceneView"),
                                 kCardsCategory, "");
    KVSPText* text = GetText();
    if (!text || text->IsSecured()) return false;
    const int count = mScript->GetSceneCount();
    // drop names the gap before the scene of that index, from 0 up to count, which is the end of
    // the list; a value outside is refused.
    int drop = GetDropIndex();
    if (scrap.GetSceneCount() == 0 || drop < 0 || drop > count) return false;
    std::set<int> dragged;
    if (source == DropSource::kThisScript) {
        // The scrap names the scenes by their index when the drag began; a scrap that no longer
        // fits the script is refused rather than moving other scenes.
        for (const auto& [index, scene] : scrap.GetScenes()) {
            if (index < 0 || index >= count) return false;
            dragged.insert(index);
        }
        // The gaps on either side of a dragged scene are refused. With scene 2 dragged alone,
        // drops at 2 and 3 are turned down, as both would leave it in place.
        if (dragged.count(drop) || dragged.count(drop - 1)) return false;
    }
    {
        // The script changes from here on, so the checks that can refuse the drop come before; the
        // deletions and the paste share one undo scope.
        const KVUndoScope group(text->GetUndoable(), KVScriptAction::kMoveScenes);
        if (source == DropSource::kThisScript) {
            // Highest index first, so a deletion does not shift the scenes still to be deleted.
            for (auto index = dragged.rbegin(); index != dragged.rend(); ++index)
                mScript->DeleteScene(*index);
            // The gap moves down by the number of dragged scenes that lay before it. With 1 and 3
            // dragged to 5, two entries before the gap are gone and drop becomes 3.
            drop -= static_cast<int>(
                std::count_if(dragged.begin(), dragged.end(), [&](int i) { return i < drop; }));
            // PasteScenes is given an index in the shortened list, so the list must be brought up
            // to date first.
            mScript->UpdateSceneList();
        }
        mScript->PasteScenes(scrap, drop);
        mScript->ScriptChanged();
        text->NotifyTextChanged();
        DeselectAllScenes();
        // The pasted scenes take the indexes from drop on: three scenes pasted at 3 are selected
        // as 3, 4 and 5.
        for (int i = drop; i < drop + scrap.GetSceneCount(); ++i) AddSceneToSelection(i);
        if (KVNotificationCenter* centre = Centre()) centre->PostNotification(kDragAndDropScene, this);
    }
    return true;
}

void KVScenePane::InsertNewScene() {
    KVSPText* text = GetText();
    if (!mScript || !text || text->IsSecured()) return;
    const KVUndoScope group(text->GetUndoable(), KVScriptAction::kNewScene);
    // Editing ends inside the undo scope and before the selection is read.
    if (IsEditing()) EndEditing();
    const int last = GetLastSelectedScene();
    // With no selection, or with the last scene selected, the new scene goes to the end; otherwise
    // it goes right after the last selected one. In a list of five, selecting 4 adds scene 5 and
    // selecting 1 inserts scene 2.
    if (last < 0 || last >= GetSceneCount() - 1) {
        mScript->AddSceneAtEnd();
        const int added = GetSceneCount() - 1;
        SelectScene(added);
        ScrollToScene(added);
    } else {
        mScript->InsertSceneBefore(last + 1);
        SelectScene(last + 1);
        ScrollToScene(last + 1);
    }
    RefreshItems();
}

void KVScenePane::SetSceneColor(const KVColor& color) {
    KVSPText* text = GetText();
    if (!mScript || !text || text->IsSecured()) return;
    const std::vector<KVScene> scenes = GetSelectedScenes();
    std::unique_ptr<KVUndoScope> group;
    // Scenes that have the colour already are passed over, and the undo scope opens at the first
    // real change, so choosing the present colour leaves no undo step. PrepareUndo gets the whole
    // selection and must run before the first SetColor, while the old colours are still in place.
    for (const KVScene& scene : scenes) {
        if (scene.GetColor().GetColor() == color) continue;
        if (!group) {
            KVUsageAnalytics::TrackEvent("Scene Color", "", "");
            group = std::make_unique<KVUndoScope>(mScript, KVScriptAction::kSceneColor);
            mScript->PrepareUndo(KVScriptAction::kSceneColor, &scenes);
        }
        scene.SetColor(color);
    }
    // Closes the undo scope before the observers are told. The notification goes out whenever the
    // selection is not empty, even if no colour changed.
    group.reset();
    if (!scenes.empty())
        if (KVNotificationCenter* centre = Centre())
            centre->PostNotification(kScenePropertiesChanged, mScript->GetSubjectSender());
}

void KVScenePane::SetModified() {
    if (mScript) mScript->PostDocModified();
}

void KVScenePane::PostSceneDoubleClick() {
    if (KVNotificationCenter* centre = Centre()) centre->PostNotification(kSceneDoubleClick, this);
}

// The gate of the in-place edits. A result means that the script and its text exist, which is why
// the commit methods rely on them without testing again.
std::optional<KVScene> KVScenePane::EditableSceneAt(int index) const {
    if (!GetText() || IsSecured() || index < 0 || index >= GetSceneCount()) return std::nullopt;
    return GetSceneAt(index);
}

// Records the scene for undo and then runs the change, inside one scope. The order matters:
// PrepareUndo has to see the scene before the change touches it. The script must not be null.
template <class Change>
void KVScenePane::ChangeScene(const KVScene& scene, int action, Change&& change) {
    const KVUndoScope group(mScript, action);
    const std::vector<KVScene> scenes{scene};
    mScript->PrepareUndo(action, &scenes);
    std::forward<Change>(change)();
}

// The scene's offset travels as text, so an observer can tell which scene changed. Needs a script,
// which EditableSceneAt has checked for the callers.
void KVScenePane::PostSummaryChanged(const KVScene& scene) {
    if (KVNotificationCenter* centre = Centre())
        centre->PostNotificationWithData(kScenePropertiesChanged, std::to_string(scene.GetOffset()),
                                         mScript->GetSubjectSender());
}

bool KVScenePane::CommitSceneHeading(int index, const std::string& heading, bool fromOutline) {
    const std::optional<KVScene> scene = EditableSceneAt(index);
    // An unchanged heading returns false and leaves neither an undo step nor a notification.
    if (!scene || scene->GetHeading() == heading) return false;
    if (fromOutline) KVUsageAnalytics::TrackEvent("EditSceneView", "Cards", "");
    // The heading is text: the text's own record keeps the edit.
    const KVUndoScope group(GetText()->GetUndoable(), kHeadingEditAction);
    scene->SetHeading(heading);
    mScript->ScriptChanged();
    if (KVNotificationCenter* centre = Centre()) centre->PostNotification(kScenePropertiesChanged);
    return true;
}

bool KVScenePane::CommitSceneTitle(int index, const std::string& title) {
    const std::optional<KVScene> scene = EditableSceneAt(index);
    if (!scene || scene->GetTitle() == title) return false;
    ChangeScene(*scene, KVScriptAction::kSceneTitle, [&] {
        scene->SetTitle(title);
        mScript->ScriptChanged();
        if (KVNotificationCenter* centre = Centre()) centre->PostNotification(kScenePropertiesChanged);
    });
    return true;
}

bool KVScenePane::CommitSceneSummary(int index, const std::string& summary) {
    const std::optional<KVScene> scene = EditableSceneAt(index);
    if (!scene || scene->GetSummaryText() == summary) return false;
    KVUsageAnalytics::TrackEvent("EditIndexCardSummary", "Cards", "");
    ChangeScene(*scene, KVScriptAction::kSceneSummary, [&] {
        scene->SetSummaryText(summary);
        PostSummaryChanged(*scene);
    });
    return true;
}

// Flattens the runs into one style value for each text unit, so two summaries split into different
// runs compare equal if they look the same. A later run overrides just the styles it declares
// valid: bold from 0 to 10, then a run from 4 to 6 with italic alone valid and set, leaves units 4
// and 5 bold and italic.
std::vector<int> KVScenePane::SummaryStyles(const KVAttributedString& summary) {
    constexpr int kShownStyles = KVFontSpec::kBold | KVFontSpec::kItalic | KVFontSpec::kUnderline;
    std::vector<int> styles(static_cast<std::size_t>(KVAttributedString::UnicodeLength(summary.GetText())),
                            0);
    const int length = static_cast<int>(styles.size());
    for (const KVAttributedString::Run& run : summary.GetRuns()) {
        const int mask = run.font.GetValidStyles() & kShownStyles;
        if (mask == 0) continue;
        // Clamped to the text, so a run that reaches beyond it does not write outside the vector.
        for (int unit = std::max(0, run.range.start); unit < std::min(length, run.range.end); ++unit) {
            int& style = styles[static_cast<std::size_t>(unit)];
            style = (style & ~mask) | (run.font.GetStyle() & mask);
        }
    }
    return styles;
}

bool KVScenePane::CommitSceneSummary(int index, const KVAttributedString& summary) {
    const std::optional<KVScene> scene = EditableSceneAt(index);
    if (!scene) return false;
    const KVAttributedString before = scene->GetSummary();
    // Text and styles must both match for the commit to be skipped, so a change of style alone is
    // stored.
    if (before.GetText() == summary.GetText() && SummaryStyles(before) == SummaryStyles(summary))
        return false;
    KVUsageAnalytics::TrackEvent("EditIndexCardSummary", "Cards", "");
    ChangeScene(*scene, KVScriptAction::kSceneSummary, [&] {
        scene->SetSummary(summary);
        PostSummaryChanged(*scene);
    });
    return true;
}

void KVScenePane::HandleDoubleClick() {
    // The double click is announced first, while an edit in progress is still open.
    PostSceneDoubleClick();
    EndEditing();
}

// ---- Notifications ------------------------------------------------------------------------

void KVScenePane::AttachToScript(KVScript* script) {
    // Drops the registrations for the old script before the new one takes its place. A null script
    // leaves the pane detached.
    Unregister();
    mScript = script;
    KVNotificationCenter* centre = Centre();
    if (!mScript || !centre) return;
    mObservedSender = mScript->GetSubjectSender();
    for (const char* name : kObservedNames) centre->AddObserver(this, name, mObservedSender);
}

void KVScenePane::Notify(const KVNotification& notification) {
    // Compares with the sender noted in AttachToScript, so a notification posted for another
    // script is ignored.
    if (!mScript || notification.GetSender() != mObservedSender) return;
    const std::string name = notification.GetName();
    if (name == KVScript::kScriptChanged || name == kScenePropertiesChanged)
        HandleScriptNotification(name);
    else if (name == KVScript::kScriptDestroyed)
        EndEditing();
    else if (name == kBuildSceneList)
        mScript->UpdateSceneList();
}
