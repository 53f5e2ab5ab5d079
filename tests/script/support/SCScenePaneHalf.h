#pragma once
// The platform half of a scene pane for tests: the selection, the current scene, the edit state and
// the drop index held in plain members, and every view request written to a log.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Common/Graphics/KVGraphics.h"
#include "Common/Print/KVPrintNullGraphicsImp.h"
#include "script/Panes/KVSceneItemImp.h"
#include "script/Panes/KVScenePane.h"

namespace ScriptTesting {

// Over any scene pane class (KVScenePane, KVOutlinePane, KVIndexCardPane); `Base` keeps its own
// constructor. Selection primitives change `selection`; the view requests are logged as
// "scroll 3", "top 3", "refresh items", "refresh data", "end editing", "reveal 2"...
template <typename Base>
class SCScenePaneHalf : public Base {
public:
    using Base::AddSceneToSelection;
    using Base::Base;

    void SelectScene(int index) override {
        selection = {index};
        log.push_back("select " + std::to_string(index));
    }
    void AddSceneToSelection(int index) override {
        if (std::find(selection.begin(), selection.end(), index) == selection.end())
            selection.push_back(index);
    }
    void SelectSceneRange(int first, int last) override {
        selection.clear();
        for (int i = first; i <= last; ++i) selection.push_back(i);
    }
    void DeselectAllScenes() override {
        EndEditing();
        selection.clear();
    }
    int GetCurrentScene() override { return selection.empty() ? -1 : selection.back(); }
    std::vector<int> GetSelectedSceneIndexes() override { return selection; }
    void RefreshItems() override { log.push_back("refresh items"); }
    void RefreshData() override { log.push_back("refresh data"); }
    KVGenericRect<int> GetItemRect(int index) override { return {0, index * 100, 300, 100}; }
    void ScrollToScene(int index) override { log.push_back("scroll " + std::to_string(index)); }
    void ScrollSceneToTop(int index) override { log.push_back("top " + std::to_string(index)); }
    void RevealScene(int index) override { log.push_back("reveal " + std::to_string(index)); }
    int GetFirstVisibleScene() override { return firstVisible; }
    bool IsEditing() override { return editing; }
    void EndEditing() override {
        if (editing) log.push_back("end editing");
        editing = false;
    }
    int GetDropIndex() override { return dropIndex; }
    KVGraphics CreateGraphics() override { return KVGraphics(std::make_unique<KVPrintNullGraphicsImp>()); }
    void HandleScriptNotification(const std::string& name) override { log.push_back("heard " + name); }
    bool HasFocus() override { return focus; }
    bool PickColor(const KVColor&, KVColor& chosen) override {
        log.push_back("pick colour");
        chosen = picked;
        return picked != KVColor::Unset;
    }

    std::vector<int> selection;
    std::vector<std::string> log;
    bool editing = false;
    bool focus = true;
    int dropIndex = 0;
    int firstVisible = -1;
    KVColor picked = KVColor::Unset;
};

// A plain scene pane: no context menu, and no item to draw.
class SCRecordingScenePane : public SCScenePaneHalf<KVScenePane> {
public:
    explicit SCRecordingScenePane(KVScript* script, int paneType = KVScenePane::kSummaryCards)
        : SCScenePaneHalf<KVScenePane>(paneType, script) {}
    KVContextMenuItem::ItemList BuildContextMenu() override { return {}; }
    std::unique_ptr<KVSceneItemImp> CreateItemForDrawing(KVGraphics&, int, const KVGenericPoint<int>&,
                                                         bool) override {
        return nullptr;
    }
};

}  // namespace ScriptTesting
