// Tests of dictated phrases: which command a phrase makes, and the edit each command makes in a
// screenplay, undone as one step.
#include "aids/dictation/KMSpeechToTextCommandFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVNameObject.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "aids/dictation/KMSpeechToTextCommands.h"
#include "aids/dictation/KVDictationKeys.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/aids/find/AFFindFixture.h"

namespace {

using namespace ScriptTesting::ElementShorthands;
using ScriptTesting::SCParagraph;
using Paragraphs = std::vector<SCParagraph>;

// Return and Tab as the view would type them: recorded, and Return breaks the paragraph.
class RecordingKeys : public KVDictationKeys {
public:
    // Only notes the key; the script is not touched. Tests read the order of the keys from the
    // string, "RT" for Return and then Tab.
    void InsertNewline() override { keys += "R"; }
    void InsertTab() override { keys += "T"; }
    std::string keys;
};

// Adds word lists and recorded keys to the find fixture's open script. Make shows which command a
// phrase gives without running it, Process also runs it, and ExpectEdit checks the resulting edit
// together with its undo.
class KMSpeechToTextTest : public FindTesting::AFFindFixture {
protected:
    void SetUp() override {
        AFFindFixture::SetUp();
        KVSPTextData& data = mText->GetTextData();
        // "DAY" stands before "EARLY DAY" on purpose for the tests: a phrase ending in "early day"
        // must still get the longer entry.
        data.GetSmartTypeTimesOfDay() = {KVNameObject("DAY"), KVNameObject("NIGHT"),
                                         KVNameObject("EARLY DAY")};
        // Several entries hold characters with a meaning in regular expressions, to show that
        // entries are compared as plain text.
        data.GetSmartTypeTransitions() = {KVNameObject("CUT TO:"),     KVNameObject("FADE OUT."),
                                          KVNameObject("(SMASH) CUT"), KVNameObject("A.B"),
                                          KVNameObject("+FAST+"),      KVNameObject("(((((a*)*)*)*)*)!")};
        data.GetSmartTypeCharacters() = {KVCharacter("MARA"), KVCharacter("DR. HOLT")};
    }

    std::unique_ptr<KMSpeechToTextCommand> Make(const std::string& phrase) {
        return KMSpeechToTextCommandFactory::GetInstance().CreateCommand(phrase, mScript.get(), &mKeys);
    }
    bool Process(const std::string& phrase) {
        const bool consumed = KMSpeechToTextCommandFactory::ProcessSpokenText(phrase, mScript.get(), &mKeys);
        // Delivers the queued notifications now, so that the script is up to date before a test
        // looks at it.
        KVNotificationCenter::GetInstance().Perform();
        return consumed;
    }
    Paragraphs ParagraphsNow() { return ScriptTesting::ParagraphsOf(*mScript); }
    // Fills, dictates, checks the result, then undoes once and checks the start again.
    void ExpectEdit(const Paragraphs& start, int caret, const std::string& phrase,
                    const Paragraphs& expected) {
        Fill(start, caret);
        // Drops whatever filling the script left to undo, so that the dictated edit is the only
        // step and CanUndo must be false after one Undo.
        mDocument->ClearAll();
        ASSERT_TRUE(Process(phrase)) << phrase;
        EXPECT_EQ(ParagraphsNow(), expected) << phrase;
        ASSERT_TRUE(mDocument->CanUndo()) << phrase;
        mDocument->Undo();
        KVNotificationCenter::GetInstance().Perform();
        EXPECT_FALSE(mDocument->CanUndo()) << "one undo step: " << phrase;
        EXPECT_EQ(ParagraphsNow(), start) << "undone: " << phrase;
    }

    RecordingKeys mKeys;
};

// Null when the command is of another type, which is how the tests tell the kinds apart. The
// pointer belongs to the command: tests that go on using it keep the command in a variable first,
// while those that pass a temporary only compare the result with null.
template <class Command>
const Command* As(const std::unique_ptr<KMSpeechToTextCommand>& command) {
    return dynamic_cast<const Command*>(command.get());
}

TEST_F(KMSpeechToTextTest, KeyPhrasesMakeTheirKeysAndNothingElseDoes) {
    for (const char* phrase : {"return", "Return", "ENTER", "enter key", "Return Key"})
        EXPECT_NE(As<KMSpeechToTextEnterCommand>(Make(phrase)), nullptr) << phrase;
    for (const char* phrase : {"tab", "Tab Key"})
        EXPECT_NE(As<KMSpeechToTextTabCommand>(Make(phrase)), nullptr) << phrase;
    // Case is ignored but spacing is not: two spaces in "return  key", a plural or a split word
    // make it ordinary text.
    for (const char* phrase : {"return  key", "returns", "tabs", "re turn"}) {
        EXPECT_EQ(As<KMSpeechToTextEnterCommand>(Make(phrase)), nullptr) << phrase;
        EXPECT_EQ(As<KMSpeechToTextTabCommand>(Make(phrase)), nullptr) << phrase;
    }
    Fill({{"x", A}}, 1);
    EXPECT_TRUE(Process("return"));
    EXPECT_TRUE(Process("tab key"));
    EXPECT_EQ(mKeys.keys, "RT");
}

TEST_F(KMSpeechToTextTest, WithoutAScriptEveryPhraseIsTyped) {
    auto command = KMSpeechToTextCommandFactory::GetInstance().CreateCommand("return", nullptr, &mKeys);
    EXPECT_NE(As<KMSpeechToTextNullCommand>(command), nullptr);
    // False tells the caller that the phrase was not consumed and is to be typed as text.
    EXPECT_FALSE(command->Execute());
    EXPECT_FALSE(KMSpeechToTextCommandFactory::ProcessSpokenText("interior kitchen", nullptr, &mKeys));
}

TEST_F(KMSpeechToTextTest, OneCharacterIsNeverAPhrase) {
    Fill({{"", A}});
    // The second and third texts are two and four bytes long but one character each, so length has
    // to be counted in characters, not bytes.
    for (const char* text : {"r", "\xC3\xA9", "\xF0\x9F\x98\x80"}) EXPECT_FALSE(Process(text)) << text;
    EXPECT_EQ(ParagraphsNow(), (Paragraphs{{"", A}}));
}

TEST_F(KMSpeechToTextTest, SceneHeadingsAreRecognised) {
    struct Case {
        const char* phrase;
        const char* prefix;
        const char* location;
        const char* time;
    };
    // The time is taken from the end of the phrase, and what is left between it and the first word
    // is the location, in capitals. "hall at midnight" ends in the letters of NIGHT, but not as a
    // word, so all of it is location. The accented letter is capitalised too.
    const Case cases[] = {
        {"interior kitchen night", "INT", "KITCHEN", "NIGHT"},
        {"Exterior street early day", "EXT", "STREET", "EARLY DAY"},
        {"exterior street day", "EXT", "STREET", "DAY"},
        {"interior", "INT", "", ""},
        {"interior night", "INT", "", "NIGHT"},
        {"interior hall at midnight", "INT", "HALL AT MIDNIGHT", ""},
        {"INTERIOR caf\xC3\xA9", "INT", "CAF\xC3\x89", ""},
    };
    for (const Case& c : cases) {
        const auto command = Make(c.phrase);
        const auto* scene = As<KMSpeechToTextSceneCommand>(command);
        ASSERT_NE(scene, nullptr) << c.phrase;
        EXPECT_EQ(scene->GetPrefix(), c.prefix) << c.phrase;
        EXPECT_EQ(scene->GetLocation(), c.location) << c.phrase;
        EXPECT_EQ(scene->GetTimeOfDay(), c.time) << c.phrase;
    }
    // Whole words only.
    EXPECT_EQ(As<KMSpeechToTextSceneCommand>(Make("interiors")), nullptr);
    EXPECT_EQ(As<KMSpeechToTextSceneCommand>(Make("exteriority")), nullptr);
}

// Before: "says" was found inside words, so "essays are due" became the character "e".
TEST_F(KMSpeechToTextTest, SaysMakesACueAndDialogueOnlyAsAWord) {
    struct Case {
        const char* phrase;
        const char* character;  // null: none
        const char* dialogue;
    };
    // With words before "says", they are the name, in the case they were spoken. With none, a name
    // at the end of the phrase is taken, as "mara" is, and the dialogue still keeps it. Without
    // either the name is null, not empty. Dialogue loses its leading spaces and gains a capital.
    const Case cases[] = {
        {"Mara says I will be late", "Mara", "I will be late"},
        {"Mara says", "Mara", ""},
        {"says hello", nullptr, "Hello"},
        {"says hello to mara", "mara", "Hello to mara"},
        {"dr. holt says   fine", "dr. holt", "Fine"},
    };
    for (const Case& c : cases) {
        const auto command = Make(c.phrase);
        const auto* says = As<KMSpeechToTextCharacterDialogueCommand>(command);
        ASSERT_NE(says, nullptr) << c.phrase;
        if (c.character) {
            ASSERT_NE(says->GetCharacterName(), nullptr) << c.phrase;
            EXPECT_EQ(*says->GetCharacterName(), c.character) << c.phrase;
        } else {
            EXPECT_EQ(says->GetCharacterName(), nullptr) << c.phrase;
        }
        // Never null for this command; "Mara says" gives an empty string.
        ASSERT_NE(says->GetDialogue(), nullptr);
        EXPECT_EQ(*says->GetDialogue(), c.dialogue) << c.phrase;
    }
    // "says" is matched with its case, so a capital "Says" is no command either.
    for (const char* phrase : {"essays are due", "she sayss", "Says"})
        EXPECT_NE(As<KMSpeechToTextNullCommand>(Make(phrase)), nullptr) << phrase;
    Fill({{"", A}});
    EXPECT_FALSE(Process("essays are due")) << "typed as text";
}

TEST_F(KMSpeechToTextTest, ElementNamesAreRecognised) {
    struct Case {
        const char* phrase;
        const char* element;  // null: no element command
    };
    // Some phrases are mishearings: "seen heading" and "in the fact" stand for the elements they
    // sound like. Case counts for some of them, as "Dialogue" is taken and "dialogue" is not.
    const Case cases[] = {
        {"Scene Heading", "Scene Heading"},
        {"seen heading", "Scene Heading"},
        {"dialog", "Dialogue"},
        {"Dialogue", "Dialogue"},
        {"dialogue", nullptr},
        {"in the fact", "End of Act"},
        {"SEGMENT TITLE", "Segment Title"},
        {"Action", "Action"},
        {"new acts", nullptr},
    };
    // The name a command reports depends on the caret, so the recognised cases run in an empty
    // paragraph.
    Fill({{"", A}});
    for (const Case& c : cases) {
        const auto command = Make(c.phrase);
        const auto* element = As<KMSpeechToTextNewElementCommand>(command);
        if (!c.element) {
            EXPECT_EQ(element, nullptr) << c.phrase;
            continue;
        }
        ASSERT_NE(element, nullptr) << c.phrase;
        EXPECT_EQ(element->GetElementName(), c.element) << c.phrase;
    }
    // Offset 3 lies inside the word "Mara". The phrase still makes an element command, but one
    // named "Invalid": it is consumed, so the words are not typed, and the text stays as it was.
    Fill({{"Mara cooks.", A}}, 3);
    const auto inside = Make("Scene Heading");
    ASSERT_NE(As<KMSpeechToTextNewElementCommand>(inside), nullptr);
    EXPECT_EQ(As<KMSpeechToTextNewElementCommand>(inside)->GetElementName(), "Invalid");
    EXPECT_TRUE(Process("Scene Heading")) << "consumed";
    EXPECT_EQ(ParagraphsNow(), (Paragraphs{{"Mara cooks.", A}})) << "and nothing changed";
}

// Before: an entry's core was compiled as a pattern: "(" threw, "." matched anything.
TEST_F(KMSpeechToTextTest, ATransitionEntryMatchesOnlyItself) {
    struct Case {
        const char* phrase;
        const char* transition;  // null: none
    };
    // An entry is compared by its core, without regard to case, and the whole phrase has to match.
    // The core loses the punctuation at both ends but keeps what is inside: "(SMASH) CUT" becomes
    // "SMASH) CUT", so "smash cut" does not match. The nested entry comes down to "a". "A" is
    // accepted here because Make goes straight to CreateCommand; ProcessSpokenText is what turns
    // single characters away.
    const Case cases[] = {
        {"cut to", "CUT TO:"},     {"fade out", "FADE OUT."},
        {"fade out now", nullptr}, {"SMASH) CUT", "(SMASH) CUT"},
        {"smash cut", nullptr},    {"a.b", "A.B"},
        {"axb", nullptr},          {"fast", "+FAST+"},
        {"ffast", nullptr},        {"A", "(((((a*)*)*)*)*)!"},
        {"a*)*)*)*)*", nullptr},   {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa!", nullptr},
    };
    for (const Case& c : cases) {
        const auto command = Make(c.phrase);
        const auto* transition = As<KMSpeechToTextTransitionCommand>(command);
        if (!c.transition) {
            EXPECT_EQ(transition, nullptr) << c.phrase;
            continue;
        }
        ASSERT_NE(transition, nullptr) << c.phrase;
        EXPECT_EQ(transition->GetTransition(), c.transition) << c.phrase;
    }
    EXPECT_EQ(KMSpeechToTextTransitionCommand::CoreOf("  CUT TO:  "), "CUT TO");
    // An entry of punctuation alone has an empty core.
    EXPECT_EQ(KMSpeechToTextTransitionCommand::CoreOf("..."), "");
}

TEST_F(KMSpeechToTextTest, EachDictatedEditIsOneUndoableEdit) {
    // An empty paragraph is turned into the heading itself; at the end of a filled one, offset 11
    // in the next case, the heading gets a new paragraph.
    ExpectEdit({{"", A}}, 0, "interior kitchen night", {{"INT. KITCHEN - NIGHT", SH}});
    ExpectEdit({{"Mara cooks.", A}}, 11, "interior kitchen night",
               {{"Mara cooks.", A}, {"INT. KITCHEN - NIGHT", SH}});
    // With no location the prefix keeps its dot and space, ready for typing on.
    ExpectEdit({{"", A}}, 0, "interior", {{"INT. ", SH}});
    ExpectEdit({{"", A}}, 0, "Mara says I will be late", {{"Mara", C}, {"I will be late", D}});
    // The caret is already in a C paragraph, so the name goes in at the caret instead of starting
    // another one.
    ExpectEdit({{"MARA", C}}, 4, "Mara says hi", {{"MARAMara", C}, {"Hi", D}});
    ExpectEdit({{"", A}}, 0, "Mara says    ", {{"Mara", C}, {"", D}});
    // Offset 12 is just before "She": the paragraph splits there, and the rest follows the
    // transition as an A paragraph. At the end of the text, as in the next case, an empty SH
    // paragraph follows instead.
    ExpectEdit({{"Mara cooks. She leaves.", A}}, 12, "cut to",
               {{"Mara cooks. ", A}, {"CUT TO:", T}, {"She leaves.", A}});
    ExpectEdit({{"Mara cooks.", A}}, 11, "fade out", {{"Mara cooks.", A}, {"FADE OUT.", T}, {"", SH}});
    ExpectEdit({{"Mara cooks.", A}}, 11, "dialog", {{"Mara cooks.", A}, {"", D}});
}

TEST_F(KMSpeechToTextTest, ANewParagraphBreaksOnlyATextThatHasOneUnlessForced) {
    Fill({{"", A}});
    KMSpeechToTextNewParagraphCommand command(mScript.get(), &mKeys);
    // Returns true although nothing changes: in an empty paragraph there is no text to break off,
    // and only force adds the second paragraph.
    EXPECT_TRUE(command.Execute());
    EXPECT_EQ(ParagraphsNow(), (Paragraphs{{"", A}}));
    command.SetForce(true);
    EXPECT_TRUE(command.Execute());
    EXPECT_EQ(ParagraphsNow().size(), 2u);
}

}  // namespace
