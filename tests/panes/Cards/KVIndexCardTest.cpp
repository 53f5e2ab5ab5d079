// One index card: where its heading, rule, title and body stand in its rectangle, what it draws of
// its scene, and what it draws for an index the script has no scene for.

#include "panes/Cards/KVIndexCard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Graphics/KVColor.h"
#include "Common/Graphics/KVGraphics.h"
#include "script/Panes/KVScenePaneFonts.h"
#include "script/Script/KVScript.h"
#include "tests/panes/support/PNCardScript.h"
#include "tests/panes/support/PNRecordingPrint.h"

namespace {

using namespace PanesTesting;
using Rect = KVGenericRect<int>;

class KVIndexCardTest : public PNCardScriptFixture {
protected:
    void SetUp() override {
        PNCardScriptFixture::SetUp();
        MakeScenes(2);
    }
    // Draws the card of `index` in {100, 50, 300, 200} and answers what was drawn.
    std::vector<PNDrawn> Draw(int index, KVIndexCard::State state, KVIndexCard::Frame frame) {
        std::vector<PNDrawn> drawn;
        KVGraphics graphics(std::make_unique<PNRecordingGraphicsImp>(Rect{0, 0, 612, 792}, drawn));
        KVIndexCard card(index, kCell, *mScript, graphics, KVScenePaneFonts::GetDefaultFont(), state,
                         KVIndexCard::Content::kSummary, frame);
        card.Draw();
        return drawn;
    }
    static std::vector<std::string> Kinds(const std::vector<PNDrawn>& drawn) {
        std::vector<std::string> kinds;
        for (const PNDrawn& entry : drawn)
            kinds.push_back(entry.what + (entry.text.empty() ? "" : " " + entry.text));
        return kinds;
    }

    static constexpr Rect kCell{100, 50, 300, 200};
    static constexpr KVIndexCard::State kPrinting{true, false, false};
};

TEST_F(KVIndexCardTest, TheHeadingTheRuleTheTitleAndTheBodyStandInsideTheOutline) {
    mScript->GetScene(1).SetTitle("The Reveal");
    std::vector<PNDrawn> drawn;
    KVGraphics graphics(std::make_unique<PNRecordingGraphicsImp>(Rect{0, 0, 612, 792}, drawn));
    KVIndexCard card(1, kCell, *mScript, graphics, KVScenePaneFonts::GetDefaultFont(), kPrinting,
                     KVIndexCard::Content::kSummary, KVIndexCard::Frame::kFramed);
    card.Layout();
    // The outline 4 points inside the cell, the text 9 points inside the outline; a line is 12
    // points high in the recording graphics, the rule 3 points below the heading.
    EXPECT_EQ((Rect{104, 54, 292, 192}), card.GetCardRect());
    EXPECT_EQ((Rect{113, 63, 274, 12}), card.GetHeadingRect());
    EXPECT_EQ((Rect{113, 81, 274, 12}), card.GetTitleRect());
    EXPECT_EQ((Rect{113, 93, 274, 144}), card.GetBodyRect());
    EXPECT_EQ(SceneHeading(1), card.GetHeadingText());
    EXPECT_EQ("The Reveal", card.GetTitleText());
    EXPECT_EQ(SceneSummary(1), card.GetBodyText());
    EXPECT_TRUE(card.HeadingFont().GetStyle() & KVFontSpec::kBold);
    EXPECT_TRUE(card.TitleFont().GetStyle() & KVFontSpec::kItalic);
    EXPECT_EQ(KVColor::White, card.BodyFont().GetBackgroundColor());

    card.Draw();
    const std::vector<std::string> kinds = {"rect", "text " + SceneHeading(1), "line", "text The Reveal",
                                            "text " + SceneSummary(1)};
    EXPECT_EQ(kinds, Kinds(drawn));
    EXPECT_EQ((Rect{113, 78, 274, 0}), drawn[2].rect);
}

TEST_F(KVIndexCardTest, AnIndexWithoutASceneDrawsTheOutlineAlone) {
    for (int index : {-1, 2, 1000}) {
        EXPECT_EQ(std::vector<std::string>{"rect"},
                  Kinds(Draw(index, kPrinting, KVIndexCard::Frame::kFramed)))
            << index;
        EXPECT_TRUE(Draw(index, kPrinting, KVIndexCard::Frame::kNone).empty()) << index;
    }
}

TEST_F(KVIndexCardTest, AGreyCardIsFilledInsideItsOutlineFirst) {
    std::vector<PNDrawn> drawn;
    KVGraphics graphics(std::make_unique<PNRecordingGraphicsImp>(Rect{0, 0, 612, 792}, drawn));
    KVIndexCard card(0, kCell, *mScript, graphics, KVScenePaneFonts::GetDefaultFont(), kPrinting,
                     KVIndexCard::Content::kSummary, KVIndexCard::Frame::kFramed,
                     KVIndexCard::Background::kGrey);
    card.Draw();
    ASSERT_GE(drawn.size(), 2u);
    EXPECT_EQ("fill", drawn[0].what);
    EXPECT_EQ(card.GetCardRect(), drawn[0].rect);
    EXPECT_EQ(KVColor::Gray221(), drawn[0].color);
    EXPECT_EQ("rect", drawn[1].what);
}

TEST_F(KVIndexCardTest, OnlyACardSelectedOnScreenIsOutlinedInTheSelectionColour) {
    struct Case {
        KVIndexCard::State state;
        bool outlined;
    };
    for (const Case& c : {Case{{false, true, false}, true}, Case{{true, true, false}, false},
                          Case{{false, false, false}, false}}) {
        const std::vector<PNDrawn> drawn = Draw(0, c.state, KVIndexCard::Frame::kNone);
        ASSERT_FALSE(drawn.empty());
        EXPECT_EQ(c.outlined, drawn[0].what == "rect");
    }
}

TEST_F(KVIndexCardTest, ACardTooSmallForItsTextKeepsEveryPartInsideIt) {
    std::vector<PNDrawn> drawn;
    KVGraphics graphics(std::make_unique<PNRecordingGraphicsImp>(Rect{0, 0, 612, 792}, drawn));
    KVIndexCard card(0, {10, 10, 20, 30}, *mScript, graphics, KVScenePaneFonts::GetDefaultFont(), kPrinting,
                     KVIndexCard::Content::kSummary, KVIndexCard::Frame::kFramed);
    card.Draw();
    const Rect outline = card.GetCardRect();
    EXPECT_EQ((Rect{14, 14, 12, 22}), outline);
    for (const Rect& part : {card.GetHeadingRect(), card.GetTitleRect(), card.GetBodyRect()}) {
        EXPECT_GE(part.width, 0);
        EXPECT_GE(part.height, 0);
        EXPECT_GE(part.y, outline.y);
        EXPECT_LE(part.y + part.height, outline.y + outline.height);
        EXPECT_LE(part.x + part.width, outline.x + outline.width);
    }
}

}  // namespace
