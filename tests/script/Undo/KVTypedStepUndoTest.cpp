// Steps of typed keys in a screenplay text: deletions across paragraph breaks and format runs, and a
// typed word with its corrections, undone and redone to exactly the state before and after them;
// what such steps hold; and a document history bounded by bytes.
#include "script/Undo/KVKorvelFolioUndo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Undo/KVUndoMgr.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Display/KVFolioScrapText.h"
#include "engine/edit/TEUndo.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCReferenceScript.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/script/support/SCTextState.h"

namespace {

using ScriptTesting::SCParagraph;
using ScriptTesting::SCTextState;
namespace Types = KVElementTypes;

const std::vector<SCParagraph> kScript = {
    {"INT. HOUSE - DAY", Types::kSceneHeading},   // 0
    {"Rain falls on the roof.", Types::kAction},  // 17
    {"BOB", Types::kCharacter},                   // 41
    {"(quietly)", Types::kParenthetical},         // 45
    {"Hello there.", Types::kDialogue},           // 55
    {"EXT. ROAD - NIGHT", Types::kSceneHeading},  // 68
    {"Cars pass.", Types::kAction},               // 86
    {"", Types::kTransition},                     // 97: the empty last paragraph
};
// The undo type of a paste.
constexpr int kPasteType = 13;
constexpr int kAction = 17;
constexpr int kCharacter = 41;
constexpr int kParenthetical = 45;
constexpr int kDialogue = 55;
constexpr int kSecondHeading = 68;
constexpr int kLastAction = 86;

// Keys pressed at a caret, as a writer presses them.
struct KeyCase {
    const char* name;
    int caret;
    std::u32string keys;  // U'\b' Backspace, U'\x7f' forward Delete, anything else typed
};

class KVTypedStepUndoTest : public ScriptTesting::SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        mScript = MakeScript();
        mText = mScript->GetText();
        ScriptTesting::FillParagraphs(*mScript, kScript);
        // Side data the joins must keep: the headings' runs, and a bold stretch across a break.
        RunAt(0).SetTitle("House");
        RunAt(kSecondHeading).SetTitle("Road");
        RunAt(kDialogue).SetTitle("Speech");
        KVFontDesc bold;
        bold.SetStyle(KVFontSpec::kBold);
        mText->ApplyFontDesc(bold, KVRangeSpec(kDialogue + 6, kSecondHeading + 4),
                             KVFolioText::UndoRecording::kNone);
        mDocument->ClearAll();
    }
    void TearDown() override {
        mScript.reset();
        SCScriptFixture::TearDown();
    }

    KVSPParagraphRun& RunAt(int offset) {
        KVSPParagraphDataMgr& runs = *mText->GetParagraphDataMgr();
        if (!runs.GetRunAt(KVPositionSpec(offset))) runs.SetRunAt(KVSPParagraphRun(), offset);
        return *runs.GetRunAt(KVPositionSpec(offset));
    }
    void Press(char32_t key) {
        const KVKey pressed = key == U'\b'     ? KVKey(KVKey::kDelete)
                              : key == U'\x7f' ? KVKey(KVKey::kFwdDelete)
                                               : KVKey(key, 0);
        KVKeyEvent event(false, false, false, 0, pressed);
        mText->CharTyped(event);
    }
    void PressAt(int caret, const std::u32string& keys) {
        mText->SetSelection(KVRangeSpec(caret, caret), KVFolioText::CaretDisplay::kShown);
        for (const char32_t key : keys) Press(key);
    }
    SCTextState State() { return ScriptTesting::StateOf(*mScript); }

    std::unique_ptr<KVScript> mScript;
    KVSPText* mText = nullptr;
};

// Each row's keys make one step; undoing it gives back the state before, redoing it the state
// after, byte for byte (text, style runs, each paragraph's element and format, the runs' data).
// The whole-table copy these steps once took is gone: the rows that join paragraphs of different
// elements and formats, and with runs of their own, failed without the paragraphs' own records.
TEST_F(KVTypedStepUndoTest, DeletionsAcrossBreaksAndFormatRunsUndoAndRedoExactly) {
    const KeyCase cases[] = {
        {"Backspace joins an action to its heading", kAction, U"\b"},
        {"Backspace over three breaks", kDialogue, U"\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b"},
        {"Backspace across the bold stretch and a heading with a run", kSecondHeading + 6,
         std::u32string(20, U'\b')},
        {"Backspace from an action into the heading with a run", kLastAction + 4, std::u32string(8, U'\b')},
        {"forward Delete over two breaks", kCharacter + 3, std::u32string(12, U'\x7f')},
        {"forward Delete from bold dialogue into a heading", kDialogue + 8, std::u32string(12, U'\x7f')},
        {"forward Delete into the last action", kLastAction - 1, U"\x7f\x7f\x7f"},
        {"forward Delete then typing at the join", kParenthetical - 1, U"\x7f\x7fxy"},
        {"forward Delete then typing at a heading's join", kSecondHeading - 1, U"\x7f\x7fxy"},
        {"Backspace to the text's start", 5, U"\b\b\b\b\b\b\b"},
        {"Backspace at the end of the text", -1, U"\b\b\b\b\b\b\b\b\b\b\b\b"},
        {"forward Delete of the empty last paragraph", kLastAction + 10, U"\x7f"},
        {"forward Delete of the last break and Backspace", kLastAction + 10, U"\x7f\b\b"},
    };
    int changed = 0;
    for (const KeyCase& row : cases) {
        SCOPED_TRACE(row.name);
        const SCTextState before = State();
        PressAt(row.caret < 0 ? mText->GetTextLength() : row.caret, row.keys);
        const SCTextState after = State();
        // A join the elements refuse (after a cue, before dialogue) beeps and changes nothing.
        if (after == before) continue;
        ++changed;
        const std::size_t steps = mDocument->GetUndoCount();
        for (std::size_t step = 0; step < steps; ++step) mDocument->Undo();
        EXPECT_EQ(before, State());
        for (std::size_t step = 0; step < steps; ++step) mDocument->Redo();
        EXPECT_EQ(after, State());
        for (std::size_t step = 0; step < steps; ++step) mDocument->Undo();
        EXPECT_EQ(before, State());
        mDocument->ClearAll();
    }
    EXPECT_GE(changed, 8);
}

// A typed word with its corrections is one step, as typing alone is: Backspace after typing once
// began a step of its own, so that one Undo took back only the retyped letters.
TEST_F(KVTypedStepUndoTest, BackspaceAfterTypingJoinsTheTypingStep) {
    const SCTextState before = State();
    PressAt(kDialogue + 5, U" wrod\b\b\bord");
    ASSERT_EQ(1u, mDocument->GetUndoCount());
    EXPECT_EQ("Typing", mDocument->GetTopUndo()->GetName());
    const SCTextState after = State();
    EXPECT_NE(std::string::npos, after.text.find("Hello word there."));
    mDocument->Undo();
    EXPECT_EQ(before, State());
    mDocument->Redo();
    EXPECT_EQ(after, State());

    // Corrections that go back past the typed word into the text before it, across a break.
    mDocument->ClearAll();
    const SCTextState start = State();
    PressAt(kParenthetical, U"ab" + std::u32string(5, U'\b') + U"cd");
    ASSERT_EQ(1u, mDocument->GetUndoCount());
    const SCTextState corrected = State();
    mDocument->Undo();
    EXPECT_EQ(start, State());
    mDocument->Redo();
    EXPECT_EQ(corrected, State());
}

// A step of typed keys keeps no copy of the whole text's side data or format tables: a Backspace
// that joins two paragraphs of a 124-scene script once held a copy of every format table and
// every paragraph run; now the two paragraphs' records, a small part of one table copy.
TEST_F(KVTypedStepUndoTest, AJoiningBackspaceHoldsOnlyTheParagraphsItJoins) {
    mScript.reset();
    mScript = MakeScript();
    mText = mScript->GetText();
    ScriptTesting::FillParagraphs(*mScript, ScriptTesting::ReferenceScriptParagraphs(60));
    mDocument->ClearAll();
    // What a copy of the format tables holds, as the steps once kept one.
    const TextEngine::MemoryRef engine = mText->GetEngineRef();
    const TextEngine::MemoryRef tables = TextEngine::PrepareUndo(engine, TextEngine::kUndoFormat, nullptr);
    ASSERT_NE(nullptr, tables);
    const auto tableBytes = static_cast<std::size_t>(TextEngine::GetUndoByteSize(tables));
    TextEngine::DisposeUndo(tables);
    // The first paragraph from the middle on that a Backspace joins to the one before it.
    int at = mText->GetParagraphRange(mText->GetTextLength() / 2).start;
    SCTextState before = State();
    for (int tries = 0; tries < 40 && mDocument->GetUndoCount() == 0; ++tries) {
        at = mText->GetParagraphRange(at).end;
        before = State();
        PressAt(at, U"\b");
    }
    ASSERT_EQ(1u, mDocument->GetUndoCount());
    const auto* step = dynamic_cast<const KVKorvelFolioUndo*>(mDocument->GetTopUndo());
    ASSERT_NE(nullptr, step);
    EXPECT_TRUE(step->RecordsByParagraph());
    EXPECT_FALSE(step->HoldsSnapshot());
    EXPECT_LT(step->GetByteSize() * 5, tableBytes);
    EXPECT_EQ(step->GetByteSize(), mDocument->GetByteSize());
    mDocument->Undo();
    EXPECT_EQ(before, State());
}

// An element change keeps the formats and the runs of the paragraphs it retypes, not a copy of
// every format table and of every run: a change of a paragraph of a 60-scene script (its headings
// with runs of their own) once held both copies; now a small part of one. Undone and
// redone it gives back the states before and after it exactly, also where the change wraps a
// paragraph in parentheses, strips them or clears a heading's scene data. The same for a word
// typed over a selection and for a paste.
TEST_F(KVTypedStepUndoTest, AnElementChangeHoldsOnlyTheParagraphsItRetypes) {
    mScript.reset();
    mScript = MakeScript();
    mText = mScript->GetText();
    const std::vector<SCParagraph>& paragraphs = ScriptTesting::ReferenceScriptParagraphs(60);
    ScriptTesting::FillParagraphs(*mScript, paragraphs);
    // Each heading a run with a title, as a script's scenes have.
    std::vector<int> starts;
    for (int at = 0, i = 0; i < static_cast<int>(paragraphs.size()); ++i) {
        starts.push_back(at);
        if (paragraphs[static_cast<std::size_t>(i)].type == Types::kSceneHeading)
            RunAt(at).SetTitle("scene " + std::to_string(i));
        at = mText->GetParagraphRange(at).end;
    }
    mDocument->ClearAll();
    const TextEngine::MemoryRef tables =
        TextEngine::PrepareUndo(mText->GetEngineRef(), TextEngine::kUndoFormat, nullptr);
    ASSERT_NE(nullptr, tables);
    const auto tableBytes = static_cast<std::size_t>(TextEngine::GetUndoByteSize(tables));
    TextEngine::DisposeUndo(tables);
    // The middle paragraph of each kind, retyped as the other kind.
    struct Change {
        KVElementTypeID from;
        KVElementTypeID to;
    };
    const Change changes[] = {
        {Types::kDialogue, Types::kAction},        {Types::kAction, Types::kParenthetical},
        {Types::kParenthetical, Types::kDialogue}, {Types::kSceneHeading, Types::kAction},
        {Types::kAction, Types::kSceneHeading},    {Types::kCharacter, Types::kTransition}};
    for (const Change& change : changes) {
        SCOPED_TRACE(std::to_string(change.from) + " to " + std::to_string(change.to));
        std::vector<int> ofKind;
        for (std::size_t i = 0; i < paragraphs.size(); ++i)
            if (mText->GetElementTypeAt(KVRangeSpec(starts[i])) == change.from) ofKind.push_back(starts[i]);
        ASSERT_FALSE(ofKind.empty());
        const int at = ofKind[ofKind.size() / 2];
        const SCTextState before = State();
        mText->SetSelection(KVRangeSpec(at + 1, at + 1), KVFolioText::CaretDisplay::kShown);
        mText->ApplyElementType(change.to, KVRangeSpec(at + 1), KVScript::ElementFixups::kApply,
                                KVScript::Restyle::kYes);
        const SCTextState after = State();
        ASSERT_NE(before, after);
        ASSERT_EQ(1u, mDocument->GetUndoCount());
        const auto* step = dynamic_cast<const KVKorvelFolioUndo*>(mDocument->GetTopUndo());
        ASSERT_NE(nullptr, step);
        EXPECT_EQ("Element Change", step->GetName());
        EXPECT_TRUE(step->RecordsByParagraph());
        EXPECT_FALSE(step->HoldsSnapshot());
        EXPECT_LT(step->GetByteSize() * 2, tableBytes);
        mDocument->Undo();
        EXPECT_EQ(before, State());
        mDocument->Redo();
        EXPECT_EQ(after, State());
        mDocument->Undo();
        EXPECT_EQ(before, State());
        mDocument->ClearAll();
    }
    // A word typed over a selected word, and a scene's paragraphs pasted in a speech, keep no
    // more: each step once copied every run.
    const int word = starts[starts.size() / 2];
    const auto typeOver = [this, word] {
        mText->SetSelection(KVRangeSpec(word, word + 3), KVFolioText::CaretDisplay::kShown);
        for (const char32_t key : std::u32string(U"xyz")) Press(key);
    };
    const auto pasteScene = [this, &starts] {
        const std::unique_ptr<KVFolioScrapText> scrap =
            mText->CopyToNewScrap(KVRangeSpec(starts[10], starts[20]));
        KVMemObject block;
        {
            KVOStream out(block);
            out.WriteObject(*scrap);
        }
        const KVUndoScope group(mText->GetUndoable(), kPasteType);
        const int at = starts[starts.size() / 3] + 2;
        mText->PasteScrapMemory(block, KVRangeSpec(at, at));
    };
    // What each holds against a copy of the tables: the paste keeps the formats of each paragraph
    // it gives an element, which grow with the paste, not with the script.
    const std::pair<std::function<void()>, std::size_t> edits[] = {{typeOver, 2}, {pasteScene, 1}};
    for (const auto& [edit, times] : edits) {
        const SCTextState before = State();
        edit();
        const SCTextState edited = State();
        ASSERT_NE(before, edited);
        ASSERT_EQ(1u, mDocument->GetUndoCount());
        const auto* step = dynamic_cast<const KVKorvelFolioUndo*>(mDocument->GetTopUndo());
        ASSERT_NE(nullptr, step);
        EXPECT_TRUE(step->RecordsByParagraph());
        EXPECT_FALSE(step->HoldsSnapshot());
        EXPECT_LT(step->GetByteSize() * times, tableBytes);
        mDocument->Undo();
        EXPECT_EQ(before, State());
        mDocument->Redo();
        EXPECT_EQ(edited, State());
        mDocument->Undo();
        mDocument->ClearAll();
    }
}

// The document's history bounded by bytes keeps the newest steps: undoing all of them gives back
// the state after the steps that were dropped.
TEST_F(KVTypedStepUndoTest, TheByteBoundDropsTheOldestStepsAndUndoStillWorksForTheRest) {
    std::vector<SCTextState> states{State()};
    const int places[] = {kLastAction + 4, kSecondHeading + 3, kDialogue + 2, kCharacter + 1, kAction + 5, 3};
    // Each correction at a new place is a step of its own; the bound is what three of them hold.
    std::size_t stepBytes = 0;
    for (const int place : places) {
        PressAt(place, U"xz\by");
        states.push_back(State());
        stepBytes = std::max<std::size_t>(stepBytes, mDocument->GetTopUndo()->GetByteSize());
        if (mDocument->GetUndoCount() == 1) mDocument->SetByteLimit(3 * stepBytes + stepBytes / 2);
    }
    mDocument->SetByteLimit(3 * stepBytes + stepBytes / 2);
    const std::size_t kept = mDocument->GetUndoCount();
    EXPECT_GE(kept, 2u);
    EXPECT_LT(kept, std::size(places));
    EXPECT_LE(mDocument->GetByteSize(), 3 * stepBytes + stepBytes / 2);
    // Undoing may drop the oldest of them too: a redo step holds the typed text it types again.
    std::size_t undone = 0;
    for (; mDocument->CanUndo(); ++undone) mDocument->Undo();
    EXPECT_GE(undone, 2u);
    EXPECT_EQ(states[std::size(places) - undone], State());
    // Redoing the steps undone gives back the state after each of them; a redo step furthest
    // from the present may go when even the newest steps hold more than the bound.
    std::size_t redone = 0;
    for (; mDocument->CanRedo(); ++redone) mDocument->Redo();
    EXPECT_GE(redone, 1u);
    EXPECT_EQ(states[std::size(places) - undone + redone], State());
    mDocument->SetByteLimit(0);
}

}  // namespace
