/*
 * Checks that edits and settings made on a script's text are first offered as commands to a
 * delegate, which allows or refuses them. Restart builds a new script without a delegate,
 * UseDelegate then attaches the recording one, and the tests compare its event log with what
 * became of the text. A refused command leaves the text as it was, while an allowed one acts,
 * perhaps through nested commands, and then completes. OnDecide hooks look into a command while it
 * is being decided. They often capture a test's locals by reference, and the one delegate serves
 * many passes, so a hook has to be cleared before a later pass can call it.
 */
#include "script/Text/KVSPText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Graphics/KVTheme.h"
#include "Common/Graphics/KVThemes.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Display/KVFolioScrapText.h"
#include "FolioText/Tokens/KVSPTextDelegateTokenBase.h"
#include "script/Script/KVScript.h"
#include "tests/FolioText/support/FTFakeCommandDelegate.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVTestSupport.h"

namespace {

using FolioTesting::FTFakeCommandDelegate;
using ScriptTesting::SCScriptFixture;
using Decision = FTFakeCommandDelegate::Decision;
using Events = std::vector<std::string>;
using Range = KVGenericRange<int>;

// Seven characters: "one" from 0 to 3, its break at 3, "two" from 4 to 7. The offsets and lengths
// in the tests below count on this.
constexpr const char* kContent = "one\rtwo";
// "\xE2\x80\x9C" and "\xE2\x80\x9D": curly double quotes.
constexpr const char* kCurly = "\xE2\x80\x9CHi\xE2\x80\x9D";
// What kCurly turns into when a delegate is attached and smart quotes are on.
constexpr const char* kStraight = "\"Hi\"";

// Lets the token write itself into a memory block and answers the bytes as hex text, the form in
// which the tests list what they expect.
std::string WireFormOf(KVBaseToken& token) {
    KVMemObject block;
    KVOStream stream(block);
    token.Write(stream);
    return kvtest::ToHex(block.GetData(), static_cast<std::size_t>(block.GetLength()));
}

// Also records the disconnection and the edits it is told of.
class RecordingDelegate : public FTFakeCommandDelegate {
public:
    void Disconnect(KVCommandTarget& text) override {
        events.push_back("disconnect");
        FTFakeCommandDelegate::Disconnect(text);
    }
    void TextChanged(KVCommandTarget& text, int position, int delta) override {
        // Decisions() filters by the "changed " prefix, so the two must stay alike.
        events.push_back("changed " + std::to_string(position) + " " + std::to_string(delta));
        FTFakeCommandDelegate::TextChanged(text, position, delta);
    }
};

class KVSPTextRoutedCommandsTest : public SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        Restart();
    }
    void TearDown() override {
        // The text tells its delegate when it ends, so the script has to go while mDelegate still
        // lives. Left to the destructor it would go too late: members are destroyed in reverse
        // order, and mDelegate is declared after mScript.
        mScript.reset();
        SCScriptFixture::TearDown();
    }

    // A new script whose text holds kContent with the caret at its start, and no delegate.
    void Restart() {
        // Setting the selection offers a command too: no hook of an earlier pass may hear it.
        mDelegate.OnDecide({});
        mScript.reset();
        mScript = MakeScript();
        // Owned by the script: the pointer dangles as soon as mScript is reset, so it is fetched
        // again for each new script.
        mText = mScript->GetText();
        // No delegate is attached to the new text yet, so nothing can refuse this fill.
        mText->SetText(KVString(kContent), KVRangeSpec(0, 0));
        mText->SetSelection(KVRangeSpec(0, 0), KVFolioText::CaretDisplay::kHidden);
        mDelegate.OnDecide({});
        // Drops the "disconnect" that the end of the former script records when the delegate was
        // attached to it.
        mDelegate.events.clear();
    }

    // From now on the delegate decides, keeping only the decisions and completions.
    void UseDelegate(Decision decision) {
        mDelegate.DecideAll(decision);
        // A hook from an earlier pass would write into that pass's locals.
        mDelegate.OnDecide({});
        mText->SetCommandDelegate(&mDelegate);
        // Cleared after attaching, so that the log starts with the commands the test itself
        // issues.
        mDelegate.events.clear();
    }
    // The delegate's events of the commands, without the edits it is told of.
    Events Decisions() const {
        Events kept;
        // rfind with position 0 can match at the very start only: "changed 0 -2" is dropped,
        // "completed DeleteText" is kept.
        for (const std::string& event : mDelegate.events)
            if (event.rfind("changed ", 0) != 0) kept.push_back(event);
        return kept;
    }
    std::string Content() {
        return mText->GetText(KVRangeSpec(0, mText->GetTextLength()), false, false).ToStdString();
    }

    std::unique_ptr<KVScript> mScript;
    // Points into mScript and does not keep it alive.
    KVSPText* mText = nullptr;
    RecordingDelegate mDelegate;
};

// An operation, the command it issues, and whether its effect shows.
struct OperationCase {
    const char* command;
    std::function<void(KVSPText&)> perform;
    // Must answer false on a text fresh from Restart, since the refusal test expects false after
    // an operation that did nothing. For TypeText the length is 7 before and 8 after.
    std::function<bool(KVSPText&)> tookEffect;
};

std::vector<OperationCase> Operations() {
    // The lambdas below capture the colour by value, because they are called after this function
    // has returned.
    const KVColor red{0xFFFF, 0, 0};
    return {
        {"TypeText", [](KVSPText& t) { t.TypeText(KVString("x")); },
         [](KVSPText& t) { return t.GetTextLength() == 8; }},
        {"DeleteText", [](KVSPText& t) { t.DeleteText(KVRangeSpec(0, 2)); },
         [](KVSPText& t) { return t.GetTextLength() == 5; }},
        {"SetText", [](KVSPText& t) { t.SetText(KVString("ONE"), KVRangeSpec(0, 3)); },
         [](KVSPText& t) { return t.GetCharacterAt(0) == u'O'; }},
        {"FontDesc",
         [](KVSPText& t) {
             KVFontDesc bold;
             bold.SetStyle(KVFontSpec::kBold);
             t.SetFontDesc(bold, KVRangeSpec(0, 3), KVFolioText::UndoRecording::kRecord);
         },
         [](KVSPText& t) { return t.GetFontDesc(KVRangeSpec(0, 3)).GetStyle() & KVFontSpec::kBold; }},
        {"ShowInvisibles", [](KVSPText& t) { t.SetShowInvisibles(true); },
         [](KVSPText& t) { return t.GetShowInvisibles(); }},
        {"SmartQuotes", [](KVSPText& t) { t.SetSmartQuotes(true); },
         [](KVSPText& t) { return t.GetSmartQuotes(); }},
        {"InvisiblesColor", [red](KVSPText& t) { t.SetInvisiblesColor(red); },
         [red](KVSPText& t) { return t.GetInvisiblesColor() == red; }},
        {"BackgroundColor", [red](KVSPText& t) { t.SetBackgroundColor(red); },
         [red](KVSPText& t) { return t.KVFolioText::GetBackgroundColor() == red; }},
        {"ForegroundColor", [red](KVSPText& t) { t.SetForegroundColor(red); },
         [red](KVSPText& t) { return t.KVFolioText::GetForegroundColor() == red; }},
        // A digit: a letter at the paragraph's start may be capitalised.
        {"CharTyped",
         [](KVSPText& t) {
             KVKeyEvent key(KVKey::MakeCharacterKey("7", 0));
             t.CharTyped(key);
         },
         [](KVSPText& t) { return t.GetCharacterAt(0) == u'7'; }},
        {"PasteText",
         [](KVSPText& t) {
             KVFolioText source;
             source.InsertTextAt(KVString("ab"), KVRangeSpec(0));
             t.PasteText(source, KVRangeSpec(0, 0));
         },
         [](KVSPText& t) { return t.GetCharacterAt(0) == u'a'; }},
    };
}

}  // namespace

TEST_F(KVSPTextRoutedCommandsTest, WithoutADelegateEveryOperationActsAtOnce) {
    for (const OperationCase& operation : Operations()) {
        SCOPED_TRACE(operation.command);
        // A new script for each operation, so that an effect left by the one before cannot pass
        // for this one's.
        Restart();
        operation.perform(*mText);
        EXPECT_TRUE(operation.tookEffect(*mText));
    }
}

TEST_F(KVSPTextRoutedCommandsTest, AnAllowedOperationActsAndCompletesAfterItsDecision) {
    for (const OperationCase& operation : Operations()) {
        SCOPED_TRACE(operation.command);
        Restart();
        UseDelegate(Decision::kAllow);
        // Comes after UseDelegate, which clears the hook. The handler writes into the delegate's
        // own log, so that its place among the delegate's events can be compared.
        mDelegate.OnDecide([this](KVBaseToken& token) {
            token.SetCompletionHandler(
                [this](KVBaseToken& done) { mDelegate.events.push_back("handler " + done.GetName()); });
        });
        operation.perform(*mText);
        EXPECT_TRUE(operation.tookEffect(*mText));
        const std::string name = operation.command;
        const Events decisions = Decisions();
        // Decision, handler and completion make three; nested commands put more events between the
        // first and the last two. Stopping here on a shorter log also keeps end() - 2 within the
        // list.
        ASSERT_GE(decisions.size(), 3u);
        EXPECT_EQ("allow " + name, decisions.front());
        // The completion handler runs before the delegate hears of the completion.
        EXPECT_EQ((Events{"handler " + name, "completed " + name}),
                  Events(decisions.end() - 2, decisions.end()));
    }
}

TEST_F(KVSPTextRoutedCommandsTest, ARefusedOperationLeavesTheTextAlone) {
    for (const OperationCase& operation : Operations()) {
        SCOPED_TRACE(operation.command);
        Restart();
        UseDelegate(Decision::kRefuse);
        operation.perform(*mText);
        EXPECT_FALSE(operation.tookEffect(*mText));
        // Exactly one event: a refused operation goes no further, so no nested command is offered
        // either.
        EXPECT_EQ(kContent, Content());
        // A refused command is not told of completion.
        EXPECT_EQ(Events{"refuse " + std::string(operation.command)}, Decisions());
    }
}

TEST_F(KVSPTextRoutedCommandsTest, RefusedPastesAnswerTheResolvedRange) {
    UseDelegate(Decision::kRefuse);
    mText->SetSelection(KVRangeSpec(1, 3), KVFolioText::CaretDisplay::kHidden);
    // Stands for the current selection. The answers below must be its offsets, 1 and 3, although
    // nothing is pasted.
    const KVSelectionRangeSpec selection;
    KVFolioText source;
    source.InsertTextAt(KVString("ab"), KVRangeSpec(0));
    EXPECT_EQ(Range(1, 3), mText->PasteText(source, selection));
    KVFolioScrapText scrap;
    EXPECT_EQ(Range(1, 3), mText->PasteScrap(scrap, selection));
    KVMemObject block;
    // The block is empty, and the answer is still the resolved range.
    EXPECT_EQ(Range(1, 3), mText->PasteScrapMemory(block, selection));
    EXPECT_EQ(kContent, Content());
}

// A scrap's text is offered as a text paste, and the paste of that text is offered again.
TEST_F(KVSPTextRoutedCommandsTest, AScrapsTextIsOfferedTwiceAndPastedOnlyWhenTheSecondOfferIsAllowed) {
    KVFolioScrapText scrap;
    scrap.SetText(std::make_shared<KVFolioText>());
    scrap.GetText()->InsertTextAt(KVString("ab"), KVRangeSpec(0));
    UseDelegate(Decision::kRefuse);
    EXPECT_EQ(Range(0, 0), mText->PasteScrapText(scrap, KVRangeSpec(0, 0)));
    // The refusal of the first offer does not stop the second from being made; it is the second
    // refusal that keeps "ab" out.
    EXPECT_EQ((Events{"refuse PasteText", "refuse PasteText"}), Decisions());
    EXPECT_EQ(kContent, Content());
    UseDelegate(Decision::kAllow);
    // With both offers allowed, "ab" goes in once, at 0, and the answer covers its two characters.
    EXPECT_EQ(Range(0, 2), mText->PasteScrapText(scrap, KVRangeSpec(0, 0)));
    EXPECT_EQ("abone\rtwo", Content());
}

// The table is the commands' wire form, the first bytes other copies of the script read.
TEST_F(KVSPTextRoutedCommandsTest, TheCommandsSendTheirNameAndArgumentsWithTheResolvedRange) {
    struct Case {
        const char* command;
        std::function<void(KVSPText&)> perform;
        const char* sent;
    };
    const Case cases[] = {
        {"DeleteText", [](KVSPText& t) { t.DeleteText(KVSelectionRangeSpec()); },
         "00 00 00 0a 44 65 6c 65 74 65 54 65 78 74 00 00 00 01 00 00 00 03"},
        {"TypeText", [](KVSPText& t) { t.TypeText(KVString("ab")); },
         "00 00 00 08 54 79 70 65 54 65 78 74 00 00 00 02 61 62"},
        {"SetText",
         [](KVSPText& t) { t.SetText(KVString("x"), KVSelectionRangeSpec(), KVSPText::KeepStyle::kYes); },
         "00 00 00 07 53 65 74 54 65 78 74 00 00 00 01 78 00 00 00 01 00 00 00 03 00 01"},
        {"ShowInvisibles", [](KVSPText& t) { t.SetShowInvisibles(true); },
         "00 00 00 0e 53 68 6f 77 49 6e 76 69 73 69 62 6c 65 73 00 01"},
        {"ScrollTo", [](KVSPText& t) { t.ScrollTo(KVString("ne"), KVSelectionRangeSpec()); },
         "00 00 00 08 53 63 72 6f 6c 6c 54 6f 00 00 00 02 6e 65 00 00 00 01 00 00 00 03"},
        {"SmartTypeEnabled", [](KVSPText& t) { t.IsSmartTypeEnabled(KVElementTypes::kCharacter); },
         "00 00 00 10 53 6d 61 72 74 54 79 70 65 45 6e 61 62 6c 65 64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Set before the hook, because setting the selection offers a command of its own, which
        // the hook would record as well.
        mText->SetSelection(KVRangeSpec(1, 3), KVFolioText::CaretDisplay::kHidden);
        // A refused command is still offered with all its arguments, and the text stays at seven
        // characters, so the selection from 1 to 3 means the same in each row.
        UseDelegate(Decision::kRefuse);
        std::vector<std::string> sent;
        mDelegate.OnDecide([&sent](KVBaseToken& token) { sent.push_back(WireFormOf(token)); });
        c.perform(*mText);
        // The hook refers to this pass's local list, so it is taken off before the list goes out
        // of scope.
        mDelegate.OnDecide({});
        EXPECT_EQ(std::vector<std::string>{c.sent}, sent);
    }
}

// The replacement deletes and restyles through commands of their own, which the delegate sees
// while the replacement stays its current command.
TEST_F(KVSPTextRoutedCommandsTest, AReplacementKeepsItsNestedDeletionAndFormatInItsGroup) {
    UseDelegate(Decision::kAllow);
    mText->SetText(KVString("ONE"), KVRangeSpec(0, 3), KVSPText::KeepStyle::kYes);
    // An "allow" line names the command that is current, a "completed" line the one that ends. So
    // the second and third "allow SetText" belong to the nested deletion and the nested format,
    // and the replacement itself completes last.
    EXPECT_EQ((Events{"allow SetText", "allow SetText", "completed DeleteText", "allow SetText",
                      "completed FontDesc", "completed SetText"}),
              Decisions());
    EXPECT_EQ("ONE\rtwo", Content());
    // Nothing of the replacement is left open once it has completed.
    EXPECT_EQ(nullptr, mDelegate.GetCurrentToken());
    EXPECT_FALSE(mDelegate.IsGroupOpen());
}

TEST_F(KVSPTextRoutedCommandsTest, AReplacementWithoutKeptStyleSetsNoFormat) {
    UseDelegate(Decision::kAllow);
    // KeepStyle is left at its default, so one decision and the "completed FontDesc" are missing
    // compared with the replacement above.
    mText->SetText(KVString("ONE"), KVRangeSpec(0, 3));
    EXPECT_EQ((Events{"allow SetText", "allow SetText", "completed DeleteText", "completed SetText"}),
              Decisions());
}

// What the other copies are sent is what this copy puts in: the straightened quotes.
TEST_F(KVSPTextRoutedCommandsTest, AReplacementPerformsTheTextItSends) {
    struct Case {
        bool withDelegate;
        bool smartQuotes;
        const char* performed;
    };
    // The quotes are straightened when a delegate is attached and the option is on. With either
    // one missing the curly quotes go in as given.
    const Case cases[] = {{true, true, kStraight}, {true, false, kCurly}, {false, true, kCurly}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.performed);
        Restart();
        // Set while no delegate is attached, so the option's own command is not offered and cannot
        // be taken for the replacement.
        mText->SetSmartQuotes(c.smartQuotes);
        std::string sent;
        if (c.withDelegate) {
            UseDelegate(Decision::kAllow);
            mDelegate.OnDecide([&sent](KVBaseToken& token) {
                // Keeps the first offer, which is the replacement itself; the offers of its nested
                // steps come later and would overwrite it.
                if (sent.empty()) sent = WireFormOf(token);
            });
        }
        mText->SetText(KVString(kCurly), KVRangeSpec(0, 3));
        EXPECT_EQ(std::string(c.performed) + "\rtwo", Content());
        if (c.withDelegate) {
            const std::string text = c.performed;
            // Looks for the bytes of the text anywhere in the command, so the check does not
            // depend on where the argument stands.
            EXPECT_NE(std::string::npos, sent.find(kvtest::ToHex(text.data(), text.size()))) << sent;
        }
    }
}

struct GroupingCase {
    const char* name;
    Range selection;
    bool command;
    bool option;
    std::int32_t keyCode;  // 0: the character key "x"
    // What IsGrouping is expected to answer at the moment the key is offered.
    bool nests;
};

// With the caret at 1, Return falls inside "one" and its command groups. At 3 and at 7 the caret
// is at a paragraph's end and it does not, nor does it over the selection {1, 2}. Command, Option
// and Tab keep a key from grouping as well.
TEST_F(KVSPTextRoutedCommandsTest, OnlyKeysThatStayInTheirParagraphNestTheirCommands) {
    // "one\rtwo": the first paragraph ends before its break at 3.
    const GroupingCase cases[] = {
        {"a character", {1, 1}, false, false, 0, true},
        {"a character with Command", {1, 1}, true, false, 0, false},
        {"a character with Option", {1, 1}, false, true, 0, false},
        {"Tab", {1, 1}, false, false, KVKey::kTab, false},
        {"Return inside a paragraph", {1, 1}, false, false, KVKey::kEnter, true},
        {"Return at a paragraph's end", {3, 3}, false, false, KVKey::kEnter, false},
        {"Return at the text's end", {7, 7}, false, false, KVKey::kEnter, false},
        {"Return over a selection", {1, 2}, false, false, KVKey::kEnter, false},
    };
    for (const GroupingCase& c : cases) {
        SCOPED_TRACE(c.name);
        mText->SetSelection(KVRangeSpec(c.selection), KVFolioText::CaretDisplay::kHidden);
        // Refusing leaves kContent in place, so the offsets of the next row still hold.
        UseDelegate(Decision::kRefuse);
        std::vector<bool> nests;
        mDelegate.OnDecide([&nests](KVBaseToken& token) { nests.push_back(token.IsGrouping()); });
        const KVKey key = c.keyCode ? KVKey(c.keyCode) : KVKey::MakeCharacterKey("x", 0);
        KVKeyEvent event(c.command, c.option, false, 0, key);
        mText->CharTyped(event);
        mDelegate.OnDecide({});
        // A list of one also proves that the key was offered once and that nothing else was
        // offered with it.
        EXPECT_EQ(std::vector<bool>{c.nests}, nests);
        EXPECT_EQ(kContent, Content());
    }
}

TEST_F(KVSPTextRoutedCommandsTest, TheTypedKeyIsSentWithItsModifiersAndCharacters) {
    UseDelegate(Decision::kRefuse);
    // Serves as a sign that the hook ran to its end: it is compared with null and not followed
    // after the call.
    const KVBaseToken* typed = nullptr;
    std::string characters;
    std::vector<bool> modifiers;
    mDelegate.OnDecide([&](KVBaseToken& token) {
        auto& routed = static_cast<KVSPTextDelegateTokenBase&>(token);
        // A failed ASSERT leaves the lambda, not the test. typed then stays null, and the
        // ASSERT_NE after the key is typed ends the test.
        ASSERT_EQ(5u, routed.GetArgumentCount());
        // The first three arguments are the modifiers, in the order the KVKeyEvent constructor
        // takes them: false, true, true.
        for (std::size_t i = 0; i < 3; ++i) modifiers.push_back(*routed.GetArgument(i)->GetAs<bool>());
        characters = routed.GetArgument(3)->GetAs<KVString>()->ToStdString();
        typed = &token;
    });
    KVKeyEvent event(false, true, true, 0, KVKey::MakeCharacterKey("x", 0));
    mText->CharTyped(event);
    ASSERT_NE(nullptr, typed);
    EXPECT_EQ((std::vector<bool>{false, true, true}), modifiers);
    EXPECT_EQ("x", characters);
}

// The copy pasted loses its trailing blanks and breaks; the source keeps them.
TEST_F(KVSPTextRoutedCommandsTest, PastesLeaveOutTrailingWhiteSpaceButNotTheSourcesOwn) {
    struct Case {
        const char* source;
        const char* pasted;
    };
    // Trimming does not empty a paste: a lone blank stays, and two breaks leave one. A leading
    // blank is not touched.
    const Case cases[] = {{"ab \t\r\r", "ab"}, {"ab", "ab"}, {" ", " "}, {"\r\r", "\r"}, {" a", " a"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(kvtest::Escaped(c.source));
        // Empties the text of the former pass, so that Content() shows this paste alone.
        mText->SetText(KVString(""), KVRangeSpec(0, mText->GetTextLength()));
        KVFolioText source;
        source.InsertTextAt(KVString(c.source), KVRangeSpec(0));
        const Range pasted = mText->PasteText(source, KVRangeSpec(0, 0));
        EXPECT_EQ(c.pasted, Content());
        // The byte count serves as the character count because the samples are ASCII: "ab" gives
        // {0, 2}, a single break {0, 1}.
        EXPECT_EQ(Range(0, static_cast<int>(std::string(c.pasted).size())), pasted);
        EXPECT_EQ(c.source,
                  source.GetText(KVRangeSpec(0, source.GetTextLength()), false, false).ToStdString());
    }
}

TEST_F(KVSPTextRoutedCommandsTest, APasteThatKeepsTrailingWhiteSpacePastesAll) {
    mText->SetText(KVString(""), KVRangeSpec(0, mText->GetTextLength()));
    KVFolioText source;
    source.InsertTextAt(KVString("ab \r"), KVRangeSpec(0));
    // The pastes above, which leave this argument out, would have cut the blank and the break and
    // left "ab".
    mText->PasteText(source, KVRangeSpec(0, 0), KVSPText::TrailingWhiteSpace::kKeep);
    EXPECT_EQ("ab \r", Content());
}

// The command carries the colour the text then shows; a refused one leaves the theme as it was.
TEST_F(KVSPTextRoutedCommandsTest, ARefusedColourLeavesTheThemeAsItWas) {
    struct Case {
        const char* key;
        std::function<void(KVSPText&, const KVColor&)> set;
    };
    const Case cases[] = {
        {KVThemeKeys::kPageColor, [](KVSPText& t, const KVColor& c) { t.SetBackgroundColor(c); }},
        {KVThemeKeys::kTextColor, [](KVSPText& t, const KVColor& c) { t.SetForegroundColor(c); }},
    };
    const KVColor green{0, 0xFFFF, 0};
    KVThemes& themes = KVThemes::GetThemes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Read from the themes rather than written out, so the test does not depend on which
        // colour the theme starts with.
        const KVColor before = themes.GetColor(mText, c.key);
        UseDelegate(Decision::kRefuse);
        c.set(*mText, green);
        EXPECT_EQ(before, themes.GetColor(mText, c.key));
        UseDelegate(Decision::kAllow);
        const KVColor* sent = nullptr;
        KVColor sentColor;
        // Set after UseDelegate, which would clear it.
        mDelegate.OnDecide([&](KVBaseToken& token) {
            sent = static_cast<KVSPTextDelegateTokenBase&>(token).GetArgument(0)->GetAs<KVColor>();
            // Copied inside the hook, as the pointer leads into the token's argument; the check
            // after the call uses the copy. GetAs answers a pointer, which is tested before it is
            // followed.
            if (sent) sentColor = *sent;
        });
        c.set(*mText, green);
        EXPECT_EQ(green, themes.GetColor(mText, c.key));
        EXPECT_EQ(green, sentColor);
    }
}

TEST_F(KVSPTextRoutedCommandsTest, ScrollingOnlyTellsTheDelegate) {
    for (const Decision decision : {Decision::kAllow, Decision::kRefuse}) {
        UseDelegate(decision);
        mText->ScrollTo(KVString("ne"), KVRangeSpec(1, 3));
        EXPECT_EQ(kContent, Content());
        // Guards the front() below, which must not be called on an empty list.
        ASSERT_FALSE(Decisions().empty());
        EXPECT_EQ(decision == Decision::kAllow ? "allow ScrollTo" : "refuse ScrollTo", Decisions().front());
    }
}

TEST_F(KVSPTextRoutedCommandsTest, SmartTypingIsOffWhenRefused) {
    UseDelegate(Decision::kRefuse);
    // The question itself goes out as a command, and a refusal is answered with false.
    EXPECT_FALSE(mText->IsSmartTypeEnabled(KVElementTypes::kSceneHeading));
    EXPECT_EQ(Events{"refuse SmartTypeEnabled"}, Decisions());
}

// The delegate keeps its pending range in step with the edits, and hears of the text's end.
TEST_F(KVSPTextRoutedCommandsTest, TheDelegateFollowsTheEditsAndIsDisconnectedOnce) {
    UseDelegate(Decision::kAllow);
    mDelegate.SetPendingRange({4, 7});
    mText->DeleteText(KVRangeSpec(0, 2));
    // Two characters went in front of the pending range, so {4, 7} moves back by two and still
    // covers "two".
    EXPECT_EQ(Range(2, 5), *mDelegate.GetPendingRange());
    mDelegate.events.clear();
    // Ends the text while the delegate is still alive. mText dangles from here on, and the reset
    // in TearDown finds nothing left to end.
    mScript.reset();
    EXPECT_EQ(Events{"disconnect"}, mDelegate.events);
}

// A block that is no scrap is refused before it is offered: no command goes out.
TEST_F(KVSPTextRoutedCommandsTest, ADamagedScrapBlockIsNotOffered) {
    // The delegate would allow a paste, so an unchanged text cannot be put down to a refusal.
    UseDelegate(Decision::kAllow);
    KVMemObject damaged;
    const std::uint8_t bytes[] = {0x00, 0x00, 0x7F, 0xFF, 0x01};
    damaged.Write(bytes, sizeof bytes);
    // The caller gets no exception for the bad block; the paste simply does nothing.
    EXPECT_NO_THROW(mText->PasteScrapMemory(damaged, KVRangeSpec(0, 0)));
    EXPECT_EQ(Events{}, Decisions());
    EXPECT_EQ(kContent, Content());
    EXPECT_EQ(nullptr, mDelegate.GetCurrentToken());
}
