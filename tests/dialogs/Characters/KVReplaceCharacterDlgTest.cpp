// Renaming a character: the whole-word search and its case rule, in UTF-16 units with the formats
// kept in place; every store of a screenplay; the window's OK (a blank or same name, the merge
// question, the highlight records); and, over seeded random screenplays, a renamed script equal
// to the same script written with the new name from the start.

#include "dialogs/Characters/KVReplaceCharacterDlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVAttributedString.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Undo/KVUndoMgr.h"
#include "FolioText/Paged/KVHeaderMgr.h"
#include "FolioText/Paged/KVMultiPageData.h"
#include "FolioText/Rich/KVRTText.h"
#include "FolioText/Text/KVAltManager.h"
#include "FolioText/Text/KVFolioText.h"
#include "aids/smarttype/KVSmartTypeLists.h"
#include "dialogs/Characters/KVCharacterReplace.h"
#include "script/Characters/KVCastListUtils.h"
#include "script/Characters/KVCharacterHighlight.h"
#include "script/Document/KVSPDocument.h"
#include "script/Notes/KVScriptNote.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Paragraphs/KVCastMemberList.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/dialogs/support/DLScreenplayFixture.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "xml/Document/KVFolioXMLFile.h"

namespace {

using namespace ScriptTesting::ElementShorthands;
using ScriptTesting::SCParagraph;
using Outcome = KVReplaceCharacterDlg::Outcome;

// The range runs to GetTextSize and the text is asked for as stored with its embedded marks kept,
// so a comparison sees the exact case written and anything left behind in the text.
std::string TextOf(KVFolioText& text) {
    return text
        .GetText(KVRangeSpec(0, text.GetTextSize()), KVFolioText::CaseMapping::kAsStored,
                 KVFolioText::EmbeddedMarks::kKeep)
        .StdString();
}

// Replaces from 0 to the current size, so a text used by several cases in turn keeps no words of
// the case before.
void SetWholeText(KVFolioText& text, const std::string& words) {
    text.SetText(KVString(words), KVRangeSpec(0, text.GetTextSize()));
}

// A screenplay document of its own, on a recording platform document.
struct Screenplay {
    Screenplay()
        : platform(std::make_unique<kvtest::FakePlatformDocument>()),
          document(std::make_shared<KVSPDocument>(platform.get())) {}
    // The document is let go while the platform document it was built on with a raw pointer still
    // exists.
    ~Screenplay() { document.reset(); }
    KVScript& Script() const { return *document->GetScript(); }
    KVSPText& Text() const { return *document->GetText(); }
    KVHeaderMgr& Headers() const { return Text().GetMultiPageData().headerMgr; }

    // Declared before the document: it is then constructed first, as the document's constructor
    // needs its pointer, and destroyed last.
    std::unique_ptr<kvtest::FakePlatformDocument> platform;
    std::shared_ptr<KVSPDocument> document;
};

class KVReplaceCharacterDlgTest : public DialogTesting::DLScreenplayFixture {
protected:
    KVFolioText& TitlePage() { return *mScreenplay->GetTitlePage(); }
    KVHeaderMgr& Headers() { return mTextOf->GetMultiPageData().headerMgr; }
    // Needed after paragraphs are filled in or renamed directly, before a test looks at scenes or
    // their cast lists.
    void Rebuild(KVScript& script) {
        script.ScriptChanged();
        script.RebuildSceneCastLists();
    }
};

// ---- The whole-word search ----

TEST_F(KVReplaceCharacterDlgTest, EachMatchTakesTheCaseOfWhatItReplacesAndLongerWordsStay) {
    // The count is the number of matches replaced. The case rule shows in the first three rows: a
    // match in capitals puts the replacement in capitals, a capitalised one raises its first
    // letter, and one in small letters leaves the replacement as typed, so "mara" gives
    // "Marianne", not "marianne".
    const struct {
        const char* text;
        const char* pattern;
        const char* replacement;
        const char* expected;
        int count;
    } cases[] = {
        {"MARA walks.", "MARA", "Marianne", "MARIANNE walks.", 1},
        {"Mara walks.", "MARA", "marianne", "Marianne walks.", 1},
        {"mara walks.", "MARA", "Marianne", "Marianne walks.", 1},
        {"MARAS and Maranatha, MARA.", "MARA", "Marianne", "MARAS and Maranatha, MARIANNE.", 1},
        // The possessive is left to its own pass: an apostrophe joins a word.
        {"MARA's hat", "MARA", "Marianne", "MARA's hat", 0},
        {"Mara's hat", "MARA's", "Marianne's", "Marianne's hat", 1},
        {"MARA'S HAT", "MARA's", "Marianne's", "MARIANNE'S HAT", 1},
        // A curly apostrophe reads as the straight one; curly double quotes end a word.
        {"Mara\u2019s hat", "MARA's", "Marianne's", "Marianne's hat", 1},
        {"\u201CMARA\u201D", "MARA", "Marianne", "\u201CMARIANNE\u201D", 1},
        {"", "MARA", "Marianne", "", 0},
        {"MARA", "", "Marianne", "MARA", 0},
        // Outside ASCII: found in any case; a letter outside ASCII is no other letter.
        {"\u0141UKASZ and \u0142ukasz", "\u0141UKASZ", "\u0141ucja", "\u0141UCJA and \u0141ucja", 2},
        {"\u0141NA", "ANA", "Bea", "\u0141NA", 0},
        {"ANA \u0141NA ANA", "ANA", "Bea", "BEA \u0141NA BEA", 2},
    };
    for (const auto& c : cases) {
        SetWholeText(TitlePage(), c.text);
        // Deliberately not the range of the text: a match at 0, before the range, is replaced all
        // the same. The start stays 3 and only the end is rewritten. "MARA walks." has 11 units
        // and becomes "MARIANNE walks." with 15, so the range ends as {3, 15}; with no match in
        // "MARA's hat" it ends as {3, 10}.
        KVGenericRange<int> range{3, 4};
        const int before = TitlePage().GetTextSize();
        const int count = KVCharacterReplace::ReplaceWholeWords(c.pattern, c.replacement, TitlePage(), range,
                                                                KVCharacterReplace::Case::kIgnored,
                                                                KVCharacterReplace::Words::kWhole);
        EXPECT_EQ(c.count, count) << c.text;
        EXPECT_EQ(c.expected, TextOf(TitlePage())) << c.text;
        // An empty pattern leaves the range; otherwise it reaches the new end.
        if (*c.pattern == '\0')
            EXPECT_EQ((KVGenericRange<int>{3, 4}), range);
        else
            EXPECT_EQ((KVGenericRange<int>{3, TitlePage().GetTextSize()}), range) << c.text << before;
    }
}

// Before, lengths were counted in UTF-8 bytes: a replacement of another byte length moved every
// later format run, and the match's own format ended early.
TEST_F(KVReplaceCharacterDlgTest, TheFormatsStayWhereTheyWereAfterAReplacementOfAnotherLength) {
    const struct {
        const char* name;
        const char* replacement;
    } cases[] = {
        {"MARA", "MARIANNE"}, {"\u0141UKASZ", "\u0141UCJA"}, {"BOB", "\u00C9DOUARD"}, {"ZO\u00CB", "AL"}};
    for (const auto& c : cases) {
        const std::u16string name = KVString(c.name).ToUTF16();
        const std::u16string replacement = KVString(c.replacement).ToUTF16();
        SetWholeText(TitlePage(), std::string("Hi ") + c.name + " and Zed.");
        KVFolioText& text = TitlePage();
        const int nameStart = 3;
        const int nameEnd = nameStart + static_cast<int>(name.size());
        // The 5 is the length of " and ". For MARA the name covers 3 to 7 and Zed 12 to 15; after
        // the rename they must cover 3 to 11 and 16 to 19.
        const int zedStart = nameEnd + 5;
        // The whole text gets its size first, because the two calls after it overwrite parts of
        // it; in the other order the 20 and the 30 would be lost.
        text.SetFontDesc(KVFontDesc::MakeSize(12), KVRangeSpec(0, text.GetTextSize()),
                         KVFolioText::UndoRecording::kNone);
        text.SetFontDesc(KVFontDesc::MakeSize(20), KVRangeSpec(nameStart, nameEnd),
                         KVFolioText::UndoRecording::kNone);
        text.SetFontDesc(KVFontDesc::MakeSize(30), KVRangeSpec(zedStart, zedStart + 3),
                         KVFolioText::UndoRecording::kNone);
        ASSERT_EQ(1, KVCharacterReplace::ReplaceWholeWordsInText(c.name, c.replacement, text)) << c.name;
        const int newEnd = nameStart + static_cast<int>(replacement.size());
        const int newZed = newEnd + 5;
        EXPECT_EQ(std::string("Hi ") + c.replacement + " and Zed.", TextOf(text));
        EXPECT_EQ(12, text.GetFontDesc(KVRangeSpec(0, nameStart)).GetSize()) << c.name;
        const KVFontDesc renamed = text.GetFontDesc(KVRangeSpec(nameStart, newEnd));
        EXPECT_TRUE(renamed.IsSizeValid()) << c.name;
        EXPECT_EQ(20, renamed.GetSize()) << c.name;
        // The words between the two names must still have the base size: a run of the name that
        // stretched too far, or a run of Zed that started too early, shows here.
        EXPECT_EQ(12, text.GetFontDesc(KVRangeSpec(newEnd, newZed)).GetSize()) << c.name;
        const KVFontDesc zed = text.GetFontDesc(KVRangeSpec(newZed, newZed + 3));
        EXPECT_TRUE(zed.IsSizeValid()) << c.name;
        EXPECT_EQ(30, zed.GetSize()) << c.name;
        // The full stop after Zed shows whether the last run kept its end as well as its start.
        EXPECT_EQ(12, text.GetFontDesc(KVRangeSpec(newZed + 3, text.GetTextSize())).GetSize()) << c.name;
    }
}

// ---- Every store ----

class KVReplaceCharacterStoresTest : public KVReplaceCharacterDlgTest {
protected:
    void SetUp() override {
        // The base set-up comes first: the script and text filled in below belong to that fixture.
        KVReplaceCharacterDlgTest::SetUp();
        // The name stands in a heading, a cue and dialogue, in both cases and with its possessive;
        // MARAS is there to be left alone. MARA has a cue in the first scene only, ZED in both.
        Fill({{"INT. MARA'S HOUSE - DAY", SH},
              {"MARA", C},
              {"I am Mara. MARAS is not me.", D},
              {"ZED", C},
              {"Mara's late.", D},
              {"EXT. PARK - NIGHT", SH},
              {"ZED", C},
              {"Where is MARA?", D}});
        // The scenes must be known before GetScene is asked for them below.
        Rebuild(*mScriptOf);
        SetWholeText(Headers().GetHeaderText(), "MARA'S STORY");
        SetWholeText(Headers().GetFooterText(), "by Mara");
        SetWholeText(TitlePage(), "The Mara Tapes\nMARA");
        const KVScene first = mScriptOf->GetScene(0);
        first.SetTitle("Mara at home");
        first.SetSummary(KVAttributedString("MARA meets ZED.", {}));
        first.SetCharacterSummary("MARA", KVAttributedString("Mara hides.", {}));
        // MARA has no cue in this scene, so a rename that went only through the scenes she speaks
        // in would miss this summary.
        mScriptOf->GetScene(1).SetCharacterSummary("MARA", KVAttributedString("Gone.", {}));
        KVScriptNoteMgr& notes = mTextOf->GetScriptNoteMgr();
        notes.GetNote(notes.CreateNote(KVScriptNoteMgr::Anchoring::kGeneral, KVScriptNoteMgr::kNewID, 0))
            ->SetText("Ask Mara.");
        // The lists object is a temporary and the tests read the entries through another one, so
        // the entries have to live with the text and not with the object.
        KVSmartTypeLists(*mTextOf).AddCharacter("MARA");
        KVSmartTypeLists(*mTextOf).AddLocation("MARA'S HOUSE");
    }
};

TEST_F(KVReplaceCharacterStoresTest, TheNewNameIsWrittenInEveryStoreAndTheHistoryIsEmpty) {
    // One character is typed and then deleted: the text ends as it began while the undo history
    // holds something, without which the empty history checked at the end would prove nothing.
    mTextOf->SetText(KVString("x"), KVRangeSpec(0, 0));
    ASSERT_GT(UndoMgr().GetUndoCount(), 0u);
    mTextOf->SetText(KVString(""), KVRangeSpec(0, 1));
    ScriptTesting::SCNotificationRecorder recorder(
        {KVScript::kCastListSortOrderChanged, KVFolioText::kTextChanged});
    KVReplaceCharacterDlg dialog(mScriptOf);
    // The blanks around the typed name must not reach the script, as the expected texts below
    // show. No question is passed, since MARIANNE is not yet a character and there is nothing to
    // merge with.
    EXPECT_EQ(Outcome::kReplaced, dialog.Confirm("MARA", "  Marianne\t", {}));
    // Notifications may be posted for later; they have to be delivered before the recorder is
    // read.
    FlushDeferred();
    Rebuild(*mScriptOf);

    EXPECT_EQ(
        "INT. MARIANNE'S HOUSE - DAY\rMARIANNE\rI am Marianne. MARAS is not me.\rZED\rMarianne's late."
        "\rEXT. PARK - NIGHT\rZED\rWhere is MARIANNE?",
        TextOf(*mTextOf));
    EXPECT_EQ("MARIANNE'S STORY", TextOf(Headers().GetHeaderText()));
    EXPECT_EQ("by Marianne", TextOf(Headers().GetFooterText()));
    EXPECT_EQ("The Marianne Tapes\nMARIANNE", TextOf(TitlePage()));
    const KVScene first = mScriptOf->GetScene(0);
    EXPECT_EQ("Marianne at home", first.GetTitle());
    EXPECT_EQ("MARIANNE meets ZED.", first.GetSummary().GetText());
    EXPECT_EQ("Marianne hides.", first.GetCharacterSummary("MARIANNE").GetText());
    // The cast list follows the cues, so after the rebuild the old name must be gone from it, not
    // merely joined by the new one.
    EXPECT_FALSE(first.GetCastList().Contains("MARA"));
    EXPECT_TRUE(first.GetCastList().Contains("MARIANNE"));
    EXPECT_EQ("Gone.", mScriptOf->GetScene(1).GetCharacterSummary("MARIANNE").GetText());
    EXPECT_EQ("Ask Marianne.", mTextOf->GetScriptNoteMgr().GetNoteAt(0)->text);
    KVSmartTypeLists lists(*mTextOf);
    // The whole list is compared, so an old entry left beside the new one would fail too.
    EXPECT_EQ(std::vector<std::string>{"MARIANNE"}, lists.GetNames(KVSmartTypeListNumber::kCharacters));
    EXPECT_EQ(-1, lists.Find(KVSmartTypeListNumber::kLocations, "MARA'S HOUSE"));
    EXPECT_EQ(0u, UndoMgr().GetUndoCount());
    EXPECT_EQ(0u, UndoMgr().GetRedoCount());
    // Each pass ends by telling the cast lists, then the text's readers, the script and the text as
    // senders; the texts it edits tell their own changes before.
    std::vector<std::string> ends;
    // Only the endings of the passes are looked for: each sort order notification must be followed
    // directly by a text change from the main text. The check on i + 1 guards the two reads after
    // it.
    for (std::size_t i = 0; i < recorder.names.size(); ++i) {
        if (recorder.names[i] != KVScript::kCastListSortOrderChanged) continue;
        EXPECT_EQ(mScriptOf->GetSubjectSender(), recorder.senders[i]);
        ASSERT_LT(i + 1, recorder.names.size());
        EXPECT_EQ(KVFolioText::kTextChanged, recorder.names[i + 1]);
        EXPECT_EQ(mTextOf->GetSubjectSender(), recorder.senders[i + 1]);
        ends.push_back(recorder.names[i]);
    }
    // Two passes: one for the name itself and one for its possessive.
    EXPECT_EQ(2u, ends.size());
}

TEST_F(KVReplaceCharacterStoresTest, ARenameThatFindsNothingStillTellsAndStillEmptiesTheHistory) {
    mTextOf->SetText(KVString("x"), KVRangeSpec(0, 0));
    mTextOf->SetText(KVString(""), KVRangeSpec(0, 1));
    const std::string before = TextOf(*mTextOf);
    ScriptTesting::SCNotificationRecorder recorder(
        {KVScript::kCastListSortOrderChanged, KVFolioText::kTextChanged});
    // Called directly, past the checks of Confirm, with a name that occurs nowhere in the script.
    KVReplaceCharacterDlg(mScriptOf).ReplaceCharacter("NOBODY", "SOMEBODY", false, mTextOf);
    FlushDeferred();
    EXPECT_EQ(before, TextOf(*mTextOf));
    EXPECT_EQ(0u, UndoMgr().GetUndoCount());
    EXPECT_EQ(0u, UndoMgr().GetRedoCount());
    EXPECT_EQ(2, recorder.Count(KVScript::kCastListSortOrderChanged));
    // A lower bound only, because a text may also tell changes of its own besides the one that
    // ends each of the two passes.
    EXPECT_LE(2, recorder.Count(KVFolioText::kTextChanged));
}

// The old name's summary is itself renamed before it is joined: "Mara hides." becomes "Zed hides."
// and follows the "Zed waits." that ZED already had, with the separator between them.
TEST_F(KVReplaceCharacterStoresTest, BothNamesArcBeatsAreMergedTheNewOneFirst) {
    const KVScene first = mScriptOf->GetScene(0);
    first.SetCharacterSummary("ZED", KVAttributedString("Zed waits.", {}));
    bool asked = false;
    // ZED is already a character, so Confirm must ask before merging; the answer true lets the
    // rename go on.
    EXPECT_EQ(Outcome::kReplaced, KVReplaceCharacterDlg(mScriptOf).Confirm("MARA", "Zed", [&asked] {
        asked = true;
        return true;
    }));
    EXPECT_TRUE(asked);
    Rebuild(*mScriptOf);
    EXPECT_EQ(std::string("Zed waits.") + KVReplaceCharacterDlg::kSummarySeparator + "Zed hides.",
              first.GetCharacterSummary("ZED").GetText());
    // Both cues of the scene now read ZED, and the cast counts that name once.
    EXPECT_EQ(1u, first.GetCastList().GetCount());
    // Only MARA had a summary in this scene, so it moves over alone, without a separator.
    EXPECT_EQ("Gone.", mScriptOf->GetScene(1).GetCharacterSummary("ZED").GetText());
}

// ---- The window's OK ----

TEST_F(KVReplaceCharacterStoresTest, ABlankOrTheSameNameClosesWithoutAChange) {
    const std::string saved = SavedBytes();
    // The first two are empty once trimmed; the last two are the old name again when case and
    // outer blanks are ignored. The question would answer true, so a merge asked for by mistake
    // would go through and show in the saved bytes as well as in the counter.
    for (const char* typed : {"", " \t\r ", "mara", "Mara "}) {
        int asked = 0;
        EXPECT_EQ(Outcome::kClosed, KVReplaceCharacterDlg(mScriptOf).Confirm("MARA", typed, [&asked] {
            ++asked;
            return true;
        })) << typed;
        EXPECT_EQ(0, asked) << typed;
    }
    EXPECT_EQ(saved, SavedBytes());
}

TEST_F(KVReplaceCharacterStoresTest, CancellingTheMergeQuestionKeepsTheWindowOpenAndChangesNothing) {
    const std::string saved = SavedBytes();
    // The name is typed in small letters and still recognised as the existing ZED. A refusal gives
    // kStayOpen, not the kClosed of a blank name, so the user can type another one.
    EXPECT_EQ(Outcome::kStayOpen,
              KVReplaceCharacterDlg(mScriptOf).Confirm("MARA", "zed", [] { return false; }));
    EXPECT_EQ(saved, SavedBytes());
}

// Before, the records were walked while the new ones were appended to them: a new name holding
// the old one (BOB, BOBBY) took its own new record over again, without end.
TEST_F(KVReplaceCharacterDlgTest, EachHighlightRecordIsCarriedOverOnceWhenTheNewNameHoldsTheOld) {
    Fill({{"INT. HOUSE - DAY", SH},
          {"BOB", C},
          {"Hi.", D},
          {"BOB JR", C},
          {"Yo.", D},
          {"ZED", C},
          {"Hm.", D}});
    Rebuild(*mScriptOf);
    // The two records differ in colour and in their flag, so a record copied from the wrong source
    // can be told apart.
    mScriptOf->SetCharacterHighlights({{"BOB", true, KVColor::Red}, {"BOB JR", false, KVColor::Blue}});
    EXPECT_EQ(Outcome::kReplaced, KVReplaceCharacterDlg(mScriptOf).Confirm("BOB", "Bobby", {}));
    std::vector<std::string> names;
    const KVCharacterHighlightList list(mTextOf->GetTextData().GetCharacterHighlights());
    for (std::size_t i = 0; i < list.GetCount(); ++i) names.push_back(list.GetAt(i).name);
    // The old records stay and each gains exactly one counterpart: BOB gives BOBBY, and BOB JR
    // gives BOBBY JR because the name is a whole word in it. BOBBY must not be taken for BOB
    // again.
    EXPECT_EQ((std::vector<std::string>{"BOB", "BOB JR", "BOBBY", "BOBBY JR"}), names);
    EXPECT_EQ(KVColor::Red, list.LookUp("BOBBY").color);
    EXPECT_TRUE(list.LookUp("BOBBY").highlighted);
    EXPECT_EQ(KVColor::Blue, list.LookUp("BOBBY JR").color);
}

// ---- Against the script written with the new name ----

// A random screenplay with the name in every store, the same for the same seed whatever the name:
// written capitalised or in capitals, with its possessive, beside words that begin with it.
void Dress(Screenplay& play, unsigned seed, const std::string& capitalised) {
    // Two screenplays can be compared only if they draw the same numbers in the same order. No
    // draw, and no condition that decides whether a draw happens, may therefore depend on the name
    // or its length.
    std::mt19937 random(seed);
    const std::string upper = KVCastMemberList::ToUpperName(capitalised);
    // Gives 0 to n - 1, so n must be at least 1.
    const auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    // MARATHON and Maranda begin with the old name used by the test and must survive the rename; a
    // search that matched parts of words would change them.
    const std::vector<std::string> words = {"walks", "MARATHON", "Maranda", "ZED", "the", "Zed's"};
    const auto line = [&] {
        std::string text;
        // One to six words. Kinds 0 to 3 write the name in one of its four forms and 4 to 7 take
        // another word, so about half of the words are the name. The second draw hangs on the kind
        // alone, which keeps both screenplays in step.
        for (int i = 1 + pick(6); i > 0; --i) {
            const int kind = pick(8);
            std::string word = kind == 0   ? capitalised
                               : kind == 1 ? upper
                               : kind == 2 ? capitalised + "'s"
                               : kind == 3
                                   ? upper + "'S"
                                   : words[static_cast<std::size_t>(pick(static_cast<int>(words.size())))];
            text += (text.empty() ? "" : " ") + word;
        }
        return text + ".";
    };
    std::vector<SCParagraph> paragraphs;
    const int scenes = 2 + pick(4);
    for (int s = 0; s < scenes; ++s) {
        paragraphs.push_back({pick(3) == 0 ? "INT. " + upper + "'S ROOM - DAY" : "EXT. ROAD - NIGHT", SH});
        paragraphs.push_back({line(), A});
        for (int speech = pick(4); speech > 0; --speech) {
            const int who = pick(3);
            // The third choice puts an extension after the name, so a cue is also tried where the
            // name is not the whole paragraph.
            paragraphs.push_back({who == 0 ? upper : who == 1 ? std::string("ZED") : upper + " (V.O.)", C});
            paragraphs.push_back({line(), D});
        }
    }
    ScriptTesting::FillParagraphs(play.Script(), paragraphs);
    play.Script().ScriptChanged();
    play.Script().RebuildSceneCastLists();
    // Two speeches in a row become a dual dialogue, some of the time.
    int offset = 0;
    // The offset is where paragraph i starts: its length in UTF-16 units plus one for the
    // paragraph end, so after a cue "MARA" at 0 the next starts at 5. The bound is written as i +
    // 3 so that a short list cannot wrap an unsigned subtraction.
    for (std::size_t i = 0; i + 3 < paragraphs.size(); ++i) {
        const bool speeches = paragraphs[i].type == C && paragraphs[i + 1].type == D &&
                              paragraphs[i + 2].type == C && paragraphs[i + 3].type == D;
        if (speeches && pick(2) == 0) {
            play.Text().InsertDualDialogue(KVRangeSpec(offset));
            play.Script().ScriptChanged();
            // The insertion changes the text, so the offsets counted from the paragraph list no
            // longer hold after it; at most one dual dialogue is made.
            break;
        }
        offset += static_cast<int>(KVString(paragraphs[i].text).ToUTF16().size()) + 1;
    }
    SetWholeText(play.Headers().GetHeaderText(), line());
    SetWholeText(play.Headers().GetFooterText(), line());
    SetWholeText(*play.document->GetTitlePage(), line() + "\n" + line());
    // Each store is filled or left empty by its own draw, so empty ones are covered too. The name
    // may get a summary in a scene where it has no cue.
    for (int s = 0; s < play.Script().GetSceneCount(); ++s) {
        const KVScene scene = play.Script().GetScene(s);
        if (pick(2) == 0) scene.SetTitle(line());
        if (pick(2) == 0) scene.SetSummary(KVAttributedString(line(), {}));
        if (pick(2) == 0) scene.SetCharacterSummary(upper, KVAttributedString(line(), {}));
        if (pick(2) == 0) scene.SetCharacterSummary("ZED", KVAttributedString(line(), {}));
    }
    // An alternate of a paragraph, kept beside the text.
    auto alternate = std::make_shared<KVFolioText>();
    SetWholeText(*alternate, line());
    // The only alternate added; the test reads it back as number 1.
    play.Text().GetTextData().GetAltManager().AddAlt(alternate);
    KVSmartTypeLists lists(play.Text());
    lists.AddCharacter(upper);
    lists.AddCharacter("ZED");
    lists.AddLocation(upper + "'S ROOM");
    // The scenes are brought up to date again before one of them is picked and omitted.
    play.Script().ScriptChanged();
    play.Script().RebuildSceneCastLists();
    // An omitted scene keeps its text inside its marker.
    if (pick(2) == 0) {
        const int scene = pick(play.Script().GetSceneCount());
        play.Script().GetScene(scene).Omit();
        play.Script().ScriptChanged();
    }
}

// What a writer reads of a screenplay: the saved file, the caret put at the start.
std::string Stores(Screenplay& play) {
    // One screenplay has been through the rename and the other has not, so both are brought to the
    // same state first; otherwise stale cast lists or a different selection would show as a
    // difference in the file.
    play.Script().ScriptChanged();
    play.Script().RebuildSceneCastLists();
    play.Text().SetSelection(KVRangeSpec(0), KVFolioText::CaretDisplay::kHidden);
    return KVFolioXMLFile::GetXMLString(*play.document);
}

std::vector<std::string> Lines(const std::string& text) {
    // Starts with one empty line so that back() is valid from the first character. An empty text
    // therefore gives one line, and "a\nb\n" gives three, the last one empty.
    std::vector<std::string> lines(1);
    for (const char c : text) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

// The lines around the first that differs; empty when the texts are equal.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
    const std::vector<std::string> a = Lines(expected);
    const std::vector<std::string> b = Lines(actual);
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    // Both texts ran out together with every line equal. When one is merely longer, i stops at the
    // end of the shorter and the extra line counts as the difference.
    if (i == a.size() && i == b.size()) return {};
    std::string shown;
    for (std::size_t j = i >= 4 ? i - 4 : 0; j < i + 3; ++j)
        shown += "\n  " + (j < a.size() ? a[j] : "(end)") + "\n! " + (j < b.size() ? b[j] : "(end)");
    return shown;
}

TEST_F(KVReplaceCharacterDlgTest, ARenamedScriptEqualsTheScriptWrittenWithTheNewName) {
    // The checks are EXPECT and carry the seed, so one failing screenplay does not hide the others
    // and can be built again from its number.
    for (unsigned seed = 1; seed <= 30; ++seed) {
        Screenplay renamed;
        Dress(renamed, seed, "Mara");
        Screenplay fresh;
        // The same seed makes the same choices, so the two screenplays differ in nothing but the
        // name, and the renamed one has to become equal to this one.
        Dress(fresh, seed, "Marianne");
        KVReplaceCharacterDlg dialog(&renamed.Script());
        const Outcome outcome = dialog.Confirm("MARA", "Marianne", {});
        EXPECT_EQ(Outcome::kReplaced, outcome) << seed;
        // The main text and the alternate are compared on their own before the whole file, so a
        // failure points at the store concerned.
        EXPECT_EQ(TextOf(fresh.Text()), TextOf(renamed.Text())) << seed;
        EXPECT_EQ(TextOf(*fresh.Text().GetTextData().GetAltManager().GetAlt(1)),
                  TextOf(*renamed.Text().GetTextData().GetAltManager().GetAlt(1)))
            << seed;
        EXPECT_EQ("", FirstDifference(Stores(fresh), Stores(renamed))) << seed;
    }
}

}  // namespace
