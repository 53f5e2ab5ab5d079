/*
 * Lays a script's scenes out as index cards and draws each one in its cell. Configure turns the
 * dialog's answers into a layout, a column count and a row count; the sizing and drawing methods
 * work from those fields, so it has to run before them for the dialog's choices to count.
 * CalcItemSize gives the area the cards of a page share, CalcItemRect cuts one cell from it, and
 * DrawItem draws a card there.
 */
#include "panes/Print/KVIndexCardPrinter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Common/Core/KVUnitConversion.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Strings/KVStringIDs.h"
#include "panes/Print/KVPrintCardsDialog.h"
#include "script/Panes/KVScenePaneFonts.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextData.h"
#include "script/Text/KVSPTextParts.h"

namespace {

// Never below 1, because CalcItemRect divides by both counts: 0 becomes 1, and 50 becomes 20.
int CardsPerSide(int count) {
    return std::clamp(count, 1, KVIndexCardPrinter::kMaxCardsPerSide);
}

// A finite adjustment within the limit; anything else is no adjustment.
double Adjustment(double inches) {
    // std::clamp would hand a NaN back unchanged and turn an infinity into the full limit.
    if (!std::isfinite(inches)) return 0.0;
    return std::clamp(inches, -KVIndexCardPrinter::kMaxAdjustment, KVIndexCardPrinter::kMaxAdjustment);
}

KVFontSpec IndexCardFont(KVScript& script) {
    KVSPTextParts* text = script.GetTextParts();
    return text ? text->GetTextData().GetIndexCardPrefs().GetFontSpec() : KVScenePaneFonts::GetDefaultFont();
}

}  // namespace

KVIndexCardPrinter::KVIndexCardPrinter(const KVPrintSpec& spec, const std::string& title, KVScript& script,
                                       std::vector<int> selected, KVIndexCard::Content content)
    : KVScenePrinter(spec, title, script, std::move(selected)), mContent(content) {}

void KVIndexCardPrinter::Configure(const KVPrintCardsDialog& dialog) {
    mFrameCards = dialog.GetFrameCards();
    mGreyBackground = dialog.GetGreyBackground();
    SetMode(dialog.GetPrintSelectedOnly() ? 1 : 0);
    // A layout without a case below keeps this single column of three; the reset also drops a grid
    // or card size left from an earlier call.
    mColumns = 1;
    mRows = 3;
    mLargeCards = false;
    mLayout = dialog.GetLayout();
    mHorizontalAdjustment = Adjustment(dialog.GetHorizontalAdjustment());
    mVerticalAdjustment = Adjustment(dialog.GetVerticalAdjustment());
    switch (mLayout) {
        case KVPrintCardsDialog::kOneCardPerSheet:
            mColumns = 1;
            mRows = 1;
            mLargeCards = dialog.GetLargeCardSize();
            // Only this layout changes the print settings; the others leave the paper as it is.
            GetPrintSpec().SetOrientationDefault();
            if (mLargeCards)
                GetPrintSpec().SetPaperSize(kLargeCardWidth, kLargeCardHeight);
            else
                GetPrintSpec().SetPaperSize(kSmallCardWidth, kSmallCardHeight);
            break;
        case KVPrintCardsDialog::kGrid:
            mColumns = CardsPerSide(dialog.GetCardsAcross());
            mRows = CardsPerSide(dialog.GetCardsDown());
            break;
        default:
            break;
    }
}

int KVIndexCardPrinter::GetItemsPerPage() {
    return mRows * mColumns;
}

KVIndexCardPrinter::Rect KVIndexCardPrinter::CalcItemSize(KVGraphics& graphics) {
    switch (mLayout) {
        case KVPrintCardsDialog::kOneCardPerSheet:
            return GetPrintableRect(graphics);
        case KVPrintCardsDialog::kThreePerPage: {
            const Rect printable = GetPrintableRect(graphics);
            // The adjustment moves the origin but not the size. A printable area of 612 by 792
            // points leaves 360 by 648, so each card gets 360 by 216; one narrower than 252 points
            // gets width 0, not a negative width.
            return {
                printable.x + KVUnitConversion::InchesToPoints(mHorizontalAdjustment) +
                    kThreePerPageSideInset,
                printable.y + KVUnitConversion::InchesToPoints(mVerticalAdjustment) + kThreePerPageTopInset,
                std::max(printable.width - 2 * kThreePerPageSideInset, 0),
                std::max(printable.height - 2 * kThreePerPageTopInset, 0)};
        }
        default:
            return KVScenePrinter::CalcItemSize(graphics);
    }
}

KVIndexCardPrinter::Rect KVIndexCardPrinter::CalcItemRect(KVGraphics& graphics, int position) {
    const Rect area = CalcItemSize(graphics);
    const int width = area.width / mColumns;
    const int height = area.height / mRows;
    // With 3 columns, position 4 is column 1 of row 1, counting from 0. Division remainders stay
    // unused at the right and bottom: 500 points give three cells of 166.
    return {area.x + width * (position % mColumns), area.y + height * (position / mColumns), width, height};
}

void KVIndexCardPrinter::DrawItem(KVGraphics& graphics, int item, int position) {
    const Rect cell = CalcItemRect(graphics, position);
    KVIndexCard::Flags flags;
    flags.hasFocus = true;
    // The frame choice reaches the card as its highlight.
    flags.highlighted = mFrameCards;
    KVIndexCard card(item, cell, &GetScript(), graphics, IndexCardFont(GetScript()), flags, mContent);
    card.Draw();
}

std::string KVIndexCardPrinter::GetDescription() {
    return KVStrings::Korvel::kPrintCardsDescription.GetString();
}
