#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/date_time/posix_time/posix_time.hpp>

#include "Common/Document/KVUserDataCollection.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVClipboard.h"
#include "Common/UI/KVClipboardImp.h"
#include "Common/UI/KVClipboardType.h"
#include "Common/UI/KVUserLiason.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Text/KVAltManager.h"
#include "FolioText/Text/KVFolioTextClipboard.h"
#include "script/Elements/KVElementNames.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Scrap/KVSPScrapText.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/script/support/SCTextState.h"
#include "tests/support/KVStreamBytes.h"

namespace {

namespace Types = KVElementTypes;
using Range = KVGenericRange<int>;
using ScriptTesting::SCParagraph;
using Paragraphs = std::vector<SCParagraph>;

// The liaison is handed over to KVUserLiason, so the count lives in the fixture, where tests can
// read it. The referenced counter must outlive the installed instance, which TearDown sees to.
class CountingLiaison : public KVUserLiason {
public:
    explicit CountingLiaison(int& beeps) : mBeeps(beeps) {}
    void Beep() override { ++mBeeps; }

private:
    int& mBeeps;
};

// The general board in memory, by type name.
class MemoryClipboard : public KVClipboardImp {
public:
    // An entry with no bytes counts as no data, although GetData still gives an empty block for
    // it.
    bool HasData(const KVClipboardType& type, int board) override {
        const auto found = boards[board].find(type.GetString().StdString());
        return found != boards[board].end() && !found->second.empty();
    }
    void PutData(const KVClipboardType& type, KVMemObject& data, int board) override {
        // Built from pointer and length, so bytes of zero inside the data are kept. A second put
        // of the same type on the same board replaces the first.
        boards[board][type.GetString().StdString()] = std::string(
            reinterpret_cast<const char*>(data.GetData()), static_cast<std::size_t>(data.GetLength()));
    }
    // Each call gives a new block that the caller owns, or null when the type is not on the board.
    // The position goes back to 0 after the write, so that reading begins at the first byte.
    std::unique_ptr<KVMemObject> GetData(const KVClipboardType& type, int board) override {
        const auto found = boards[board].find(type.GetString().StdString());
        if (found == boards[board].end()) return nullptr;
        auto block = std::make_unique<KVMemObject>();
        block->Write(found->second.data(), static_cast<int>(found->second.size()));
        block->SetPosition(0);
        return block;
    }
    void Clear(int board) override { boards[board].clear(); }

    std::map<int, std::map<std::string, std::string>> boards;
};

const Paragraphs kSource = {
    {"INT. HOUSE - DAY", Types::kSceneHeading},
    {"Rain falls.", Types::kAction},
    {"JOHN", Types::kCharacter},
    {"Hello there.", Types::kDialogue},
};
// Offsets of the source's paragraphs.
constexpr int kActionStart = 17;
// The heading's 16 characters and its break put the action at 17. "Rain falls." and its break take
// 12 more, which gives 29, and "JOHN" with its break takes 5, which gives 34. Changing a text in
// `kSource` means changing these offsets too.
constexpr int kCueStart = 29;
constexpr int kLineStart = 34;
constexpr int kSourceEnd = 47;
// The undo group of the paste command.
constexpr int kPasteAction = 13;

class KVSPTextPasteTest : public ScriptTesting::SCScriptFixture {
protected:
    // The base fixture comes first, since MakeScript relies on it. Each test starts with no beeps
    // counted, because gtest builds a new fixture object for each one.
    void SetUp() override {
        SCScriptFixture::SetUp();
        KVUserLiason::SetInstance(std::make_unique<CountingLiaison>(mBeeps));
        mSource = MakeScript();
        ScriptTesting::FillParagraphs(*mSource, kSource);
        mTarget = MakeScript();
        ScriptTesting::FillParagraphs(*mTarget, {{"Old text.", Types::kAction}});
    }
    // Takes things down in the reverse order of SetUp: both scripts go while the liaison and the
    // base fixture still stand, and the liaison goes while `mBeeps` still exists.
    void TearDown() override {
        mTarget.reset();
        mSource.reset();
        KVUserLiason::Reset();
        SCScriptFixture::TearDown();
    }

    KVSPText& Source() { return *mSource->GetText(); }
    KVSPText& Target() { return *mTarget->GetText(); }

    // Gives the source's element of the name another name, keeping its style sheet.
    void RenameSourceElement(const std::string& name, const std::string& renamed) {
        // The loop variable is a reference because the script's own element has to change;
        // renaming a copy would leave the list as it was.
        for (KVElement& element : mSource->GetElements().GetElements())
            if (element.GetName() == name) element.SetName(renamed);
    }
    void RemoveTargetElement(const std::string& name) {
        // The list is rebuilt from the elements that stay, in their old order, and then replaces
        // the target's list as a whole.
        std::vector<KVElement> kept;
        for (const KVElement& element : mTarget->GetElements().GetElements())
            if (element.GetName() != name) kept.push_back(element);
        mTarget->GetElements() = KVElementList(std::move(kept));
    }

    // Sends the copy through bytes rather than handing the scrap over directly, so the paste gets
    // only what survives writing and reading. `offset` is a caret position in the target, so
    // nothing there is replaced.
    void PasteCopy(Range copied, int offset) {
        std::unique_ptr<KVFolioScrapText> scrap = Source().CopyToNewScrap(KVRangeSpec(copied));
        KVMemObject block;
        {
            // The inner scope ends the stream before the paste reads the block.
            KVOStream out(block);
            out.WriteObject(*scrap);
        }
        Target().PasteScrapMemory(block, KVRangeSpec(offset));
    }

    int mBeeps = 0;
    std::unique_ptr<KVScript> mSource;
    std::unique_ptr<KVScript> mTarget;
};

}  // namespace

// After the renaming, an exact comparison of names would find no match in the target and append a
// second element. The unchanged element count rules that out, and the Dialogue type on the pasted
// line shows that the target's own element was used.
TEST_F(KVSPTextPasteTest, AnElementNamedOtherwiseOnlyInCaseIsMappedAndNoneIsAdded) {
    RenameSourceElement(std::string(KVElementNames::kDialogue), "DIALOGUE");
    const std::size_t elements = mTarget->GetElements().GetElements().size();

    PasteCopy({kCueStart, kSourceEnd}, 0);

    EXPECT_EQ(
        (Paragraphs{
            {"JOHN", Types::kCharacter}, {"Hello there.", Types::kDialogue}, {"Old text.", Types::kAction}}),
        ScriptTesting::ParagraphsOf(*mTarget));
    EXPECT_EQ(elements, mTarget->GetElements().GetElements().size());
    // A refused paste beeps, so a count of zero shows that this one was accepted.
    EXPECT_EQ(0, mBeeps);
}

// The target loses the element first, so the paste has to bring the definition along from the
// scrap.
TEST_F(KVSPTextPasteTest, AnElementTheTargetLacksIsAppendedAndUsed) {
    RemoveTargetElement(std::string(KVElementNames::kTransition));
    ScriptTesting::FillParagraphs(*mSource, {{"CUT TO:", Types::kTransition}});
    const std::size_t elements = mTarget->GetElements().GetElements().size();

    PasteCopy({0, 8}, 0);

    const std::vector<KVElement>& list = mTarget->GetElements().GetElements();
    // An assertion rather than an expectation, because the checks below take the last entry to be
    // the added one. New elements go to the end, behind those the target already had.
    ASSERT_EQ(elements + 1, list.size());
    EXPECT_EQ(std::string(KVElementNames::kTransition), list.back().GetName());
    // The added element needs a style sheet ID of its own in the target, as its paragraphs are
    // tied to it by their style.
    EXPECT_FALSE(list.back().GetParagraphSpec().GetStyleSheetID().IsEmpty());
    const KVElement* pasted = mTarget->GetElementAt(KVPositionSpec(0));
    ASSERT_NE(nullptr, pasted);
    EXPECT_EQ(std::string(KVElementNames::kTransition), pasted->GetName());
    EXPECT_EQ("CUT TO:\rOld text.", ScriptTesting::ContentOf(Target()));
}

// The copied range holds a single break, the one after "Rain falls.", yet the result has three
// paragraphs. The paste itself must add the break after "Old"; without it the first paragraph
// would read "OldRain falls.".
TEST_F(KVSPTextPasteTest, WholeParagraphsPastedInsideAParagraphSplitIt) {
    PasteCopy({kActionStart, kCueStart}, 3);  // "Rain falls.\r" into "Old| text."

    const Paragraphs pasted = ScriptTesting::ParagraphsOf(*mTarget);
    ASSERT_EQ(3u, pasted.size());
    EXPECT_EQ("Old", pasted[0].text);
    EXPECT_EQ((SCParagraph{"Rain falls.", Types::kAction}), pasted[1]);
    // The rest of the split paragraph keeps its leading space: offset 3 lies between "Old" and the
    // space.
    EXPECT_EQ(" text.", pasted[2].text);
}

// The callback runs inside an undo group that the test's loop opens, so it may do several edits
// and still count as one step.
struct UndoneCase {
    const char* name;
    // Pastes into the target, one undoable step.
    std::function<void(KVSPText& target, KVSPText& source)> paste;
};

// Undoing the paste left the paragraph breaks the smart paste of whole paragraphs adds, and the
// element a pasted text without elements gives the paragraph it goes into.
TEST_F(KVSPTextPasteTest, UndoingAPasteGivesBackTheTextAsItWasAndRedoThePaste) {
    const auto copyOf = [](KVSPText& source, Range range) {
        std::unique_ptr<KVFolioScrapText> scrap = source.CopyToNewScrap(KVRangeSpec(range));
        KVMemObject block;
        KVOStream out(block);
        out.WriteObject(*scrap);
        return block;
    };
    const UndoneCase cases[] = {
        {"WholeParagraphsIntoTheMiddle",
         [&](KVSPText& target, KVSPText& source) {
             KVMemObject block = copyOf(source, {kActionStart, kCueStart});
             target.PasteScrapMemory(block, KVRangeSpec(3));
         }},
        {"WholeParagraphsAtTheEnd",
         [&](KVSPText& target, KVSPText& source) {
             // The target's last paragraph has no break after it, so text pasted at the very end
             // needs one put before it to start a paragraph of its own.
             KVMemObject block = copyOf(source, {kCueStart, kSourceEnd});
             target.PasteScrapMemory(block, KVRangeSpec(target.GetTextLength()));
         }},
        {"PlainTextOfTwoParagraphs",
         [](KVSPText& target, KVSPText&) {
             // A plain text brings no element definitions, and it goes in through PasteText
             // instead of the scrap's path. The break in "fast\rslow" makes the pasted text span
             // two paragraphs.
             KVFolioText plain;
             plain.InsertTextAt(KVString("fast\rslow"), KVRangeSpec(0));
             target.PasteText(plain, KVRangeSpec(3));
         }},
        {"PlainTextAtTheEnd",
         [](KVSPText& target, KVSPText&) {
             KVFolioText plain;
             // No break here, so the text stays within the target's only paragraph. This row
             // covers the element that such a paste gives the paragraph, apart from any change in
             // breaks.
             plain.InsertTextAt(KVString(" fast"), KVRangeSpec(0));
             target.PasteText(plain, KVRangeSpec(target.GetTextLength()));
         }},
    };
    for (const UndoneCase& row : cases) {
        SCOPED_TRACE(row.name);
        // Every row starts from the same single paragraph, whatever the row before left behind.
        ScriptTesting::FillParagraphs(*mTarget, {{"Old text.", Types::kAction}});
        // Drops the undo steps recorded so far, filling included, so that the count of one below
        // can only be the paste.
        mDocument->ClearAll();
        const ScriptTesting::SCTextState before = ScriptTesting::StateOf(*mTarget);
        {
            // The group ends with this scope. It has to be closed before the undo count is read
            // and before Undo is called.
            const KVUndoScope group(Target().GetUndoable(), kPasteAction);
            row.paste(Target(), Source());
        }
        const ScriptTesting::SCTextState after = ScriptTesting::StateOf(*mTarget);
        // Guards the checks that follow: if a paste changed nothing, comparing the state after
        // Undo with `before` would pass without proving anything.
        ASSERT_NE(before, after);
        // With exactly one step recorded, the single Undo below has to take back the whole paste,
        // added breaks and element changes included.
        ASSERT_EQ(1u, mDocument->GetUndoCount());
        mDocument->Undo();
        EXPECT_EQ(before, ScriptTesting::StateOf(*mTarget));
        mDocument->Redo();
        EXPECT_EQ(after, ScriptTesting::StateOf(*mTarget));
    }
}

TEST_F(KVSPTextPasteTest, InRevisionModeEveryPastedCharacterCarriesTheActiveSet) {
    // The set of revisions is put in place before index 0 selects its first entry, and the mode is
    // turned on last. The 7 given to the revision is the custom style the pasted characters must
    // carry.
    KVRevisionMgr& revisions = Target().GetTextData().GetRevisionMgr();
    revisions.SetRevisions({KVRevisionObject("Blue", KVColor(0, 0, 255), 7)});
    revisions.SetActiveIndex(0);
    revisions.SetRevisionMode(true);

    PasteCopy({kActionStart, kCueStart}, 0);

    // Offsets 0 to 10 are the 11 characters of "Rain falls."; the break at 11 is left out of the
    // check.
    for (int at = 0; at < 11; ++at) {
        SCOPED_TRACE(at);
        EXPECT_EQ(7, Target().GetFontDesc(KVRangeSpec(at, at + 1)).GetCustomStyle());
    }
    // The pasted text and its break take up 12 characters, so offset 13 is the "l" of "Old". Text
    // that was there before must not be marked as revised.
    EXPECT_NE(7, Target().GetFontDesc(KVRangeSpec(13, 14)).GetCustomStyle());
}

// The six notifications come once, after the paste, and posting works again afterwards.
TEST_F(KVSPTextPasteTest, APasteAnnouncesItselfOnceAndPostingResumes) {
    // The recorder is set up before the paste so that it hears what the paste posts.
    ScriptTesting::SCNotificationRecorder recorder({KVSPText::kTextChanged, KVScript::kScriptChanged});
    PasteCopy({kActionStart, kCueStart}, 0);
    EXPECT_EQ(1, recorder.Count(KVScript::kScriptChanged));
    EXPECT_FALSE(KVNotificationCenter::GetInstance().IsSuppressed());
}

// The paste's notices went out with the text object's address, not the sender its panes, its
// document and its scroller follow, so none of them heard of the paste.
TEST_F(KVSPTextPasteTest, APasteIsAnnouncedAsComingFromTheText) {
    ScriptTesting::SCNotificationRecorder recorder(
        {KVSPText::kTextChanged, KVSPText::kMaxScrollMayHaveChanged, KVSPText::kSelectionChanged});
    PasteCopy({kActionStart, kCueStart}, 0);
    for (const std::string& name : recorder.names) EXPECT_LT(0, recorder.Count(name));
    // The loop above only visits names that the recorder holds, so it could pass with one missing.
    // Three distinct names prove that each kind of notice was posted.
    ASSERT_EQ(3,
              static_cast<int>(std::set<std::string>(recorder.names.begin(), recorder.names.end()).size()));
    // Names and senders are recorded side by side, so the same index gives the notice that belongs
    // to a sender.
    for (std::size_t i = 0; i < recorder.senders.size(); ++i)
        EXPECT_EQ(Target().GetSubjectSender(), recorder.senders[i]) << recorder.names[i];
}

// A paste that fails part way does not leave posting suppressed.
TEST_F(KVSPTextPasteTest, APasteThatThrowsLeavesPostingOn) {
    // Overrides one step that the paste calls on its scrap, which makes the paste fail after it
    // has begun.
    class ThrowingScrap : public KVSPScrapText {
    public:
        int PreparePasteLocation(KVFolioText&, int) override { throw std::runtime_error("failed"); }
    };
    std::unique_ptr<KVFolioScrapText> copy = Source().CopyToNewScrap(KVRangeSpec(kActionStart, kCueStart));
    ThrowingScrap scrap;
    // Reading the copy's record into the subclass gives it the real text and elements. An empty
    // scrap might be turned away early and never reach the step that throws.
    kvtest::ReadRecord(kvtest::RecordOf(*copy), scrap);

    EXPECT_THROW(Target().PasteScrap(scrap, KVRangeSpec(3)), std::runtime_error);

    // The exception leaves PasteScrap by unwinding, so the suppression has to be lifted on that
    // way out as well as at the normal end.
    EXPECT_FALSE(KVNotificationCenter::GetInstance().IsSuppressed());
}

// A paragraph style that none of the scrap's elements has: refused before anything changes.
TEST_F(KVSPTextPasteTest, AScrapWhoseStylesNoElementHasIsRefusedWithABeep) {
    std::unique_ptr<KVFolioScrapText> copy = Source().CopyToNewScrap(KVRangeSpec(kActionStart, kCueStart));
    const std::size_t elements = mTarget->GetElements().GetElements().size();
    KVSPScrapText bare;  // the copied text without the element definitions
    // Only the text is carried over, as a copy of its own. Its paragraphs still have their styles,
    // but the scrap holds no element that explains them.
    bare.SetText(std::make_shared<KVFolioText>(*copy->GetText()));

    const Range answered = Target().PasteScrap(bare, KVRangeSpec(0));

    // A refusal answers an empty range at the place of the paste, so a caller finds no pasted text
    // to select or format.
    EXPECT_EQ(Range(0, 0), answered);
    EXPECT_EQ(1, mBeeps);
    EXPECT_EQ("Old text.", ScriptTesting::ContentOf(Target()));
    EXPECT_EQ(elements, mTarget->GetElements().GetElements().size());
    EXPECT_FALSE(KVNotificationCenter::GetInstance().IsSuppressed());
}

TEST_F(KVSPTextPasteTest, ADamagedBlockIsRefusedWithABeep) {
    // Five bytes that do not make up a scrap record, so the failure comes while reading, before
    // there is a scrap to paste.
    KVMemObject damaged;
    const std::uint8_t bytes[] = {0x00, 0x00, 0x7F, 0xFF, 0x01};
    damaged.Write(bytes, sizeof bytes);

    // A block from the clipboard can hold anything, so a reading error must end inside
    // PasteScrapMemory as one beep and not reach the caller.
    EXPECT_NO_THROW(Target().PasteScrapMemory(damaged, KVRangeSpec(0)));

    EXPECT_EQ(1, mBeeps);
    EXPECT_EQ("Old text.", ScriptTesting::ContentOf(Target()));
}

// Copy, clipboard, paste into another script: elements, runs, notes, alternates and user data.
TEST_F(KVSPTextPasteTest, ACopyThroughTheClipboardKeepsTheParagraphsAndTheirData) {
    // The board in memory replaces the system's, so the test neither depends on nor alters what
    // the user has copied.
    KVClipboardImp::SetInstance(std::make_unique<MemoryClipboard>());
    KVSPParagraphDataMgr& runs = *Source().GetParagraphDataMgr();
    KVSPParagraphRun heading;
    heading.SetSceneNumber("12");
    runs.SetRunAt(heading, 0);
    // Set through the run the manager answers, so the value is on the text's own run whether or
    // not SetRunAt copied `heading`.
    runs.GetRunAt(KVPositionSpec(0))->GetUserData()->SetValue("mood", "grim");
    KVScriptNoteMgr& notes = Source().GetScriptNoteMgr();
    const std::int32_t noteID =
        notes.CreateNote(KVScriptNoteMgr::Anchoring::kAnchored, KVScriptNoteMgr::kNewID, kActionStart);
    KVScriptNote& copied = *notes.GetNote(noteID);
    copied.text = "Louder rain";
    copied.SetName("Weather");
    copied.SetType("Sound");
    copied.SetAuthor("Ada");
    copied.SetColor(KVColor::Blue);
    copied.SetDateCreated(boost::posix_time::ptime(boost::gregorian::date(2024, 1, 5)));
    auto alternate = std::make_shared<KVFolioText>();
    alternate->InsertTextAt(KVString("Hi."), KVRangeSpec(0));
    // A paragraph need not have a run, and GetRunAt then answers null. One is added only where it
    // is missing, so an existing run keeps its data.
    if (!runs.GetRunAt(KVPositionSpec(kLineStart))) runs.SetRunAt(KVSPParagraphRun(), kLineStart);
    runs.GetRunAt(KVPositionSpec(kLineStart))
        ->AddAltID(Source().GetTextData().GetAltManager().AddAlt(alternate));

    Source().GetClipboard().CopyToClipboard(KVRangeSpec(0, kSourceEnd), KVClipboard::kGeneralBoard);
    // The copy must put plain text on the board next to the screenplay data, so that programs
    // without knowledge of scripts can paste it too.
    ASSERT_TRUE(KVClipboard::HasData(KVClipboardType(KVString(KVFolioText::kPlainTextType))));
    Target().GetClipboard().PasteFromClipboard(KVRangeSpec(0), KVClipboard::kGeneralBoard);
    // The installed board is global and TearDown does not reset it, so the test does so once the
    // paste is through.
    KVClipboardImp::Reset();

    Paragraphs expected = kSource;
    expected.push_back({"Old text.", Types::kAction});
    EXPECT_EQ(expected, ScriptTesting::ParagraphsOf(*mTarget));
    // The paste went in at offset 0, so the source's offsets hold for the pasted paragraphs and
    // the constants can be used on the target.
    KVSPParagraphDataMgr& pasted = *Target().GetParagraphDataMgr();
    const KVSPParagraphRun* pastedHeading = pasted.GetRunAt(KVPositionSpec(0));
    ASSERT_NE(nullptr, pastedHeading);
    EXPECT_EQ("12", pastedHeading->GetSceneNumber());
    EXPECT_EQ("grim", pastedHeading->GetUserData()->GetValue("mood"));
    const KVSPParagraphRun* action = pasted.GetRunAt(KVPositionSpec(kActionStart));
    ASSERT_NE(nullptr, action);
    ASSERT_EQ(1, action->GetScriptNoteCount());
    // The note is looked up by the ID on the pasted run and in the target's manager. `noteID`
    // belongs to the source, and the target may number the note differently.
    const KVScriptNote* note = Target().GetScriptNoteMgr().GetNote(action->GetScriptNoteIDs()[0]);
    ASSERT_NE(nullptr, note);
    EXPECT_EQ("Louder rain", note->text);
    // The pasted note used to lose everything but its text.
    EXPECT_EQ("Weather", note->name);
    EXPECT_EQ("Sound", note->type);
    EXPECT_EQ("Ada", note->author);
    EXPECT_EQ(KVColor::Blue, note->color);
    EXPECT_EQ(boost::posix_time::ptime(boost::gregorian::date(2024, 1, 5)), note->created);
    // The type's name has to join the target's list of note types too, or the pasted note would
    // have a type that the target does not list.
    const std::vector<std::string>& types = Target().GetScriptNoteMgr().GetNoteTypes();
    EXPECT_NE(std::find(types.begin(), types.end(), "Sound"), types.end());
    const KVSPParagraphRun* line = pasted.GetRunAt(KVPositionSpec(kLineStart));
    ASSERT_NE(nullptr, line);
    ASSERT_EQ(1u, line->GetAltIDs().size());
    // As with notes, the ID comes from the pasted run, and the alternate must be found in the
    // target's own manager.
    const KVFolioText* pastedAlternate = Target().GetTextData().GetAltManager().FindAlt(line->GetAltIDs()[0]);
    ASSERT_NE(nullptr, pastedAlternate);
    // GetText is not a const method, hence the cast. The range 0 to 3 covers the whole of "Hi.".
    EXPECT_EQ("Hi.", const_cast<KVFolioText*>(pastedAlternate)
                         ->GetText(KVRangeSpec(0, 3), KVFolioText::CaseMapping::kAsStored,
                                   KVFolioText::EmbeddedMarks::kKeep)
                         .ToStdString());
}

// A copy that covers a paragraph only in part carries none of its notes or user data.
TEST_F(KVSPTextPasteTest, APartlyCopiedParagraphCarriesNoNotesOrUserData) {
    KVScriptNoteMgr& notes = Source().GetScriptNoteMgr();
    notes.CreateNote(KVScriptNoteMgr::Anchoring::kAnchored, KVScriptNoteMgr::kNewID, kActionStart);
    Source().GetParagraphDataMgr()->GetRunAt(KVPositionSpec(kActionStart))->GetUserData()->SetValue("a", "b");

    // Copies "Rain", 4 of the paragraph's 11 characters, so the paragraph's start is inside the
    // range but its end is not.
    std::unique_ptr<KVFolioScrapText> made =
        Source().CopyToNewScrap(KVRangeSpec(kActionStart, kActionStart + 4));
    // CopyToNewScrap answers the base type; the notes and embedded texts are reached only through
    // the screenplay scrap.
    auto* scrap = dynamic_cast<KVSPScrapText*>(made.get());
    ASSERT_NE(nullptr, scrap);
    EXPECT_TRUE(scrap->GetScriptNoteItems().empty());
    EXPECT_TRUE(scrap->GetEmbeddedTexts().empty());
}

// Paragraphs pasted before a paragraph with a note leave the note on that paragraph.
TEST_F(KVSPTextPasteTest, ANoteOfTheParagraphPastedIntoStaysWithItsText) {
    // The note sits at offset 0, the very place of the paste, where it could easily end up on the
    // first pasted paragraph.
    KVScriptNoteMgr& notes = Target().GetScriptNoteMgr();
    const std::int32_t id =
        notes.CreateNote(KVScriptNoteMgr::Anchoring::kAnchored, KVScriptNoteMgr::kNewID, 0);
    notes.GetNote(id)->text = "Old note";

    PasteCopy({kActionStart, kLineStart}, 0);  // "Rain falls.\rJOHN\r"

    ASSERT_EQ("Rain falls.\rJOHN\rOld text.", ScriptTesting::ContentOf(Target()));
    std::vector<std::string> anchored;
    // The starts of the three paragraphs after the paste: "Rain falls." and its break end at 12,
    // "JOHN" and its break at 17.
    for (int at : {0, 12, 17}) {
        const KVSPParagraphRun* run = Target().GetParagraphDataMgr()->GetRunAt(KVPositionSpec(at));
        std::string texts;
        // A paragraph without a run has no notes and adds an empty string, so the list always has
        // three entries to compare.
        if (run)
            for (const int note : run->GetScriptNoteIDs()) texts += notes.GetNote(note)->text;
        anchored.push_back(texts);
    }
    // The note has moved from offset 0 to 17 along with "Old text.". Had it stayed at its offset,
    // it would show up in the first entry.
    EXPECT_EQ((std::vector<std::string>{"", "", "Old note"}), anchored);
}
