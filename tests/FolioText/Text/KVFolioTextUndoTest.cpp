// Every edit of a text object is one step in its undo manager: undo gives back the text, its
// style runs and its layout (line starts and page breaks) as they were, redo as the edit left
// them. Consecutive keys of one kind at the place the last one left off join one step.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <string>

#include "Common/Events/KVKey.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Display/KVFolioScrapText.h"
#include "FolioText/Display/KVFolioUndo.h"
#include "FolioText/Embedded/KVEmbeddedRef.h"
#include "FolioText/Paged/KVPaperTable.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Text/KVFolioTextKeys.h"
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
    {"DeleteWordBackward", {18, 18}, [](KVFolioText& t) { t.GetKeys().DeleteWordBackward(); }, {}},
    {"DeleteWordForward", {14, 14}, [](KVFolioText& t) { t.GetKeys().DeleteWordForward(); }, {}},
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

// A typed word and its corrections are one step: Delete after typing once started a step of its
// own, so that one Undo took back only the correction.
TEST_F(KVFolioTextTypingTest, DeleteAfterTypingJoinsTheTypingStep) {
    const State before = TakeState();
    Select(9, 9);
    TypeKey(*mText, Letter(U'k'));
    TypeKey(*mText, Letter(U'l'));
    TypeKey(*mText, KVKey(KVKey::kDelete));
    EXPECT_EQ(1u, mUndo.GetUndoCount());
    mUndo.Undo();
    EXPECT_EQ(before, TakeState());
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

// ---- Undo steps of edit sequences --------------------------------------------------------

// A sequence of strokes from the caret in "ghi" (offset 9): a letter or Return is typed, '<' is
// Delete, '>' forward delete, '@' a click that puts the caret at offset 2.
struct StepsCase {
    const char* name;
    const char* strokes;
    std::size_t steps;
};

void PrintTo(const StepsCase& c, std::ostream* out) {
    *out << c.name;
}

void Stroke(KVFolioText& text, char stroke) {
    switch (stroke) {
        case '<':
            TypeKey(text, KVKey(KVKey::kDelete));
            break;
        case '>':
            TypeKey(text, KVKey(KVKey::kFwdDelete));
            break;
        case '@':
            text.SetSelection(KVRangeSpec(2), KVFolioText::CaretDisplay::kHidden);
            break;
        default:
            TypeKey(text, Letter(static_cast<char32_t>(stroke)));
            break;
    }
}

class KVFolioTextUndoStepsTest : public FolioTesting::FTUndoFixture,
                                 public ::testing::WithParamInterface<StepsCase> {};

// Before, typing after Delete was a step of its own and a Return did not end the joining; Delete
// after typing began a step of its own.
TEST_P(KVFolioTextUndoStepsTest, GiveTheirNumberOfStepsThatUndoAndRedoWalk) {
    Select(9, 9);
    const State before = TakeState();
    for (const char* stroke = GetParam().strokes; *stroke; ++stroke) Stroke(*mText, *stroke);
    const State after = TakeState();
    ASSERT_EQ(GetParam().steps, mUndo.GetUndoCount());
    while (mUndo.CanUndo()) mUndo.Undo();
    EXPECT_EQ(before, TakeState());
    while (mUndo.CanRedo()) mUndo.Redo();
    EXPECT_EQ(after, TakeState());
}

INSTANTIATE_TEST_SUITE_P(Sequences, KVFolioTextUndoStepsTest,
                         ::testing::Values(StepsCase{"TypedWord", "abc", 1},
                                           StepsCase{"ClickThenType", "ab@cd", 2},
                                           StepsCase{"TypingJoinsDelete", "<<xy", 1},
                                           StepsCase{"TypingJoinsFwdDelete", ">>xy", 1},
                                           StepsCase{"DeleteAfterJoinedTyping", "<x<", 2},
                                           StepsCase{"DeleteAfterTyping", "ab<", 1},
                                           StepsCase{"TypingAfterDeleteAfterTyping", "ab<<cd<e", 1},
                                           StepsCase{"TypingAfterAClickDoesNotJoinDelete", "<@x", 2},
                                           StepsCase{"ReturnEndsJoining", "ab\rcd", 2},
                                           StepsCase{"ReturnAsTheFirstKeyJoins", "\rcd", 1},
                                           StepsCase{"ReturnAfterJoinedDelete", "<x\ry", 2}),
                         [](const ::testing::TestParamInfo<StepsCase>& info) { return info.param.name; });

// ---- Format changes in one group ---------------------------------------------------------

std::size_t AtomsOfTop(KVUndoMgr& undo) {
    const auto* record = dynamic_cast<const KVFolioUndo*>(undo.GetTopUndo());
    return record ? record->GetAtoms().size() : 0;
}

void SetSize(KVFolioText& text, int size, int start, int end) {
    text.SetFontDesc(KVFontDesc::MakeSize(size), KVRangeSpec(start, end),
                     KVFolioText::UndoRecording::kRecord);
}

// A text typed from nothing (words, breaks, Delete keys, a click back, a format command) undoes
// to the empty text and redoes to the same text and runs.
TEST_F(KVFolioTextTypingTest, TypingFromAnEmptyTextUndoesToNothingAndRedoesToTheSameText) {
    const KVPaperType letter = KVPaperTable::FindByName("US Letter");
    mText = std::make_unique<KVMultiPageText>(&mUndo, &letter);
    mUndo.ClearAll();
    const State empty = TakeState();
    for (const char stroke : std::string("Rain falls.\rIt stops<<<ends.")) Stroke(*mText, stroke);
    InCommand(*mText, [](KVFolioText& text) { SetSize(text, 18, 0, 5); });
    Select(12, 12);
    for (const char stroke : std::string("Then ")) Stroke(*mText, stroke);
    EXPECT_EQ("Rain falls.\rThen It stends.", TextOf(*mText));
    const State typed = TakeState();
    EXPECT_EQ(4u, mUndo.GetUndoCount());
    while (mUndo.CanUndo()) mUndo.Undo();
    EXPECT_EQ(empty, TakeState());
    while (mUndo.CanRedo()) mUndo.Redo();
    EXPECT_EQ(typed, TakeState());
}

// The values a deletion or an insertion hands in ahead make no record of their own.
TEST_F(KVFolioTextTypingTest, AGroupThatOnlyHandsInValuesIsNoStep) {
    const int start = 2;
    const int end = 6;
    {
        const KVUndoScope group(mText->GetUndoable(), kCommandGroup);
        mText->GetUndoable()->PrepareUndo(KVFolioUndo::kDeletionStart, &start);
        mText->GetUndoable()->PrepareUndo(KVFolioUndo::kDeletionEndOffset, &end);
        mText->GetUndoable()->PrepareUndo(KVFolioUndo::kInsertionStart, &start);
        mText->GetUndoable()->PrepareUndo(KVFolioUndo::kInsertionLength, &end);
    }
    EXPECT_EQ(0u, mUndo.GetUndoCount());
}

// An action installed on the text's record undoes in place of the atoms.
TEST_F(KVFolioTextTypingTest, AnActionInstalledOnTheRecordUndoesInPlaceOfItsAtoms) {
    Select(9, 9);
    int runs = 0;
    {
        const KVUndoScope group(mText->GetUndoable(), kCommandGroup);
        mText->TypeText(KVString("xy"));
        mUndo.SetUndoAction([&runs](KVUndoObject&, KVUndoObject&) { ++runs; });
    }
    const std::string typed = TextOf(*mText);
    mUndo.Undo();
    EXPECT_EQ(1, runs);
    EXPECT_EQ(typed, TextOf(*mText));
}

// The engine's record of a format change holds the formats of the paragraphs the change touches:
// the changes that follow it directly within those paragraphs are undone and redone with it; one
// elsewhere is a record of its own, and the step holds less than a copy of every format table.
TEST_F(KVFolioTextTypingTest, FormatChangesInARowAreOneRecordThatUndoAndRedoWalk) {
    const State before = TakeState();
    InCommand(*mText, [](KVFolioText& text) {
        SetSize(text, 20, 0, 300);
        SetSize(text, 9, 200, 290);
        SetSize(text, 15, 40, 60);
        IndentSecondParagraph(text);
    });
    const State after = TakeState();
    ASSERT_EQ(1u, mUndo.GetUndoCount());
    EXPECT_EQ(1u, AtomsOfTop(mUndo));
    InCommand(*mText, [](KVFolioText& text) {
        SetSize(text, 11, 5000, 5100);
        SetSize(text, 13, 5020, 5040);
    });
    const State later = TakeState();
    ASSERT_EQ(2u, mUndo.GetUndoCount());
    EXPECT_EQ(1u, AtomsOfTop(mUndo));
    const TextEngine::MemoryRef tables =
        TextEngine::PrepareUndo(mText->GetEngineRef(), TextEngine::kUndoFormat, nullptr);
    ASSERT_NE(nullptr, tables);
    EXPECT_LT(mUndo.GetTopUndo()->GetByteSize() * 2,
              static_cast<std::size_t>(TextEngine::GetUndoByteSize(tables)));
    TextEngine::DisposeUndo(tables);
    mUndo.Undo();
    EXPECT_EQ(after, TakeState());
    mUndo.Undo();
    EXPECT_EQ(before, TakeState());
    mUndo.Redo();
    EXPECT_EQ(after, TakeState());
    mUndo.Redo();
    EXPECT_EQ(later, TakeState());
}

// Each format change after another kind of change is recorded, however many the group makes.
TEST_F(KVFolioTextTypingTest, EveryFormatChangeAfterAnEditIsUndoneAndRedone) {
    const State before = TakeState();
    InCommand(*mText, [](KVFolioText& text) {
        for (int round = 0; round < 4; ++round) {
            SetSize(text, 10 + 3 * round, 100 * round, 100 * round + 250);
            text.SetText(KVString("new words "), KVRangeSpec(100 * round + 50));
        }
        SetSize(text, 30, 20, 120);
    });
    const State after = TakeState();
    ASSERT_EQ(1u, mUndo.GetUndoCount());
    EXPECT_EQ(9u, AtomsOfTop(mUndo));
    mUndo.Undo();
    EXPECT_EQ(before, TakeState());
    mUndo.Redo();
    EXPECT_EQ(after, TakeState());
}

// ---- Seeded random edit sequences --------------------------------------------------------

// Keys, clicks, selections typed over and format commands at random places: the history undoes
// each step to the state before it and redoes it to the state after it, and the whole history
// walks back to the first state and forward to the last.
TEST_F(KVFolioTextTypingTest, RandomEditSequencesUndoAndRedoToTheSameStates) {
    constexpr unsigned kSeeds = 12;
    constexpr int kEdits = 25;
    const State first = TakeState();
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        std::mt19937 random(seed);
        const auto pick = [&random](int below) {
            return static_cast<int>(random() % static_cast<unsigned>(below));
        };
        std::string done;
        for (int edit = 0; edit < kEdits; ++edit) {
            const int length = mText->GetTextSize();
            const State before = TakeState();
            const std::size_t count = mUndo.GetUndoCount();
            switch (pick(8)) {
                case 0: {
                    const int start = pick(length);
                    Select(start, std::min(length, start + pick(60)));
                }
                    done += " select";
                    break;
                case 1:
                    TypeKey(*mText, KVKey(KVKey::kDelete));
                    done += " <";
                    break;
                case 2:
                    TypeKey(*mText, KVKey(KVKey::kFwdDelete));
                    done += " >";
                    break;
                case 3:
                    TypeKey(*mText, Letter(U'\r'));
                    done += " Return";
                    break;
                case 4: {
                    const int start = pick(length);
                    const int end = std::min(length, start + pick(400));
                    InCommand(*mText, [&](KVFolioText& text) {
                        SetSize(text, 8 + pick(20), start, end);
                        SetSize(text, 8 + pick(20), end / 2, end);
                    });
                    done += " sizes";
                    break;
                }
                case 5: {
                    const int caret = pick(length);
                    Select(caret, caret);
                    done += " click";
                    break;
                }
                default:
                    TypeKey(*mText, Letter(static_cast<char32_t>(U'a' + pick(26))));
                    done += " letter";
                    break;
            }
            SCOPED_TRACE("seed " + std::to_string(seed) + ":" + done);
            const State after = TakeState();
            const std::size_t steps = mUndo.GetUndoCount() - count;
            ASSERT_LE(steps, 1u);
            if (steps == 0) continue;
            mUndo.Undo();
            ASSERT_EQ(before, TakeState());
            mUndo.Redo();
            ASSERT_EQ(after, TakeState());
        }
        SCOPED_TRACE("seed " + std::to_string(seed) + ":" + done);
        const State last = TakeState();
        while (mUndo.CanUndo()) mUndo.Undo();
        ASSERT_EQ(first, TakeState());
        while (mUndo.CanRedo()) mUndo.Redo();
        ASSERT_EQ(last, TakeState());
        while (mUndo.CanUndo()) mUndo.Undo();
        mUndo.ClearAll();
    }
}

}  // namespace
