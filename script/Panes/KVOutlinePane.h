#pragma once
// KVOutlinePane: the scene pane that lists a script's scenes as an outline.

#include "script/Panes/KVScenePane.h"

// Each outline row shows a scene's title, its summary and the first lines of its action; each
// of the three can be hidden. All three show in a new pane. The platform pane draws the rows and
// redraws them when VisibilityChanged is called.
class KVOutlinePane : public KVScenePane {
public:
    using KVScenePane::KVScenePane;

    bool GetTitleVisible() const { return mTitleVisible; }
    void SetTitleVisible(bool visible);
    bool GetSummaryVisible() const { return mSummaryVisible; }
    void SetSummaryVisible(bool visible);
    bool GetActionVisible() const { return mActionVisible; }
    void SetActionVisible(bool visible);

protected:
    // Called after a visibility flag changed.
    virtual void VisibilityChanged() {}

private:
    void Change(bool& flag, bool visible);

    bool mTitleVisible = true;
    bool mSummaryVisible = true;
    bool mActionVisible = true;
};
