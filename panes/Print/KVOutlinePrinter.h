#pragma once
// KVOutlinePrinter: prints a script's scenes as outline rows.

#include <string>
#include <vector>

#include "Common/Fonts/KVFontSpec.h"
#include "panes/Print/KVScenePrinter.h"
#include "script/Panes/KVOutlineRow.h"

// A scene printer whose items are outline rows, one under the other across the width of the
// content rectangle, with the lines the outline pane shows. Rows are drawn with the index-card
// font the script's text keeps. One row height serves the page count and every page: it is
// measured in the job's own graphics when the job starts (the pane's row height until then), and
// a page holds at least one row, however tall the rows.
class KVOutlinePrinter : public KVScenePrinter {
public:
    static constexpr const char* kJobName = "Outline";

    // `rowHeight` is the pane's row height (points); one of 0 or less is measured at once.
    KVOutlinePrinter(const KVPrintSpec& spec, const std::string& title, KVScript& script,
                     std::vector<int> selected, KVOutlineRow::Lines lines, int rowHeight);

    // The items rectangle's height divided by the row height, rounded down; at least 1.
    int GetItemsPerPage() override;
    void DrawItem(KVGraphics& graphics, int item, int position) override;
    std::string GetDescription() override { return kJobName; }

    int GetRowHeight() const { return mRowHeight; }
    // The font of the rows: the script text's index-card font.
    KVFontSpec GetRowFont() const;
    // Measures the row height of scene 0 in the graphics.
    void MeasureRowHeight(KVGraphics& graphics);

protected:
    bool CanPrint() override;

private:
    int mRowHeight;
    KVOutlineRow::Lines mLines;
};
