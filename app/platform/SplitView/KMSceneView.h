#pragma once
// KMSceneView: the panel of a screenplay's scenes, as index cards or an outline.

#include <cstdint>

#include "app/platform/SplitView/KMPlaceholderView.h"

// Until the scene panes exist the panel is blank: CreatePane decides its kind (3 index cards,
// any other the outline) and the view keeps its display mode, so that layouts, their commands and
// their saved state work with it. It shows no display pane.
class KMSceneView : public KMPlaceholderView {
public:
    KMSceneView();

    // Makes the panel's pane of the kind: index cards for 3, the outline otherwise.
    void CreatePane(int kind);
};
