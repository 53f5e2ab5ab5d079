/*
 * Prints a script's scenes as outline rows of one shared height, stacked down the items rectangle.
 * That height decides both how many rows a page takes and where DrawItem puts each one, so the two
 * agree only while it stays the same.
 */
#include "panes/Print/KVOutlinePrinter.h"

#include <algorithm>
#include <utility>

#include "Common/Graphics/KVGraphics.h"
#include "script/Panes/KVScenePaneFonts.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextData.h"
#include "script/Text/KVSPTextParts.h"

KVOutlinePrinter::KVOutlinePrinter(const KVPrintSpec& spec, const std::string& title, KVScript& script,
                                   std::vector<int> selected, KVOutlineRow::Lines lines, int rowHeight)
    : KVScenePrinter(spec, title, script, std::move(selected)), mRowHeight(rowHeight), mLines(lines) {
    // A positive height from the caller spares the measuring here, but holds only until CanPrint
    // measures again.
    if (mRowHeight <= 0) {
        KVGraphics graphics = CreateGraphics();
        MeasureRowHeight(graphics);
    }
}

KVFontSpec KVOutlinePrinter::GetRowFont() const {
    KVSPTextParts* text = GetScript().GetTextParts();
    return text ? text->GetTextData().GetIndexCardPrefs().GetFontSpec() : KVScenePaneFonts::GetDefaultFont();
}

void KVOutlinePrinter::MeasureRowHeight(KVGraphics& graphics) {
    // This row is never drawn; it stands in for all rows, so scene 0 and width 1 serve only to ask
    // its height.
    KVOutlineRow row(0, 1, &GetScript(), MeasuringGraphics(graphics), GetRowFont(), {}, mLines, 0, 0);
    mRowHeight = std::max(row.GetRowHeight(), 1);
}

bool KVOutlinePrinter::CanPrint() {
    KVGraphics graphics = CreateGraphics();
    MeasureRowHeight(graphics);
    return KVScenePrinter::CanPrint();
}

int KVOutlinePrinter::GetItemsPerPage() {
    KVGraphics graphics = CreateGraphics();
    // Whole rows only: 700 points at 16 a row give 43. A rectangle lower than one row still counts
    // one.
    return std::max(GetItemsRect(graphics).height / std::max(mRowHeight, 1), 1);
}

void KVOutlinePrinter::DrawItem(KVGraphics& graphics, int item, int position) {
    const Rect items = GetItemsRect(graphics);
    KVOutlineRow row(item, items.width, &GetScript(), graphics, GetRowFont(), {}, mLines,
                     items.y + position * mRowHeight, items.x);
    row.Draw();
}
