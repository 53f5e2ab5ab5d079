// Tests of the script reader: which paragraphs are read, in whose voice, with which words, what
// read-along selects, and how the reading steps, pauses and ends.
#include "aids/speech/KVTextToSpeechPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Display/KVTextDisplay.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/FolioText/support/FTTestPane.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVRecordingSpeechEngine.h"

namespace {

using namespace ScriptTesting::ElementShorthands;
using ScriptTesting::SCParagraph;
using Voice = KVTextToSpeechEngine::Voice;
using Range = KVGenericRange<int>;

// Voices in name order: the first is the one a voice-less actor speaks with.
const std::vector<Voice> kVoices = {
    {"v/default", "A Default", 1, 0}, {"v/man", "Man", 1, 0}, {"v/woman", "Woman", 2, 0}};

// Notes what the player reports, as "text|type|character|actor". The text is the script's own,
// before it is changed for speech: "So am I." is recorded where the engine is given "So am i.". A
// character without a matching actor leaves nothing after the last bar.
class Recorder : public KVTextToSpeechPlayer::Listener {
public:
    void ParagraphStarted(KVElementTypeID type, const KVCharacter& character, const KVActor& actor,
                          const std::string& text) override {
        started.push_back(text + "|" + std::to_string(type) + "|" + character.GetName() + "|" +
                          actor.GetName());
    }
    void ReadingFinished() override { ++finished; }
    std::vector<std::string> started;
    int finished = 0;
};

// Opens a script with one pane, a player and an engine that records what it is given. Speech moves
// on when a test tells the engine to finish a paragraph, so each step of a reading can be checked
// without waiting.
class KVTextToSpeechPlayerTest : public ScriptTesting::SCOpenScriptFixture {
protected:
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        // The scope holds the engine that Engine() returns. It is set up before the player is
        // created and released after it.
        mScope = std::make_unique<kvtest::SpeechEngineScope>(
            std::make_unique<kvtest::KVRecordingSpeechEngine>(kVoices));
        mDisplay = std::make_unique<FolioTesting::FTTestPane>(mText);
        mDisplay->Activate();
        mFront = mDisplay.get();
        KVSPTextData& data = mText->GetTextData();
        // The two actors have different number pairs, so a check of the spoken voice can tell
        // whose settings reached the engine.
        data.GetActors() = {KVActor("Man 1", KVVoiceSpec("", "v/man", 1, 3)),
                            KVActor("Woman 1", KVVoiceSpec("", "v/woman", 3, 1))};
        KVCharacter mara("MARA");
        mara.SetActor("Woman 1");
        KVCharacter tom("TOM");
        tom.SetActor("woman 1");  // differs in case: no such actor
        // NOBODY speaks in kScene but is left out here, which gives the tests a speaker with no
        // entry in the character list.
        data.GetSmartTypeCharacters() = {mara, tom};
        KVCharacter narrator(KVVoicePrefs::kNarratorName);
        narrator.SetActor("Man 1");
        data.GetVoicePrefs().SetNarrator(narrator);
        // Both callbacks capture the fixture and read its members when called, so a test can
        // change mFront or mAnswer after the player exists. They also mean that the player must
        // not call them once the fixture is gone.
        mPlayer = KVTextToSpeechPlayer::Create([this] { return mFront; },
                                               [this] {
                                                   ++mAsked;
                                                   return mAnswer;
                                               });
    }
    void TearDown() override {
        // Goes in reverse order of SetUp: the player first, while the pane and the engine it was
        // using still exist.
        mPlayer.reset();
        mDisplay.reset();
        mScope.reset();
        SCOpenScriptFixture::TearDown();
    }

    kvtest::KVRecordingSpeechEngine& Engine() { return mScope->Get(); }
    void Fill(const std::vector<SCParagraph>& paragraphs) {
        ScriptTesting::FillParagraphs(*mScript, paragraphs);
    }
    // "text@voice" of each spoken paragraph.
    std::vector<std::string> Spoken() {
        // Gives the text as the engine received it, after rewriting and changes of case, so it can
        // differ from what Recorder holds for the same paragraph.
        std::vector<std::string> lines;
        for (const auto& spoken : Engine().GetSpoken()) lines.push_back(spoken.text + "@" + spoken.voice.key);
        return lines;
    }
    // Lets each paragraph finish until the reading stops (bounded).
    void ReadToEnd() {
        // Each delivery ends the current paragraph, and the player then starts the next or leaves
        // kSpeaking. The bound matters when mAnswer is true, as the reading then goes round from
        // the top and would not end by itself.
        for (int i = 0; i < 100 && mPlayer->GetState() == KVTextToSpeechPlayer::kSpeaking; ++i)
            Engine().FinishAndDeliver();
    }

    std::unique_ptr<kvtest::SpeechEngineScope> mScope;
    std::unique_ptr<FolioTesting::FTTestPane> mDisplay;
    // A plain pointer to the pane, not an owner. A test that destroys mDisplay must clear this
    // too, or the player's callback would hand out a dangling pointer.
    KVTextDisplay* mFront = nullptr;
    std::shared_ptr<KVTextToSpeechPlayer> mPlayer;
    int mAsked = 0;
    // With false, a reading that reaches the end of the text stops there.
    bool mAnswer = false;
};

// The three speeches cover three ways of finding a voice: MARA has an actor, TOM names an actor
// that does not match, and NOBODY is not listed. The "(V.O.)" after TOM must be left off when the
// name is looked up. Several tests use these paragraphs by index, so adding or moving one changes
// their expectations.
const std::vector<SCParagraph> kScene = {
    {"INT. KITCHEN - NIGHT", SH},
    {"Mara cooks.", A},
    {"MARA", C},
    {"I will be late.", D},
    {"TOM (V.O.)", C},
    {"So am I.", D},
    {"NOBODY", C},
    {"Who?", D},
};

TEST(KVTextToSpeechPlayerTextTest, AParagraphIsRewrittenForSpeaking) {
    struct Case {
        const char* text;
        KVElementTypeID type;
        const char* spoken;
    };
    // The heading prefix is expanded in a scene heading alone, in any case, and needs its full
    // stop: "INT" and "EXTERIOR STREET" stay as they are. Dots are taken three at a time from the
    // left, so two are left alone and the fourth of "Wait....no" remains before "no". The escapes
    // are UTF-8 curly quotes, which become straight ones. A hex escape swallows any hex digits
    // after it, so take care when changing the letter that follows one.
    const Case cases[] = {
        {"ext. street - day", SH, "Exterior street - day"},
        {"INT. KITCHEN", SH, "Interior KITCHEN"},
        {"Int.", SH, "Interior"},
        {"INT", SH, "INT"},
        {"EXTERIOR STREET", SH, "EXTERIOR STREET"},
        {"INT. KITCHEN", A, "INT. KITCHEN"},
        {"Wait.. no", A, "Wait.. no"},
        {"Wait...no", A, "Wait ... no"},
        {"Wait....no", A, "Wait ... .no"},
        {"\xE2\x80\x9CHi,\xE2\x80\x9D she\xE2\x80\x99s", D, "\"Hi,\" she's"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KVTextToSpeechPlayer::RewriteText(c.text, c.type), c.spoken) << c.text;
}

TEST_F(KVTextToSpeechPlayerTest, EachDialogueIsReadInItsActorsVoiceAndTheRestInTheNarrators) {
    Fill(kScene);
    Recorder recorder;
    // A range of a single position reads from there to the end of the text, not just the paragraph
    // it is in.
    ASSERT_TRUE(mPlayer->Start(KVRangeSpec(0), &recorder));
    ReadToEnd();
    EXPECT_EQ(Spoken(),
              (std::vector<std::string>{"Interior kitchen - night@v/man", "Mara cooks.@v/man", "Mara@v/man",
                                        "I will be late.@v/woman", "Tom (v.O.)@v/man",
                                        // An actor named in another case is no actor: the default voice.
                                        "So am i.@v/default", "Nobody@v/man",
                                        // Not in the character list: the default voice, not the narrator's.
                                        "Who?@v/default"}));
    // Index 3 is Mara's speech. The 3 and 1 are those given to Woman 1 in SetUp.
    EXPECT_EQ(Engine().GetSpoken()[3].voice, (KVSpeechVoice{"v/woman", 3, 1, 0, 2}));
    EXPECT_EQ(recorder.started[3], "I will be late.|7|MARA|Woman 1");
    // TOM is found in the list, so the character is reported, but the actor is empty because
    // "woman 1" matches none.
    EXPECT_EQ(recorder.started[5], "So am I.|7|TOM|");
    EXPECT_EQ(mAsked, 1) << "the end of the text asks whether to go on from the top";
    EXPECT_EQ(mPlayer->GetState(), KVTextToSpeechPlayer::kStopped);
}

// The characters in the narrator's set (any case, listed or not) speak in the narrator's voice.
TEST_F(KVTextToSpeechPlayerTest, TheNarratorReadsTheDialogueOfTheCharactersInItsSet) {
    Fill(kScene);
    // "mara" is in the other case and NOBODY has no list entry, yet both match. TOM is not in the
    // set and keeps the default voice.
    mText->GetTextData().GetVoicePrefs().SetNarratorCharacters({"mara", "NOBODY"});
    Recorder recorder;
    ASSERT_TRUE(mPlayer->Start(KVRangeSpec(0), &recorder));
    ReadToEnd();
    EXPECT_EQ(Spoken(), (std::vector<std::string>{"Interior kitchen - night@v/man", "Mara cooks.@v/man",
                                                  "Mara@v/man", "I will be late.@v/man", "Tom (v.O.)@v/man",
                                                  "So am i.@v/default", "Nobody@v/man", "Who?@v/man"}));
    EXPECT_EQ(recorder.started[3], "I will be late.|7|MARA|Man 1");
}

TEST_F(KVTextToSpeechPlayerTest, AtTheEndYesReadsOnFromTheTop) {
    Fill(kScene);
    mAnswer = true;
    const int last = ScriptTesting::ParagraphStarts(kScene).back();
    // The start lies one character into the last paragraph, which is still read from its
    // beginning. One delivery then reaches the end of the text, and the yes takes the reading back
    // to the heading.
    ASSERT_TRUE(mPlayer->Start(KVRangeSpec(last + 1), nullptr));
    Engine().FinishAndDeliver();
    EXPECT_EQ(Spoken(), (std::vector<std::string>{"Who?@v/default", "Interior kitchen - night@v/man"}));
    EXPECT_EQ(mPlayer->GetState(), KVTextToSpeechPlayer::kSpeaking);
}

TEST_F(KVTextToSpeechPlayerTest, ASelectionReadsTheParagraphsThatStartInItAndStopsWithoutAQuestion) {
    Fill(kScene);
    const std::vector<int> starts = ScriptTesting::ParagraphStarts(kScene);
    // The range ends two characters into the MARA paragraph. That paragraph starts inside the
    // range, so it is read whole; the speech after it starts beyond the range and is not.
    ASSERT_TRUE(mPlayer->Start(KVRangeSpec(starts[1], starts[2] + 2), nullptr));
    ReadToEnd();
    EXPECT_EQ(Spoken(), (std::vector<std::string>{"Mara cooks.@v/man", "Mara@v/man"}));
    EXPECT_EQ(mAsked, 0);
}

TEST_F(KVTextToSpeechPlayerTest, SkippedElementsAreNotReadButDialogueAlwaysIs) {
    Fill(kScene);
    // Dialogue is put in the set on purpose, to show that naming it has no effect. With the other
    // three skipped, the eight paragraphs come down to the three speeches.
    mText->GetTextData().GetVoicePrefs().SetSkippedElements(
        {"Scene Heading", "Action", "Character", "DIALOGUE"});
    mPlayer->Start(KVRangeSpec(0), nullptr);
    ReadToEnd();
    EXPECT_EQ(Spoken(),
              (std::vector<std::string>{"I will be late.@v/woman", "So am i.@v/default", "Who?@v/default"}));
    EXPECT_TRUE(mPlayer->ShouldReadElement("Dialogue"));
    EXPECT_FALSE(mPlayer->ShouldReadElement("Action"));
}

TEST_F(KVTextToSpeechPlayerTest, ReadAlongSelectsEachParagraphAsItIsRead) {
    Fill(kScene);
    const std::vector<int> starts = ScriptTesting::ParagraphStarts(kScene);
    mPlayer->Start(KVRangeSpec(starts[1]), nullptr);
    // The selection ends one short of the next paragraph's start, so it covers the text but not
    // the break.
    EXPECT_EQ(mDisplay->GetSelection(), (Range{starts[1], starts[2] - 1}));
    Engine().FinishAndDeliver();
    EXPECT_EQ(mDisplay->GetSelection(), (Range{starts[2], starts[3] - 1}));
    // Turning read-along off in mid-reading leaves the last selection where it was, while the
    // reading itself goes on.
    mPlayer->SetReadAlong(false);
    Engine().FinishAndDeliver();
    EXPECT_EQ(mDisplay->GetSelection(), (Range{starts[2], starts[3] - 1}));
}

TEST_F(KVTextToSpeechPlayerTest, PlayPausesResumesAndStops) {
    Fill(kScene);
    int finished = 0;
    struct Counter : KVObserver {
        int* count;
        void Notify(const KVNotification&) override { ++*count; }
    } counter;
    counter.count = &finished;
    // The notification comes as a paragraph finishes, not at the end of the reading: the count is
    // 1 after the first delivery, with the second paragraph already started. Pausing and resuming
    // add nothing to it.
    KVNotificationCenter::GetInstance().AddObserver(&counter, KVTextToSpeechPlayer::kFinishedSpeaking);
    mPlayer->Start(KVRangeSpec(0), nullptr);
    mPlayer->Pause();
    EXPECT_EQ(mPlayer->GetState(), KVTextToSpeechPlayer::kPaused);
    EXPECT_TRUE(mPlayer->IsPaused());
    mPlayer->Resume();
    EXPECT_EQ(mPlayer->GetState(), KVTextToSpeechPlayer::kSpeaking);
    Engine().FinishAndDeliver();
    EXPECT_EQ(finished, 1);
    mPlayer->Stop();
    EXPECT_EQ(mPlayer->GetState(), KVTextToSpeechPlayer::kStopped);
    // The second paragraph was under way when Stop was called, so a late delivery for it must not
    // start a third.
    Engine().FinishAndDeliver();
    EXPECT_EQ(Spoken().size(), 2u) << "a stopped reading goes no further";
    // The centre is shared and holds the address of a local, so the observer has to be removed
    // before the test returns.
    KVNotificationCenter::GetInstance().RemoveObserver(&counter);
}

TEST_F(KVTextToSpeechPlayerTest, EditingVoicesStopsTheReading) {
    Fill(kScene);
    mPlayer->Start(KVRangeSpec(0), nullptr);
    // The player is not called directly here; it has to be listening for this notification by
    // itself.
    KVNotificationCenter::GetInstance().PostNotification(KVTextToSpeechPlayer::kEditingVoices);
    EXPECT_EQ(mPlayer->GetState(), KVTextToSpeechPlayer::kStopped);
}

TEST_F(KVTextToSpeechPlayerTest, TheDisplayGoingAwayStopsAndForgetsIt) {
    Fill(kScene);
    mPlayer->Start(KVRangeSpec(0), nullptr);
    // Cleared before the pane is destroyed, so that the player cannot be given the dead pane as
    // the front one. With no front display, the later Start returns false.
    mFront = nullptr;
    mDisplay.reset();
    EXPECT_EQ(mPlayer->GetState(), KVTextToSpeechPlayer::kStopped);
    EXPECT_EQ(mPlayer->GetDisplay(), nullptr);
    EXPECT_FALSE(mPlayer->Start(KVRangeSpec(0), nullptr));
}

TEST_F(KVTextToSpeechPlayerTest, SkipAndPreviousStepOverParagraphs) {
    Fill(kScene);
    const std::vector<int> starts = ScriptTesting::ParagraphStarts(kScene);
    mPlayer->Start(KVRangeSpec(starts[1]), nullptr);
    // A step speaks its paragraph at once, without waiting for the current one to finish, so the
    // last entry of Spoken() shows where the reading stands.
    mPlayer->SkipParagraph();
    EXPECT_EQ(Spoken().back(), "Mara@v/man");
    mPlayer->SkipParagraph();
    EXPECT_EQ(Spoken().back(), "I will be late.@v/woman");
    mPlayer->PreviousParagraph();
    EXPECT_EQ(Spoken().back(), "Mara@v/man");
    // These two steps go from the MARA cue over "Mara cooks." to the heading, which has nothing
    // before it.
    mPlayer->PreviousParagraph();
    mPlayer->PreviousParagraph();
    EXPECT_EQ(Spoken().back(), "Interior kitchen - night@v/man");
    mPlayer->PreviousParagraph();
    EXPECT_EQ(Spoken().back(), "Interior kitchen - night@v/man") << "the first paragraph is read again";
    EXPECT_EQ(mPlayer->GetParagraphStart(), 0);
}

// Before: each skipped paragraph cost a nested call, backwards and forwards.
TEST_F(KVTextToSpeechPlayerTest, TenThousandSkippedParagraphsAreWalkedInALoop) {
    // The Action paragraphs go in as one run of text, so that the filling stays quick.
    std::string run = "x";
    // "\r" breaks paragraphs, so the first "x" and 9,999 more make 10,000 one-letter Action
    // paragraphs.
    for (int i = 1; i < 10000; ++i) run += "\rx";
    const std::vector<SCParagraph> paragraphs = {{"First words.", D}, {run, A}, {"Last words.", D}};
    Fill(paragraphs);
    mText->GetTextData().GetVoicePrefs().SetSkippedElements({"ACTION"});
    mPlayer->SetReadAlong(false);
    mPlayer->Start(KVRangeSpec(0), nullptr);
    // Ending the first speech makes the player pass over all 10,000 paragraphs before it speaks
    // again; PreviousParagraph below covers the same stretch backwards. Neither speech has a
    // character cue before it, hence the default voice.
    Engine().FinishAndDeliver();
    EXPECT_EQ(Spoken().back(), "Last words.@v/default");
    mPlayer->PreviousParagraph();
    EXPECT_EQ(Spoken().back(), "First words.@v/default");
}

TEST_F(KVTextToSpeechPlayerTest, StartFromBeginningReadsTheWholeText) {
    Fill(kScene);
    // Starts at the TOM cue, so that the restart has a reading to replace. That cue is the extra 1
    // in the count below: 1 + 8 = 9 spoken paragraphs.
    mPlayer->Start(KVRangeSpec(ScriptTesting::ParagraphStarts(kScene)[4]), nullptr);
    mPlayer->StartFromBeginning();
    EXPECT_EQ(Spoken().back(), "Interior kitchen - night@v/man");
    ReadToEnd();
    EXPECT_EQ(Spoken().size(), 1u + kScene.size());
    EXPECT_EQ(mAsked, 1) << "a selection to the end of the text ends with the question";
}

}  // namespace
