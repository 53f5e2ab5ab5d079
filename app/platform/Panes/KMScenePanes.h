#pragma once
// KMIndexCardPane, KMOutlinePane: the scene panes of a script window, over a KMScenePaneWidget.

#include <memory>
#include <string>
#include <vector>

#include "Common/Graphics/KVGraphics.h"
#include "app/platform/Panes/KMScenePaneWidget.h"
#include "panes/Cards/KVIndexCardPane.h"
#include "script/Panes/KVOutlinePane.h"

// The platform half every scene pane shares: selection, scrolling, focus and repainting go to the
// pane's widget, which the pane owns until a panel view takes it (GetWidget, then the view owns it).
// Scene items are measured in an offscreen graphics and drawn in the widget's paint event only.
template <typename Base>
class KMScenePaneHalf : public Base {
public:
    template <typename... Args>
    explicit KMScenePaneHalf(bool grid, Args&&... args) : Base(std::forward<Args>(args)...) {
        mWidget = new KMScenePaneWidget(*this, grid);
    }
    ~KMScenePaneHalf() override;

    KMScenePaneWidget* GetWidget() const { return mWidget; }

    void SelectScene(int index) override { mWidget->SelectOnly(index); }
    void AddSceneToSelection(int index) override { mWidget->AddToSelection(index); }
    using Base::AddSceneToSelection;
    void SelectSceneRange(int first, int last) override { mWidget->SelectRange(first, last); }
    void DeselectAllScenes() override {
        EndEditing();
        mWidget->ClearSelection();
    }
    int GetCurrentScene() override { return mWidget->GetCurrent(); }
    std::vector<int> GetSelectedSceneIndexes() override { return mWidget->GetSelection(); }
    void RefreshItems() override { mWidget->RedrawItems(); }
    void RefreshData() override { mWidget->Relayout(); }
    KVGenericRect<int> GetItemRect(int index) override {
        const QRect rect = mWidget->GetItemRect(index);
        return {rect.x(), rect.y(), rect.width(), rect.height()};
    }
    void ScrollToScene(int index) override { mWidget->ScrollToScene(index); }
    void ScrollSceneToTop(int index) override { mWidget->ScrollSceneToTop(index); }
    void RevealScene(int index) override { mWidget->ScrollToScene(index); }
    int GetFirstVisibleScene() override { return mWidget->GetFirstVisible(); }
    bool IsEditing() override { return mWidget->IsEditing(); }
    void EndEditing() override { mWidget->EndEdit(); }
    int GetDropIndex() override { return mWidget->GetDropIndex(); }
    KVGraphics CreateGraphics() override { return KVGraphics(); }
    void HandleScriptNotification(const std::string&) override { mWidget->ScriptChanged(); }
    bool HasFocus() override { return mWidget->hasFocus(); }
    void TakeFocus() override { mWidget->setFocus(Qt::OtherFocusReason); }
    bool PickColor(const KVColor& start, KVColor& chosen) override;
    // The process's one colour panel; its confirmed colour goes on the scenes selected then.
    bool ShowColorPanel(const KVColor& start) override;

private:
    KMScenePaneWidget* mWidget;
};

// Index cards, so many across as the script's index-card preferences say.
class KMIndexCardPane : public KMScenePaneHalf<KVIndexCardPane> {
public:
    explicit KMIndexCardPane(KVScript* script);
    void SetCardsAcross(int n) override { GetWidget()->SetColumns(n); }
};

// The outline, its fields shown as the window's saved state says.
class KMOutlinePane : public KMScenePaneHalf<KVOutlinePane> {
public:
    KMOutlinePane(KVScript* script, bool titleShown, bool summaryShown, bool actionShown);
    void RelayoutRows() override { GetWidget()->Relayout(); }
};
