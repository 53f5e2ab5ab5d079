#pragma once
// KMSceneView: the panel of a screenplay's scenes, as index cards or an outline.

#include <cstdint>
#include <memory>

#include "app/platform/SplitView/KMView.h"

class KVScenePane;
class KVScript;
class KMScenePaneWidget;

// Kind 3 shows the script's scenes as index cards, 5 as the outline; the view owns the scene pane
// and shows its widget, and keeps its display mode, so that layouts, their commands and their
// saved state work with it.
class KMSceneView : public KMView {
public:
    // The script is borrowed (the window's document keeps it); kind 3 makes index cards, any other
    // the outline.
    KMSceneView(int kind, KVScript* script);
    // The widget goes before the pane it draws.
    ~KMSceneView() override;

    int GetType() const override { return mKind; }
    std::int32_t GetDisplayMode() const override { return mMode; }
    // Index cards show each scene's summary or its script text as the mode says; the pane draws
    // its cards again in that form.
    void SetDisplayMode(std::int32_t mode) override;
    KVDisplayPane* GetDisplayPane() const override;
    KVScenePane* GetScenePane() const { return mPane.get(); }
    KMScenePaneWidget* GetPaneWidget() const;
    void Redraw() override;
    // Whether the command is one of the script text's that stay disabled while a scene panel is
    // the active panel and its pane does not handle the command itself: the panel offers nothing
    // to apply them to, and they must not reach the script text behind it.
    static bool DisablesCommand(std::int32_t id);

private:
    struct MadePane {
        std::unique_ptr<KVScenePane> pane;
        QWidget* widget;
    };
    static MadePane MakePane(int kind, KVScript* script);
    KMSceneView(int kind, MadePane made);

    int mKind;
    std::int32_t mMode;
    std::unique_ptr<KVScenePane> mPane;
};
