/*
 * Builds the tag lists of one script from its tag manager and turns selection, scroll and tag-mode
 * notifications into calls on the tag editor. A rebuild runs in a fixed order: categories, scene
 * tag numbers, then the four tag lists, which read the first two along with the scene index and
 * the selected category row. Setting that index or row changes no list by itself, so a rebuild has
 * to follow. The lists keep plain pointers to definitions the tag manager hands out, valid only
 * until the tags change. The active manager and the lock query are shared by all instances.
 */
#include "tagging/Display/KVTagDisplayMgr.h"

#include <algorithm>
#include <utility>

#include "Common/App/KVApp.h"
#include "Common/Core/KVException.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVNotificationNames.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "script/Script/KVScript.h"
#include "tagging/Display/KVNavTagsController.h"
#include "tagging/Edit/KVTagEditController.h"
#include "tagging/Manager/KVTagManager.h"
#include "tagging/Model/KVTagMode.h"

namespace {

// Returns a reference to the one shared slot, so that SetActive and the destructor can assign
// through it.
KVTagDisplayMgr*& Active() {
    static KVTagDisplayMgr* active = nullptr;
    return active;
}

using KVNotificationNames::kScrollPositionChanged;
using KVNotificationNames::kUserChangedSelection;

KVTagDisplayMgr::EditingLockQuery& LockQuery() {
    static KVTagDisplayMgr::EditingLockQuery query;
    return query;
}

// Three-way result: negative, zero or positive. Zero means equal apart from case.
int CompareNames(const std::string& a, const std::string& b) {
    return KVString(a).CompareNoCase(KVString(b));
}

}  // namespace

// An id the manager does not know leaves both definition and category null; the comparison then
// reads them as empty names.
KVTagDefSortable::KVTagDefSortable(const KVTagManager& owner, const KVUUID& definitionId)
    : manager(&owner), id(definitionId), definition(owner.FindDefinition(definitionId)) {
    if (definition) category = owner.FindCategory(definition->GetCategoryId());
}

// This order also decides identity in the set RebuildTagList fills: two tags whose names and
// category names differ only in case count as equal, and the set keeps the first. "Red" and "red"
// stay apart only under differently named categories.
bool KVTagDefSortable::operator<(const KVTagDefSortable& other) const {
    const int byName = CompareNames(definition ? definition->GetName() : "",
                                    other.definition ? other.definition->GetName() : "");
    if (byName != 0) return byName < 0;
    return CompareNames(category ? category->GetName() : "",
                        other.category ? other.category->GetName() : "") < 0;
}

KVTagDisplayMgr::KVTagDisplayMgr(KVScript* script) : mScript(script) {
    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    center.AddObserver(this, kUserChangedSelection);
    center.AddObserver(this, kScrollPositionChanged);
    center.AddObserver(this, KVTagMode::kTagModeChanged);
    // A document that reads a file replaces its script; the manager must not reach into the old one.
    if (mScript) center.AddObserver(this, KVScript::kScriptDestroyed, mScript->GetSubjectSender());
}

// The active slot is cleared so that GetActive cannot return a destroyed manager. The editor is
// reset here by hand because members are destroyed in reverse order, which would otherwise take
// the lists away before it.
KVTagDisplayMgr::~KVTagDisplayMgr() {
    KVNotificationCenter::GetInstance().RemoveObserver(this);
    if (Active() == this) Active() = nullptr;
    mEditController.reset();
}

void KVTagDisplayMgr::SetEditController(std::unique_ptr<KVTagEditController> controller) {
    mEditController = std::move(controller);
}

bool KVTagDisplayMgr::IsEditingLocked() {
    // An empty query counts as none, so installing one brings back the application's answer.
    if (const EditingLockQuery query = LockQuery()) return query();
    // A collaboration session that locks editing disables this command in the application.
    KVApp* application = KVApp::GetApp();
    return application && application->IsCommandDisabled(kCollabLockedEditCommand);
}

// Hands back the query it replaces, so a caller can put it back afterwards.
KVTagDisplayMgr::EditingLockQuery KVTagDisplayMgr::SetEditingLockQuery(EditingLockQuery query) {
    return std::exchange(LockQuery(), std::move(query));
}

void KVTagDisplayMgr::Notify(const KVNotification& notification) {
    const std::string name = notification.GetName();
    // Handled before the editor check below, since the script has to be forgotten even when no
    // editor was given. The sender is compared so that another script's end is ignored.
    if (name == KVScript::kScriptDestroyed) {
        if (mScript && notification.GetSender() == mScript->GetSubjectSender()) ForgetScript();
        return;
    }
    if (!mEditController) return;
    KVMultiPageText* text = mScript ? mScript->GetPagedText() : nullptr;
    if (name == kUserChangedSelection) {
        // With tag mode off or editing locked, even an empty selection does nothing here; an open
        // edit then ends through the tag-mode branch.
        if (!KVTagMode::IsOn() || IsEditingLocked() || !text) return;
        const KVGenericRange<int> selection = text->GetSelection();
        if (selection.start < selection.end) {
            // An undo may have replaced definitions since the last rebuild, so stale lists are
            // renewed before the editor starts.
            if (!IsCurrent()) Rebuild();
            mEditController->BeginEdit(selection);
        } else {
            mEditController->EndEdit();
        }
    } else if (name == kScrollPositionChanged) {
        if (KVTagMode::IsOn() && text) mEditController->CheckScrollPosition(text->GetScrollPosition());
    } else if (name == KVTagMode::kTagModeChanged) {
        if (!KVTagMode::IsOn() && mEditController->IsShown()) mEditController->EndEdit();
    }
}

void KVTagDisplayMgr::ForgetScript() {
    mScript = nullptr;
    mCategories.clear();
    mSceneTagNumbers.clear();
}

void KVTagDisplayMgr::RebuildAll() {
    Rebuild();
    if (mEditController) mEditController->Refresh();
}

KVTagDisplayMgr* KVTagDisplayMgr::GetActive() {
    return Active();
}

void KVTagDisplayMgr::SetActive(KVTagDisplayMgr* manager) {
    Active() = manager;
}

// The lists come first because the pane's tables read them. The pane is told even when no manager
// is active.
void KVTagDisplayMgr::RefreshActive() {
    if (KVTagDisplayMgr* active = Active()) active->RebuildAll();
    if (KVNavTagsController* pane = KVNavTagsController::GetShown()) pane->TagDataChanged();
}

bool KVTagDisplayMgr::IsCurrent() const {
    if (!IsCategoryListCurrent()) return false;
    const KVTagManager* manager = GetTagManager();
    // Only the pointer values are compared: a stored definition may already be gone, so it must
    // not be dereferenced here.
    for (const std::vector<KVTagDefSortable>& list : mTagLists)
        for (const KVTagDefSortable& entry : list)
            if (!manager || manager->FindDefinition(entry.id) != entry.definition) return false;
    return true;
}

// Equal counts plus every listed id being found means the same categories. With A, B listed and A,
// C in the script the counts match, but B is not found. A changed order goes unnoticed.
bool KVTagDisplayMgr::IsCategoryListCurrent() const {
    const KVTagManager* manager = GetTagManager();
    if (!manager) return mCategories.empty();
    if (mCategories.size() != manager->GetCategories().size()) return false;
    return std::all_of(mCategories.begin(), mCategories.end(),
                       [manager](const KVUUID& id) { return manager->FindCategory(id) != nullptr; });
}

KVTagManager* KVTagDisplayMgr::GetTagManager() const {
    return mScript ? mScript->GetTagManager() : nullptr;
}

void KVTagDisplayMgr::Rebuild() {
    RebuildCategoryList();
    RebuildSceneTagNumbers();
    RebuildTagLists();
}

void KVTagDisplayMgr::RebuildCategoryList() {
    mCategories.clear();
    const KVTagManager* manager = GetTagManager();
    if (!manager) return;
    for (const auto& [id, category] : manager->GetCategories()) mCategories.push_back(id);
    // Categories with equal order numbers keep the sequence in which the tag manager lists them.
    std::stable_sort(mCategories.begin(), mCategories.end(), [manager](const KVUUID& a, const KVUUID& b) {
        return manager->FindCategory(a)->GetOrder() < manager->FindCategory(b)->GetOrder();
    });
}

void KVTagDisplayMgr::RebuildSceneTagNumbers() {
    mSceneTagNumbers.clear();
    // An index of -1, or 0 in a script without scenes, leaves the numbers empty, and with them
    // lists 2 and 3.
    if (!mScript || mSceneIndex < 0 || mSceneIndex >= mScript->GetSceneCount()) return;
    const KVGenericRange<int> range = mScript->GetSceneRange(mSceneIndex);
    if (!range.IsUnresolved() && range.start < range.end)
        mSceneTagNumbers = mScript->LocateTagsInRange(KVRangeSpec(range));
}

void KVTagDisplayMgr::RebuildTagLists() {
    for (int type : kTagListTypes) RebuildTagList(type);
}

// The type is read as two bits: 1 limits the list to the selected category, 2 to the current
// scene. Type 3 applies both, type 0 neither.
void KVTagDisplayMgr::RebuildTagList(int type) {
    const KVTagManager* manager = GetTagManager();
    if (!manager || type < 0 || type > 3) return;
    const KVTagCategory* selected = (type & 1) ? GetSelectedCategory() : nullptr;
    // A nil filter lets every category through, so while "All" is selected list 1 equals list 0
    // and list 3 equals list 2.
    const KVUUID filter = selected ? selected->GetId() : KVUUID::Nil();
    std::set<KVTagDefSortable> entries;
    const auto add = [&](const KVUUID& id) {
        const KVTagDefinition* tag = manager->FindDefinition(id);
        if (!tag || (!filter.is_nil() && tag->GetCategoryId() != filter)) return;
        entries.insert(KVTagDefSortable(*manager, id));
    };
    if (type & 2) {
        // One number can stand for several tags, and a tag may turn up under several numbers; the
        // set keeps it once.
        for (const auto& [number, offset] : mSceneTagNumbers)
            for (const KVUUID& id : manager->GetDefinitionIds(number)) add(id);
    } else {
        for (const auto& [id, tag] : manager->GetDefinitions()) add(id);
    }
    mTagLists[type].assign(entries.begin(), entries.end());
}

int KVTagDisplayMgr::GetListType(int defaultType) {
    // Starts as the default so that a read which stores nothing still gives a usable value.
    std::int32_t stored = defaultType;
    try {
        const KVPreferences preferences;
        if (!preferences.HasValue(kListTypeKey)) return defaultType;
        preferences.GetInt(kListTypeKey, stored);
    } catch (const KVException&) {
        return defaultType;  // no preferences store: the default stands
    }
    return stored >= 0 && stored <= 3 ? stored : defaultType;
}

bool KVTagDisplayMgr::SetListType(int type) {
    if (std::find(kTagListTypes.begin(), kTagListTypes.end(), type) == kTagListTypes.end()) return false;
    try {
        KVPreferences preferences;
        preferences.SetInt(kListTypeKey, type);
    } catch (const KVException&) {
        return false;  // no preferences store
    }
    return true;
}

// Null also when the category has been deleted since the list was built, so callers must test the
// result even for a valid index.
const KVTagCategory* KVTagDisplayMgr::GetCategoryAt(int index) const {
    const KVTagManager* manager = GetTagManager();
    if (!manager || index < 0 || index >= GetCategoryCount()) return nullptr;
    return manager->FindCategory(mCategories[index]);
}

KVUUID KVTagDisplayMgr::GetCategoryIdAt(int index) const {
    const KVTagCategory* category = GetCategoryAt(index);
    return category ? category->GetId() : KVUUID::Nil();
}

// Row 0 is "All", so row 3 means index 2. A row past the end gives null as well and therefore
// filters nothing.
const KVTagCategory* KVTagDisplayMgr::GetSelectedCategory() const {
    return mSettings.categoryRow > 0 ? GetCategoryAt(mSettings.categoryRow - 1) : nullptr;
}

int KVTagDisplayMgr::GetTagListSize(int type) const {
    return type >= 0 && type <= 3 ? static_cast<int>(mTagLists[type].size()) : 0;
}

const KVTagDefinition* KVTagDisplayMgr::GetTagAt(int index, int type) const {
    if (index < 0 || index >= GetTagListSize(type)) return nullptr;
    return mTagLists[type][index].definition;
}

// Needs no null check, as RebuildTagList admits only tags the manager found, but list 1 must be
// current. Tags Ann and Bob give two line feeds, "Ann,", a line end, "Bob" and a line end; an
// empty list gives just the two line feeds.
std::string KVTagDisplayMgr::GetCategoryTagNames() const {
    std::string names = "\n\n";
    const std::vector<KVTagDefSortable>& list = mTagLists[1];
    for (std::size_t i = 0; i < list.size(); ++i) {
        names += list[i].definition->GetName();
        if (i + 1 < list.size()) names += ",";
        names += "\r\n";
    }
    return names;
}
