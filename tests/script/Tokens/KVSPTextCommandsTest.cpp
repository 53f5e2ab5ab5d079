/*
 * Checks the bytes that text command tokens write, the order of the command names, and how a
 * delegate's answer steers an edit. The wire tests build tokens with no target, write them to a
 * memory block and compare the result with literal hex or an assembled byte list. The quote tests
 * compare the text a command would send with the text it would perform. The routing tests drive a
 * real text object through RoutedText, which builds a token, asks it, and edits on a yes, while a
 * fake delegate logs decisions and completions in order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/Graphics/KVColor.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVStyleSheetID.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Tokens/KVSPTextCommands.h"
#include "script/Tokens/KVSetTextCommand.h"
#include "tests/FolioText/support/FTFakeCommandDelegate.h"
#include "tests/FolioText/support/FTTextFixture.h"
#include "tests/FolioText/support/FTWrapperFixture.h"

namespace {

namespace Commands = KVSPTextCommands;
using FolioTesting::FTFakeCommandDelegate;
using FolioTesting::FTFakeCommandTarget;
using Decision = FTFakeCommandDelegate::Decision;
using Events = std::vector<std::string>;
using Range = KVGenericRange<int>;
using SmartQuotes = KVSetTextCommand::SmartQuotes;

// "\xE2\x80\x9C" and "\xE2\x80\x9D": curly double quotes; "\xE2\x80\x99": a curly apostrophe.
constexpr const char* kCurly = "\xE2\x80\x9CHi\xE2\x80\x9D, it\xE2\x80\x99s";
// The same text as kCurly with one-byte ASCII marks: three marks of three bytes shrink to one byte
// each, so 16 bytes become 10.
constexpr const char* kStraight = "\"Hi\", it's";

// Gives two uppercase digits a byte, high half first, separated by single spaces, so 0xCA 0x01
// reads "CA 01"; an empty block gives an empty string. The high half is shifted without a mask,
// which relies on the block's bytes being unsigned.
std::string HexOf(const KVMemObject& block) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (int i = 0; i < block.GetLength(); ++i) {
        if (i > 0) hex += ' ';
        hex += kDigits[block.GetData()[i] >> 4];
        hex += kDigits[block.GetData()[i] & 0xF];
    }
    return hex;
}

// Takes a non-const reference, so callers must keep the token in a named variable rather than pass
// a temporary.
std::string WireFormOf(KVBaseToken& token) {
    KVMemObject block;
    KVOStream stream(block);
    token.Write(stream);
    return HexOf(block);
}

// The token is built when write is called, inside the test's SCOPED_TRACE, and the colour, scrap
// or style it is made from need live no longer than that call.
struct WireCase {
    const char* command;
    std::function<std::string()> write;
    const char* expected;
};

// Names and texts are led by a four-byte length, high byte first: "DeleteText" has ten letters,
// hence 00 00 00 0A. A range is two four-byte numbers, so {3, 7} ends in 00 00 00 03 00 00 00 07.
std::vector<WireCase> WireCases() {
    return {
        {"SmartTypeEnabled",
         [] {
             auto token = Commands::Make(nullptr, Commands::kSmartTypeEnabled);
             return WireFormOf(token);
         },
         "00 00 00 10 53 6D 61 72 74 54 79 70 65 45 6E 61 62 6C 65 64"},
        {"DeleteText",
         [] {
             auto token = Commands::Make(nullptr, Commands::kDeleteText, Range{3, 7});
             return WireFormOf(token);
         },
         "00 00 00 0A 44 65 6C 65 74 65 54 65 78 74 00 00 00 03 00 00 00 07"},
        {"SetText",
         [] {
             // The final 00 01 is the flag true in two bytes; the smart quotes choice adds no
             // bytes of its own.
             KVSetTextCommand command(nullptr, "Hi", Range{1, 2}, true, SmartQuotes::kOn);
             return WireFormOf(command.GetToken());
         },
         "00 00 00 07 53 65 74 54 65 78 74 00 00 00 02 48 69 00 00 00 01 00 00 00 02 00 01"},
        {"BackgroundColor",
         [] {
             // Each 16-bit colour component is widened to four bytes, so 0x1234 is written as 00
             // 00 12 34.
             const KVColor page{0x1234, 0x5678, 0x9ABC};
             auto token = Commands::Make(nullptr, Commands::kBackgroundColor, page);
             return WireFormOf(token);
         },
         "00 00 00 0F 42 61 63 6B 67 72 6F 75 6E 64 43 6F 6C 6F 72 "
         "00 00 12 34 00 00 56 78 00 00 9A BC"},
        {"ScrapMemoryPaste",
         [] {
             KVMemObject scrap;
             const std::uint8_t bytes[] = {0xCA, 0xFE, 0x01};
             scrap.Write(bytes, 3);
             auto token = Commands::Make(nullptr, Commands::kScrapMemoryPaste, scrap, Range{0, 4});
             return WireFormOf(token);
         },
         "00 00 00 10 53 63 72 61 70 4D 65 6D 6F 72 79 50 61 73 74 65 "
         "00 00 00 03 CA FE 01 00 00 00 00 00 00 00 04"},
        {"SetStyleSheetID",
         [] {
             // The style is a counted record: 0A is ten bytes, four for 7, four for -3 in two's
             // complement (FF FF FF FD) and two for the flag. The range follows outside that
             // count.
             const KVStyleSheetID style{7, -3, true};
             auto token = Commands::Make(nullptr, Commands::kSetStyleSheetID, style, Range{0, 4});
             return WireFormOf(token);
         },
         "00 00 00 0F 53 65 74 53 74 79 6C 65 53 68 65 65 74 49 44 "
         "00 00 00 0A 00 00 00 07 FF FF FF FD 00 01 00 00 00 00 00 00 00 04"},
    };
}

// SmartTypeEnabled has no arguments, so its 20 bytes are just the length and the 16 letters.
TEST(KVSPTextCommandsTest, TokensWriteTheirNameAndThenTheirArgumentsOnly) {
    for (const WireCase& wire : WireCases()) {
        SCOPED_TRACE(wire.command);
        EXPECT_EQ(wire.write(), wire.expected);
    }
}

TEST(KVSPTextCommandsTest, TheCommandNamesKeepTheirOrder) {
    std::string joined;
    // A space follows the last name as well, so the expected text must end in one. Adding,
    // dropping or moving a name changes the joined text.
    for (const char* name : KVTextCommandNames::kAll) joined += std::string(name) + " ";
    EXPECT_EQ(
        joined,
        "CharTyped TypeText ParagraphDesc BackgroundColor TheFontDesc FontDesc ForegroundColor "
        "InvisiblesColor SmartQuotes ShowInvisibles ScrapMemoryPaste ScrapPaste SetText ScrollTo "
        "PasteText SetStyleSheetID ApplyElement SmartTypeEnabled DeleteText InsertDualDialogue "
        "ExpandDualDialogue Redo Undo StartUndoRecording StopUndoRecording SelectionChanged ChooseAlt "
        "AddAlt RemoveAlt NextAlt PrevAlt InsertScriptNote NavigateToScriptNote InsertImage ResizeImage ");
}

TEST(KVSPTextCommandsTest, TheTypingCommandTakesTheGroupingItIsGiven) {
    KVFontDesc font;
    auto token = Commands::Make(nullptr, KVBaseToken::Grouping::kSingle, Commands::kCharTyped, true, false,
                                false, KVString("a"), std::move(font));
    // The grouping and the command name are not arguments: the five counted are the three flags,
    // the text and the font, which puts the text at index 3.
    EXPECT_FALSE(token.IsGrouping());
    EXPECT_EQ(token.GetArgumentCount(), 5u);
    EXPECT_EQ(token.GetArgument(3)->GetAs<KVString>()->ToStdString(), "a");
}

struct QuoteCase {
    bool withDelegate;
    SmartQuotes smartQuotes;
    const char* sent;
};

class KVSetTextCommandQuotesTest : public ::testing::TestWithParam<QuoteCase> {};

// Before: with a delegate and smart quotes on, the relayed text had straight quotes while the
// text replaced here kept the curly ones, so the collaborators' copies differed.
TEST_P(KVSetTextCommandQuotesTest, WhatIsPerformedIsWhatIsSent) {
    FTFakeCommandDelegate delegate;
    FTFakeCommandTarget text(GetParam().withDelegate ? &delegate : nullptr);
    KVSetTextCommand command(&text, kCurly, Range{0, 0}, false, GetParam().smartQuotes);
    // The token holds the text as std::string, unlike the typing command's KVString, so GetAs must
    // name that type here.
    const std::string sent = *command.GetToken().GetArgument(0)->GetAs<std::string>();
    EXPECT_EQ(sent, GetParam().sent);
    EXPECT_EQ(command.GetText().ToStdString(), sent);
}

// The quotes are straightened in just one of the four combinations, a delegate together with smart
// quotes on; the others keep the curly text.
INSTANTIATE_TEST_SUITE_P(Settings, KVSetTextCommandQuotesTest,
                         ::testing::Values(QuoteCase{true, SmartQuotes::kOn, kStraight},
                                           QuoteCase{true, SmartQuotes::kOff, kCurly},
                                           QuoteCase{false, SmartQuotes::kOn, kCurly},
                                           QuoteCase{false, SmartQuotes::kOff, kCurly}));

// A text that routes its edits through tokens the way the screenplay text does: build the
// token, ask it, perform the plain operation of the text object only when it answers true.
class RoutedText : public KVCommandTarget {
public:
    // Holds the text by reference and the delegate as a plain pointer, so both must outlive this
    // object; a null delegate is allowed.
    RoutedText(KVFolioText& text, KVSPTextCommandDelegate* delegate) : mText(text), mDelegate(delegate) {}
    // Tokens are made with this object as their target, and that is how they reach the delegate.
    KVSPTextCommandDelegate* GetCommandDelegate() const override { return mDelegate; }

    void DeleteText(Range range) {
        auto token = Commands::Make(this, Commands::kDeleteText, range);
        if (token.ShouldPerform()) mText.DeleteText(KVRangeSpec(range));
    }
    // The replacement deletes through the routed deletion and inserts at the range's start, so
    // a performed "SetText" issues a nested "DeleteText".
    void SetText(const KVString& replacement, Range range) {
        KVSetTextCommand command(this, replacement, range, false,
                                 mText.GetSmartQuotes() ? SmartQuotes::kOn : SmartQuotes::kOff);
        // The command stays in scope until the insertion is done, so it is still the current one
        // when the nested deletion asks its question.
        if (!command.ShouldPerform()) return;
        DeleteText(range);
        // Inserts the command's text and not the replacement passed in, because the command may
        // have straightened its quotes and the two copies must match. The deletion has already
        // closed the range, so an empty range at its start is the place to insert.
        mText.SetText(command.GetText(), KVRangeSpec(range.start, range.start));
    }

private:
    KVFolioText& mText;
    KVSPTextCommandDelegate* mDelegate;
};

class KVSPTextCommandsRoutingTest : public FolioTesting::FTTextFixture {
protected:
    void SetUp() override {
        FTTextFixture::SetUp();
        mText = std::make_unique<KVFolioText>();
        FolioTesting::InsertText(mText->GetEngineRef(), "abcdef", 0);
    }
    void TearDown() override {
        // The text goes before the base fixture is torn down, the reverse of the order in SetUp.
        mText.reset();
        FTTextFixture::TearDown();
    }
    std::string Content() {
        return mText
            ->GetText(KVRangeSpec(0, mText->GetTextSize()), KVFolioText::CaseMapping::kAsStored,
                      KVFolioText::EmbeddedMarks::kKeep)
            .ToStdString();
    }

    std::unique_ptr<KVFolioText> mText;
    FTFakeCommandDelegate mDelegate;
};

// The text's stream form is taken at run time, so the expected bytes are assembled here: counted
// name, counted body, then the range {2, 2}. The shifts put the body's length high byte first, so
// 0x0102 would give 00 00 01 02.
TEST_F(KVSPTextCommandsRoutingTest, APastedTextTravelsAsTheTextObjectsStreamFormInARecord) {
    auto token = Commands::Make(nullptr, Commands::kPasteText, *mText, Range{2, 2});
    std::vector<std::uint8_t> expected = {0, 0, 0, 9, 'P', 'a', 's', 't', 'e', 'T', 'e', 'x', 't'};
    const std::vector<std::uint8_t> body = FolioTesting::StreamFormOf(*mText);
    const auto length = static_cast<std::uint32_t>(body.size());
    expected.insert(expected.end(), {std::uint8_t(length >> 24), std::uint8_t(length >> 16),
                                     std::uint8_t(length >> 8), std::uint8_t(length)});
    expected.insert(expected.end(), body.begin(), body.end());
    expected.insert(expected.end(), {0, 0, 0, 2, 0, 0, 0, 2});
    KVMemObject block;
    KVOStream stream(block);
    token.Write(stream);
    EXPECT_EQ(FolioTesting::BytesOf(block), expected);
}

TEST_F(KVSPTextCommandsRoutingTest, AnAllowedCommandIsPerformedAndARefusedOneIsNot) {
    RoutedText routed(*mText, &mDelegate);
    routed.DeleteText({1, 3});
    // The range end is exclusive: {1, 3} takes "bc" out of "abcdef".
    EXPECT_EQ(Content(), "adef");
    mDelegate.DecideAll(Decision::kRefuse);
    routed.DeleteText({0, 2});
    EXPECT_EQ(Content(), "adef");
    // A refused command leaves no completed entry, since it was never performed.
    EXPECT_EQ(mDelegate.events, (Events{"allow DeleteText", "completed DeleteText", "refuse DeleteText"}));
}

TEST_F(KVSPTextCommandsRoutingTest, WithoutADelegateEveryCommandIsPerformed) {
    RoutedText routed(*mText, nullptr);
    routed.DeleteText({0, 2});
    EXPECT_EQ(Content(), "cdef");
}

TEST_F(KVSPTextCommandsRoutingTest, ReplacingClaimsTheNestedDeletionAndPerformsTheSentText) {
    // RoutedText reads this setting to choose kOn; together with the delegate it makes the command
    // straighten the quotes.
    mText->SetSmartQuotes(true);
    RoutedText routed(*mText, &mDelegate);
    std::string relayed;
    mDelegate.OnDecide([&](KVBaseToken& current) {
        // The handler runs for the nested deletion's decision too, so the check keeps the form
        // seen at the first one, before the text has changed.
        if (relayed.empty()) relayed = WireFormOf(current);
    });
    routed.SetText(kCurly, {0, 3});
    EXPECT_EQ(Content(), std::string(kStraight) + "def");
    // Both decisions were taken with "SetText" current; the nested deletion completed first.
    EXPECT_EQ(mDelegate.events,
              (Events{"allow SetText", "allow SetText", "completed DeleteText", "completed SetText"}));
    EXPECT_FALSE(mDelegate.IsGroupOpen());
    // Built from text that is already straight, with smart quotes off and no target, so equal
    // bytes show that the relayed command carried the straightened text.
    KVSetTextCommand same(nullptr, kStraight, {0, 3}, false, SmartQuotes::kOff);
    EXPECT_EQ(relayed, WireFormOf(same.GetToken()));
}

}  // namespace
