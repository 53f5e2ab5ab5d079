/*
 * Sends key events to a KVFolioText and checks the text, the selection, the undo manager and the
 * hooks they reach. The fixture's text is "abc\rdef\rghi": breaks stand at 3 and 7, paragraphs
 * start at 0, 4 and 8, and the end is 11. Tests that need hooks swap in a subclass with MakeText
 * before selecting. Editing tests take a snapshot just before the key and then require that
 * exactly one undo step leads back to it, so any setup edit must be cleared from the undo manager
 * first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Events/KVTextEvent.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Display/KVTextEventPosting.h"
#include "FolioText/Display/KVTextListener.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Text/KVFolioTextKeys.h"
#include "tests/FolioText/support/FTBoolPreferences.h"
#include "tests/FolioText/support/FTEditingFixture.h"

using FolioTesting::kThreeParagraphs;
using FolioTesting::TextOf;

namespace {

using Range = KVGenericRange<int>;

// Separate enum types keep the two modifiers apart: passing them in the wrong order does not
// compile, as it would with two bools.
enum class Command : bool { kNo = false, kYes = true };
enum class Shift : bool { kNo = false, kYes = true };

KVKeyEvent KeyEvent(const KVKey& key, Command command = Command::kNo, Shift shift = Shift::kNo) {
    return KVKeyEvent(command == Command::kYes, false, shift == Shift::kYes, 0, key);
}

KVKey Letter(char32_t character) {
    return KVKey(character, 0);
}

class KVFolioTextKeysTest : public FolioTesting::FTEditingFixture {
protected:
    // Returns the event after the text has processed it, so a caller can see whether it was marked
    // as handled or altered on the way.
    KVKeyEvent Type(const KVKey& key, Command command = Command::kNo, Shift shift = Shift::kNo) {
        KVKeyEvent event = KeyEvent(key, command, shift);
        mText->CharTyped(event);
        return event;
    }
};

// A text that reports its key hooks and may capitalise.
class HookedText : public KVFolioText {
public:
    HookedText(KVUndoMgr* undo, bool capitalize) : KVFolioText(undo), mCapitalize(capitalize) {}
    bool IsAutoCapitalize() const override { return mCapitalize; }
    // Counts the keys whose handling has ended, whether or not they changed the text.
    void OnKeyHandled(const KVKeyEvent&) override { ++keysHandled; }
    int keysHandled = 0;

private:
    bool mCapitalize;
};

struct ReplaceCase {
    Range selection;
    std::int32_t keyCode;  // KVKey::kCharacterKey: the letter x
    Range replaced;
};

class KVFolioTextReplaceTest : public KVFolioTextKeysTest,
                               public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(KVFolioTextReplaceTest, KeepsTheBreakUnlessDeletingWholeParagraphs) {
    const ReplaceCase& c = GetParam();
    const KVKey key = c.keyCode == KVKey::kCharacterKey ? Letter(U'x') : KVKey(c.keyCode);
    // Asks only for the range a key would replace; the text is not edited.
    EXPECT_EQ(c.replaced, mText->GetKeys().GetRangeToReplace(c.selection, key));
}

// A selection that ends just behind a break, such as {5, 8}, gives the break up, so typing over it
// does not join two paragraphs. With a delete key the break goes too, but only if the selection
// starts at a paragraph's start: {4, 8} stays whole while {5, 8} becomes {5, 7}. In {3, 4} the
// break is all that is selected, so it is kept in the range. {9, 11} ends at the end of the text,
// with no break to spare.
INSTANTIATE_TEST_SUITE_P(Ranges, KVFolioTextReplaceTest,
                         ::testing::Values(ReplaceCase{{5, 8}, KVKey::kCharacterKey, {5, 7}},
                                           ReplaceCase{{4, 8}, KVKey::kCharacterKey, {4, 7}},
                                           ReplaceCase{{4, 8}, KVKey::kDelete, {4, 8}},
                                           ReplaceCase{{4, 8}, KVKey::kFwdDelete, {4, 8}},
                                           ReplaceCase{{5, 8}, KVKey::kDelete, {5, 7}},
                                           ReplaceCase{{3, 4}, KVKey::kCharacterKey, {3, 4}},
                                           ReplaceCase{{9, 11}, KVKey::kCharacterKey, {9, 11}}));

TEST_F(KVFolioTextKeysTest, ReadOnlyTextSwallowsEveryKey) {
    mText->SetReadOnly(true);
    Select(5, 6);
    for (const KVKey& key :
         {Letter(U'x'), KVKey(KVKey::kDelete), KVKey(KVKey::kLeftArrow), KVKey(KVKey::kHome)}) {
        // The keys count as handled although they do nothing, so they are not passed on to someone
        // else.
        EXPECT_TRUE(Type(key).IsHandled());
    }
    EXPECT_EQ(kThreeParagraphs, TextOf(*mText));
    EXPECT_EQ(Range(5, 6), mText->GetSelection());
    EXPECT_EQ(0u, mUndo.GetUndoCount());
}

TEST_F(KVFolioTextKeysTest, TypedLetterIsOneUndoableStep) {
    Select(2, 2);
    const Snapshot before = Take();
    EXPECT_TRUE(Type(Letter(U'x')).IsHandled());
    EXPECT_EQ("abxc\rdef\rghi", TextOf(*mText));
    ExpectOneUndoableStep(before);
}

TEST_F(KVFolioTextKeysTest, TypedLetterOverASelectionKeepsItsBreak) {
    Select(5, 8);
    const Snapshot before = Take();
    Type(Letter(U'x'));
    // The selection "ef\r" loses only its letters: the x takes their place and the break at 7
    // stays.
    EXPECT_EQ("abc\rdx\rghi", TextOf(*mText));
    ExpectOneUndoableStep(before);
}

TEST_F(KVFolioTextKeysTest, DeleteKeyIsOneUndoableStep) {
    Select(2, 2);
    const Snapshot before = Take();
    Type(KVKey(KVKey::kDelete));
    // This key deletes backward: from caret 2 it takes the b at 1.
    EXPECT_EQ("ac\rdef\rghi", TextOf(*mText));
    ExpectOneUndoableStep(before);
}

TEST_F(KVFolioTextKeysTest, FunctionAndCommandKeysInsertNothingButEndTheKey) {
    auto owned = std::make_unique<HookedText>(&mUndo, false);
    // The raw pointer is taken before ownership moves to the fixture, and it gives access to the
    // counter that the base type lacks.
    HookedText* text = owned.get();
    MakeText(std::move(owned));
    Type(KVKey(KVKey::kF1));
    Type(Letter(U'x'), Command::kYes);
    EXPECT_EQ(kThreeParagraphs, TextOf(*mText));
    // Both keys reach OnKeyHandled even though neither inserts anything.
    EXPECT_EQ(2, text->keysHandled);
    EXPECT_EQ(0u, mUndo.GetUndoCount());
}

TEST_F(KVFolioTextKeysTest, HomeAndEndScrollAndKeepTheSelectionUnlessTheyMimicWord) {
    FolioTesting::FTBoolPreferencesScope preferences;
    preferences.Set(KVFolioText::kNavigationKeysMimicWord, false);
    Select(5, 6);
    // With the preference off, the keys are handled and the selection is left alone.
    EXPECT_TRUE(Type(KVKey(KVKey::kHome)).IsHandled());
    EXPECT_TRUE(Type(KVKey(KVKey::kEnd)).IsHandled());
    EXPECT_EQ(Range(5, 6), mText->GetSelection());
    preferences.Set(KVFolioText::kNavigationKeysMimicWord, true);
    Type(KVKey(KVKey::kEnd), Command::kYes);
    EXPECT_EQ(Range(11, 11), mText->GetSelection());
}

struct MoveCase {
    std::int32_t keyCode;
    Command command;
    Shift shift;
    Range selection;
    Range after;
};

class KVFolioTextMoveTest : public KVFolioTextKeysTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(KVFolioTextMoveTest, MovesTheSelection) {
    const MoveCase& c = GetParam();
    Select(c.selection.start, c.selection.end);
    EXPECT_TRUE(Type(KVKey(c.keyCode), c.command, c.shift).IsHandled());
    EXPECT_EQ(c.after, mText->GetSelection());
    EXPECT_EQ(kThreeParagraphs, TextOf(*mText));
}

// Command with an arrow goes by paragraphs: down from 1 reaches the next start at 4, and from 9
// the end at 11, as no paragraph follows. A plain arrow or Esc over a selection only collapses it,
// to the end for the right arrow and to the start for the other two. With Shift the far end stays
// put, so Home turns {5, 7} into {0, 7}.
INSTANTIATE_TEST_SUITE_P(
    Keys, KVFolioTextMoveTest,
    ::testing::Values(MoveCase{KVKey::kUpArrow, Command::kYes, Shift::kNo, {6, 6}, {4, 4}},  // to its start
                      MoveCase{
                          KVKey::kUpArrow, Command::kYes, Shift::kNo, {4, 4}, {0, 0}},  // at it: previous
                      MoveCase{KVKey::kUpArrow, Command::kYes, Shift::kNo, {0, 0}, {0, 0}},   // at 0: stays
                      MoveCase{KVKey::kUpArrow, Command::kYes, Shift::kYes, {6, 7}, {4, 7}},  // extends
                      MoveCase{KVKey::kDownArrow, Command::kYes, Shift::kNo, {1, 1}, {4, 4}},
                      MoveCase{KVKey::kDownArrow, Command::kYes, Shift::kNo, {9, 9}, {11, 11}},
                      MoveCase{KVKey::kLeftArrow, Command::kNo, Shift::kNo, {5, 7}, {5, 5}},
                      MoveCase{KVKey::kRightArrow, Command::kNo, Shift::kNo, {5, 7}, {7, 7}},
                      MoveCase{KVKey::kEsc, Command::kNo, Shift::kNo, {5, 7}, {5, 5}},
                      MoveCase{KVKey::kHome, Command::kYes, Shift::kYes, {5, 7}, {0, 7}},
                      MoveCase{KVKey::kEnd, Command::kYes, Shift::kNo, {5, 7}, {11, 11}}));

TEST_F(KVFolioTextKeysTest, LeftArrowAtACaretGoesToTheEngine) {
    Select(6, 6);
    Type(KVKey(KVKey::kLeftArrow));
    EXPECT_EQ(Range(5, 5), mText->GetSelection());
    EXPECT_EQ(0u, mUndo.GetUndoCount());
}

TEST_F(KVFolioTextKeysTest, DeleteWordBackwardRemovesTheWordBeforeTheCaret) {
    mText->SetText(KVString(" jkl"), KVRangeSpec(11, 11));
    // The setup insertion is itself undoable, so it is cleared away; otherwise the single-step
    // check would count it.
    mUndo.ClearAll();
    Select(15, 15);
    const Snapshot before = Take();
    mText->GetKeys().DeleteWordBackward();
    // The word at 12 to 15 goes and the space at 11 before it stays.
    EXPECT_EQ("abc\rdef\rghi ", TextOf(*mText));
    ExpectOneUndoableStep(before);
}

// A unit separator is a space to ICU though not to the C library: the word stops there.
TEST_F(KVFolioTextKeysTest, DeleteWordBackwardStopsAtAnyUnicodeSpace) {
    // A hex escape in a string literal runs on as long as hex digits follow. It ends here because
    // j is not one; a letter from a to f would have become part of the escape.
    mText->SetText(KVString("\x1Fjkl"), KVRangeSpec(11, 11));
    Select(15, 15);
    mText->GetKeys().DeleteWordBackward();
    // The separator at 11 is the last character left, hence a size of 12.
    EXPECT_EQ(12, mText->GetTextSize());
    EXPECT_EQ(u'\x1F', mText->GetCharacter(11));
}

TEST_F(KVFolioTextKeysTest, CapitalisesTheFirstLetterOfAParagraph) {
    MakeText(std::make_unique<HookedText>(&mUndo, true));
    Select(4, 4);
    Type(Letter(U'q'));
    // Offset 4 is the start of the second paragraph. Only the typed letter changes; the d behind
    // it stays small.
    EXPECT_EQ("abc\rQdef\rghi", TextOf(*mText));
}

// Before, a phrase typed whole at a paragraph's start (an input method's commit) kept only its
// first letter, capitalised.
TEST_F(KVFolioTextKeysTest, APhraseAtAParagraphsStartKeepsEveryCharacter) {
    MakeText(std::make_unique<HookedText>(&mUndo, true));
    Select(4, 4);
    Type(KVKey::MakeCharacterKey("quite so", 0));
    EXPECT_EQ("abc\rQuite sodef\rghi", TextOf(*mText));
    // Offset 3 is the end of the first paragraph, not the start of one. The phrase goes in as it
    // is, and "then" stays small after the full stop: only a paragraph's start capitalises, not a
    // sentence's.
    Select(3, 3);
    Type(KVKey::MakeCharacterKey(" and. then", 0));
    EXPECT_EQ("abc and. then\rQuite sodef\rghi", TextOf(*mText));
}

// Before, a Command key at the start of a paragraph was capitalised into a plain key and typed.
TEST_F(KVFolioTextKeysTest, ACommandKeyIsNotCapitalisedIntoTypedText) {
    MakeText(std::make_unique<HookedText>(&mUndo, true));
    Select(4, 4);
    const KVKeyEvent event = Type(Letter(U'q'), Command::kYes, Shift::kYes);
    EXPECT_EQ(kThreeParagraphs, TextOf(*mText));
    EXPECT_TRUE(event.IsCommandDown());
    // The event itself must also come back unchanged, with Command still down and a small q, so
    // that whoever looks at it next sees the real key.
    EXPECT_EQ(u'q', event.GetKey().GetCharacter());
}

TEST_F(KVFolioTextKeysTest, DeleteKeyOverWholeParagraphsTakesTheirBreak) {
    Select(4, 8);
    const Snapshot before = Take();
    Type(KVKey(KVKey::kDelete));
    // From a paragraph's start the delete key takes "def\r" whole, so no empty paragraph remains.
    EXPECT_EQ("abc\rghi", TextOf(*mText));
    ExpectOneUndoableStep(before);
}

// Word deletion and deletion to the line's edge are different keys: before, the line modifier
// (Command with Shift) deleted one word as the word modifier does.
TEST_F(KVFolioTextKeysTest, TheWordAndTheLineModifiersDeleteAWordAndToTheLineEdge) {
    // With the added words, "ghi" starts at 8, "jkl" at 12 and "mno" at 16, and the last space is
    // at 19. From caret 19, word deletion backward takes 16 to 19 and leaves two spaces; line
    // deletion takes 8 to 19. From caret 12, word deletion forward takes "jkl" with the space
    // after it, 12 to 16, and line deletion takes everything up to 20.
    const struct {
        std::int32_t key;
        Shift shift;
        int caret;
        const char* after;
    } cases[] = {
        {KVKey::kDelete, Shift::kNo, 19, "abc\rdef\rghi jkl  "},
        {KVKey::kDelete, Shift::kYes, 19, "abc\rdef\r "},
        {KVKey::kFwdDelete, Shift::kNo, 12, "abc\rdef\rghi mno "},
        {KVKey::kFwdDelete, Shift::kYes, 12, "abc\rdef\rghi "},
        // At the line's start the line deletion takes the break before it.
        {KVKey::kDelete, Shift::kYes, 8, "abc\rdefghi jkl mno "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        // A new text for each row, since the previous row has edited the old one.
        MakeText();
        mText->SetText(KVString(" jkl mno "), KVRangeSpec(11, 11));
        mUndo.ClearAll();
        Select(c.caret, c.caret);
        const Snapshot before = Take();
        Type(KVKey(c.key), Command::kYes, c.shift);
        EXPECT_EQ(c.after, TextOf(*mText));
        ExpectOneUndoableStep(before);
    }
}

TEST_F(KVFolioTextKeysTest, TheLineDeletionTakesASelectionAsItStands) {
    Select(5, 6);
    // The selection wins over the line's edge: only the e at 5 goes, not everything back to 4.
    Type(KVKey(KVKey::kDelete), Command::kYes, Shift::kYes);
    EXPECT_EQ("abc\rdf\rghi", TextOf(*mText));
}

TEST_F(KVFolioTextKeysTest, DeleteWordForwardTakesTheWordAndItsSpace) {
    mText->SetText(KVString(" jkl mno"), KVRangeSpec(11, 11));
    mUndo.ClearAll();
    Select(12, 12);
    const Snapshot before = Take();
    // Forward deletion takes the space after the word as well, 12 to 16, so "ghi" and "mno" end up
    // one space apart.
    mText->GetKeys().DeleteWordForward();
    EXPECT_EQ("abc\rdef\rghi mno", TextOf(*mText));
    ExpectOneUndoableStep(before);
}

}  // namespace

namespace {

// A text with paragraph data to bring up to date after each insertion.
class UpdatingText : public KVFolioText {
public:
    explicit UpdatingText(KVUndoMgr* undo) : KVFolioText(undo) {}
    // Records where the caret stands at the time of the call, which shows that the update comes
    // after the edit or move.
    void UpdateAtSelection() override { updatedAt.push_back(GetSelection().start); }
    std::vector<int> updatedAt;
};

class EventRecorder : public KVTextListener {
public:
    void OnTextEvent(const KVTextEvent& event) override { flags.push_back(event.GetValue()); }
    std::vector<int> flags;
};

TEST_F(KVFolioTextKeysTest, TypingBringsTheTextUpToDateAtTheSelectionAfterEachInsertion) {
    auto owned = std::make_unique<UpdatingText>(&mUndo);
    UpdatingText* text = owned.get();
    MakeText(std::move(owned));
    Select(1, 1);
    Type(Letter(U'x'));
    Type(KVKey(KVKey::kRightArrow));
    // The x moves the caret from 1 to 2 and is updated there. The right arrow inserts nothing but
    // brings an update too, at 3.
    EXPECT_EQ((std::vector<int>{2, 3}), text->updatedAt);
}

TEST_F(KVFolioTextKeysTest, TypedKeysPostTheirTextEvents) {
    // A view the caret stays inside, so that typing does not scroll (which adds a scroll event).
    mText->SetVisibleRect({0, 0, 400, 400});
    EventRecorder listener;
    mText->SetTextListener(&listener);
    Select(1, 1);
    Type(Letter(U'x'));
    // The flush delivers what has gathered so far, which keeps the events of the two keys apart.
    mText->PostTextEvent(0, KVFolioText::EventPosting::kFlush);
    Type(KVKey(KVKey::kLeftArrow));
    mText->PostTextEvent(0, KVFolioText::EventPosting::kFlush);
    EXPECT_EQ((std::vector<int>{65, 2}), listener.flags);
    // The fixture's text outlives this local recorder, so it must not keep a pointer to it.
    mText->SetTextListener(nullptr);
}

}  // namespace
