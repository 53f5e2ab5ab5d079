// The pictures of a scene: the header line every scene item shares (number, heading, page label),
// its frame and band, the index card's body and rule, and the outline row's lines, measured and
// drawn through graphics with a fixed-metric font.

#include "panes/Cards/KVIndexCard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Strings/KVAttributedString.h"
#include "script/Panes/KVOutlineRow.h"
#include "script/Panes/KVScenePaneFonts.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Script/KVScript.h"
#include "tests/panes/support/PNCardScript.h"
#include "tests/panes/support/PNRecordingPrint.h"

namespace {

using namespace PanesTesting;
using Rect = KVGenericRect<int>;
using Target = PNRecordingGraphicsImp::Target;
using Flags = KVSceneItemImp::Flags;

// A line of the test font: 12 high, leading 0, plus 2.
constexpr int kLine = 14;
// The test font gives each character this same width, so the expected widths below are character
// counts times kChar.
constexpr int kChar = PNRecordingGraphicsImp::kCharWidth;

// Pictures made through this fixture are recorded rather than painted. Each Graphics, Card or Row
// call writes to the one list mDrawn, which grows until a test clears it, so a test that draws
// more than once must clear it first or search it with the earlier entries in mind.
class KVSceneItemTest : public PNCardScriptFixture {
protected:
    void SetUp() override {
        PNCardScriptFixture::SetUp();
        // Scenes 0 to 2 exist from here on. The check that a row without a scene has empty texts
        // uses index 7 and relies on there being so few.
        MakeScenes(3);
    }
    KVGraphics Graphics(Target target = Target::kScreen) {
        return KVGraphics(std::make_unique<PNRecordingGraphicsImp>(Rect{0, 0, 612, 792}, mDrawn, target));
    }
    KVIndexCard Card(int index, Flags flags, Target target = Target::kScreen,
                     KVIndexCard::Content content = KVIndexCard::Content::kSummary, Rect bounds = kCard) {
        return KVIndexCard(index, bounds, mScript.get(), Graphics(target), KVScenePaneFonts::GetDefaultFont(),
                           flags, content);
    }
    KVOutlineRow Row(int index, KVOutlineRow::Lines lines, Flags flags = {},
                     Target target = Target::kScreen) {
        // The last two arguments are the row's top and then its left edge, so the bounds come out
        // as x 10, y 20, width 400.
        return KVOutlineRow(index, 400, mScript.get(), Graphics(target), KVScenePaneFonts::GetDefaultFont(),
                            flags, lines, 20, 10);
    }
    void SetNumber(int index, const std::string& number) {
        mScript->GetScene(index).GetParagraphRunForEdit()->SetSceneNumber(number);
    }
    // The texts drawn, in order.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const PNDrawn& entry : mDrawn)
            if (entry.what == "text") texts.push_back(entry.text);
        return texts;
    }
    // Gives the first match, or null when the text was not drawn. The pointer leads into mDrawn,
    // so clearing the list or drawing more may invalidate it; look the text up again afterwards.
    const PNDrawn* FindText(const std::string& text) const {
        for (const PNDrawn& entry : mDrawn)
            if (entry.what == "text" && entry.text == text) return &entry;
        return nullptr;
    }

    // The origin is not zero, so a rectangle worked out without adding the card's position does
    // not match the expected one.
    static constexpr Rect kCard{100, 50, 300, 200};
    std::vector<PNDrawn> mDrawn;
};

TEST_F(KVSceneItemTest, TheHeaderLineHoldsTheNumberTheHeadingAndThePageLabelRightAligned) {
    struct Case {
        const char* number;
        Rect numberRect;
        Rect headingRect;
    };
    // The header: 15 in from the left, 12 + 3 below the top, 27 narrower than the card.
    const Rect header{115, 65, 273, kLine};
    const std::string page = "p." + mScript->GetScene(0).GetPageLabel();
    const int pageWidth = kChar * static_cast<int>(page.size());
    // The label's rectangle is 5 wider than its text and ends at the header's right edge, 115 +
    // 273 = 388, so it starts at 388 - 5 - pageWidth.
    const Rect pageRect{header.x + header.width - pageWidth - 5, header.y, pageWidth + 5, kLine};
    // Number, heading and page label fill the header line without a gap: the heading starts where
    // the number ends and stops where the label starts. An empty number takes no width and leaves
    // its room to the heading.
    const Case cases[] = {
        {"", {115, 65, 0, kLine}, {115, 65, pageRect.x - 115, kLine}},
        {"12", {115, 65, 4 * kChar, kLine}, {115 + 4 * kChar, 65, pageRect.x - 115 - 4 * kChar, kLine}},
    };
    for (const Case& c : cases) {
        SetNumber(0, c.number);
        KVIndexCard card = Card(0, {});
        EXPECT_EQ(header, card.GetHeaderRect()) << c.number;
        EXPECT_EQ(c.numberRect, card.GetSceneNumberRect()) << c.number;
        EXPECT_EQ(pageRect, card.GetPageLabelRect()) << c.number;
        EXPECT_EQ(c.headingRect, card.GetSceneHeadingRect()) << c.number;
        // Two spaces after the number are part of its text, which is why "12" takes 4 * kChar
        // above. An empty number gets no spaces.
        EXPECT_EQ(std::string(c.number).empty() ? "" : std::string(c.number) + "  ",
                  card.GetSceneNumberText());
    }
}

TEST_F(KVSceneItemTest, AHeadingWiderThanItsRoomEndsInAnEllipsisWithinTheRoom) {
    const std::string heading =
        "INT. A VERY LONG PLACE WHOSE NAME RUNS FAR PAST THE EDGE OF ANY CARD - NIGHT";
    mScript->GetScene(1).SetHeading(heading);
    KVIndexCard card = Card(1, {});
    card.Draw();
    const Rect room = card.GetSceneHeadingRect();
    const PNDrawn* drawn = nullptr;
    // The shortened text is not known beforehand, so the drawn heading is found by its rectangle
    // instead of by FindText.
    for (const PNDrawn& entry : mDrawn)
        if (entry.what == "text" && entry.rect == room) drawn = &entry;
    ASSERT_NE(drawn, nullptr);
    // In UTF-16 the ellipsis is one unit, while in UTF-8 it is three bytes; counting bytes would
    // make the text look two characters wider than it is drawn.
    const std::u16string shown = KVString(drawn->text).ToUTF16();
    EXPECT_EQ(u'\u2026', shown.back());
    EXPECT_LE(kChar * static_cast<int>(shown.size()), room.width);
    // Together with the line above, this asks for the longest cut that fits: with the ellipsis
    // counted, the text stays within the room, and one more character would pass it.
    EXPECT_GT(kChar * static_cast<int>(shown.size() + 1), room.width);
    EXPECT_EQ(KVString(heading).ToUTF16().substr(0, shown.size() - 1), shown.substr(0, shown.size() - 1));
    // Fitting: nothing at a width of 1 or less, unchanged when it fits.
    KVGraphics graphics = Graphics();
    const KVFontSpec font = KVScenePaneFonts::GetDefaultFont();
    EXPECT_EQ("", KVSceneItemImp::FitToWidth(graphics, "ROOF", 1, font));
    EXPECT_EQ("ROOF", KVSceneItemImp::FitToWidth(graphics, "ROOF", 4 * kChar, font));
    // One point short of four characters leaves room for three, so two letters stay and the
    // ellipsis takes the third place.
    EXPECT_EQ("RO\xE2\x80\xA6", KVSceneItemImp::FitToWidth(graphics, "ROOF", 4 * kChar - 1, font));
}

TEST_F(KVSceneItemTest, PlaceholdersShowOnlyForTheLastSelectedItemAndNeverOnPaper) {
    mScript->GetScene(2).SetHeading("");
    mScript->GetScene(2).SetSummaryText("");
    mScript->GetScene(2).SetTitle("");
    struct Case {
        bool placeholders;
        Target target;
        bool shown;
    };
    for (const Case& c : {Case{true, Target::kScreen, true}, Case{false, Target::kScreen, false},
                          Case{true, Target::kPrinter, false}}) {
        mDrawn.clear();
        // The flags stand in the order focus, selected, placeholders, printers' highlight. Focus
        // and selection stay on here, so the cases differ just in the third flag and the target.
        Card(2, {true, true, c.placeholders, false}, c.target).Draw();
        // Card and row are recorded in the same list, so a placeholder counts as shown if either
        // drew it, and a case that expects none fails if either did.
        Row(2, {true, true, true}, {true, true, c.placeholders, false}, c.target).Draw();
        const PNDrawn* heading = FindText(KVSceneItemImp::kHeadingPlaceholder);
        EXPECT_EQ(c.shown, heading != nullptr) << c.placeholders;
        EXPECT_EQ(c.shown, FindText(KVIndexCard::kSummaryPlaceholder) != nullptr) << c.placeholders;
        EXPECT_EQ(c.shown, FindText(KVSceneItemImp::kTitlePlaceholder) != nullptr) << c.placeholders;
        if (heading) {
            EXPECT_EQ(KVSceneItemImp::kLightGrey, heading->font.GetTextColor());
            EXPECT_EQ(KVFontSpec::kBold | KVFontSpec::kItalic, heading->font.GetStyle());
        }
    }
    // A row never shows a summary placeholder: its empty-body text is empty.
    EXPECT_EQ("", Row(2, {true, true, true}).GetEmptyBodyText());
}

TEST_F(KVSceneItemTest, TheBandIsWiderWhenSelectedAndDarkOnlyWithFocus) {
    struct Case {
        bool focus;
        bool selected;
        KVColor band;
        int inset;
    };
    const Case cases[] = {{true, true, KVSceneItemImp::kDarkGrey, 4},
                          {false, true, KVSceneItemImp::kLightGrey, 4},
                          {true, false, KVSceneItemImp::kLightGrey, 2},
                          {false, false, KVSceneItemImp::kLightGrey, 2}};
    mScript->GetScene(0).SetColor(KVColor::Yellow);
    for (const Case& c : cases) {
        mDrawn.clear();
        KVIndexCard card = Card(0, {c.focus, c.selected, false, false});
        card.DrawFrame();
        // The frame is three fills, each over the one before: the whole card in white, the band,
        // then the content in the scene's colour. Changing their order would hide the smaller
        // ones.
        ASSERT_EQ(3u, mDrawn.size());
        EXPECT_EQ(kCard, mDrawn[0].rect);
        EXPECT_EQ(KVColor::White, mDrawn[0].color);
        // The band starts 1 in from the left and top but reaches the card's right and bottom
        // edges: 101 + 299 = 400 = 100 + 300. A white line stays on the left and top.
        EXPECT_EQ((Rect{101, 51, 299, 199}), mDrawn[1].rect);
        EXPECT_EQ(c.band, mDrawn[1].color);
        // The band is what the content leaves uncovered. Selected, the inset of 4 gives {105, 55,
        // 291, 191}; unselected, the inset of 2 gives {103, 53, 295, 195}.
        const Rect content{101 + c.inset, 51 + c.inset, 299 - 2 * c.inset, 199 - 2 * c.inset};
        EXPECT_EQ(content, mDrawn[2].rect);
        EXPECT_EQ(KVColor::Yellow, mDrawn[2].color);
    }
    // No colour is drawn as white; the printers' highlight frames the content 2 outside it.
    mScript->GetScene(0).SetColor(KVColor::None);
    mDrawn.clear();
    Card(0, {false, false, false, true}).DrawFrame();
    ASSERT_EQ(4u, mDrawn.size());
    // The unselected content is {103, 53, 295, 195}; 2 more on each side gives {101, 51, 299,
    // 199}, so the black highlight covers the whole band.
    EXPECT_EQ((Rect{101, 51, 299, 199}), mDrawn[2].rect);
    EXPECT_EQ(KVColor::Black, mDrawn[2].color);
    EXPECT_EQ(KVColor::White, mDrawn[3].color);
}

TEST_F(KVSceneItemTest, TheCardBodyAndItsRuleStandUnderTheHeader) {
    KVIndexCard card = Card(0, {});
    // Header {115, 65, 273, 14}; body 6 below it down to 12 above the card's bottom.
    EXPECT_EQ((Rect{115, 85, 273, 153}), card.GetCardBodyRect());
    // The text stands 3 inside the body's frame on each side. The frame itself comes from 65 + 14
    // + 6 = 85 at the top and 250 - 12 = 238 at the bottom, which makes it 153 high.
    EXPECT_EQ((Rect{118, 88, 267, 147}), card.GetBodyRect());
    EXPECT_EQ(Rect{}, card.GetTitleRect());
    card.Draw();
    // Draw() ends with the frame and then the rule, and the checks count from the end of the list.
    // Anything drawn after the rule would shift both entries.
    const PNDrawn& rule = mDrawn.back();
    EXPECT_EQ("line", rule.what);
    // The rule lies right under the header, at 65 + 14 = 79, and so 6 above the body's frame. A
    // line is recorded with its extent as width and height, hence the height of 0.
    EXPECT_EQ((Rect{115, 79, 273, 0}), rule.rect);
    EXPECT_EQ(KVIndexCard::kRuleRed, rule.color);
    const PNDrawn& frame = mDrawn[mDrawn.size() - 2];
    EXPECT_EQ((Rect{115, 85, 273, 153}), frame.rect);
    EXPECT_EQ(KVSceneItemImp::kLightGrey, frame.color);
}

TEST_F(KVSceneItemTest, ACardTooShortForALineShowsNoBodyAndNoFrame) {
    // Body height = 200-high card less header and margins; a card 52 high leaves 5 < one line.
    for (const int height : {52, 200}) {
        mDrawn.clear();
        // The header and its margins take 15 + 14 + 6 = 35 at the top and 12 stay free at the
        // bottom, so 52 leaves 5 and 200 leaves 153.
        KVIndexCard card = Card(0, {}, Target::kScreen, KVIndexCard::Content::kSummary, {0, 0, 300, height});
        card.DrawBody();
        EXPECT_EQ(height == 200, !mDrawn.empty()) << height;
    }
}

TEST_F(KVSceneItemTest, ACardOfScriptTextShowsTheParagraphsAfterTheHeading) {
    KVIndexCard card = Card(1, {}, Target::kScreen, KVIndexCard::Content::kScriptText);
    card.DrawBody();
    ASSERT_FALSE(mDrawn.empty());
    // Comparing the complete list also shows that the heading is not repeated in the body; it
    // already stands in the header line.
    EXPECT_EQ(std::vector<std::string>{SceneAction(1)}, Texts());
    // The paragraph starts at the corner of the text rectangle, 3 inside the frame, like a
    // summary.
    EXPECT_EQ(card.GetBodyRect().x, mDrawn[0].rect.x);
    EXPECT_EQ(card.GetBodyRect().y, mDrawn[0].rect.y);
}

TEST_F(KVSceneItemTest, OutlineRowsStackTheirShownLinesUnderTheHeader) {
    struct Case {
        KVOutlineRow::Lines lines;
        int height;
        int titleY;
        int summaryY;
    };
    // The header starts 3 + 3 below the row's top (20), so at 26; every line is 14 high.
    const Case cases[] = {
        {{false, false, false}, kLine + 12, 40, 40},   {{false, true, false}, 2 * kLine + 12, 40, 40},
        {{true, true, false}, 3 * kLine + 12, 40, 54}, {{true, true, true}, 4 * kLine + 12, 54, 68},
        {{false, true, true}, 3 * kLine + 12, 54, 54},
    };
    for (const Case& c : cases) {
        KVOutlineRow row = Row(0, c.lines);
        // A row is 12 high plus 14 for the header and for each shown line: all three shown give 4
        // * 14 + 12 = 68.
        EXPECT_EQ(c.height, row.GetRowHeight());
        EXPECT_EQ((Rect{10, 20, 400, c.height}), row.GetBounds());
        EXPECT_EQ((Rect{25, 26, 373, kLine}), row.GetHeaderRect());
        // The action line comes first under the header, then the title, then the summary. With the
        // action shown the title moves from 26 + 14 = 40 to 54, and a shown title moves the
        // summary 14 further.
        EXPECT_EQ(c.titleY, row.GetTitleRect().y);
        EXPECT_EQ(c.summaryY, row.GetBodyRect().y);
        // A hidden title keeps its place but has no height, so the summary starts at the same y.
        EXPECT_EQ(c.lines.title ? kLine : 0, row.GetTitleRect().height);
    }
}

TEST_F(KVSceneItemTest, TheActionLineIsTheFirstActionParagraph) {
    KVOutlineRow row = Row(1, {true, true, true});
    EXPECT_EQ(SceneAction(1), row.GetFirstActionText());
    row.Draw();
    const PNDrawn* action = FindText(SceneAction(1));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(row.GetActionRect(), action->rect);
    // A scene index without a scene draws empty texts.
    EXPECT_EQ("", Row(7, {true, true, true}).GetFirstActionText());
}

TEST_F(KVSceneItemTest, TheSummaryIsWrappedIntoTheBodyRectangle) {
    KVIndexCard card = Card(0, {});
    card.Draw();
    const PNDrawn* summary = FindText(SceneSummary(0));
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(card.GetBodyRect(), summary->rect);
    KVOutlineRow row = Row(0, {false, true, false});
    // The card drew the same summary, and FindText gives the first match, so without clearing it
    // would find the card's entry and compare the wrong rectangle.
    mDrawn.clear();
    row.Draw();
    summary = FindText(SceneSummary(0));
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(row.GetBodyRect(), summary->rect);
}

// A summary's bold, italic and underlined words were drawn plain on the card face.
TEST_F(KVSceneItemTest, TheSummaryKeepsItsStyledRunsOnTheCardAndInTheOutline) {
    // "Ève" holds a character outside ASCII: the ranges stay in UTF-16 units.
    const std::string text = "\xC3\x88ve runs. She hides.";
    KVFontDesc plain(KVScenePaneFonts::GetDefaultFont());
    KVFontDesc bold = plain;
    bold.SetStyle(KVFontSpec::kBold);
    KVFontDesc italicUnderlined = plain;
    // Upper case is set here but missing from the expected styles: of this style, italic and
    // underline reach the drawing.
    italicUnderlined.SetStyle(KVFontSpec::kItalic | KVFontSpec::kUnderline | KVFontSpec::kUpperCase);
    // Ranges run from a start to an end not included: 0 to 3 is the first word and 10 to 14 is
    // "She" with its space. Counted in UTF-8 bytes, where the first letter takes two, the later
    // ranges would start one character early.
    mScript->GetScene(0).SetSummary(KVAttributedString(
        text, {{{0, 3}, bold}, {{3, 10}, plain}, {{10, 14}, italicUnderlined}, {{14, 20}, plain}}));
    // Plain runs are left out, so four runs in the summary become two styled ranges.
    const std::vector<KVGraphics::StyledRange> expected = {
        {0, 3, KVFontSpec::kBold}, {10, 14, KVFontSpec::kItalic | KVFontSpec::kUnderline}};
    KVIndexCard card = Card(0, {});
    card.Draw();
    const PNDrawn* summary = FindText(text);
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->styles, expected);
    EXPECT_EQ(card.GetBodyRect(), summary->rect);
    mDrawn.clear();
    Row(0, {false, true, false}).Draw();
    summary = FindText(text);
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->styles, expected);
}

}  // namespace
