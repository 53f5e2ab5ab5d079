#pragma once
// KVOutlinePane: the scene pane that lists a script's scenes as outline rows.

#include <memory>
#include <string>

#include "Common/UI/KVCommandImp.h"
#include "script/Panes/KVScenePane.h"
#include "script/Panes/KVScenePaneCommandFactory.h"

// Each row shows the header line of its scene and, each when switched on, the scene's first
// action, its title and its summary. Every switch change lays the rows out again. The platform
// pane draws the rows.
class KVOutlinePane : public KVScenePane {
public:
    // The outline's fields by number, as the hide/show command and the menu name them.
    static constexpr int kTitleField = 1;
    static constexpr int kSummaryField = 2;
    static constexpr int kActionField = 3;

    KVOutlinePane(KVScript* script, bool titleShown, bool summaryShown, bool actionShown);

    int GetSceneViewKind() const override { return kOutline; }
    bool IsTitleShown() const override { return mTitleShown; }
    bool IsSummaryShown() const override { return mSummaryShown; }
    bool IsActionShown() const override { return mActionShown; }
    KVContextMenuItem::ItemList BuildContextMenu() override;
    // A row for the scene at the origin, the size's width, with the pane's switches and font.
    std::unique_ptr<KVSceneItemImp> CreateItemForDrawing(KVGraphics& graphics, int index,
                                                         const KVGenericPoint<int>& size,
                                                         bool highlighted) override;
    // Lays the rows out again after a switch changed.
    virtual void RelayoutRows() = 0;

    // Each stores its switch, then lays the rows out again.
    void SetTitleShown(bool shown);
    void SetSummaryShown(bool shown);
    void SetActionShown(bool shown);
    // The menu title of a field for its current state ("Hide Title" while shown...); empty for a
    // number that names no field.
    std::string GetFieldMenuTitle(int field) const;

private:
    bool mTitleShown;
    bool mSummaryShown;
    bool mActionShown;
};

// The outline's factory: the three hide/show ids, then the scene pane's.
class KVOutlinePaneCommandFactory : public KVScenePaneCommandFactory {
public:
    KVCommand CreateCommand(int id, KVScenePane* pane) override;
};

// Toggles one field of an outline pane and keeps the scene that was first in view in view.
// Without an outline pane, or for a field number other than 1 to 3, it is disabled.
class KVHideShowOutlineFieldCommand : public KVCommandImp {
public:
    KVHideShowOutlineFieldCommand(KVOutlinePane* pane, int field) : mPane(pane), mField(field) {}
    bool CanExecute() override;
    bool Execute() override;
    // Enabled and titled with the field's menu title.
    bool UpdateUI(KVCommandUIObject& item) override;

private:
    KVOutlinePane* mPane;
    int mField;
};
