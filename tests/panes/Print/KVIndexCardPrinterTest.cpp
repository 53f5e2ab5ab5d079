// The index-card printer: the options it takes from the print-cards dialog, the paper of one card
// per sheet, the cells of its layouts, the cards each page holds and what each card draws.

#include "panes/Print/KVIndexCardPrinter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Common/Graphics/KVColor.h"
#include "Common/Print/KVPrintSpec.h"
#include "Common/Strings/KVStringResourceFactory.h"
#include "Common/Strings/KVStringResourceImp.h"
#include "Common/Strings/KVStringResourceMgr.h"
#include "Common/UI/KVDialogFactory.h"
#include "script/Script/KVScript.h"
#include "tests/panes/support/PNCardScript.h"
#include "tests/panes/support/PNCardsDialog.h"
#include "tests/panes/support/PNRecordingPrint.h"
#include "tests/support/KVProgressRecording.h"

namespace {

using namespace PanesTesting;
using Rect = KVGenericRect<int>;

// Printers made here draw into a recording spec instead of on paper. The fixture keeps a share of
// that spec, so a test can read the calls, pages and drawn pieces after the job, and the helpers
// below filter that record.
class KVIndexCardPrinterTest : public PNCardScriptFixture {
protected:
    // The printer gets whichever spec mSpec holds at this moment. A test that wants a fresh record
    // must therefore replace mSpec before calling this, not after.
    std::unique_ptr<KVIndexCardPrinter> MakePrinter(
        std::vector<int> selected = {}, KVIndexCard::Content content = KVIndexCard::Content::kSummary) {
        return std::make_unique<KVIndexCardPrinter>(KVPrintSpec(mSpec), "Cards", *mScript,
                                                    std::move(selected), content);
    }
    // The black frames drawn round framed cards, in order.
    std::vector<Rect> Frames() const {
        std::vector<Rect> frames;
        // Frames are told apart by colour alone: the grey background is a rectangle too, but is
        // not black and so is not counted.
        for (const PNDrawn& drawn : mSpec->drawn)
            if (drawn.what == "rect" && drawn.color == KVColor::Black) frames.push_back(drawn.rect);
        return frames;
    }
    // The scene headings drawn, in order (the page headers and page labels left out).
    std::vector<std::string> Headings() const {
        std::vector<std::string> texts;
        // A search backwards from position 0 can match only at the very start, so this is a test
        // for the prefix "INT. ".
        for (const PNDrawn& drawn : mSpec->drawn)
            if (drawn.what == "text" && drawn.text.rfind("INT. ", 0) == 0) texts.push_back(drawn.text);
        return texts;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const PNDrawn& drawn : mSpec->drawn)
            if (drawn.what == "text") texts.push_back(drawn.text);
        return texts;
    }
    // The highlight of a framed card in a cell: the content rectangle grown by 2.
    static Rect FrameOf(const Rect& cell) {
        // The left and top edges move in by 1 while the right and bottom ends stay on the cell's:
        // {36, 48, 180, 141} gives {37, 49, 179, 140}, and 37 + 179 is still 36 + 180.
        return {cell.x + 1, cell.y + 1, cell.width - 1, cell.height - 1};
    }

    std::shared_ptr<PNRecordingSpecImp> mSpec = std::make_shared<PNRecordingSpecImp>();
};

TEST_F(KVIndexCardPrinterTest, TheDialogsChoicesBecomeTheLayoutAndOneCardPerSheetSetsTheCardPaper) {
    // The layout, card size item, across and down are what the dialog says; the fields from
    // columns on are what the printer must make of them.
    struct Case {
        const char* name;
        int layout;
        int cardSizeItem;
        int across;
        int down;
        int columns;
        int rows;
        bool large;
        std::vector<std::string> specCalls;
    };
    // The one-card and three-a-page cases ask for 4 across and 2 down to show that these layouts
    // do not use them. The grid holds both numbers to 1 through 20: 0 and -2 become 1, 1000 and 21
    // become 20.
    const std::vector<Case> cases = {
        {"one 3 x 5 card a sheet",
         0,
         0,
         4,
         2,
         1,
         1,
         false,
         {"default orientation", "paper 3.000000 x 5.000000"}},
        {"one 4 x 6 card a sheet",
         0,
         1,
         4,
         2,
         1,
         1,
         true,
         {"default orientation", "paper 4.000000 x 6.000000"}},
        {"any later size is 4 x 6",
         0,
         2,
         4,
         2,
         1,
         1,
         true,
         {"default orientation", "paper 4.000000 x 6.000000"}},
        {"three a page ignores across and down", 1, 1, 4, 2, 1, 3, false, {}},
        {"a grid of 3 by 5", 2, 1, 3, 5, 3, 5, false, {}},
        {"a grid of 1 by 1", 2, 0, 1, 1, 1, 1, false, {}},
        {"no cards across or down is one", 2, 0, 0, -2, 1, 1, false, {}},
        {"too many is the most a grid takes", 2, 0, 1000, 21, 20, 20, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The calls pile up in the spec, so a new one per case keeps the paper calls of the case
        // before out of the comparison.
        mSpec = std::make_shared<PNRecordingSpecImp>();
        PNCardsDialog dialog;
        dialog.Choose(c.layout);
        dialog.cardSizeItem = c.cardSizeItem;
        dialog.cardsAcross = c.across;
        dialog.cardsDown = c.down;
        auto printer = MakePrinter();
        printer->Configure(dialog);
        EXPECT_EQ(c.layout, printer->GetLayout());
        EXPECT_EQ(c.columns, printer->GetColumns());
        EXPECT_EQ(c.rows, printer->GetRows());
        EXPECT_EQ(c.columns * c.rows, printer->GetItemsPerPage());
        EXPECT_EQ(c.large, printer->HasLargeCards());
        // The whole list is compared, order included: the orientation is reset before the paper
        // size is set. For three a page and the grid the list is empty, so configuring them must
        // leave the paper alone.
        EXPECT_EQ(c.specCalls, mSpec->calls);
    }
}

TEST_F(KVIndexCardPrinterTest, TheCheckBoxesAndAdjustmentsAreTaken) {
    struct Case {
        bool frame;
        bool grey;
        bool selectedOnly;
        double horizontal;
        double vertical;
        double takenHorizontal;
        double takenVertical;
    };
    // The limits are 10 either way, so 50 is taken as 10 and -50 as -10. Infinity counts as a
    // non-number and gives 0, not the limit of 10, so the check for finite values has to come
    // before the limiting.
    const Case cases[] = {
        {true, false, true, 0.25, -0.5, 0.25, -0.5},
        {false, true, false, 0.0, 0.0, 0.0, 0.0},
        // A value a dialog should never give is held to the limits, a non-number is none.
        {false, false, false, 50.0, -50.0, 10.0, -10.0},
        {false, false, false, std::nan(""), INFINITY, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        PNCardsDialog dialog;
        dialog.Choose(KVPrintCardsDialog::kThreePerPage);
        dialog.frameCards = c.frame;
        dialog.greyBackground = c.grey;
        dialog.printSelectedOnly = c.selectedOnly;
        dialog.horizontalAdjustment = c.horizontal;
        dialog.verticalAdjustment = c.vertical;
        auto printer = MakePrinter();
        printer->Configure(dialog);
        EXPECT_EQ(c.frame, printer->GetFrameCards());
        EXPECT_EQ(c.grey, printer->DrawsBackground());
        EXPECT_EQ(c.selectedOnly, printer->GetPrintSelectedOnly());
        // The mode is the same choice as a number: 1 for the selection only, 0 for the whole
        // script.
        EXPECT_EQ(c.selectedOnly ? 1 : 0, printer->GetMode());
        EXPECT_EQ(c.takenHorizontal, printer->GetHorizontalAdjustment());
        EXPECT_EQ(c.takenVertical, printer->GetVerticalAdjustment());
    }
}

TEST_F(KVIndexCardPrinterTest, EachLayoutPlacesItsCellsInItsArea) {
    // The dialog's layout, card size item, cards across and down, adjustments (inches).
    struct Setup {
        int layout;
        int cardSizeItem;
        int across;
        int down;
        double horizontal;
        double vertical;
    };
    // The position counts from 0 within a page, running across a row before going down.
    struct Placed {
        int position;
        Rect cell;
    };
    struct Case {
        const char* name;
        Setup setup;
        std::vector<Placed> cells;
    };
    // Cells are in points, 72 to the inch: 3 x 5 inches is 216 x 360. That case also gives
    // adjustments of half an inch, which must not move the card. On letter paper of 612 x 792,
    // three a page leaves 612 - 2 * 126 = 360 across and (792 - 2 * 72) / 3 = 216 down for a card.
    const std::vector<Case> cases = {
        {"one 3 x 5 card: the whole printable sheet", {0, 0, 3, 5, 0.5, 0.5}, {{0, {0, 0, 216, 360}}}},
        {"one 4 x 6 card", {0, 1, 3, 5, 0, 0}, {{0, {0, 0, 288, 432}}}},
        // Letter paper inset 1.75 inches at the sides and 1 inch at top and bottom, shifted by
        // the adjustment (0.25 inch is 18 points, -0.5 inch -36).
        {"three a page, shifted",
         {1, 0, 3, 5, 0.25, -0.5},
         {{0, {144, 36, 360, 216}}, {1, {144, 252, 360, 216}}, {2, {144, 468, 360, 216}}}},
        {"three a page, unshifted",
         {1, 0, 3, 5, 0, 0},
         {{0, {126, 72, 360, 216}}, {1, {126, 288, 360, 216}}, {2, {126, 504, 360, 216}}}},
        // The grid shares the letter page inside half-inch margins below the 12-point header line,
        // {36, 48, 540, 708}: 180 x 141 cells, the 4th starting the second row; the adjustment is
        // not used.
        {"grid 3 by 5",
         {2, 0, 3, 5, 1, 1},
         {{0, {36, 48, 180, 141}},
          {1, {216, 48, 180, 141}},
          {2, {396, 48, 180, 141}},
          {3, {36, 189, 180, 141}}}},
        // 540 / 7 and 708 / 4 by integer division: the right-hand remainder stays empty.
        {"grid 7 by 4",
         {2, 0, 7, 4, 0, 0},
         {{0, {36, 48, 77, 177}}, {1, {113, 48, 77, 177}}, {6, {498, 48, 77, 177}}, {7, {36, 225, 77, 177}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mSpec = std::make_shared<PNRecordingSpecImp>();
        PNCardsDialog dialog;
        dialog.Choose(c.setup.layout);
        dialog.cardSizeItem = c.setup.cardSizeItem;
        dialog.cardsAcross = c.setup.across;
        dialog.cardsDown = c.setup.down;
        dialog.horizontalAdjustment = c.setup.horizontal;
        dialog.verticalAdjustment = c.setup.vertical;
        auto printer = MakePrinter();
        // Configuring comes before the graphics are made, because it chooses the layout and, for
        // one card a sheet, the paper that the cells are measured on.
        printer->Configure(dialog);
        KVGraphics graphics = printer->CreateGraphics();
        // Only chosen positions are checked. In the 7 by 4 grid, position 6 ends the first row at
        // 498 + 77 = 575, one point short of the right margin at 576, and position 7 starts the
        // next row at 48 + 177 = 225.
        for (const Placed& placed : c.cells)
            EXPECT_EQ(placed.cell, printer->CalcItemRect(graphics, placed.position))
                << "position " << placed.position;
    }
}

TEST_F(KVIndexCardPrinterTest, AGridOfThreeByFiveHoldsFifteenCardsAPageFilledRowByRow) {
    MakeScenes(17);
    PNCardsDialog dialog;
    // The numbers across and down are left as the dialog double has them; the cells expected below
    // hold only while these are 3 and 5.
    dialog.Choose(KVPrintCardsDialog::kGrid);
    dialog.frameCards = true;
    auto printer = MakePrinter();
    printer->Configure(dialog);
    EXPECT_EQ(2, printer->GetPageCount());
    ASSERT_TRUE(printer->Print());
    EXPECT_EQ(2, mSpec->pages);
    const std::vector<Rect> frames = Frames();
    // Exactly 17 frames: the 13 places left over on the second page must get none. The count is
    // asserted because the loop below indexes the frames by card.
    ASSERT_EQ(17u, frames.size());
    std::vector<std::string> headings;
    for (int card = 0; card < 17; ++card) {
        // The place starts again on a new page: card 4 is in the second column of the second row
        // at {216, 189}, and card 15 has the same cell as card 0.
        const int place = card % 15;
        const Rect cell{36 + 180 * (place % 3), 48 + 141 * (place / 3), 180, 141};
        EXPECT_EQ(FrameOf(cell), frames[static_cast<std::size_t>(card)]) << "card " << card;
        headings.push_back(SceneHeading(card));
    }
    // The narrow cards cut their headings short: each starts as its scene's.
    const std::vector<std::string> drawn = Headings();
    // Equal counts are required before the loop pairs the two lists by index.
    ASSERT_EQ(headings.size(), drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i)
        EXPECT_EQ(headings[i].substr(0, 12), drawn[i].substr(0, 12));
}

TEST_F(KVIndexCardPrinterTest, PrintingTheSelectionOnlyPrintsTheSelectedScenesThatExist) {
    MakeScenes(6);
    struct Case {
        bool selectedOnly;
        std::vector<int> selected;
        std::vector<int> items;
    };
    // With six scenes the valid indexes are 0 to 5, so 99 and -1 drop out, and the rest come in
    // script order, not in the order of selection. Without the check box the selection has no
    // effect, and with it an empty selection means no cards, not the whole script.
    const Case cases[] = {
        {true, {4, 1, 99, -1}, {1, 4}},
        {false, {4, 1}, {0, 1, 2, 3, 4, 5}},
        {true, {}, {}},
    };
    for (const Case& c : cases) {
        mSpec = std::make_shared<PNRecordingSpecImp>();
        PNCardsDialog dialog;
        dialog.Choose(KVPrintCardsDialog::kOneCardPerSheet);
        dialog.printSelectedOnly = c.selectedOnly;
        auto printer = MakePrinter(c.selected);
        printer->Configure(dialog);
        EXPECT_EQ(c.items, printer->GetItems());
        // One card goes on a sheet, so the number of pages equals the number of items.
        EXPECT_EQ(static_cast<int>(c.items.size()), printer->GetPageCount());
        // A job without items answers false and, as the next check shows, starts no page.
        EXPECT_EQ(!c.items.empty(), printer->Print());
        EXPECT_EQ(static_cast<int>(c.items.size()), mSpec->pages);
        std::vector<std::string> headings;
        for (int item : c.items) headings.push_back(SceneHeading(item));
        EXPECT_EQ(headings, Headings());
    }
}

TEST_F(KVIndexCardPrinterTest, AScriptWithoutScenesPrintsNothing) {
    PNCardsDialog dialog;
    // Index 0 is given as selected although the script has no scene 0, so a selection alone must
    // not produce a page.
    auto printer = MakePrinter({0});
    printer->Configure(dialog);
    EXPECT_EQ(0, printer->GetPageCount());
    EXPECT_FALSE(printer->Print());
    EXPECT_EQ(0, mSpec->pages);
}

TEST_F(KVIndexCardPrinterTest, AGreyBackgroundFillsTheItemsRectangleBeforeTheCards) {
    MakeScenes(2);
    PNCardsDialog dialog;
    dialog.Choose(KVPrintCardsDialog::kGrid);
    dialog.greyBackground = true;
    dialog.cardsAcross = 2;
    dialog.cardsDown = 1;
    auto printer = MakePrinter();
    printer->Configure(dialog);
    ASSERT_TRUE(printer->Print());
    // The background, the page header and at least something of a card; asserted first because the
    // checks below index into the record.
    ASSERT_GE(mSpec->drawn.size(), 3u);
    // The record keeps the drawing order, and later drawing covers earlier. The fill has to be the
    // first piece, or it would paint over the header and the cards.
    EXPECT_EQ("rect", mSpec->drawn[0].what);
    EXPECT_EQ((Rect{36, 48, 540, 708}), mSpec->drawn[0].rect);
    EXPECT_EQ(KVScenePrinter::kBackgroundGrey, mSpec->drawn[0].color);
    // Then the page header, then the cards; no frame was asked for.
    EXPECT_EQ("text", mSpec->drawn[1].what);
    // This also shows that the background fill is not mistaken for a card frame.
    EXPECT_TRUE(Frames().empty());
}

TEST_F(KVIndexCardPrinterTest, CardsShowTheSummaryOrTheScriptTextAsThePaneDoes) {
    MakeScenes(1);
    // The same scene is printed with both contents, so the text that must appear in one round is
    // the one that must be missing in the other.
    for (KVIndexCard::Content content : {KVIndexCard::Content::kSummary, KVIndexCard::Content::kScriptText}) {
        mSpec = std::make_shared<PNRecordingSpecImp>();
        PNCardsDialog dialog;
        auto printer = MakePrinter({}, content);
        printer->Configure(dialog);
        ASSERT_TRUE(printer->Print());
        EXPECT_EQ(std::vector<std::string>{SceneHeading(0)}, Headings());
        const std::vector<std::string> texts = Texts();
        // The search compares whole drawn pieces, so it finds the text only if the card draws it
        // unbroken on one line.
        const bool action = std::find(texts.begin(), texts.end(), SceneAction(0)) != texts.end();
        const bool summary = std::find(texts.begin(), texts.end(), SceneSummary(0)) != texts.end();
        EXPECT_EQ(content == KVIndexCard::Content::kScriptText, action);
        EXPECT_EQ(content == KVIndexCard::Content::kSummary, summary);
    }
}

// The numeric resource of the progress caption's first word.
class PrintingWord : public KVStringResourceImp {
public:
    using KVStringResourceImp::KVStringResourceImp;
    std::string GetString() const override { return GetID() == 65028 ? "Printing" : ""; }
};

// Stands in for the platform's string resources, so the caption's first word does not depend on
// what the platform has installed.
class PrintingWordFactory : public KVStringResourceFactory {
public:
    std::unique_ptr<KVStringResourceImp> CreateStringResource(std::int32_t id) override {
        return std::make_unique<PrintingWord>(id);
    }
};

TEST_F(KVIndexCardPrinterTest, TheProgressIsCaptionedPrintingIndexCardsAndCountsTheSheets) {
    // The second part of the caption comes from the program's own string file in the source tree.
    // Binary mode keeps its line ends as they are stored.
    std::ifstream file(std::string(KORVEL_SOURCE_DIR) + "/resources/Data/Resources/Korvel.txt",
                       std::ios::binary);
    KVStringResourceMgr strings{KVStringResourceMgr::EmptyTag{}};
    strings.LoadStringText(
        std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
    // The manager is a local object that the override points to, so the previous one has to be put
    // back before this test returns.
    KVStringResourceMgr* previous = KVStringResourceMgr::SetOverride(&strings);
    kvtest::ProgressRecord progress;
    // The factories are in place before the printer is made, so that its description and the
    // progress dialog of the job find them.
    KVDialogFactory::SetInstance(std::make_unique<kvtest::RecordingProgressDialogFactory>(progress));
    KVStringResourceFactory::SetInstance(std::make_unique<PrintingWordFactory>());

    MakeScenes(4);
    PNCardsDialog dialog;
    dialog.Choose(KVPrintCardsDialog::kThreePerPage);
    auto printer = MakePrinter();
    printer->Configure(dialog);
    EXPECT_EQ("Index Cards", printer->GetDescription());
    // An expectation and not an assertion: a failed job must still reach the resets below, or the
    // replaced factories and strings would stay in force for later tests.
    EXPECT_TRUE(printer->Print());

    KVStringResourceFactory::Reset();
    KVDialogFactory::Reset();
    KVStringResourceMgr::SetOverride(previous);
    EXPECT_EQ("Printing Index Cards", progress.caption);
    // Sheets are counted, not cards: four cards at three a sheet make two, and the progress moves
    // to 1 and then 2.
    EXPECT_EQ(2, progress.total);
    EXPECT_EQ((std::vector<int>{1, 2}), progress.values);
    EXPECT_TRUE(progress.stopped);
}

}  // namespace
