// Every edit of a text object is one step in its undo manager: undo gives back the text, its
// style runs and its layout (line starts and page breaks) as they were, redo as the edit left
// them. Consecutive keys of one kind at the place the last one left off join one step.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

#include "Common/Events/KVKey.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Display/KVFolioScrapText.h"
#include "FolioText/Embedded/KVEmbeddedRef.h"
#include "FolioText/Text/KVFolioText.h"
#include "tests/FolioText/support/FTUndoFixture.h"

using FolioTesting::Letter;
using FolioTesting::TextOf;
using FolioTesting::TypeKey;

namespace {

using Range = KVGenericRange<int>;
using Edit = std::function<void(KVFolioText&)>;

// The group a command opens around a paste or a format change, which open none themselves.
constexpr int kCommandGroup = 20;

struct UndoCase {
    const char* name;
    Range selection;
    Edit edit;
    // Made before the state is taken and the history cleared (may be empty).
    Edit prepare;
};

void PrintTo(const UndoCase& c, std::ostream* out) {
    *out << c.name;
}

void InCommand(KVFolioText& text, const Edit& change) {
    const KVUndoScope group(text.GetUndoable(), kCommandGroup);
    change(text);
}

KVStyleSheetID DefineIndentedSheet(KVFolioText& text) {
    KVFontSpec font("Courier Korvel", 18, 0, KVColor::Black, KVColor::White);
    KVParagraphSpec paragraph(KVStyleSheetID(), 0, 144, 400, 0, 0, 0, false, KVParagraphSpec::kAlignLeft);
    text.DefineStyleSheet(font, paragraph, KVFolioText::Redefinition::kKeep);
    return paragraph.GetStyleSheetID();
}

// The style sheet the style-sheet case defines in its preparation.
KVStyleSheetID gSheet;

// "def\r" takes an indent of its own.
void IndentSecondParagraph(KVFolioText& text) {
    text.SetParagraphDesc(KVParagraphDesc::MakeIndents(0, 72, 400), KVRangeSpec(4, 8));
}

const UndoCase kCases[] = {
    {"TypedLetter", {500, 500}, [](KVFolioText& t) { TypeKey(t, Letter(U'x')); }, {}},
    {"TypedReturn", {30, 30}, [](KVFolioText& t) { TypeKey(t, Letter(U'\r')); }, {}},
    {"TypedOverSelection", {2, 300}, [](KVFolioText& t) { TypeKey(t, Letter(U'q')); }, {}},
    {"TypeText", {600, 600}, [](KVFolioText& t) { t.TypeText(KVString("several words\rand a break")); }, {}},
    {"DeleteKey", {6, 6}, [](KVFolioText& t) { TypeKey(t, KVKey(KVKey::kDelete)); }, {}},
    {"FwdDeleteKey", {4, 4}, [](KVFolioText& t) { TypeKey(t, KVKey(KVKey::kFwdDelete)); }, {}},
    {"DeleteKeyOverSelection", {5, 2000}, [](KVFolioText& t) { TypeKey(t, KVKey(KVKey::kDelete)); }, {}},
    {"DeleteWordBackward", {18, 18}, [](KVFolioText& t) { t.DeleteWordBackward(); }, {}},
    {"DeleteWordForward", {14, 14}, [](KVFolioText& t) { t.DeleteWordForward(); }, {}},
    {"DeleteText", {0, 0}, [](KVFolioText& t) { t.DeleteText(KVRangeSpec(100, 3000)); }, {}},
    {"SetText", {0, 0}, [](KVFolioText& t) { t.SetText(KVString("replaced"), KVRangeSpec(20, 900)); }, {}},
    {"PasteScrap",
     {0, 0},
     [](KVFolioText& t) {
         const std::unique_ptr<KVFolioScrapText> scrap = t.CopyToNewScrap(KVRangeSpec(0, 8));
         InCommand(t, [&scrap](KVFolioText& text) { text.PasteScrap(*scrap, KVRangeSpec(200, 210)); });
     },
     {}},
    {"SetFontDesc",
     {0, 0},
     [](KVFolioText& t) {
         InCommand(t, [](KVFolioText& text) {
             text.SetFontDesc(KVFontDesc::MakeSize(20), KVRangeSpec(50, 2500),
                              KVFolioText::UndoRecording::kRecord);
         });
     },
     {}},
    {"SetParagraphDesc",
     {0, 0},
     [](KVFolioText& t) {
         InCommand(t, [](KVFolioText& text) {
             KVParagraphDesc desc = KVParagraphDesc::MakeIndents(0, 72, 400);
             desc.SetSpaceBefore(24);
             text.SetParagraphDesc(desc, KVRangeSpec(100, 5000));
         });
     },
     {}},
    // The key joined "ghi" to the indented "def"; undone, "ghi" came back indented.
    {"DeleteKeyJoiningTwoFormats",
     {8, 8},
     [](KVFolioText& t) { TypeKey(t, KVKey(KVKey::kDelete)); },
     IndentSecondParagraph},
    // "d" and the first pasted paragraph took its format; undone, "def" stayed without its indent.
    {"PastedParagraphsIntoAFormattedParagraph",
     {0, 0},
     [](KVFolioText& t) {
         KVFolioText source;
         source.InsertTextAt(KVString("x\ry"), KVRangeSpec(0));
         InCommand(t, [&source](KVFolioText& text) { text.PasteText(source, KVRangeSpec(5)); });
     },
     IndentSecondParagraph},
    // An object placed in a command's group was not recorded: undo left its two characters.
    {"InsertEmbeddedRef",
     {0, 0},
     [](KVFolioText& t) {
         InCommand(t, [](KVFolioText& text) {
             KVEmbeddedRef field(kHeaderFieldType, 1, 0);
             text.InsertEmbeddedRef(field, KVRangeSpec(120, 120));
         });
     },
     {}},
    {"InsertEmbeddedRefOverSelection",
     {40, 700},
     [](KVFolioText& t) {
         InCommand(t, [](KVFolioText& text) {
             KVEmbeddedRef field(kHeaderFieldType, 1, 0);
             text.InsertEmbeddedRefAtSelection(field);
         });
     },
     {}},
    {"SetStyleSheetID",
     {0, 0},
     [](KVFolioText& t) {
         InCommand(t, [](KVFolioText& text) { text.SetStyleSheetID(gSheet, KVRangeSpec(300, 4000)); });
     },
     [](KVFolioText& t) { gSheet = DefineIndentedSheet(t); }},
};

using KVFolioTextTypingTest = FolioTesting::FTUndoFixture;

class KVFolioTextUndoTest : public FolioTesting::FTUndoFixture,
                            public ::testing::WithParamInterface<UndoCase> {};

TEST_F(KVFolioTextTypingTest, TheTextRunsOverSeveralPages) {
    EXPECT_GT(PageCount(), 2);
}

TEST_P(KVFolioTextUndoTest, IsOneStepThatUndoAndRedoGiveBack) {
    const UndoCase& c = GetParam();
    if (c.prepare) c.prepare(*mText);
    mUndo.ClearAll();
    Select(c.selection.start, c.selection.end);
    const State before = TakeState();
    c.edit(*mText);
    const State after = TakeState();
    ASSERT_NE(before, after);
    ASSERT_EQ(1u, mUndo.GetUndoCount());
    mUndo.Undo();
    EXPECT_EQ(before, TakeState());
    mUndo.Redo();
    EXPECT_EQ(after, TakeState());
    mUndo.Undo();
    EXPECT_EQ(before, TakeState());
}

INSTANTIATE_TEST_SUITE_P(Edits, KVFolioTextUndoTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<UndoCase>& info) { return info.param.name; });

// ---- Continued typing ----------------------------------------------------------------------

struct TypingRun {
    const char* name;
    Range caret;
    KVKey key;
};

void PrintTo(const TypingRun& run, std::ostream* out) {
    *out << run.name;
}

class KVFolioTextTypingRunTest : public FolioTesting::FTUndoFixture,
                                 public ::testing::WithParamInterface<TypingRun> {};

TEST_P(KVFolioTextTypingRunTest, ThreeKeysOfOneKindAreOneStep) {
    Select(GetParam().caret.start, GetParam().caret.end);
    const State before = TakeState();
    for (int i = 0; i < 3; ++i) TypeKey(*mText, GetParam().key);
    const State after = TakeState();
    ASSERT_NE(before, after);
    EXPECT_EQ(1u, mUndo.GetUndoCount());
    mUndo.Undo();
    EXPECT_EQ(before, TakeState());
    mUndo.Redo();
    EXPECT_EQ(after, TakeState());
}

// The Delete keys take out "def", set larger than the rest: undo puts the style back too.
INSTANTIATE_TEST_SUITE_P(Keys, KVFolioTextTypingRunTest,
                         ::testing::Values(TypingRun{"Letters", {9, 9}, Letter(U'k')},
                                           TypingRun{"DeleteKeys", {7, 7}, KVKey(KVKey::kDelete)},
                                           TypingRun{"FwdDeleteKeys", {4, 4}, KVKey(KVKey::kFwdDelete)}),
                         [](const ::testing::TestParamInfo<TypingRun>& info) { return info.param.name; });

TEST_F(KVFolioTextTypingTest, AnotherKindOfKeyStartsAnotherStep) {
    Select(9, 9);
    TypeKey(*mText, Letter(U'k'));
    TypeKey(*mText, Letter(U'l'));
    TypeKey(*mText, KVKey(KVKey::kDelete));
    EXPECT_EQ(2u, mUndo.GetUndoCount());
    mUndo.Undo();
    EXPECT_EQ("abc\rdef\rgkl", TextOf(*mText).substr(0, 11));
}

TEST_F(KVFolioTextTypingTest, TypingElsewhereStartsAnotherStep) {
    Select(9, 9);
    TypeKey(*mText, Letter(U'k'));
    Select(2, 2);
    TypeKey(*mText, Letter(U'm'));
    EXPECT_EQ(2u, mUndo.GetUndoCount());
    mUndo.Undo();
    EXPECT_EQ("abc\rdef\rgkhi", TextOf(*mText).substr(0, 12));
}

TEST_F(KVFolioTextTypingTest, TypingAfterARedoKeepsTheRedoneStep) {
    const State before = TakeState();
    Select(9, 9);
    TypeKey(*mText, Letter(U'k'));
    TypeKey(*mText, Letter(U'l'));
    mUndo.Undo();
    mUndo.Redo();
    TypeKey(*mText, Letter(U'n'));
    EXPECT_EQ("abc\rdef\rgklnhi", TextOf(*mText).substr(0, 14));
    mUndo.Undo();
    mUndo.Undo();
    EXPECT_EQ(before, TakeState());
}

TEST_F(KVFolioTextTypingTest, KeysInAnotherTextOnTheSameHistoryAreAStepOfTheirOwn) {
    Select(0, 0);
    TypeKey(*mText, Letter(U'x'));
    KVFolioText other(&mUndo);
    TypeKey(other, Letter(U'y'));
    EXPECT_EQ(2u, mUndo.GetUndoCount());
    mUndo.Undo();
    EXPECT_EQ("", TextOf(other));
    EXPECT_EQ("xabc", TextOf(*mText).substr(0, 4));
}

// A text that goes away takes its steps with it: undoing them would reach into a dead text and
// its engine records. The other text's steps stay.
TEST_F(KVFolioTextTypingTest, ATextGoingAwayTakesItsStepsWithIt) {
    Select(0, 0);
    TypeKey(*mText, Letter(U'x'));
    {
        KVFolioText other(&mUndo);
        TypeKey(other, Letter(U'y'));
        mUndo.Undo();
        EXPECT_EQ(1u, mUndo.GetRedoCount());
        TypeKey(other, Letter(U'z'));
        EXPECT_EQ(2u, mUndo.GetUndoCount());
    }
    EXPECT_EQ(1u, mUndo.GetUndoCount());
    EXPECT_EQ(0u, mUndo.GetRedoCount());
    mUndo.Undo();
    EXPECT_EQ("abc", TextOf(*mText).substr(0, 3));
}

}  // namespace
