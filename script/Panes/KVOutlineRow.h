#pragma once
// KVOutlineRow: the scene item of the outline, one row per scene.

#include <string>

#include "script/Panes/KVSceneItemImp.h"

// Under the header line a row shows, each when switched on, the scene's first action, its title
// (bold) and its summary, one line each, in that order; a hidden line takes no room. The row is 6
// points taller than its last shown line, its header 6 below its top. Made for one drawing or
// measurement.
class KVOutlineRow : public KVSceneItemImp {
public:
    // Which of the three lines the row shows.
    struct Lines {
        bool title = true;
        bool summary = true;
        bool action = true;
    };

    // The script is borrowed; flags.highlighted is ignored (rows are never highlighted).
    KVOutlineRow(int sceneIndex, int width, KVScript* script, const KVGraphics& graphics,
                 const KVFontSpec& font, Flags flags, Lines lines, int top, int left);

    Rect GetTitleRect() override;
    // The summary line.
    Rect GetBodyRect() override;
    int GetTopInset() override { return 3; }
    int GetBottomInset() override { return 3; }
    void DrawBody() override;
    // Rows show no placeholder for an empty summary.
    std::string GetEmptyBodyText() override { return {}; }
    Rect GetBounds() override;
    // The scene item's content, the lines shown and the action line's text.
    std::string GetDrawnContent() const override;

    Rect GetActionRect();
    // 0 for a hidden line.
    int GetTitleLineHeight();
    int GetSummaryLineHeight();
    int GetActionLineHeight();
    int GetRowHeight();
    // The text of the scene's first Action paragraph, in capitals when the Action element's font is
    // all capitals; empty when the scene has none.
    std::string GetFirstActionText() const;
    void DrawActionLine();

private:
    Lines mLines;
    int mWidth;
    int mTop;
    int mLeft;
};
