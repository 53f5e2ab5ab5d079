// Aliases typed in a screenplay text: recognised at once, at a separator, with their options,
// the shortest first, compared as whole UTF-16 units, and from the text's list as it is now.

#include "aids/macros/KVMacroParser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/UI/KVUserLiason.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Macros/KVMacroObject.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using namespace ScriptTesting::ElementShorthands;

// options is a bit mask in which 0 leaves both kWordOnly and kMatchCase off. An empty activeIn
// stands for a macro with no element list, which expands at once in A.
struct MacroSpec {
    std::string alias;
    std::string text;
    std::int32_t options = 0;
    std::vector<std::string> activeIn = {};
};

// paragraph is the whole expected paragraph, so it starts with the "so " that Start puts there
// before typed arrives.
struct AliasCase {
    const char* name;
    KVElementTypeID element;
    std::vector<MacroSpec> macros;
    std::u16string typed;
    std::string paragraph;
};

// TEST_F cases share this fixture with the table but carry no parameter, so GetParam may be called
// from TEST_P bodies alone.
class MacroParserTest : public ScriptTesting::SCOpenScriptFixture,
                        public ::testing::WithParamInterface<AliasCase> {
protected:
    void Start(KVElementTypeID element, const std::vector<MacroSpec>& macros) {
        // After a word, so that the paragraph's first letter is not capitalised as typed.
        ScriptTesting::FillParagraphs(*mScript, {{"FADE IN:", A}, {"so ", element}});
        // The instance is global, so it outlives the test unless TearDown resets it.
        KVUserLiason::SetInstance(std::make_unique<KVUserLiason>());
        for (const MacroSpec& spec : macros) Add(spec);
        mText->SetActive(true);
        mText->SetMacroHandler(KVMacroParser::GetInstance());
        // "FADE IN:" takes 8 units and its paragraph break 1, so the second paragraph starts at 9
        // and 12 is the place right after "so ".
        mText->SetSelection(KVRangeSpec(12), KVFolioText::CaretDisplay::kShown);
    }
    void TearDown() override {
        KVUserLiason::Reset();
        SCOpenScriptFixture::TearDown();
    }
    void Add(const MacroSpec& spec) {
        KVMacroObject macro(spec.alias + " macro", spec.text, "", "");
        macro.SetAliasText(spec.alias);
        macro.SetAliasOptions(spec.options);
        macro.SetActivateInNames(spec.activeIn);
        // The macro goes straight into the text's list and the parser is not told.
        // AMacroJustAddedIsRecognised relies on this to show that the parser notices the change by
        // itself.
        mText->GetMacros().push_back(macro);
    }
    void Type(const std::u16string& units) {
        for (char16_t unit : units) {
            // The cast keeps all 16 bits: U+0161 arrives as 0x0161, though its low byte 0x61 is
            // the letter a. A character outside the basic plane would arrive as two events, one
            // for each surrogate.
            KVKeyEvent event(false, false, false, 0, KVKey(static_cast<char32_t>(unit), 0));
            mText->CharTyped(event);
        }
    }
    std::string CaretParagraph() {
        // The paragraph is looked up from the selection's start, so the result follows the caret.
        // If typing broke the paragraph, this would return the new one.
        const KVGenericRange<int> range = mText->ResolveRange(KVParagraphRangeSpec(
            KVParagraphRangeSpec::kParagraphText, KVRangeSpec(mText->GetSelection().start)));
        return mText
            ->GetText(KVRangeSpec(range), KVFolioText::CaseMapping::kAsStored,
                      KVFolioText::EmbeddedMarks::kKeep)
            .ToStdString();
    }
};

constexpr std::int32_t kWordOnly = KVMacroObject::kWordOnly;
constexpr std::int32_t kMatchCase = KVMacroObject::kMatchCase;

TEST_P(MacroParserTest, TypedAliasesBecomeTheirMacros) {
    const AliasCase& row = GetParam();
    Start(row.element, row.macros);
    Type(row.typed);
    EXPECT_EQ(CaretParagraph(), row.paragraph);
}

INSTANTIATE_TEST_SUITE_P(
    Aliases, MacroParserTest,
    ::testing::Values(
        AliasCase{"AtOnce", A, {{"brb", "be right back"}}, u"brb", "so be right back"},
        AliasCase{"AtOnceInAnyCase", A, {{"brb", "be right back"}}, u"brB", "so be right back"},
        AliasCase{"MatchCaseWantsTheCase", A, {{"IR", "infra red", kMatchCase}}, u"ir ", "so ir "},
        AliasCase{"MatchCaseInItsCase", A, {{"IR", "infra red", kMatchCase}}, u"IR", "so infra red"},
        AliasCase{
            "WordOnlyNotAtTheEndOfALongerWord", A, {{"brb", "be right back", kWordOnly}}, u"xbrb", "so xbrb"},
        AliasCase{
            "WordOnlyAsAWord", A, {{"brb", "be right back", kWordOnly}}, u"ok brb", "so ok be right back"},
        AliasCase{"TheShorterFirst", A, {{"abc", "alphabet"}, {"bc", "because"}}, u"abc", "so abecause"},
        AliasCase{"AWholeUnitNotItsLowByte", A, {{"a", "apple"}}, u"\u0161", "so \u0161"},
        AliasCase{"NotAtOnceOutsideItsElements", A, {{"hi", "hello", 0, {"Dialogue"}}}, u"hi", "so hi"},
        AliasCase{
            "AtASeparatorOutsideItsElements", A, {{"hi", "hello", 0, {"Dialogue"}}}, u"hi.", "so hello."},
        AliasCase{"AtOnceInItsElement", D, {{"hi", "hello", 0, {"Dialogue"}}}, u"hi", "so hello"}),
    [](const ::testing::TestParamInfo<AliasCase>& info) { return std::string(info.param.name); });

// The first "tg" is typed while the list holds just "brb", and it must stay as typed after the
// macro is added. Only the second one expands.
TEST_F(MacroParserTest, AMacroJustAddedIsRecognised) {
    Start(A, {{"brb", "be right back"}});
    Type(u"tg ");
    Add({"tg", "thank goodness"});
    Type(u"tg");
    EXPECT_EQ(CaretParagraph(), "so tg thank goodness");
}

TEST_F(MacroParserTest, AnUnchangedListIsNotLoadedAgain) {
    Start(A, {{"brb", "be right back"}});
    Type(u"x");
    // The count is taken after one keystroke, so loading this test's list is already behind it. It
    // is compared with itself and not with a fixed number, since the parser instance is not
    // created anew here.
    const int loads = KVMacroParser::GetInstance()->GetLoadCount();
    Type(u"yz");
    EXPECT_EQ(KVMacroParser::GetInstance()->GetLoadCount(), loads);
}

TEST_F(MacroParserTest, ConfirmLeavesTheTextAndTheNextCharacterWithdrawsTheOffer) {
    Start(A, {{"brb", "be right back", KVMacroObject::kConfirm}});
    Type(u"brb");
    EXPECT_EQ(CaretParagraph(), "so brb");
    EXPECT_TRUE(mText->IsMacroPending());
    // The "x" does two things: it ends the offer and still lands in the text, giving "so brbx".
    Type(u"x");
    EXPECT_FALSE(mText->IsMacroPending());
    EXPECT_EQ(CaretParagraph(), "so brbx");
}

TEST_F(MacroParserTest, ReturnAcceptsAConfirmedAlias) {
    Start(A, {{"brb", "be right back", KVMacroObject::kConfirm}});
    Type(u"brb");
    KVKeyEvent event(false, false, false, 0, KVKey(KVKey::kEnter));
    // Return must be used up by the offer. If it also broke the paragraph, the caret would stand
    // in a new one and the comparison would fail.
    mText->CharTyped(event);
    EXPECT_EQ(CaretParagraph(), "so be right back");
}

TEST_F(MacroParserTest, OneUndoTakesBackTheExpansion) {
    Start(A, {{"brb", "be right back"}});
    Type(u"brb");
    ASSERT_EQ(CaretParagraph(), "so be right back");
    mDocument->Undo();
    // The last "b" goes together with the expansion it set off, so the text returns to "so br" and
    // not to "so brb".
    EXPECT_EQ(CaretParagraph(), "so br");
}

}  // namespace
