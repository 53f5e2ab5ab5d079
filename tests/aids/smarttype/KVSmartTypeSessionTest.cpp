// SmartType as the writer types: key sequences played into a screenplay text through its own key
// handling, with the manager in the text's SmartType seam and a window that shows nothing. Each
// row checks the text, the rest drawn after the caret and the rows listed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/Text/KVTextProcessor.h"
#include "FolioText/Text/KVFolioText.h"
#include "aids/smarttype/KVSmartTypeDialog.h"
#include "aids/smarttype/KVSmartTypeListRebuilder.h"
#include "aids/smarttype/KVSmartTypeLists.h"
#include "aids/smarttype/KVSmartTypeMatching.h"
#include "aids/smarttype/KVSmartTypeMgrImp.h"
#include "aids/smarttype/KVSmartTypeWindow.h"
#include "script/Aids/KVActor.h"
#include "script/Elements/KVElementList.h"
#include "script/Pages/KVMoreContinued.h"
#include "script/Panes/KVScriptPaneKeyHandler.h"
#include "script/Panes/KVScriptPaneTabKeyHandler.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Typing/KVTextKeyEvent.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"
#include "xml/Nodes/KVXMLCastNode.h"
#include "xml/Nodes/KVXMLSmartTypeNode.h"

namespace {

using namespace ScriptTesting::ElementShorthands;
using List = KVSmartTypeListNumber;
using Names = std::vector<std::string>;
using Paragraphs = std::vector<ScriptTesting::SCParagraph>;

// What a key sequence is made of: text typed a character at a time, or one named key.
struct Step {
    std::string typed;
    std::int32_t key = 0;
};
Step Typed(std::string text) {
    return {std::move(text), 0};
}
const Step kTab{"", KVKey::kTab};
const Step kReturn{"", KVKey::kEnter};
const Step kEscape{"", KVKey::kEsc};
const Step kDown{"", KVKey::kDownArrow};
const Step kRight{"", KVKey::kRightArrow};
const Step kLeft{"", KVKey::kLeftArrow};
const Step kDelete{"", KVKey::kDelete};

class SmartTypeSessionTest : public ScriptTesting::SCOpenScriptFixture {
protected:
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        auto manager = std::make_unique<KVSmartTypeMgrImp>(KVSmartTypeMgrImp::Settings{});
        mManager = manager.get();
        mPrevious = KVSmartTypeHooks::ExchangeInstance(std::move(manager));
    }
    void TearDown() override {
        KVSmartTypeHooks::ExchangeInstance(std::move(mPrevious));
        KVTextProcessor::SetAllEnabled(true);
        SCOpenScriptFixture::TearDown();
    }

    // The paragraphs, the caret at the end of the last one, the lists as given.
    void Start(const Paragraphs& paragraphs, const std::vector<std::pair<List, Names>>& lists) {
        ScriptTesting::FillParagraphs(*mScript, paragraphs);
        KVSmartTypeLists smart(*mText);
        for (int number = 1; number <= 6; ++number) smart.ReplaceList(static_cast<List>(number), {});
        for (const auto& [list, names] : lists) smart.ReplaceList(list, names);
        const int end = ScriptTesting::ParagraphStarts(paragraphs).back() +
                        static_cast<int>(paragraphs.back().text.size());
        mText->SetActive(true);
        mText->SetSelection(KVRangeSpec(end), KVFolioText::CaretDisplay::kShown);
        mDocument->ClearAll();
    }

    // One key as the script view hands it on: Tab and the arrows through the script pane's key
    // handlers, every other key through the text.
    void Press(std::int32_t code, char32_t character = 0, bool shift = false) {
        const KVKey key = code == KVKey::kCharacterKey ? KVKey(character, 0) : KVKey(code);
        KVKeyEvent event(false, false, shift, 0, key);
        switch (code) {
            case KVKey::kTab:
                KVScriptPaneTabKeyHandler(event, nullptr, *mText).HandleKey();
                break;
            case KVKey::kRightArrow:
                KVScriptPaneRightArrowKeyHandler(event, nullptr, nullptr, *mText).HandleKey();
                break;
            case KVKey::kUpArrow:
            case KVKey::kDownArrow:
                KVScriptPaneNavKeyHandler(event, nullptr, nullptr, *mText).HandleKey();
                break;
            default:
                mText->CharTyped(event);
                break;
        }
    }
    void Play(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            if (step.key != 0) {
                Press(step.key);
                continue;
            }
            for (char c : step.typed) Press(KVKey::kCharacterKey, static_cast<unsigned char>(c));
        }
    }

    std::string LastParagraph() {
        const KVGenericRange<int> range = mText->ResolveRange(
            KVParagraphRangeSpec(KVParagraphRangeSpec::kParagraphText, KVRangeSpec(mText->GetTextSize())));
        return mText
            ->GetText(KVRangeSpec(range), KVFolioText::CaseMapping::kAsStored,
                      KVFolioText::EmbeddedMarks::kKeep)
            .ToStdString();
    }
    std::string CaretParagraph() {
        const KVGenericRange<int> range = mText->ResolveRange(KVParagraphRangeSpec(
            KVParagraphRangeSpec::kParagraphText, KVRangeSpec(mText->GetSelection().start)));
        return mText
            ->GetText(KVRangeSpec(range), KVFolioText::CaseMapping::kAsStored,
                      KVFolioText::EmbeddedMarks::kKeep)
            .ToStdString();
    }
    std::string Rest() { return mManager->GetShownRest(*mText).text; }
    Names Rows() {
        Names rows;
        if (!mManager->IsWindowVisible()) return rows;
        for (const std::string& row : mManager->GetWindow().GetRowTexts()) rows.push_back(row);
        return rows;
    }
    KVElementTypeID CaretElement() {
        return mText->GetElementTypeAt(KVRangeSpec(mText->GetSelection().start));
    }

    KVSmartTypeMgrImp* mManager = nullptr;
    std::unique_ptr<KVSmartTypeHooks> mPrevious;
};

const std::vector<std::pair<List, Names>> kLists = {
    {List::kSceneIntros, {"INT", "EXT"}},      {List::kLocations, {"HOUSE", "HOSPITAL"}},
    {List::kTimesOfDay, {"DAY", "NIGHT"}},     {List::kCharacters, {"BOB", "BARBARA", "JOHN", "MARY"}},
    {List::kExtensions, {"(V.O.)", "(O.S.)"}}, {List::kTransitions, {"CUT TO:", "DISSOLVE TO:"}},
};

// Where a row's keys end: the caret paragraph's text, the rest drawn after it, the rows listed.
struct SessionCase {
    const char* name;
    KVElementTypeID element;
    std::vector<Step> steps;
    std::string paragraph;
    std::string rest;
    Names rows;
};

class SmartTypeSessionTableTest : public SmartTypeSessionTest,
                                  public ::testing::WithParamInterface<SessionCase> {};

TEST_P(SmartTypeSessionTableTest, KeysGiveTheTextTheRestAndTheRows) {
    const SessionCase& row = GetParam();
    Start({{"FADE IN:", A}, {"", row.element}}, kLists);
    Play(row.steps);
    EXPECT_EQ(CaretParagraph(), row.paragraph);
    EXPECT_EQ(Rest(), row.rest);
    EXPECT_EQ(Rows(), row.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, SmartTypeSessionTableTest,
    ::testing::Values(
        SessionCase{"TwoLettersOfATransition", T, {Typed("CU")}, "CU", "T TO:", {"CUT TO:"}},
        SessionCase{"TheFullKeyListsNoRow", T, {Typed("CUT TO:")}, "CUT TO:", "", {}},
        SessionCase{"NoEntryBeginsTheKey", T, {Typed("FA")}, "FA", "", {}},
        SessionCase{"EscapeDropsTheMatch", T, {Typed("CU"), kEscape}, "CU", "", {}},
        SessionCase{"ReturnAcceptsATransition", T, {Typed("DI"), kReturn}, "", "", {}},
        SessionCase{"AnIntroDrawsItsSeparator", SH, {Typed("I")}, "I", "NT. ", {"INT"}},
        SessionCase{"TabAcceptsTheIntro", SH, {Typed("I"), kTab}, "INT. ", "", {}},
        SessionCase{"TabAtThePartsEndListsTheNextPart",
                    SH,
                    {Typed("I"), kTab, kTab},
                    "INT. ",
                    "HOUSE",
                    {"HOUSE", "HOSPITAL"}},
        SessionCase{"TheLocationNarrowsAsTyped",
                    SH,
                    {Typed("I"), kTab, Typed("HOS")},
                    "INT. HOS",
                    "PITAL",
                    {"HOSPITAL"}},
        SessionCase{"DownSelectsTheNextRow",
                    SH,
                    {Typed("I"), kTab, kTab, kDown},
                    "INT. ",
                    "HOSPITAL",
                    {"HOUSE", "HOSPITAL"}},
        SessionCase{
            "TabAcceptsTheLocation", SH, {Typed("E"), kTab, Typed("HOU"), kTab}, "EXT. HOUSE", "", {}},
        SessionCase{"TabCompletesTheTimeSeparatorAndListsTimes",
                    SH,
                    {Typed("E"), kTab, Typed("HOU"), kTab, kTab},
                    "EXT. HOUSE - ",
                    "DAY",
                    {"DAY", "NIGHT"}},
        SessionCase{"ACueOffersItsNames", C, {Typed("B")}, "B", "OB", {"BOB", "BARBARA"}},
        SessionCase{"TheSameLetterStepsToTheNextRow", C, {Typed("BB")}, "B", "ARBARA", {"BOB", "BARBARA"}},
        SessionCase{"TheSameLetterWrapsToTheFirstRow", C, {Typed("BBB")}, "B", "OB", {"BOB", "BARBARA"}},
        SessionCase{"TabAcceptsTheSelectedName", C, {Typed("BB"), kTab}, "BARBARA", "", {}},
        SessionCase{"RightArrowAccepts", C, {Typed("MA"), kRight}, "MARY", "", {}},
        SessionCase{
            "AParenthesisOpensTheExtensions", C, {Typed("BOB(")}, "BOB (", "V.O.)", {"(V.O.)", "(O.S.)"}},
        SessionCase{
            "DeleteKeepsMatchingTheShorterKey", C, {Typed("BAR"), kDelete}, "BA", "RBARA", {"BARBARA"}},
        SessionCase{"TheRestsFirstLetterTypedLeavesTheRestAfterIt", C, {Typed("BO")}, "BO", "B", {"BOB"}},
        SessionCase{"TheRestsLettersTypedInLowerCase", C, {Typed("bo")}, "Bo", "B", {"BOB"}},
        SessionCase{"ALetterNoNameHasEndsTheMatch", C, {Typed("BOX")}, "BOX", "", {}},
        SessionCase{"BackspaceBackIntoAMatch", C, {Typed("BOX"), kDelete}, "BO", "B", {"BOB"}},
        SessionCase{"BackspacesBackToTheFirstLetter",
                    C,
                    {Typed("BAR"), kDelete, kDelete},
                    "B",
                    "OB",
                    {"BOB", "BARBARA"}}),
    [](const ::testing::TestParamInfo<SessionCase>& info) { return std::string(info.param.name); });

TEST_F(SmartTypeSessionTest, ReturnAcceptingATransitionKeepsItAndOpensTheNextParagraph) {
    Start({{"FADE IN:", A}, {"", T}}, kLists);
    Play({Typed("DI"), kReturn});
    const int previous = mText->GetParagraphRange(mText->GetSelection().start).start - 1;
    const KVGenericRange<int> range = mText->ResolveRange(
        KVParagraphRangeSpec(KVParagraphRangeSpec::kParagraphText, KVRangeSpec(previous)));
    EXPECT_EQ(mText
                  ->GetText(KVRangeSpec(range), KVFolioText::CaseMapping::kAsStored,
                            KVFolioText::EmbeddedMarks::kKeep)
                  .ToStdString(),
              "DISSOLVE TO:");
}

TEST_F(SmartTypeSessionTest, EachAcceptanceIsOneUndoStep) {
    Start({{"FADE IN:", A}, {"", SH}}, kLists);
    Play({Typed("E"), kTab});
    ASSERT_EQ(CaretParagraph(), "EXT. ");
    Play({Typed("HOU"), kTab});
    ASSERT_EQ(CaretParagraph(), "EXT. HOUSE");
    // The location typed and completed at the caret is one typing step; the intro's another.
    mDocument->Undo();
    EXPECT_EQ(LastParagraph(), "EXT. ");
    mDocument->Undo();
    EXPECT_EQ(LastParagraph(), "");
}

TEST_F(SmartTypeSessionTest, ACaretMovedAwayEndsTheMatchWithoutAccepting) {
    Start({{"FADE IN:", A}, {"", C}}, kLists);
    Play({Typed("BA")});
    ASSERT_EQ(Rest(), "RBARA");
    Press(KVKey::kLeftArrow);
    mText->SetSelection(KVRangeSpec(mText->GetSelection().start - 1), KVFolioText::CaretDisplay::kShown);
    EXPECT_EQ(Rest(), "");
    Play({Typed("X")});
    EXPECT_EQ(CaretParagraph(), "XBA");
    EXPECT_FALSE(mManager->IsWindowVisible());
}

TEST_F(SmartTypeSessionTest, ReturnInAnEmptyParagraphListsTheElementsAndALetterChoosesOne) {
    Start({{"FADE IN:", A}, {"", A}}, kLists);
    Press(KVKey::kEnter);
    ASSERT_TRUE(mManager->IsWindowVisible());
    EXPECT_EQ(mManager->GetMode(), KVSmartTypeMode::kElementChoice);
    const Names rows = Rows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().substr(0, 4), "[" + std::string(1, rows.front()[1]) + "] ");
    const auto dialogue = std::find_if(rows.begin(), rows.end(), [](const std::string& text) {
        return text.find("Dialogue") != std::string::npos;
    });
    ASSERT_NE(dialogue, rows.end());
    Press(KVKey::kCharacterKey, static_cast<unsigned char>(std::tolower((*dialogue)[1])));
    EXPECT_EQ(CaretElement(), D);
    EXPECT_FALSE(mManager->IsWindowVisible());
    EXPECT_EQ(CaretParagraph(), "");
}

TEST_F(SmartTypeSessionTest, AnyOtherKeyClosesTheElementChoiceAndIsTyped) {
    Start({{"FADE IN:", A}, {"", A}}, kLists);
    Press(KVKey::kEnter);
    ASSERT_TRUE(mManager->IsWindowVisible());
    Press(KVKey::kCharacterKey, U'!');
    EXPECT_FALSE(mManager->IsWindowVisible());
    EXPECT_EQ(CaretParagraph(), "!");
}

TEST_F(SmartTypeSessionTest, AnEmptyCueGuessesWhoseTurnItIs) {
    Start({{"INT. HOUSE - DAY", SH}, {"JOHN", C}, {"Hi.", D}, {"MARY", C}, {"Hello.", D}}, kLists);
    Play({kReturn});
    Press(KVKey::kTab);
    ASSERT_EQ(CaretElement(), C);
    EXPECT_EQ(Rest(), "JOHN");
    Press(KVKey::kRightArrow);
    EXPECT_EQ(CaretParagraph(), "JOHN");
}

// A paint after the key refreshes the session: in the state the key left it keeps the match,
// after the caret's element changed under it ends it.
TEST_F(SmartTypeSessionTest, ARefreshKeepsTheMatchUntilTheCaretsElementChanges) {
    Start({{"FADE IN:", A}, {"", C}}, kLists);
    Play({Typed("BA")});
    ASSERT_EQ(Rest(), "RBARA");
    const int reloads = mManager->GetWindow().GetReloadCount();
    for (int paint = 0; paint < 2; ++paint) {
        mText->OnEditingFinished();
        EXPECT_EQ(Rest(), "RBARA");
        EXPECT_TRUE(mManager->IsListShowing());
        EXPECT_EQ(mManager->GetWindow().GetReloadCount(), reloads);
    }
    mText->ApplyElementType(A, KVRangeSpec(mText->GetSelection().start), KVScript::ElementFixups::kApply,
                            KVScript::Restyle::kYes);
    ASSERT_EQ(CaretElement(), A);
    mText->OnEditingFinished();
    EXPECT_EQ(Rest(), "");
    EXPECT_FALSE(mManager->IsListShowing());
    Play({Typed("R")});
    EXPECT_EQ(CaretParagraph(), "BAR");
    EXPECT_EQ(Rest(), "");
}

TEST_F(SmartTypeSessionTest, TheSameRowsNeitherReloadNorMoveTheSelection) {
    Start({{"FADE IN:", A}, {"", SH}}, kLists);
    Play({Typed("I"), kTab, kTab, kDown});
    const int reloads = mManager->GetWindow().GetReloadCount();
    ASSERT_EQ(mManager->GetWindow().GetSelectedRow(), 1);
    Play({Typed("H")});
    EXPECT_EQ(mManager->GetWindow().GetReloadCount(), reloads);
    EXPECT_EQ(mManager->GetWindow().GetSelectedRow(), 1);
}

// A key that grows keeps the rows it still begins without a pass over them: after each letter the
// rows are those a fresh filtering of the list gives, letters compared upper-cased and curly
// quotes as straight ones.
TEST_F(SmartTypeSessionTest, EachLetterOffersTheRowsAFreshFilteringGives) {
    const Names names = {"OBAdiah", "oban", "OBI", "O\u2019BRIEN", "O'BRIAN", "ODA"};
    const std::vector<std::u32string> keys = {U"OBADI", U"O\u2019BRIE", U"O'BRIA"};
    for (const std::u32string& key : keys) {
        Start({{"FADE IN:", A}, {"", C}}, {{List::kCharacters, names}});
        for (const char32_t letter : key) {
            Press(KVKey::kCharacterKey, letter);
            Names fresh;
            for (const KVSmartTypeListItem& row : KVSmartTypeMatching::FilterList(
                     names, CaretParagraph(), KVSmartTypeMatching::Letters::kAllCaps,
                     KVSmartTypeMatching::Order::kList))
                fresh.push_back(row.GetName());
            EXPECT_EQ(Rows(), fresh) << CaretParagraph();
        }
    }
}

// Letters typed and taken back in seeded runs: after each key that leaves the list showing, its
// rows are those a fresh filtering gives. A key that shrank keeps its rows only when no more names
// begin with it (before, every letter taken back filtered the whole list again); rows of every
// name (the second list: all its names begin alike) stay without a count.
TEST_F(SmartTypeSessionTest, LettersTypedAndTakenBackOfferTheRowsAFreshFilteringGives) {
    const Names spread = {"BOB", "BOBBY", "bobbie", "BORIS", "BARBARA", "BARNABY", "BEN", "B\u2019ONE", "BO"};
    const Names alike = {"BOB", "BOBBY", "bobbie", "BORIS", "BO", "BOAZ"};
    // Mostly the next letter of a name the cue still begins, else Backspace, now and then a stray
    // letter.
    const std::vector<std::u32string> spreadSpelled = {
        U"BOB", U"BOBBY", U"BOBBIE", U"BORIS", U"BARBARA", U"BARNABY", U"BEN", U"B\u2019ONE", U"BO"};
    const std::vector<std::u32string> alikeSpelled = {U"BOB", U"BOBBY", U"BOBBIE", U"BORIS", U"BO", U"BOAZ"};
    int compared = 0;
    for (unsigned seed = 1; seed <= 30; ++seed) {
        const Names& names = seed % 3 == 0 ? alike : spread;
        const std::vector<std::u32string>& spelled = seed % 3 == 0 ? alikeSpelled : spreadSpelled;
        std::mt19937 random(seed);
        Start({{"FADE IN:", A}, {"", C}}, {{List::kCharacters, names}});
        std::u32string typed;
        for (int step = 0; step < 30; ++step) {
            const std::u32string& name = spelled[random() % spelled.size()];
            const unsigned roll = random() % 6;
            const bool continues = typed.size() < name.size() && name.compare(0, typed.size(), typed) == 0;
            if (!typed.empty() && (roll == 0 || (!continues && roll != 1))) {
                Press(KVKey::kDelete);
                typed.pop_back();
            } else if (roll == 1 || !continues) {
                const char32_t stray = U"AOXZ"[random() % 4];
                Press(KVKey::kCharacterKey, stray);
                typed += stray;
            } else {
                Press(KVKey::kCharacterKey, name[typed.size()]);
                typed += name[typed.size()];
            }
            if (!mManager->IsWindowVisible()) continue;
            Names fresh;
            for (const KVSmartTypeListItem& row : KVSmartTypeMatching::FilterList(
                     names, CaretParagraph(), KVSmartTypeMatching::Letters::kAllCaps,
                     KVSmartTypeMatching::Order::kList))
                fresh.push_back(row.GetName());
            ASSERT_EQ(Rows(), fresh) << "seed " << seed << " step " << step << ": " << CaretParagraph();
            ++compared;
        }
    }
    EXPECT_GT(compared, 150);
}

// Letters typed and taken back in seeded runs, straight and curly quotes among them: after each
// key that leaves a match, the rest is the selected row's after what the paragraph holds, and it
// stands at the caret (the paragraph a key typed or took back a unit of is not read again).
TEST_F(SmartTypeSessionTest, TheRestAfterEachLetterTypedOrTakenBackIsTheSelectedRowsRest) {
    const Names names = {"BOB", "BOBBY", "BORIS", "BARBARA", "B\u2019ONE", "B'ART", "BEN"};
    const std::vector<std::u32string> spelled = {U"BOB",        U"BOBBY", U"BORIS", U"BARBARA",
                                                 U"B\u2019ONE", U"B'ART", U"BEN"};
    int compared = 0;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937 random(seed);
        Start({{"FADE IN:", A}, {"", C}}, {{List::kCharacters, names}});
        // Mostly the next letter of a name the cue still begins, else Backspace or a stray letter.
        std::u32string typed;
        for (int step = 0; step < 40; ++step) {
            const std::u32string& name = spelled[random() % spelled.size()];
            const unsigned roll = random() % 5;
            const bool continues = typed.size() < name.size() && name.compare(0, typed.size(), typed) == 0;
            if (!typed.empty() && (roll == 0 || (!continues && roll == 1))) {
                Press(KVKey::kDelete);
                typed.pop_back();
            } else {
                const char32_t letter = continues && roll != 1 ? name[typed.size()] : U"AOXZ"[random() % 4];
                Press(KVKey::kCharacterKey, letter);
                typed += letter;
            }
            const KVSmartTypeShownRest shown = mManager->GetShownRest(*mText);
            if (shown.IsEmpty() || !mManager->IsWindowVisible()) continue;
            const std::string paragraph = CaretParagraph();
            const std::string row = mManager->GetWindow().GetSelectedItem().GetName();
            // Every row begins with an empty paragraph: the rest is the whole row.
            ASSERT_EQ(paragraph.empty() ? row : KVSmartTypeMatching::RestAfterKey(row, paragraph), shown.text)
                << "seed " << seed << " step " << step << ": " << paragraph;
            ASSERT_EQ(mText->GetSelection().start, shown.offset)
                << "seed " << seed << " step " << step << ": " << paragraph << " + " << shown.text;
            ++compared;
        }
    }
    EXPECT_GT(compared, 100);
}

// A key that types the first letter of the rest shown in a cue's name is followed from the rest
// before it, without reading the paragraph: over seeded runs of such letters, the same letters in
// lower case, stray letters and digits, Backspace, a space, an extension opened and Escape, among
// names of one word, of two, with digits, in lower case and with a curly quote, the rest, the key
// and the rows after every key are the ones a fresh reading of the paragraph gives.
TEST_F(SmartTypeSessionTest, EveryKeyFollowedFromTheRestBeforeItLeavesWhatAFreshReadingGives) {
    const Names names = {"BOB",   "BOBBY",     "bobbie",     "ALEXANDER",  "ALEXANDRA", "R2D2X",
                         "R2D2Y", "MARY JANE", "MARY JANET", "B\u2019ONE", "BORIS"};
    const std::vector<std::u32string> spelled = {U"BOB",        U"BOBBY",      U"bobbie", U"ALEXANDER",
                                                 U"ALEXANDRA",  U"R2D2X",      U"R2D2Y",  U"MARY JANE",
                                                 U"MARY JANET", U"B\u2019ONE", U"BORIS"};
    const std::size_t typedOnBefore = mManager->GetTypedOnCount();
    int compared = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        Start({{"FADE IN:", A}, {"", C}}, {{List::kCharacters, names}, {List::kExtensions, {"(V.O.)"}}});
        for (int step = 0; step < 30; ++step) {
            const std::string rest = Rest();
            const unsigned roll = random() % 10;
            if (rest.empty() && mManager->GetMode() != KVSmartTypeMode::kMatching) {
                // The match over: the cue taken back and a name begun again.
                for (int left = 40; left > 0 && !CaretParagraph().empty(); --left) Press(KVKey::kDelete);
                Press(KVKey::kCharacterKey, spelled[random() % spelled.size()][0]);
            } else if (!rest.empty() && roll < 6) {
                Press(KVKey::kCharacterKey, static_cast<unsigned char>(rest[0]));
            } else if (!rest.empty() && roll == 6 && rest[0] >= 'A' && rest[0] <= 'Z') {
                Press(KVKey::kCharacterKey, static_cast<unsigned char>(rest[0] - 'A' + 'a'));
            } else if (roll == 7) {
                Press(KVKey::kCharacterKey, U"XO27"[random() % 4]);
            } else if (roll == 8) {
                Press(KVKey::kDelete);
            } else if (random() % 3 == 0) {
                Press(KVKey::kCharacterKey, random() % 2 == 0 ? U' ' : U'(');
            } else if (random() % 4 == 0) {
                Press(KVKey::kEsc);
            } else {
                const std::u32string& name = spelled[random() % spelled.size()];
                Press(KVKey::kCharacterKey, name[random() % name.size()]);
            }
            const std::string where =
                "seed " + std::to_string(seed) + " step " + std::to_string(step) + ": " + CaretParagraph();
            const KVSmartTypeShownRest shown = mManager->GetShownRest(*mText);
            const std::string key = mManager->GetMatchedKey();
            const KVSmartTypeShownRest fresh = mManager->GetShownRestAfresh(*mText);
            ASSERT_EQ(shown.text, fresh.text) << where;
            ASSERT_EQ(shown.offset, fresh.offset) << where;
            if (mManager->GetMode() != KVSmartTypeMode::kMatching) continue;
            KVSmartTypeLists lists(*mText);
            ASSERT_EQ(key, KVSmartTypeMatching::GetMatchKey(CaretParagraph(), KVElementTypes::kCharacter,
                                                            mManager->GetCurrentPart(), lists))
                << where;
            if (!mManager->IsWindowVisible()) continue;
            Names rows;
            for (const KVSmartTypeListItem& row : KVSmartTypeMatching::FilterList(
                     names, key, KVSmartTypeMatching::Letters::kAllCaps, KVSmartTypeMatching::Order::kList))
                rows.push_back(row.GetName());
            if (mManager->GetCurrentPart() == KVSmartTypePart::kCharacterName) {
                ASSERT_EQ(Rows(), rows) << where;
            }
            ++compared;
        }
    }
    EXPECT_GT(compared, 300);
    // Most keys that typed the rest's first letter were followed so.
    EXPECT_GT(mManager->GetTypedOnCount() - typedOnBefore, 150u);
}

// A cue's name read with its curly quotes straightened has as many units as the paragraph, not
// as many bytes: the rest stands at the caret, and Tab puts it there.
TEST_F(SmartTypeSessionTest, ANameWithACurlyQuoteIsCompletedAtTheCaret) {
    Start({{"FADE IN:", A}, {"", C}}, {{List::kCharacters, {"B\u2019ONE", "BOB"}}});
    for (const char32_t letter : std::u32string(U"B\u2019O")) Press(KVKey::kCharacterKey, letter);
    const KVSmartTypeShownRest shown = mManager->GetShownRest(*mText);
    EXPECT_EQ("NE", shown.text);
    EXPECT_EQ(mText->GetSelection().start, shown.offset);
    Press(KVKey::kTab);
    EXPECT_EQ("B\u2019ONE", CaretParagraph());
}

TEST_F(SmartTypeSessionTest, NoIdleProcessingWhileTheListShows) {
    Start({{"FADE IN:", A}, {"", C}}, kLists);
    Play({Typed("B")});
    ASSERT_TRUE(mManager->IsWindowVisible());
    EXPECT_FALSE(KVTextProcessor::AreAllEnabled());
    Play({kEscape});
    EXPECT_TRUE(KVTextProcessor::AreAllEnabled());
}

// Before, an element's shortcut key after the list showed in an empty heading typed its first row.
TEST_F(SmartTypeSessionTest, ACommandKeyAcceptsOnlyWhatWasBegun) {
    Start({{"FADE IN:", A}, {"", SH}}, kLists);
    Press(KVKey::kCharacterKey, U' ');
    ASSERT_TRUE(mManager->IsWindowVisible());
    KVKeyEvent command(true, false, false, 0, KVKey(U'1', 0));
    KVTextKeyEvent event(command, mText->GetElementAt(KVRangeSpec(mText->GetSelection().start)), *mText);
    EXPECT_FALSE(mManager->HandleKey(event));
    EXPECT_EQ(CaretParagraph(), "");
    EXPECT_FALSE(mManager->IsWindowVisible());
    Play({Typed("E")});
    KVKeyEvent again(true, false, false, 0, KVKey(U'1', 0));
    KVTextKeyEvent begun(again, mText->GetElementAt(KVRangeSpec(mText->GetSelection().start)), *mText);
    mManager->HandleKey(begun);
    EXPECT_EQ(CaretParagraph(), "EXT. ");
}

TEST_F(SmartTypeSessionTest, LeavingTheParagraphsAddsTheirPartsToTheLists) {
    Start({{"FADE IN:", A}, {"", SH}}, kLists);
    Play({Typed("INT. GARAGE - DAWN"), kReturn});
    KVSmartTypeLists lists(*mText);
    EXPECT_GE(lists.Find(List::kLocations, "GARAGE"), 0);
    EXPECT_GE(lists.Find(List::kTimesOfDay, "DAWN"), 0);
}

// Every road that writes the lists moves their revision, and a key typed after it lists what the
// lists now hold, over a seeded run of writes: the file's SmartType and cast elements read, the
// lists dialog's edits and Cancel, a rebuild from the script, another object learning a cue and
// a new dialogue-top marker. Before, the kept index missed a dialog edit or sort that left the
// count and the last name as they were, and went on offering the old names.
TEST_F(SmartTypeSessionTest, AKeyAfterEveryWriterOfTheListsSeesTheNewLists) {
    Start({{"FADE IN:", A}, {"BOSWELL", C}, {"Hello.", D}, {"BRUNO", C}, {"Hi.", D}, {"", C}}, kLists);
    mText->GetTextData().GetActors() = {KVActor("Man 1"), KVActor("Woman 1")};
    const Names pool = {"BOB", "BARBARA", "BEN", "BILL", "JOHN", "MARY", "BOSWELL", "BRUNO", "ANN"};
    std::mt19937 random(20270103);
    const auto pick = [&] { return pool[random() % pool.size()]; };
    const auto readXML = [&](const std::string& inner, auto&& read) {
        auto document = KVXMLFactory::GetInstance().CreateXML();
        ASSERT_TRUE(document->LoadText("<Korvel>" + inner + "</Korvel>"));
        read(*document);
    };
    // A key in the empty cue: the rows are the characters beginning with it, in list order.
    const auto checkKey = [&](const std::string& where) {
        Play({Typed("B")});
        Names expected;
        for (const KVCharacter& character : mText->GetTextData().GetSmartTypeCharacters())
            if (character.GetName().starts_with('B') && character.GetName() != "B")
                expected.push_back(character.GetName());
        EXPECT_EQ(Rows(), expected) << where;
        EXPECT_EQ(Rest(), expected.empty() ? "" : expected.front().substr(1)) << where;
        Play({kDelete});
    };
    using Writer = std::function<void()>;
    const std::vector<std::pair<std::string, Writer>> writers = {
        {"the SmartType element read",
         [&] {
             std::string inner = "<SmartType><Characters>";
             for (int i = 0; i < 3; ++i) inner += "<Character>" + pick() + "</Character>";
             readXML(inner + "</Characters></SmartType>",
                     [&](KVXML& document) { KVXMLSmartTypeNode(document, *mText).Read(); });
         }},
        {"the cast read",
         [&] {
             readXML("<Cast><Member Character=\"" + pick() + "\" Actor=\"Woman 1\"/></Cast>",
                     [&](KVXML& document) { KVXMLCastNode(document, *mText).Read(); });
         }},
        {"a dialog edit",
         [&] {
             KVSmartTypeDialog dialog(*mText);
             const std::size_t count = mText->GetTextData().GetSmartTypeCharacters().size();
             dialog.ChangeEntry(count > 0 ? random() % count : 0, pick());
         }},
        {"a dialog insertion and deletion",
         [&] {
             KVSmartTypeDialog dialog(*mText);
             dialog.InsertEntry(random() % 3, pick());
             dialog.DeleteEntry(random() % 4);
         }},
        {"the dialog's sort", [&] { KVSmartTypeDialog(*mText).AlphabetizeCurrentList(); }},
        {"the dialog's Cancel",
         [&] {
             KVSmartTypeDialog dialog(*mText);
             dialog.InsertEntry(0, "BELLA");
             checkKey("inside the dialog");
             dialog.RestoreLists();
         }},
        {"a rebuild",
         [&] {
             KVSmartTypeLists lists(*mText);
             KVSmartTypeListRebuilder(*mText, lists).Rebuild(List::kCharacters);
         }},
        {"a cue learned", [&] { KVSmartTypeLists(*mText).AddParagraph(pick() + " (V.O.)", C); }},
        {"a new marker",
         [&] { mScript->GetMoreContinued().SetDialogueTop(random() % 2 ? "(CONT'D)" : "(MORE)"); }},
    };
    // What a cue's parser reads: the characters' and extensions' names and the marker.
    const auto readByACue = [&] {
        KVSmartTypeLists lists(*mText);
        Names read = lists.GetNames(List::kCharacters);
        for (const std::string& extension : lists.GetNames(List::kExtensions)) read.push_back(extension);
        read.push_back(lists.GetDialogueTopMarker());
        return read;
    };
    KVSmartTypeLists watcher(*mText);
    int moved = 0;
    for (int step = 0; step < 80; ++step) {
        const auto& [name, write] = writers[random() % writers.size()];
        const std::string where = "step " + std::to_string(step) + ", " + name;
        const std::uint64_t before = watcher.GetRevision(C);
        const Names readBefore = readByACue();
        write();
        if (readByACue() != readBefore) {
            EXPECT_NE(watcher.GetRevision(C), before) << where;
            ++moved;
        }
        checkKey(where);
    }
    EXPECT_GT(moved, 30);
}

}  // namespace
