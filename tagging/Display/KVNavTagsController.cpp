/*
 * Drives the tag navigator pane: it keeps a current scene, shows that scene's and the script's
 * tags, and carries out the edits of categories and tags. The display manager holds the scene
 * index, the selected rows and the lists, and the script and tag manager are reached through it.
 * The current scene follows the text selection unless one was chosen explicitly, which holds until
 * the selection moves. Edits run inside an undo scope, after which the lists are rebuilt where
 * needed and "Doc Modified" is posted.
 */
#include "tagging/Display/KVNavTagsController.h"

#include "Common/Core/KVException.h"
#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Files/KVFile.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVStringResource.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVDialogType.h"
#include "Common/UI/KVDialogUtils.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "script/Messages/KVSelectSceneMessage.h"
#include "script/Script/KVScript.h"
#include "script/Undo/KVTagActions.h"
#include "tagging/Document/KVXMLTagDataNode.h"
#include "tagging/Manager/KVTagManager.h"
#include "tagging/Model/KVTagMode.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Document/KVXMLDocument.h"
#include "xml/Document/KVXMLDocumentFactory.h"

namespace {

void Track(const char* event) {
    KVUsageAnalytics::TrackEvent(event, "Tags", "");
}

// Callers go ahead only on answer 0, the button named by `first`; other answers count as a
// refusal.
int AskOKCancel(const std::string& message, const std::string& detail, const std::string& first) {
    return KVDialogUtils::Alert(message, detail, KVDialogUtils::kAlertKindWarning,
                                KVDialogType::Get(KVDialogType::Role::kQuestion), nullptr, first, "Cancel");
}

// An empty resource string and a KVException both lead to the built-in text, so the heading is not
// left blank.
std::string SeveralScenesText() {
    try {
        std::string text = KVStringResource(KVNavTagsController::kSeveralScenesResource).GetString();
        if (!text.empty()) return text;
    } catch (const KVException&) {
        // no string resources installed: the built-in text stands
    }
    return KVNavTagsController::kSeveralScenesText;
}

// The one controller currently shown, not owned. Subscribe sets it; Unsubscribe and the destructor
// clear it.
KVNavTagsController*& Shown() {
    static KVNavTagsController* shown = nullptr;
    return shown;
}

}  // namespace

KVNavTagsController::KVNavTagsController() {
    FollowSelection();
}

// Deregisters even if Unsubscribe was not called, so neither the notification centre nor GetShown
// keeps a pointer to a destroyed controller.
KVNavTagsController::~KVNavTagsController() {
    KVNotificationCenter::GetInstance().RemoveObserver(this);
    if (Shown() == this) Shown() = nullptr;
}

// The latest subscriber becomes the shown controller, replacing an earlier one without
// unsubscribing it.
void KVNavTagsController::Subscribe() {
    KVNotificationCenter::GetInstance().AddObserver(this, KVSelectSceneMessage::kName);
    Shown() = this;
}

void KVNavTagsController::Unsubscribe() {
    KVNotificationCenter::GetInstance().RemoveObserver(this);
    // Another controller may have subscribed since; it must then stay the shown one.
    if (Shown() == this) Shown() = nullptr;
}

KVNavTagsController* KVNavTagsController::GetShown() {
    return Shown();
}

// SelectScene comes first because it notes the selection at which the scene was chosen. Refresh
// calls FollowSelection, which would otherwise put the scene of the text selection in place of the
// chosen one.
void KVNavTagsController::Notify(const KVNotification& notification) {
    if (notification.GetName() != KVSelectSceneMessage::kName) return;
    const auto* message = dynamic_cast<const KVSelectSceneMessage*>(notification.GetMessage());
    if (!message) return;
    SelectScene(message->GetSceneIndex());
    Refresh();
    if (KVTagDisplayMgr* display = GetTagDisplayMgr()) display->RebuildTagLists();
}

KVNavTagCtlrSettings KVNavTagsController::GetSettings() const {
    const KVTagDisplayMgr* display = GetTagDisplayMgr();
    return display ? display->GetSettings() : KVNavTagCtlrSettings();
}

// The order matters: the scene index is settled first, the lists are rebuilt next, and the heading
// is then read from that index.
void KVNavTagsController::Refresh() {
    FollowSelection();
    if (KVTagDisplayMgr* display = GetTagDisplayMgr(); display && display->GetScript()) display->Rebuild();
    UpdateHeading();
}

std::vector<KVScene> KVNavTagsController::GetSelectedScenes() const {
    KVScript* script = GetActiveScript();
    KVMultiPageText* text = script ? script->GetPagedText() : nullptr;
    if (!text) return {};
    const KVGenericRange<int> selection = text->GetSelection();
    if (selection.IsUnresolved()) return {};
    // The scenes whose heading paragraphs the selection (or the caret) touches.
    std::vector<KVScene> scenes;
    for (int i = 0; i < script->GetSceneCount(); ++i) {
        KVScene scene = script->GetScene(i);
        const KVGenericRange<int> heading = scene.GetHeadingRange();
        if (heading.IsUnresolved()) continue;
        // Both ends are inclusive, so a caret, whose start and end are equal, counts at either
        // edge of a heading: for a heading from 10 to 20, carets at 10 and 20 touch it and one at
        // 21 does not.
        if (selection.start <= heading.end && selection.end >= heading.start)
            scenes.push_back(std::move(scene));
    }
    return scenes;
}

// Gives -1 when several headings are selected, as no single scene can stand for them. With no
// heading touched, the start of the selection decides.
int KVNavTagsController::GetSceneIndexOfSelection() const {
    KVScript* script = GetActiveScript();
    KVMultiPageText* text = script ? script->GetPagedText() : nullptr;
    if (!text) return -1;
    const std::vector<KVScene> scenes = GetSelectedScenes();
    if (scenes.size() > 1) return -1;
    if (scenes.size() == 1) return script->IndexOfScene(scenes.front());
    // A caret or selection inside a scene's body stands for that scene.
    const KVGenericRange<int> selection = text->GetSelection();
    return selection.IsUnresolved() ? -1 : script->FindSceneIndex(selection.start);
}

void KVNavTagsController::FollowSelection() {
    KVTagDisplayMgr* display = GetTagDisplayMgr();
    KVScript* script = GetActiveScript();
    if (!display || !script) return;
    // A scene chosen explicitly stands as long as the selection is the one noted by SelectScene.
    // Once the selection differs, the note is dropped and the scene follows the text again.
    if (mChosenAt && script->GetPagedText() && script->GetPagedText()->GetSelection() == *mChosenAt) return;
    mChosenAt.reset();
    display->SetSceneIndex(GetSceneIndexOfSelection());
}

KVScene KVNavTagsController::GetCurrentScene() const {
    const KVTagDisplayMgr* display = GetTagDisplayMgr();
    KVScript* script = GetActiveScript();
    // The index is stored in the display manager while scenes may come and go, so it is checked
    // against the present count; outside it a default KVScene is returned, whose IsValid the
    // caller tests.
    if (!display || !script || display->GetSceneIndex() < 0 ||
        display->GetSceneIndex() >= script->GetSceneCount())
        return KVScene();
    return script->GetScene(display->GetSceneIndex());
}

// Several selected headings show the notice and one current scene shows its heading; with neither,
// the text is empty. The heading is enabled only in the single-scene case.
void KVNavTagsController::UpdateHeading() {
    std::string heading;
    bool enabled = false;
    if (GetSelectedScenes().size() > 1) {
        heading = SeveralScenesText();
    } else if (const KVScene scene = GetCurrentScene(); scene.IsValid()) {
        heading = scene.GetHeading();
        enabled = true;
    }
    SetHeadingEnabled(enabled);
    SetHeadingText(heading);
}

void KVNavTagsController::SelectScene(int sceneIndex) {
    KVTagDisplayMgr* display = GetTagDisplayMgr();
    KVNavTagCtlrSettings settings = GetSettings();
    const int current = display ? display->GetSceneIndex() : -1;
    // The selected row belongs to the old scene's tag list and would point at an unrelated tag in
    // the new one, so it is cleared when the scene changes. Choosing the same scene again keeps
    // it.
    if (sceneIndex != current && settings.sceneTagRow != -1) {
        settings.sceneTagRow = -1;
        ApplySettings(settings);
    }
    if (!display || !display->GetScript()) return;
    display->SetSettings(settings);
    display->SetSceneIndex(sceneIndex);
    // Noted so that FollowSelection leaves this choice alone until the selection moves.
    if (KVMultiPageText* text = display->GetScript()->GetPagedText()) mChosenAt = text->GetSelection();
    display->RebuildSceneTagNumbers();
}

// Stricter than GetSceneIndexOfSelection: a caret in a scene's body touches no heading, so it
// selects -1, no scene, here.
void KVNavTagsController::SyncToScriptSelection() {
    const std::vector<KVScene> scenes = GetSelectedScenes();
    KVScript* script = GetActiveScript();
    if (scenes.size() != 1 || !script) {
        SelectScene(-1);
        return;
    }
    SelectScene(script->IndexOfScene(scenes.front()));
}

// List type 3 is "Tags in Scene with Category", as titled in GetTagListTitle, whatever type the
// script list shows.
int KVNavTagsController::GetSceneTagCount() const {
    const KVTagDisplayMgr* display = GetTagDisplayMgr();
    return display && GetActiveScript() ? display->GetTagListSize(3) : 0;
}

const KVTagDefinition* KVNavTagsController::GetSceneTag(int row) const {
    const KVTagDisplayMgr* display = GetTagDisplayMgr();
    return display ? display->GetTagAt(row, 3) : nullptr;
}

// The list type is static in KVTagDisplayMgr, so it is asked anew on each call and not kept here.
int KVNavTagsController::GetScriptTagCount() const {
    const KVTagDisplayMgr* display = GetTagDisplayMgr();
    return display && GetActiveScript() ? display->GetTagListSize(KVTagDisplayMgr::GetListType()) : 0;
}

const KVTagDefinition* KVNavTagsController::GetScriptTag(int row) const {
    const KVTagDisplayMgr* display = GetTagDisplayMgr();
    return display ? display->GetTagAt(row, KVTagDisplayMgr::GetListType()) : nullptr;
}

KVScript* KVNavTagsController::GetActiveScript() const {
    const KVTagDisplayMgr* display = GetTagDisplayMgr();
    return display ? display->GetScript() : nullptr;
}

// The manager is reached through the display manager and its script. Methods that hold a non-null
// manager therefore use GetTagDisplayMgr() without testing it again.
KVTagManager* KVNavTagsController::GetTagManager() const {
    KVScript* script = GetActiveScript();
    return script ? script->GetTagManager() : nullptr;
}

void KVNavTagsController::PostDocModified() const {
    if (KVScript* script = GetActiveScript(); script && script->GetText())
        KVNotificationCenter::GetInstance().PostNotification(KVScript::kDocModified,
                                                             script->GetPagedText()->GetSubjectSender());
}

// With an `error` pointer the message goes to the caller, with null it is shown as an alert.
// `excluded` is the category being edited, or nil for a new one. Without a tag manager it returns
// false and gives no message.
bool KVNavTagsController::ValidateCategoryName(const std::string& name, const KVUUID& excluded,
                                               std::string* error) {
    KVTagManager* manager = GetTagManager();
    if (!manager) return false;
    if (manager->IsCategoryNameAvailable(name, excluded)) return true;
    if (error)
        *error = kDuplicateCategory;
    else
        KVDialogUtils::Alert(kDuplicateCategory, kDuplicateCategoryDetail);
    return false;
}

// A refused name returns before anything is changed, rebuilt or posted.
bool KVNavTagsController::AddCategory(const std::string& name, const KVFontDesc& format, std::string* error) {
    KVTagManager* manager = GetTagManager();
    if (!manager) return false;
    const KVUndoScope step(GetActiveScript(), KVTagAction::kAddCategory);
    if (!ValidateCategoryName(name, KVUUID::Nil(), error)) return false;
    manager->AddCategoryWithNewId(name, format);
    GetTagDisplayMgr()->RebuildCategoryList();
    PostDocModified();
    Track("AddCategory");
    return true;
}

bool KVNavTagsController::EditCategory(int index, const std::string& name, const KVFontDesc& format) {
    KVTagManager* manager = GetTagManager();
    const KVTagCategory* category = manager ? GetTagDisplayMgr()->GetCategoryAt(index) : nullptr;
    if (!category) return false;
    // The id is copied out, so the steps after the change do not depend on the category pointer.
    const KVUUID id = category->GetId();
    const KVUndoScope step(GetActiveScript(), KVTagAction::kEditCategory);
    if (!ValidateCategoryName(name, id, nullptr)) return false;
    manager->ChangeCategory(id, name, format, -1);
    PostDocModified();
    KVNotificationCenter::GetInstance().PostNotification(kTagItemWasEdited);
    Track("EditCategory");
    return true;
}

void KVNavTagsController::ReorderCategory(bool up) {
    KVTagManager* manager = GetTagManager();
    if (!manager) return;
    KVTagDisplayMgr& display = *GetTagDisplayMgr();
    KVNavTagCtlrSettings settings = display.GetSettings();
    // Rows count from 1 and categories from 0. Row 3 is category 2; moving up swaps it with
    // category 1, moving down with category 3. If either lookup gives null, as when there is no
    // neighbour, nothing happens.
    const int row = settings.categoryRow;
    const KVTagCategory* moved = display.GetCategoryAt(row - 1);
    const KVTagCategory* neighbour = display.GetCategoryAt(up ? row - 2 : row);
    if (!moved || !neighbour) return;
    {
        const KVUndoScope step(GetActiveScript(), KVTagAction::kReorderCategory);
        manager->SwapCategoryOrder(moved->GetId(), neighbour->GetId());
    }
    // The selection goes along with the moved category: from row 3 to row 2 when moving up, to row
    // 4 when moving down.
    settings.categoryRow = up ? row - 1 : row + 1;
    display.SetSettings(settings);
    display.Rebuild();
    PostDocModified();
    Track("ReorderCategory");
}

void KVNavTagsController::DeleteCategory() {
    KVTagManager* manager = GetTagManager();
    if (!manager) return;
    KVTagDisplayMgr& display = *GetTagDisplayMgr();
    const KVTagCategory* category = display.GetSelectedCategory();
    if (!category) return;
    // Both the id and the message text are taken while the category still exists; the pointer is
    // not used after the deletion.
    const KVUUID id = category->GetId();
    const bool hasTags = manager->CategoryHasDefinitions(id);
    const std::string message =
        hasTags ? "Deleting " + category->GetName() + " will also delete the following Tags:"
                : "Are you sure you want to delete the Category\n" + category->GetName() + "?";
    // Asked before the undo scope opens, so a cancelled deletion does not start a step.
    if (AskOKCancel(message, hasTags ? display.GetCategoryTagNames() : "", "Delete") != 0) return;
    {
        const KVUndoScope step(GetActiveScript(), KVTagAction::kDeleteCategory);
        manager->DeleteCategory(id);
    }
    display.RebuildAll();
    TagDataChanged();
    PostDocModified();
    KVNotificationCenter::GetInstance().PostNotification(kTagItemWasDeleted);
    Track("DeleteCategory");
}

bool KVNavTagsController::EditTag(const KVUUID& tag, const std::string& name, const KVUUID& category,
                                  std::set<KVUUID> links) {
    KVTagManager* manager = GetTagManager();
    const KVTagDefinition* edited = manager ? manager->FindDefinition(tag) : nullptr;
    if (!edited) return false;
    // Looks for another tag with that name in the target category; the edited tag's own id is
    // passed along so it can be told from the others. A match turns the edit into a merge.
    const KVUUID existing = manager->FindDefinitionIdByName(name, category, tag);
    bool result = false;
    if (!existing.is_nil()) {
        const std::string detail =
            "This tag already exists in the selected category.\nWould you like to merge \"" +
            edited->GetName() + "\" with \"" + KVTagManager::TrimName(name) + "\"?";
        if (AskOKCancel("Duplicate tag:", detail, "Merge") != 0) return false;
        const KVUndoScope step(GetActiveScript(), KVTagAction::kMergeTags);
        // After a merge the new name, category and links are not applied; the edited tag goes into
        // the existing one.
        result = manager->MergeDefinitions(tag, existing);
    } else {
        const KVUndoScope step(GetActiveScript(), KVTagAction::kEditTag);
        result = manager->ChangeDefinition(tag, name, category, std::move(links));
        // The definition is looked up again after the change rather than read through the earlier
        // pointer.
        if (result && !manager->FindDefinition(tag)->GetLinks().empty()) Track("LinkTag");
    }
    // Rebuilt whether or not the change succeeded, while the notifications and tracking follow
    // success only.
    GetTagDisplayMgr()->Rebuild();
    if (result) {
        PostDocModified();
        KVNotificationCenter::GetInstance().PostNotification(kTagItemWasEdited);
        Track("EditTagDef");
    }
    return result;
}

KVNavTagsController::DeleteScope KVNavTagsController::AskDeleteScope(bool inScene) {
    constexpr const char* kQuestion = "Delete Tag in the entire script or only in selected scene?";
    // A tag that is not in the scene cannot be taken from it: "Scene Only" is shown disabled and
    // Return chooses the whole script.
    const int answer = KVDialogUtils::AskYesNoCancel("", kQuestion, "", "Entire Script", "Scene Only",
                                                     "Cancel", true, inScene, true);
    // The constants go by the order in which the buttons are shown, not the order of the
    // arguments: the first shown is "Scene Only", though it is passed second. Other answers
    // cancel.
    if (answer == KVDialogUtils::kFirstShownAnswer) return DeleteScope::kSceneOnly;
    if (answer == KVDialogUtils::kSecondShownAnswer) return DeleteScope::kEntireScript;
    return DeleteScope::kCancel;
}

void KVNavTagsController::DeleteTag(bool fromSceneTags) {
    KVTagManager* manager = GetTagManager();
    if (!manager) return;
    KVTagDisplayMgr& display = *GetTagDisplayMgr();
    const KVNavTagCtlrSettings& settings = display.GetSettings();
    const KVTagDefinition* tag =
        fromSceneTags ? display.GetTagAt(settings.sceneTagRow, 3)
                      : display.GetTagAt(settings.scriptTagRow, KVTagDisplayMgr::GetListType());
    if (!tag) return;
    const KVUUID id = tag->GetId();
    // A tag picked from the scene's list is in the scene by definition. One picked from the script
    // list is searched for in list 3 by pointer, and the result decides whether "Scene Only" can
    // be chosen.
    bool inScene = fromSceneTags;
    for (int row = 0; !inScene && row < display.GetTagListSize(3); ++row)
        inScene = display.GetTagAt(row, 3) == tag;
    const DeleteScope scope = AskDeleteScope(inScene);
    if (scope == DeleteScope::kCancel) return;
    {
        // The scope choice picks the change: one scene loses the tag while its definition stays,
        // or the definition itself is deleted.
        const KVUndoScope step(GetActiveScript(), KVTagAction::kDeleteTag);
        if (scope == DeleteScope::kSceneOnly)
            manager->RemoveTagFromScene(display.GetSceneIndex(), id);
        else
            manager->DeleteDefinition(id);
    }
    display.Rebuild();
    TagDataChanged();
    PostDocModified();
    KVNotificationCenter::GetInstance().PostNotification(kTagItemWasDeleted);
    Track(scope == DeleteScope::kSceneOnly ? "DeleteTagDefScene" : "DeleteTagDefScript");
}

// The question does not wait for the writer: the file is chosen and read once it is answered,
// when the pane may be gone.
void KVNavTagsController::ImportCategoriesFromFile() {
    if (!GetTagManager()) return;
    // The callback holds a bare `this`, so it carries a weak pointer to a member as well. Once the
    // controller is destroyed that pointer has expired, and it is tested before `this` is used.
    const std::weak_ptr<int> alive = mLifetime;
    KVDialogUtils::AlertAsync(
        "Import Categories from another file?",
        "Importing will overwrite existing categories and delete all tags.", KVDialogUtils::kAlertKindWarning,
        KVDialogType::Get(KVDialogType::Role::kQuestion), "Continue", "Cancel", [this, alive](int answer) {
            if (answer == 0 && !alive.expired()) ImportChosenFile();
        });
}

void KVNavTagsController::ImportChosenFile() {
    // Tested again because the script or display may have gone while the question was open.
    if (!GetTagManager()) return;
    const KVFileSpec file = ChooseImportFile();
    if (!KVFile(file).Exists()) return;
    Track("ImportCategories");
    // Preset with the general failure; ImportCategories overwrites it only when the file opens but
    // holds no categories.
    std::string error = kCouldNotOpen;
    if (!ImportCategories(file, error)) KVDialogUtils::Alert("Error", error);
}

bool KVNavTagsController::ImportCategories(const KVFileSpec& file, std::string& error) {
    KVTagManager* manager = GetTagManager();
    if (!manager) return false;
    const std::unique_ptr<KVXMLDocument> other = KVXMLDocumentFactory::GetInstance().OpenFile(KVFile(file));
    if (!other || !other->GetXML()) return false;
    KVXML& xml = *other->GetXML();
    // The search for the tag data starts from the root, wherever the document's cursor stood.
    xml.SetCurrentNode(xml.GetRootNode());
    std::vector<KVTagCategory> categories;
    if (xml.MoveToChild(KVXMLTagDataNode::kTagData)) {
        categories = KVXMLTagDataNode::ReadCategoryList(xml);
        xml.MoveToParent();
    }
    // Nothing is cleared unless the other file has categories to take their place.
    if (categories.empty()) {
        error = kNoCategories;
        return false;
    }
    {
        // Clearing and refilling share one scope, so the import is a single undo step. The
        // categories keep the ids and order they had in the other file.
        const KVUndoScope step(GetActiveScript(), KVTagAction::kImportCategories);
        manager->Clear();
        for (const KVTagCategory& category : categories)
            manager->AddCategory(category.GetName(), category.GetId(), *category.GetFormat(),
                                 category.GetOrder());
    }
    GetTagDisplayMgr()->Rebuild();
    TagDataChanged();
    PostDocModified();
    return true;
}

std::string KVNavTagsController::GetTagListTitle(int type) {
    switch (type) {
        case 0:
            return "All Tags";
        case 1:
            return "Tags with Category";
        case 2:
            return "Tags in Scene";
        case 3:
            return "Tags in Scene with Category";
        default:
            return {};
    }
}

// Command ids are not list types: 1 stands for type 0, 2 for type 2 and 3 for type 1.
// ApplyTagListMenuChoice maps them back, so the two tables must change together.
KVContextMenuItem::ItemList KVNavTagsController::BuildTagListMenu() const {
    const int current = KVTagDisplayMgr::GetListType();
    KVContextMenuItem::ItemList items;
    for (const auto& [id, type] : {std::pair{1, 0}, std::pair{2, 2}, std::pair{3, 1}})
        items.push_back(
            std::make_shared<KVContextMenuItem>(GetTagListTitle(type), id, true, current == type));
    return items;
}

void KVNavTagsController::ApplyTagListMenuChoice(int commandID) {
    // An unknown command gives -1 and is ignored. The type is static, so it is set even without a
    // display manager.
    const int type = commandID == 1 ? 0 : commandID == 2 ? 2 : commandID == 3 ? 1 : -1;
    if (type < 0) return;
    KVTagDisplayMgr::SetListType(type);
    if (KVTagDisplayMgr* display = GetTagDisplayMgr()) {
        KVNavTagCtlrSettings settings = display->GetSettings();
        // The row pointed into the previous list, so the selection is cleared before the new one
        // is built.
        settings.scriptTagRow = -1;
        display->SetSettings(settings);
        display->RebuildTagLists();
    }
}

// Switches tag mode, the state that also decides whether KVTagAllCharactersCommand is enabled.
void KVNavTagsController::PerformPaneAction() {
    KVTagMode::Toggle();
}
