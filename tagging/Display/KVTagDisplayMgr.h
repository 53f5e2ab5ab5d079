#pragma once
// KVTagDisplayMgr: the model behind everything that lists tags for one script window.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Common/Core/KVUUID.h"
#include "Common/Notify/KVObserver.h"
#include "Common/UI/KVCommandID.h"

class KVScript;
class KVTagCategory;
class KVTagDefinition;
class KVTagEditController;
class KVTagManager;

// The selection of the tags tables kept for each script pane: category row (0 "All"), scene tag
// row and script tag row (-1 none).
struct KVNavTagCtlrSettings {
    std::int32_t categoryRow = 0;
    std::int32_t sceneTagRow = -1;
    std::int32_t scriptTagRow = -1;
    bool operator==(const KVNavTagCtlrSettings&) const = default;
};

// A tag of a list, ordered by its name and then its category's name, both ignoring case.
struct KVTagDefSortable {
    const KVTagManager* manager = nullptr;
    KVUUID id;
    const KVTagDefinition* definition = nullptr;
    const KVTagCategory* category = nullptr;
    KVTagDefSortable(const KVTagManager& manager, const KVUUID& definitionId);
    bool operator<(const KVTagDefSortable& other) const;
};

// Keeps the window script's categories in display order (ascending sort order), the tag numbers of
// the current scene with the offsets of their first runs, and four sorted lists of tags: 0 all, 1
// of the selected category, 2 of the current scene, 3 of the current scene and the selected
// category. The lists are caches: whatever changes tags rebuilds them. One per script window; the
// active one (the front window's) is what commands refresh. It owns the window's tag editor and
// drives it: a selection made in tag mode opens it, scrolling away or leaving tag mode closes it.
// Main thread only.
class KVTagDisplayMgr : public KVObserver {
public:
    static constexpr std::array<int, 4> kTagListTypes{0, 1, 2, 3};
    static constexpr const char* kListTypeKey = "NavTags.DefListType";
    static constexpr int kDefaultListType = 2;

    // The window's script (not owned; may be null). Observes the selection, scroll and tag-mode
    // notifications of any sender from here on.
    explicit KVTagDisplayMgr(KVScript* script);
    ~KVTagDisplayMgr() override;
    KVTagDisplayMgr(const KVTagDisplayMgr&) = delete;
    KVTagDisplayMgr& operator=(const KVTagDisplayMgr&) = delete;

    // The front window's manager; null when none. SetActive(null) when the window goes.
    static KVTagDisplayMgr* GetActive();
    static void SetActive(KVTagDisplayMgr* manager);
    // Rebuilds the active manager's lists, then has the shown tags pane reload its tables
    // (commands that change tags, and undoing and redoing them, call it).
    static void RefreshActive();

    // A selection of the window's text in tag mode begins editing (ends it when empty), unless
    // editing is locked; a scroll has the editor check how far the text moved; tag mode going off
    // ends editing.
    void Notify(const KVNotification& notification) override;
    // The command a collaboration session disables while it locks editing.
    static constexpr std::int32_t kCollabLockedEditCommand = KVCommandIDs::kCollabLockedEdit;
    // Whether a collaboration session locks editing now: the installed query (tests), else
    // whether the application has the command kCollabLockedEditCommand disabled.
    static bool IsEditingLocked();
    using EditingLockQuery = std::function<bool()>;
    static EditingLockQuery SetEditingLockQuery(EditingLockQuery query);

    // The window's tag editor (null until one is given); replacing deletes the previous one.
    KVTagEditController* GetEditController() const { return mEditController.get(); }
    void SetEditController(std::unique_ptr<KVTagEditController> controller);

    KVScript* GetScript() const { return mScript; }
    KVTagManager* GetTagManager() const;

    void Rebuild();
    // Whether the category list holds exactly the script's categories (an undone or redone change
    // may have added or taken one since it was built).
    bool IsCategoryListCurrent() const;
    // Whether the category list and every tag list hold only what the script has now (each
    // tag still the one its id names).
    bool IsCurrent() const;
    // Rebuild, then the editor's refresh.
    void RebuildAll();
    void RebuildCategoryList();
    void RebuildSceneTagNumbers();
    void RebuildTagLists();
    void RebuildTagList(int type);

    // -1 for none; 0 after construction.
    int GetSceneIndex() const { return mSceneIndex; }
    void SetSceneIndex(int index) { mSceneIndex = index; }
    const KVNavTagCtlrSettings& GetSettings() const { return mSettings; }
    void SetSettings(const KVNavTagCtlrSettings& settings) { mSettings = settings; }

    // "NavTags.DefListType" of the preferences; a value outside 0 to 3 (or none) is the default.
    static int GetListType(int defaultType = kDefaultListType);
    static bool SetListType(int type);

    int GetCategoryCount() const { return static_cast<int>(mCategories.size()); }
    const KVTagCategory* GetCategoryAt(int index) const;
    KVUUID GetCategoryIdAt(int index) const;
    // The category at row - 1 of the settings' category row; null for "All".
    const KVTagCategory* GetSelectedCategory() const;
    int GetTagListSize(int type) const;
    const KVTagDefinition* GetTagAt(int index, int type) const;
    const std::map<std::uint16_t, int>& GetSceneTagNumbers() const { return mSceneTagNumbers; }
    // Two line feeds, then the names of list 1, each but the last followed by ",", each ended by
    // a carriage return and line feed.
    std::string GetCategoryTagNames() const;

private:
    void ForgetScript();

    KVScript* mScript;
    std::unique_ptr<KVTagEditController> mEditController;
    std::map<std::uint16_t, int> mSceneTagNumbers;
    std::vector<KVUUID> mCategories;
    std::array<std::vector<KVTagDefSortable>, 4> mTagLists;
    int mSceneIndex = 0;
    KVNavTagCtlrSettings mSettings;
};
