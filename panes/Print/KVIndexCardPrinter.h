#pragma once
// KVIndexCardPrinter: prints a script's scenes as index cards.

#include <string>
#include <vector>

#include "panes/Cards/KVIndexCard.h"
#include "panes/Print/KVScenePrinter.h"

class KVPrintCardsDialog;

// A scene printer whose items are index cards in one of the print-cards dialog's layouts: one
// card per card-sized sheet (3 x 5 or 4 x 6 inches), three cards stacked on a page inside
// 1.75-inch side and 1-inch top and bottom margins, shifted by the printer adjustment, or a grid
// of cards across by cards down. Cells are the area's width and height divided by the columns
// and rows (integer division), filled row by row. Each card is drawn with the script text's
// index-card font, outlined in black when the cards are framed; a grey background fills the
// items rectangle behind them.
class KVIndexCardPrinter : public KVScenePrinter {
public:
    // The side and the top and bottom margins (points) of the three-per-page layout.
    static constexpr int kThreePerPageSideInset = 126;
    static constexpr int kThreePerPageTopInset = 72;
    // Card paper, inches {width, height}.
    static constexpr double kSmallCardWidth = 3.0;
    static constexpr double kSmallCardHeight = 5.0;
    static constexpr double kLargeCardWidth = 4.0;
    static constexpr double kLargeCardHeight = 6.0;
    // The most cards across or down a grid takes; a dialog's answer is held to 1 ... this.
    static constexpr int kMaxCardsPerSide = 20;
    // The largest printer adjustment (inches, either way) taken from a dialog.
    static constexpr double kMaxAdjustment = 10.0;

    // `title` is the document's window title; `selected` the scene indices of the caller's pane;
    // `content` what the cards show, as the caller's pane shows them.
    KVIndexCardPrinter(const KVPrintSpec& spec, const std::string& title, KVScript& script,
                       std::vector<int> selected, KVIndexCard::Content content);

    // Reads every option of the dialog; for one card per sheet also sets the print settings'
    // paper to the card (in the default orientation).
    void Configure(const KVPrintCardsDialog& dialog);

    bool DrawsBackground() const override { return mGreyBackground; }
    // Rows times columns.
    int GetItemsPerPage() override;
    // The printable rectangle for one card per sheet; the three-per-page inset; the base's items
    // rectangle for the grid.
    Rect CalcItemSize(KVGraphics& graphics) override;
    // The grid cell of the position.
    Rect CalcItemRect(KVGraphics& graphics, int position);
    void DrawItem(KVGraphics& graphics, int item, int position) override;
    // "Index Cards".
    std::string GetDescription() override;

    bool GetFrameCards() const { return mFrameCards; }
    bool GetPrintSelectedOnly() const { return GetMode() != 0; }
    int GetLayout() const { return mLayout; }
    int GetColumns() const { return mColumns; }
    int GetRows() const { return mRows; }
    double GetHorizontalAdjustment() const { return mHorizontalAdjustment; }
    double GetVerticalAdjustment() const { return mVerticalAdjustment; }
    bool HasLargeCards() const { return mLargeCards; }
    KVIndexCard::Content GetContent() const { return mContent; }

private:
    bool mFrameCards = false;
    bool mGreyBackground = false;
    int mLayout = 0;
    int mColumns = 1;
    int mRows = 3;
    double mHorizontalAdjustment = 0.0;
    double mVerticalAdjustment = 0.0;
    bool mLargeCards = false;
    KVIndexCard::Content mContent;
};
