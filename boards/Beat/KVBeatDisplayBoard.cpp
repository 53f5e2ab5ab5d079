/*
 * Keeps a script's beats and structure points as cards on a fixed canvas and turns mouse and key
 * input into changes of the script. SetScript takes the board list and fills the board at once or
 * waits for the loaded notification; InitFromScript then announces the cards to the delegates and
 * starts listening for beat status messages. New cards go from NewListItem through the script's
 * list and the stacking order to a posted message, while cards made elsewhere come in through
 * Notify. Deletion goes to the script first, and the resulting message takes the card off. Colour,
 * page goal and conversion edits record the old state first.
 */
#include "boards/Beat/KVBeatDisplayBoard.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <list>
#include <optional>
#include <set>
#include <utility>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Events/KVMouseEvent.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVPen.h"
#include "Common/Graphics/KVThemes.h"
#include "Common/Notify/KVAttributeKeys.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/Text/KVParagraphSpec.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Lists/KVAttributeControlSpec.h"
#include "script/Lists/KVAttributeValueContent.h"
#include "script/Lists/KVAttributeValueText.h"
#include "script/Lists/KVItem.h"
#include "script/Lists/KVListItem.h"
#include "script/Lists/KVListMgr.h"
#include "script/Messages/KVBeatStatusChangedMessage.h"
#include "script/Script/KVScript.h"
#include "script/Undo/KVBoardActions.h"

namespace {

constexpr int kHintHeight = 24;
constexpr int kHintRaise = 14;

}  // namespace

KVBeatDisplayBoard::KVBeatDisplayBoard() {
    // Names the base version because this class's override ignores its argument and calls
    // ResetDisplayArea; both end at kCanvas, 24000 wide and 10000 high.
    KVDisplayBoard::SetDisplayArea(kCanvas);
}

KVBeatDisplayBoard::~KVBeatDisplayBoard() = default;

// Two kinds cover all list item types: whatever is not a beat is shown as a structure point.
int KVBeatDisplayBoard::CardKind(const KVListItem& item) {
    return item.GetType() == kBeatListItem ? kBeatListItem : kStructurePointListItem;
}

// Needs a script; SetScript and InitFromScript both make sure of one before calling.
void KVBeatDisplayBoard::TakeBoardList() {
    KVScript* script = GetScript();
    const KVUUID id = script->GetBoardIDForType(kBeatBoard);
    SetBoardList(id, script->GetBoardList(id));
}

void KVBeatDisplayBoard::SetScript(KVScript* script) {
    // Returns before the base class is told, so a null script leaves the present one in place.
    if (!script) return;
    KVDisplayBoard::SetScript(script);
    TakeBoardList();
    // For a script that is not loaded yet the wait is one-time: Notify runs InitFromScript when
    // kScriptIsLoaded arrives and then removes this observer.
    if (script->IsLoaded())
        InitFromScript();
    else
        KVNotificationCenter::GetInstance().AddObserver(this, KVScript::kScriptIsLoaded,
                                                        script->GetSubjectSender());
}

void KVBeatDisplayBoard::InitFromScript() {
    KVScript* script = GetScript();
    if (!script || !script->IsLoaded()) return;
    ForEachDelegate([&](KVDisplayBoardDelegate& d) { d.WillInitFromScript(*this, *script); });
    // The list taken in SetScript may date from before the script was loaded, so it is read again
    // before the stacking order is walked.
    TakeBoardList();
    for (const KVUUID& id : GetStackingOrder())
        ForEachDelegate([&](KVDisplayBoardDelegate& d) { d.AddItem(*this, id); });
    ForEachDelegate([&](KVDisplayBoardDelegate& d) { d.DidInitFromScript(*this, *script); });
    LoadSnapToGridPreference();
    SetInitialized();
    // On the first fill, observing starts only after the cards are announced and the board is
    // marked initialized, so no beat message is handled on a half-filled board.
    KVNotificationCenter::GetInstance().AddObserver(this, KVBeatStatusChangedMessage::kName,
                                                    script->GetSubjectSender());
}

void KVBeatDisplayBoard::LoadSnapToGridPreference() {
    // True stands when there is no preferences factory instance or no stored value; only a stored
    // value can turn snapping off.
    bool snap = true;
    if (KVPreferencesFactory::TryGetInstance()) {
        const KVPreferences preferences;
        if (preferences.HasValue(kSnapToGridPreference)) preferences.GetBool(kSnapToGridPreference, snap);
    }
    if (snap != IsSnapToGrid()) SetSnapToGrid(snap);
}

void KVBeatDisplayBoard::Notify(const KVNotification& notification) {
    if (!GetScript()) return;
    const std::string name = notification.GetName();
    if (name == KVScript::kScriptIsLoaded) {
        InitFromScript();
        KVNotificationCenter::GetInstance().RemoveObserver(this, KVScript::kScriptIsLoaded);
        return;
    }
    // Statuses other than added and removed end here and do not reach the base class. The views
    // are told only of ids the action reports, so the echo of a card this board made itself posts
    // nothing.
    if (name == KVBeatStatusChangedMessage::kName) {
        const auto* message = dynamic_cast<const KVBeatStatusChangedMessage*>(notification.GetMessage());
        if (!message) return;
        const std::string status = message->GetStatus();
        if (status == KVBeatStatus::kAdded) {
            if (const IDs added = ActionAddBeats(*message); !added.empty()) PostItemsAdded(added);
        } else if (status == KVBeatStatus::kRemoved) {
            if (const IDs removed = ActionRemoveBeats(*message); !removed.empty()) PostItemsRemoved(removed);
        }
        return;
    }
    KVDisplayBoard::Notify(notification);
}

// Skips ids that are already on the board, not found in the script or refused by the list. With
// ids A, B and C announced and B already here, A and C are adopted, and only C ends up selected
// and focused.
KVDisplayBoard::IDs KVBeatDisplayBoard::ActionAddBeats(const KVBeatStatusChangedMessage& message) {
    IDs adopted;
    KVScript* script = GetScript();
    for (const KVUUID& id : message.GetBeatIDs()) {
        if (ContainsItem(id)) continue;
        int type = -1;
        const std::shared_ptr<KVListItem> item = script->FindListItemAnywhere(id, type);
        if (!item) continue;
        // The display item has to exist before LayoutItem runs, which gives up on a list item
        // without one.
        item->GetOrCreateDisplayItem(GetBoardID(), CardKind(*item), this);
        const int result = script->AddListItem(GetBoardID(), item);
        // Already present counts as success: the list can hold an item that is not yet in this
        // board's stacking.
        if (result != kListAlreadyPresent && result != kListAdded) continue;
        LayoutItem(item);
        // A card new to the board joins the stacking list behind the others.
        if (!ContainsItem(id)) AppendToStacking(id);
        ForEachDelegate([&](KVDisplayBoardDelegate& d) { d.UpdateItem(*this, id); });
        adopted.push_back(id);
    }
    if (!adopted.empty()) {
        const std::shared_ptr<KVListItem> last = GetListItem(adopted.back());
        if (const std::shared_ptr<KVItem> display = GetItem(adopted.back())) display->FocusFirstArea();
        SelectOnlyItem(last);
    }
    return adopted;
}

KVDisplayBoard::IDs KVBeatDisplayBoard::ActionRemoveBeats(const KVBeatStatusChangedMessage& message) {
    IDs dropped;
    for (const KVUUID& id : message.GetBeatIDs()) {
        // An item that still has its data here is kept although the message names it.
        if (!ContainsItem(id) || AcceptsItem(id)) continue;
        // Deselected while it is still on the board. The base RemoveItem is named because this
        // class's override could send the deletion back to the script.
        UnSelectItem(id, true);
        KVDisplayBoard::RemoveItem(id);
        dropped.push_back(id);
    }
    if (!dropped.empty()) {
        // The whole selection goes, including cards that remain on the board.
        UnSelectAll();
        SetDisplayArea(GetDisplayArea());
    }
    return dropped;
}

// The order matters: display item, rectangle, list, stacking, then the message, so that
// ActionAddBeats finds the card present and skips it. An id alone does not prove that the card
// reached the board, so ConvertSelection looks the card up again.
KVUUID KVBeatDisplayBoard::NewListItem(const KVGenericPoint<int>& point, int kind) {
    KVScript* script = GetScript();
    if (!script) return KVUUID::Nil();
    const int type = kind == kBeatListItem ? kBeatListItem : kStructurePointListItem;
    int result = kListCreateFailed;
    const std::shared_ptr<KVListItem> item = script->CreateListItem(type, result);
    if (result != kListCreated || !item) return KVUUID::Nil();
    const KVUUID id = item->GetID();
    const std::shared_ptr<KVItem> display = item->GetOrCreateDisplayItem(GetBoardID(), type, this);
    if (!display) return id;
    display->SetRect({point.x, point.y, KVItem::kDefaultWidth, KVItem::kDefaultHeight}, GetBoardType());
    const KVUndoScope undo(script, KVBoardAction::kNewItem);
    const int added = script->AddListItem(GetBoardID(), item);
    if (added == kListAdded || added == kListAlreadyPresent) {
        PushListItemToFront(id);
        display->FocusFirstArea();
        // Comes back to this board at once, which already holds the card.
        script->PostBoardMessage(KVBeatAddedMessage(id));
    }
    return id;
}

std::shared_ptr<KVItem> KVBeatDisplayBoard::CreateItem(std::shared_ptr<KVListItem> item) {
    if (!item) return nullptr;
    // Made before PlaceListItem, whose LayoutItem needs it. If the list already holds the item,
    // PlaceListItem moves nothing and the display item is still returned.
    const std::shared_ptr<KVItem> display = item->GetOrCreateDisplayItem(GetBoardID(), CardKind(*item), this);
    PlaceListItem(item);
    return display;
}

KVUUID KVBeatDisplayBoard::PlaceListItem(const std::shared_ptr<KVListItem>& item,
                                         const KVGenericRect<int>* rect) {
    KVScript* script = GetScript();
    if (!script || !item) return KVUUID::Nil();
    if (script->AddListItem(GetBoardID(), item) != kListAdded) return KVUUID::Nil();
    const std::shared_ptr<KVItem> display = item->GetDisplayItem(GetBoardID());
    // A given rectangle is used as it stands, even on top of another card; only LayoutItem shifts
    // coinciding cards apart.
    if (rect && display)
        display->SetRect(*rect, GetBoardType());
    else
        LayoutItem(item);
    PushListItemToBack(item->GetID());
    return item->GetID();
}

bool KVBeatDisplayBoard::HasDisplayData(const std::shared_ptr<KVListItem>& item) const {
    return item && item->GetDisplayItem(GetBoardID()) != nullptr;
}

void KVBeatDisplayBoard::LayoutItem(std::shared_ptr<KVListItem> item) {
    KVScript* script = GetScript();
    // A negative subordinate number leaves the card where it is.
    if (!script || !item || item->GetSubordinateToNumber() < 0) return;
    const std::shared_ptr<KVItem> display = item->GetDisplayItem(GetBoardID());
    if (!display) return;
    // Every other card's origin, beats then structure points. Moving this card changes no other
    // card's origin, so it moves on while its origin is taken.
    std::set<std::pair<int, int>> origins;
    for (int type : {kBeatListItem, kStructurePointListItem}) {
        const std::shared_ptr<KVItemList> list = script->GetList(type);
        if (!list) continue;
        for (const auto& [id, other] : std::as_const(*list).GetItemMap()) {
            // The card itself is left out; with its own origin in the set it would move on at
            // every layout.
            if (!other || other.get() == item.get()) continue;
            // Creates the display item of a card that has none on this board, so laying out one
            // card can add display data to others.
            const std::shared_ptr<KVItem> card = other->GetOrCreateDisplayItem(GetBoardID(), type, this);
            origins.emplace(card->GetRect().x, card->GetRect().y);
        }
    }
    KVGenericRect<int> rect = display->GetRect();
    std::pair<int, int> origin{rect.x, rect.y};
    // Each step adds 32 to both coordinates and the set is finite, so the walk ends. With others
    // at (100, 100) and (132, 132), a card at (100, 100) passes (132, 132) and stops at (164,
    // 164). Only equal origins count: a card at (101, 100) would stay, although it overlaps.
    while (origins.contains(origin))
        origin = {origin.first + kCoincidentShift.x, origin.second + kCoincidentShift.y};
    rect.x = origin.first;
    rect.y = origin.second;
    display->SetRect(rect, GetBoardType());
}

bool KVBeatDisplayBoard::RemoveItem(const KVUUID& id) {
    // False means that the id was not on the board and nothing was touched.
    if (!ContainsItem(id)) return false;
    KVScript* script = GetScript();
    const std::shared_ptr<KVListItem> item = GetListItem(id);
    if (script && item && (item->GetType() == kBeatListItem || item->GetType() == kStructurePointListItem)) {
        // The script's removal message takes the card off this board; a board that does not hear
        // the script yet (its script still loading) takes it off itself.
        script->DeleteListItem(id);
        if (ContainsItem(id)) KVDisplayBoard::RemoveItem(id);
        return true;
    }
    return KVDisplayBoard::RemoveItem(id);
}

// When less room is left than the step, the answer is exactly that room as a negative distance:
// r.x 10 with d -32 gives -10, so the view stops at 0. With r.x 50 the full -32 comes back.
// GetAutoScrollUp does the same with y.
double KVBeatDisplayBoard::GetAutoScrollLeft(double d, const KVGenericRect<int>& r) {
    return r.x < std::abs(d) ? -r.x : d;
}

double KVBeatDisplayBoard::GetAutoScrollUp(double d, const KVGenericRect<int>& r) {
    return r.y < std::abs(d) ? -r.y : d;
}

// A step that does not fit is dropped whole, not shortened as on the left: with the canvas edge at
// 24000 and the visible right edge at 23990, 10 remain and a d of 32 gives 0. If exactly 32
// remain, the step is still taken. GetAutoScrollDown works alike.
double KVBeatDisplayBoard::GetAutoScrollRight(double d, const KVGenericRect<int>& r) {
    const KVGenericRect<int>& a = GetDisplayArea();
    return (a.x + a.width) - (r.x + r.width) < std::abs(d) ? 0 : d;
}

double KVBeatDisplayBoard::GetAutoScrollDown(double d, const KVGenericRect<int>& r) {
    const KVGenericRect<int>& a = GetDisplayArea();
    return (a.y + a.height) - (r.y + r.height) < std::abs(d) ? 0 : d;
}

void KVBeatDisplayBoard::MouseDoubleClick(const KVMouseEvent& event, std::shared_ptr<KVListItem> item) {
    if (!item) {
        KVUsageAnalytics::TrackEvent("DblClkAddBeat", kUsageCategory, "");
        NewItemAt(event.GetLocation(), kBeatListItem);
        return;
    }
    const KVUUID id = item->GetID();
    ForEachDelegate([&](KVDisplayBoardDelegate& d) { d.EditItemAtPoint(*this, event.GetLocation(), id); });
}

// The flag tells the caller which case ran: false when the command went to the text of the focused
// card, true when it went to the cards, even on an empty board.
void KVBeatDisplayBoard::SelectAll(bool& itemsSelected) {
    const KVUUID focused = GetCurrentFocusedItem();
    const std::shared_ptr<KVItem> editing = focused == KVUUID::Nil() ? nullptr : GetItem(focused);
    if (editing && editing->HasFocusArea()) {
        SelectItemText();
        itemsSelected = false;
        return;
    }
    for (const KVUUID& id : GetStackingOrder()) SelectItemByID(id);
    itemsSelected = true;
}

void KVBeatDisplayBoard::TrackDrag(const KVGenericPoint<int>& point, const KVGenericRect<int>& visible) {
    // A press point equal to the default point counts as no press, and the drag is ignored.
    if (GetPressPoint() == KVGenericPoint<int>{}) return;
    KVBoardPointer& pointer = GetPointer();
    // The first drag event chooses the action, judged by the press point and not the current one.
    // Later events find a state other than idle and go straight to the switch.
    if (GetMouseState() == kIdle) {
        if (!FindItemAtPoint(GetPressPoint())) {
            SetMouseState(kLasso);
            pointer.BeginLasso(GetPressPoint());
        } else if (GetSelectedCount() > 0) {
            // A tracking edge below kBodyEdgeLimit means the card's body was pressed; other values
            // name the edge handed to SetResizeEdge.
            if (GetTrackingEdge() < KVBoardPointer::kBodyEdgeLimit) {
                KVUsageAnalytics::TrackEvent("MoveBeat", kUsageCategory, "");
                SetMouseState(kMovingItems);
            } else {
                KVUsageAnalytics::TrackEvent("ResizeBeat", kUsageCategory, "");
                // The old state is recorded before BringSelectedToFront and before the switch
                // below resizes the card for the first time.
                const KVUndoScope undo(GetScript(), KVBoardAction::kResize);
                SetMouseState(kResizingItem);
                pointer.SetResizeEdge(GetTrackingEdge());
                if (KVScript* script = GetScript())
                    script->PrepareUndo(KVBoardAction::kResizedItem, &GetSelectedItems().front());
                RecordBoardForUndo();
            }
            BringSelectedToFront();
        } else {
            // A press on a card with nothing selected leaves the state idle, so the next drag
            // event decides anew.
            return;
        }
    }
    switch (GetMouseState()) {
        case kResizingItem:
            pointer.SetResizeBounds(visible);
            pointer.ResizeSelectedItem(point);
            SetDragPoint(point);
            break;
        case kLasso:
            pointer.UpdateLasso(point);
            SetDragPoint(point);
            break;
        case kMovingItems:
            SetDragPoint(point);
            break;
        default:
            break;
    }
}

void KVBeatDisplayBoard::RightMouseUp(const KVMouseEvent& event, const KVGenericPoint<int>& menuLocation) {
    KVDisplayBoard::RightMouseUp(event, menuLocation);
    // Stored before either menu opens, since the board menu is given only the menu location.
    mContextPoint = event.GetLocation();
    if (const std::shared_ptr<KVListItem> item = FindItemAtPoint(mContextPoint)) {
        SetDragPoint(mContextPoint);
        ShowItemContextMenu(menuLocation, item);
    } else {
        HandleContextMenuChoice(menuLocation);
    }
    PostSelectionChanged();
}

void KVBeatDisplayBoard::KeyDown(const KVKey& key) {
    // Comes ahead of the editing check, so the key is stored even while text is edited; KeyUp
    // replaces it.
    SetCurrentKey(key);
    // Typing into a card's text must never delete cards or zoom.
    if (IsSelectedItemEditing()) return;
    const std::int32_t code = key.GetKeyCode();
    if (code == KVKey::kDelete || code == KVKey::kFwdDelete) {
        if (GetSelectedCount() == 0) return;
        const KVUndoScope undo(GetScript(), KVBoardAction::kDeleteItem);
        KVUsageAnalytics::TrackEvent("DeleteBeat", kUsageCategory, "");
        RemoveSelectedItems();
        return;
    }
    if (!key.IsCharacterKey()) return;
    const std::string typed = key.GetCharacters();
    if (typed == ".")
        SetZoomLevel(GetZoomLevel() * 2);
    else if (typed == ",")
        SetZoomLevel(GetZoomLevel() / 2);
    else if (typed == "+" && KVKey::IsModifierKeyPressed(KVKey::kCommandKeyCode))
        ZoomIn();
    else if (typed == "-" && KVKey::IsModifierKeyPressed(KVKey::kCommandKeyCode))
        ZoomOut();
}

void KVBeatDisplayBoard::SetItemText(std::shared_ptr<KVItem> item, const std::string& dataType) {
    const KVListItem* owner = item ? item->GetListItem() : nullptr;
    const auto* value = owner ? owner->FindValue(kContentAttributeKey) : nullptr;
    const KVAttributeControlSpec* area = item ? item->GetControlSpec("Content") : nullptr;
    if (!value || !value->GetValue() || !area) return;
    KVFolioText& text = *value->GetValue();
    KVGenericRect<int> r = item->GetRect();
    KVGenericRect<int> a = area->rectangle;
    // The margins are what the card adds around its content area, taken before either rectangle
    // changes. A card 240 wide with an area 220 wide has a margin of 20, so a text view 400 wide
    // makes the card 420 wide.
    const int widthMargin = r.width - a.width;
    const int heightMargin = r.height - a.height;
    KVScript* script = GetScript();
    if (dataType == KVBoardClipboard::kStyledTextType && script && script->GetText()) {
        a = script->GetPagedText()->GetViewRect();
        r.width = widthMargin + a.width;
        SetItemRect(*item, r);
        // Read back so that the height step starts from the rectangle the card has after
        // SetItemRect.
        r = item->GetRect();
    }
    text.SetViewRect(a);
    text.SetScrollPosition({0, 0});
    // The height only grows: with a margin of 30, a document height of 200 turns a card height of
    // 100 into 230, while one of 50 leaves it at 100. The view rectangle is set first, so the
    // height is asked for with the new width in place.
    r.height = std::max(r.height, text.GetDocumentHeight() + heightMargin);
    SetItemRect(*item, r);
}

void KVBeatDisplayBoard::ApplyColorToSelection(const KVColor& color) {
    KVUsageAnalytics::TrackEvent("ChangeBeatColor", kUsageCategory, "");
    KVScript* script = GetScript();
    // Filled at the first card whose colour differs and held to the end of the method, so later
    // changes fall into the same step. The recorded ids cover the whole selection, unchanged cards
    // included.
    std::optional<KVUndoScope> undo;
    const std::list<KVUUID> selection(GetSelectedItems().begin(), GetSelectedItems().end());
    for (const KVUUID& id : selection) {
        const std::shared_ptr<KVListItem> item = GetListItem(id);
        const auto* value = item ? item->FindValue(kColorAttributeKey) : nullptr;
        if (!value || value->GetValue() == color) continue;
        if (!undo) {
            undo.emplace(script, KVBoardAction::kColor);
            RecordBoardForUndo();
            if (script) script->PrepareUndo(KVBoardAction::kSelection, &selection);
        }
        item->SetColor(color);
    }
}

bool KVBeatDisplayBoard::HasSelectedPageGoal() const {
    for (const KVUUID& id : GetSelectedItems())
        if (const std::shared_ptr<KVListItem> item = GetListItem(id);
            item && item->GetSubordinateTo().GetType() == KVSubordinateTo::kPageGoal)
            return true;
    return false;
}

void KVBeatDisplayBoard::RemoveSelectedPageGoals() {
    KVScript* script = GetScript();
    const KVUndoScope undo(script, KVBoardAction::kPageGoal);
    // Collected first, so that PrepareUndo gets every linked card before ClearPageGoal alters one.
    KVScript::ListItems linked;
    for (const KVUUID& id : GetSelectedItems())
        if (std::shared_ptr<KVListItem> item = GetListItem(id);
            item && item->GetSubordinateTo().GetType() == KVSubordinateTo::kPageGoal)
            linked.push_back(std::move(item));
    if (linked.empty()) return;
    if (script) script->PrepareUndo(KVBoardAction::kPageGoal, &linked);
    IDs ids;
    for (const std::shared_ptr<KVListItem>& item : linked) {
        item->ClearPageGoal();
        ids.push_back(item->GetID());
    }
    PostSubordinationChanged(ids);
}

void KVBeatDisplayBoard::ConvertSelection(int kind) {
    KVScript* script = GetScript();
    if (GetSelectedCount() == 0 || !script) return;
    const int target = kind == kBeatListItem ? kBeatListItem : kStructurePointListItem;
    const KVUndoScope undo(
        script, target == kBeatListItem ? KVBoardAction::kToBeat : KVBoardAction::kToStructurePoint);
    RecordBoardForUndo();
    // The first list becomes the new selection, the second is deleted at the end. With beat A and
    // structure point B selected and beats as target, A is kept, B is replaced by a new beat C,
    // and the lists end as {A, C} and {B}.
    IDs keep;
    IDs remove;
    const std::deque<KVUUID> selection = GetSelectedItems();
    for (const KVUUID& id : selection) {
        const std::shared_ptr<KVListItem> item = GetListItem(id);
        const std::shared_ptr<KVItem> display = item ? item->GetDisplayItem(GetBoardID()) : nullptr;
        if (!display) continue;
        if (item->GetType() == target) {
            keep.push_back(id);
            continue;
        }
        const KVGenericRect<int> r = display->GetRect();
        // NewListItem gives the default size and focuses the first area, so the old rectangle is
        // set and the focus cleared further down.
        const KVUUID made = NewListItem({r.x, r.y}, target);
        const std::shared_ptr<KVListItem> copy = GetListItem(made);
        const std::shared_ptr<KVItem> shown = copy ? copy->GetDisplayItem(GetBoardID()) : nullptr;
        // A card whose replacement cannot be found enters neither list: it stays on the board and
        // only loses its selection.
        if (!shown) continue;
        if (const auto* title = item->FindValue(kTitleAttributeKey))
            copy->FindValue(kTitleAttributeKey)->SetValue(title->GetValue());
        if (const auto* body = item->FindValue(kContentAttributeKey))
            copy->FindValue(kContentAttributeKey)->SetValue(body->GetValue());
        if (const auto* page = item->FindValue(kPageGoalAttributeKey))
            script->SetItemPageGoal(made, page->GetValue());
        if (const auto* color = item->FindValue(kColorAttributeKey)) copy->SetColor(color->GetValue());
        SetItemRect(*shown, r);
        shown->ClearFocusArea();
        ForEachDelegate([&](KVDisplayBoardDelegate& d) { d.UpdateItem(*this, made); });
        keep.push_back(made);
        remove.push_back(id);
    }
    const IDs selected(selection.begin(), selection.end());
    // Both lists are recorded while the replaced cards still exist; deleting comes after.
    script->PrepareUndo(KVBoardAction::kSelection, &selected);
    script->PrepareUndo(KVBoardAction::kKeptIDs, &keep);
    UnSelectAll();
    for (const KVUUID& id : remove) RemoveItemByID(id);
    // Each card goes in front of the one before it, so the last kept id ends on top.
    for (const KVUUID& id : keep) {
        PushListItemToFront(id);
        SelectItemByID(id);
    }
}

void KVBeatDisplayBoard::KeyUp() {
    SetCurrentKey(KVKey(""));
}

void KVBeatDisplayBoard::SetZOrder(const IDs& ids) {
    if (ids.empty()) return;
    // The stacking is rebuilt in the order given, without nil ids, before the base class gets the
    // list.
    ClearStacking();
    for (const KVUUID& id : ids)
        if (id != KVUUID::Nil()) AppendToStacking(id);
    KVDisplayBoard::SetZOrder(ids);
}

void KVBeatDisplayBoard::DrawBackground(KVGraphics& graphics, const KVGenericRect<int>& area) {
    if (GetItemCount() > 0) return;
    // The text box starts a little above the middle: an area with y 0 and height 600 puts its top
    // at 300 - 14 = 286 and its bottom at 310.
    const KVFontSpec font("Arial", 24, 1, KVColor(0x8C00, 0x8C00, 0x8C00), KVColor::White);
    graphics.DrawTextInRect(KVString(kHint),
                            {area.x, area.y + area.height / 2 - kHintRaise, area.width, kHintHeight},
                            KVParagraphSpec::kAlignCenter, font, false);
}

void KVBeatDisplayBoard::Draw(KVGraphics& graphics) {
    const KVGenericRect<int> clip = graphics.GetClipRect();
    // The fill comes first, or it would cover the grid lines.
    graphics.FillRect(clip, KVThemes::GetThemes().GetColor(nullptr, kBackgroundThemeKey));
    DrawGrid(graphics, clip);
}

void KVBeatDisplayBoard::DrawGrid(KVGraphics& graphics, const KVGenericRect<int>& area) {
    const KVPen pen(KVThemes::GetThemes().GetColor(nullptr, kGridThemeKey), 0);
    const double step = GetGridSize();
    const int right = area.x + area.width;
    const int bottom = area.y + area.height;
    // Lines are counted from the canvas origin and not from the area, so they fall on the same
    // places whatever part is redrawn. The first lies half a step in: a grid size of 25 gives 13,
    // 38, 63, as lround takes 12.5 up to 13. The loop ends only with a positive grid size.
    for (int k = 0;; ++k) {
        const int x = static_cast<int>(std::lround(step / 2 + k * step));
        if (x >= right) break;
        graphics.DrawLine({x, 0}, {x, bottom}, pen);
    }
    for (int k = 0;; ++k) {
        const int y = static_cast<int>(std::lround(step / 2 + k * step));
        if (y >= bottom) break;
        graphics.DrawLine({0, y}, {right, y}, pen);
    }
}
