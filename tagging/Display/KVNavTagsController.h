#pragma once
// KVNavTagsController: the model of the navigator's tags pane.

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Common/Core/KVUUID.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Notify/KVNotificationNames.h"
#include "Common/Notify/KVObserver.h"
#include "Common/Text/KVGenericRange.h"
#include "Common/UI/KVContextMenuItem.h"
#include "navigator/Panes/KVNavBottomPaneController.h"
#include "script/Scenes/KVScene.h"
#include "tagging/Display/KVTagDisplayMgr.h"

class KVFontDesc;
class KVScript;
class KVTagDefinition;
class KVTagManager;

// The pane's category, scene tags and script tags tables, and the commands that manage a script's
// categories and tags: add, edit, reorder and delete a category; edit (and so merge) and delete a
// tag; import the categories of another file; choose what the script tags table lists; toggle tag
// mode. Every change is one named undo step of the front window's script, whose tag display
// manager (KVTagDisplayMgr::GetActive) keeps the lists; nothing happens without one. The platform
// half shows the pane. While subscribed it follows "Navigator Selected Scene". It is the lower
// pane of the navigator's Tags tab, which refreshes it as it does every lower pane. Main thread
// only.
class KVNavTagsController : public KVNavBottomPaneController, public KVObserver {
public:
    static constexpr const char* kDuplicateCategory = "Duplicate category";
    static constexpr const char* kDuplicateCategoryDetail =
        "A category with that name already exists.\nCreate a unique category name.";
    static constexpr const char* kCouldNotOpen = "Could not open the file";
    static constexpr const char* kNoCategories = "File does not contain any tag categories.";
    static constexpr const char* kTagItemWasEdited = KVNotificationNames::kTagItemWasEdited;
    static constexpr const char* kTagItemWasDeleted = KVNotificationNames::kTagItemWasDeleted;
    // The heading's resource while two or more scenes are selected, and its text when the
    // resources hold none.
    static constexpr int kSeveralScenesResource = 42839;
    static constexpr const char* kSeveralScenesText = "Several scenes selected";
    static constexpr const char* kTagManagerDataChanged = "Tag Manager Data Changed";
    // What the writer chose to delete a tag from.
    enum class DeleteScope { kSceneOnly = 1, kCancel = 2, kEntireScript = 3 };

    // Takes the current scene from the window's selection.
    KVNavTagsController();
    ~KVNavTagsController() override;
    KVNavTagsController(const KVNavTagsController&) = delete;
    KVNavTagsController& operator=(const KVNavTagsController&) = delete;

    // ---- the view ----
    virtual void SetHeadingEnabled(bool enabled) = 0;
    virtual void SetHeadingText(const std::string& text) = 0;
    // Reloads the tables and posts "Tag Manager Data Changed".
    virtual void TagDataChanged() = 0;
    // The file the writer chose to import from; an empty file name when they cancelled.
    virtual KVFileSpec ChooseImportFile() = 0;

    static KVTagDisplayMgr* GetTagDisplayMgr() { return KVTagDisplayMgr::GetActive(); }
    KVScript* GetActiveScript() const;

    // ---- the pane's rows and heading ----
    // The rows selected in the three tables; the base answers the display manager's record.
    virtual KVNavTagCtlrSettings GetSettings() const;
    // Selects the rows in the view; the base does nothing.
    virtual void ApplySettings(const KVNavTagCtlrSettings& /*settings*/) {}
    // Rebuilds the display manager's lists, then the heading.
    virtual void Refresh();
    // The scenes whose headings the window's selection touches, in script order.
    std::vector<KVScene> GetSelectedScenes() const;
    // The scene of the window's selection: the one whose heading alone it touches, else the one
    // that holds it (the caret's scene); -1 when it touches two headings or lies before the first.
    int GetSceneIndexOfSelection() const;
    // The scene of the selection becomes the display manager's current scene; a scene chosen in
    // the navigator holds until the selection moves.
    void FollowSelection();
    // The scene at the display manager's scene index; an empty scene when none.
    KVScene GetCurrentScene() const;
    // The selection's scene: its heading, enabled; several: the several-scenes text, disabled;
    // none: empty and disabled.
    void UpdateHeading();
    // Makes the scene the current one; a change of scene clears the scene tag row.
    void SelectScene(int sceneIndex);
    // The scene of a lone selected scene, else none (-1).
    void SyncToScriptSelection();
    // Follows "Navigator Selected Scene" from here to Unsubscribe, and is the shown pane meanwhile.
    void Subscribe() override;
    void Unsubscribe() override;
    // ---- as the navigator's lower pane ----
    // Refresh: the selection's scene, the lists, the heading and the tables.
    void RefreshData() override { Refresh(); }
    // The pane edits nothing in place: nothing to commit.
    void CommitEdits() override {}
    void EditLostFocus() override {}
    void PaneDeactivated(KVScriptPaneInterface*) override {}
    // The pane the navigator shows now (the last subscribed); null while none is shown.
    static KVNavTagsController* GetShown();
    void Notify(const KVNotification& notification) override;

    int GetSceneTagCount() const;
    const KVTagDefinition* GetSceneTag(int row) const;
    int GetScriptTagCount() const;
    const KVTagDefinition* GetScriptTag(int row) const;
    static std::string GetSceneTagListTitle() { return GetTagListTitle(3); }
    static std::string GetScriptTagListTitle() { return GetTagListTitle(KVTagDisplayMgr::GetListType()); }

    // ---- categories ----
    // False (with "Duplicate category" in the error text, or an alert without one) when the name is
    // empty or taken by another category.
    bool ValidateCategoryName(const std::string& name, const KVUUID& excluded, std::string* error);
    bool AddCategory(const std::string& name, const KVFontDesc& format, std::string* error);
    bool EditCategory(int index, const std::string& name, const KVFontDesc& format);
    // The selected category with its neighbour above (up) or below.
    void ReorderCategory(bool up);
    // After the writer confirmed: the category, its tags and their uses.
    void DeleteCategory();

    // ---- tags ----
    // Another tag of the name in the category: merged into it once the writer agreed.
    bool EditTag(const KVUUID& tag, const std::string& name, const KVUUID& category, std::set<KVUUID> links);
    void DeleteTag(bool fromSceneTags);
    // The three-button question of DeleteTag.
    static DeleteScope AskDeleteScope(bool inScene);

    // ---- import ----
    // Asks without waiting; once the writer confirmed, the file chosen is imported, "Error" with
    // the reason when that fails.
    void ImportCategoriesFromFile();
    // The other file's categories replace the script's (and its tags go) only when the file holds
    // at least one; otherwise the script is left untouched and `error` says why.
    bool ImportCategories(const KVFileSpec& file, std::string& error);

    // ---- the script tags table's list ----
    static std::string GetTagListTitle(int type);
    KVContextMenuItem::ItemList BuildTagListMenu() const;
    void ApplyTagListMenuChoice(int commandID);
    // The pane's action button.
    void PerformPaneAction();

private:
    KVTagManager* GetTagManager() const;
    void PostDocModified() const;
    void ImportChosenFile();

    // The window's selection when the navigator last chose a scene.
    std::optional<KVGenericRange<int>> mChosenAt;
    // Watched by what a question does once it is answered: the pane may be gone by then.
    std::shared_ptr<int> mLifetime = std::make_shared<int>(0);
};
