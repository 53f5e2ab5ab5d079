/*
 * Exercises a dual-dialogue block through its whole life: made from two speeches in the
 * screenplay, stored in an engine record, read back, laid out, walked, drawn and turned into
 * paragraphs again. Most tests fill the script with short typed paragraphs, create the block at a
 * cue's offset and then decode it anew from its record, so what they check is what was stored.
 * Edits to such a decoded block stay in it until they are written to the record. The later tests
 * turn to the line hook and the settings a column borrows while it draws, and check that these are
 * given back afterwards.
 */
#include "FolioText/Embedded/KVEmbeddedRefMsgHandler.h"
#include "script/Embedded/KVEmbeddedDualDialogue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Graphics/KVGraphics.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintNullGraphicsImp.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVStringID.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVDialogUtils.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Utils/KVExternalDrawingScope.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/document/TEHooks.h"
#include "engine/draw/TEDrawRecords.h"
#include "engine/embed/TEEmbedObject.h"
#include "engine/text/TETextBlock.h"
#include "script/Elements/KVElementList.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Embedded/KVDualDialogueLineHook.h"
#include "script/Embedded/KVDualDialogueParagraphBlock.h"
#include "script/Embedded/KVSPDualDialogueParagraph.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using ScriptTesting::ContentOf;
using ScriptTesting::FillParagraphs;
using ScriptTesting::ParagraphsOf;
using ScriptTesting::SCAlertingScriptFixture;
using ScriptTesting::SCNotificationRecorder;
using ScriptTesting::SCParagraph;
using Paragraphs = std::vector<SCParagraph>;
namespace Types = KVElementTypes;

using namespace ScriptTesting::ElementShorthands;

// Reads the text from end to end, with "\r" between paragraphs and with the marks of embedded
// objects kept.
std::string AllOf(KVFolioText& text) {
    return text
        .GetText(KVRangeSpec(0, text.GetTextLength()), KVFolioText::CaseMapping::kAsStored,
                 KVFolioText::EmbeddedMarks::kKeep)
        .ToStdString();
}

class KVEmbeddedDualDialogueTest : public SCAlertingScriptFixture {
protected:
    // The block at the offset, read back from its record.
    std::unique_ptr<KVEmbeddedDualDialogue> BlockAt(int offset) {
        // Each call decodes a new block, so two results share no columns, and a change to one
        // shows in the next only after StoreToEngineRecord(). The answer is null where the offset
        // holds no object or one of another kind.
        const KVEmbeddedObjectRef object = mText->GetEmbeddedRefAt(offset);
        if (object.IsNull() || object.GetKind() != kDualDialogueType) return nullptr;
        return std::make_unique<KVEmbeddedDualDialogue>(mText, object.GetEngineObject());
    }
    int Create(int offset) {
        // The block made here is thrown away; what stays is the object it put in the text. The
        // answer is that object's offset, or kCannotForm.
        KVEmbeddedDualDialogue block(mText);
        return block.CreateFromText(KVRangeSpec(offset));
    }
    void SetGeneralIndents(int left, int right) {
        // The block's width follows from the General element: right indent less left indent.
        for (KVElement& element : mScript->GetElements().GetElements()) {
            if (element.GetTypeID() != G) continue;
            element.GetParagraphSpec().SetLeftIndent(left);
            element.GetParagraphSpec().SetRightIndent(right);
        }
    }
};

// ---- Making a block from the text ----

struct CreateCase {
    const char* name;
    // What the script is filled with before the block is made.
    Paragraphs paragraphs;
    // Offset of the first speech's cue, counting one for each paragraph break: after "Rain." it is
    // 6.
    int at;
    // The offset the block ends up at, equal to "at" in each case.
    int answer;
    // The left and right columns' texts, and what the screenplay holds afterwards.
    std::string left;
    std::string right;
    // The block itself appears as the paragraph "[]" of type General.
    Paragraphs after;
};

TEST_F(KVEmbeddedDualDialogueTest, TwoSpeechesBecomeOneBlock) {
    const std::vector<CreateCase> cases = {
        {"cue, line, cue, line, action",
         {{"ANN", C}, {"Hi.", D}, {"BOB", C}, {"Yo.", D}, {"They go.", A}},
         0,
         0,
         "ANN\rHi.",
         "BOB\rYo.",
         {{"[]", G}, {"They go.", A}}},
        {"at the very end of the text",
         {{"Rain.", A}, {"ANN", C}, {"Hi.", D}, {"BOB", C}, {"Yo.", D}},
         6,
         6,
         "ANN\rHi.",
         "BOB\rYo.",
         {{"Rain.", A}, {"[]", G}}},
        {"a third cue ends the second speech",
         {{"ANN", C}, {"(softly)", P}, {"Hi.", D}, {"BOB", C}, {"Yo.", D}, {"CAL", C}, {"Hm.", D}},
         0,
         0,
         "ANN\r(softly)\rHi.",
         "BOB\rYo.",
         {{"[]", G}, {"CAL", C}, {"Hm.", D}}},
    };
    for (const CreateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the whole script, so the cases do not build on one another.
        FillParagraphs(*mScript, c.paragraphs);
        ASSERT_EQ(c.answer, Create(c.at));
        EXPECT_TRUE(mAlerts.empty());
        EXPECT_EQ(c.after, ParagraphsOf(*mScript));
        // Read back from the record, so the columns compared below have been through storing and
        // decoding.
        const std::unique_ptr<KVEmbeddedDualDialogue> block = BlockAt(c.answer);
        ASSERT_NE(nullptr, block);
        EXPECT_EQ(c.left, AllOf(*block->GetLeftText()));
        EXPECT_EQ(c.right, AllOf(*block->GetRightText()));
        // The selection covers two positions from the block's offset: 0 to 2 in the first case, 6
        // to 8 in the second, where the block is the last paragraph.
        EXPECT_EQ(KVGenericRange<int>(c.answer, c.answer + 2), mText->GetSelection());
    }
}

TEST_F(KVEmbeddedDualDialogueTest, TextThatFormsNoBlockIsRefusedWithItsAlertAndStaysAsItWas) {
    const std::vector<std::pair<Paragraphs, int>> cases = {
        {{{"ANN", C}, {"Hi.", D}, {"They go.", A}}, 0},  // no second cue before the action
        {{{"ANN", C}, {"Hi.", D}}, 0},                   // no second cue before the end
        {{{"Rain.", A}, {"ANN", C}}, 6},                 // the cue is the last paragraph
    };
    for (const auto& [paragraphs, at] : cases) {
        FillParagraphs(*mScript, paragraphs);
        const std::string before = ContentOf(*mText);
        // Alerts pile up over the cases; clearing them lets each case expect exactly one.
        mAlerts.clear();
        EXPECT_EQ(KVEmbeddedDualDialogue::kCannotForm, Create(at));
        // The return value is the same for both kinds of refusal, so the alert is what tells them
        // apart: string 3 for missing speeches, string 2 for a start that is not a cue.
        EXPECT_EQ(std::vector<std::string>{KVStringID(3, "Korvel").GetString()}, mAlerts);
        EXPECT_EQ(before, ContentOf(*mText));
    }
}

TEST_F(KVEmbeddedDualDialogueTest, APositionOffACueIsRefusedWithTheOtherAlert) {
    // The first starts on an action, although a good pair of speeches follows. The second starts
    // on a paragraph of the right type but without a name in it.
    const std::vector<Paragraphs> cases = {
        {{"They go.", A}, {"ANN", C}, {"Hi.", D}, {"BOB", C}, {"Yo.", D}},
        {{"", C}, {"Hi.", D}, {"BOB", C}, {"Yo.", D}},
    };
    for (const Paragraphs& paragraphs : cases) {
        FillParagraphs(*mScript, paragraphs);
        mAlerts.clear();
        EXPECT_EQ(KVEmbeddedDualDialogue::kCannotForm, Create(0));
        EXPECT_EQ(std::vector<std::string>{KVStringID(2, "Korvel").GetString()}, mAlerts);
    }
}

TEST_F(KVEmbeddedDualDialogueTest, TheNotesOfTheSpeechesMoveToTheBlock) {
    FillParagraphs(*mScript, {{"ANN", C}, {"Hi.", D}, {"BOB", C}, {"Yo.", D}, {"They go.", A}});
    KVScriptNoteMgr& notes = mText->GetScriptNoteMgr();
    // Offset 12 is the start of "Yo.", after "ANN", "Hi." and "BOB" with four positions each. That
    // place is gone once the block is made, so the note has to move to the block's offset, 0.
    const std::int32_t id =
        notes.CreateNote(KVScriptNoteMgr::Anchoring::kAnchored, KVScriptNoteMgr::kNewID, 12);
    ASSERT_EQ(12, notes.GetNoteAnchor(id));
    ASSERT_EQ(0, Create(0));
    EXPECT_EQ(0, notes.GetNoteAnchor(id));
}

// ---- Putting the speeches back ----

TEST_F(KVEmbeddedDualDialogueTest, RestoringPutsBothSpeechesBackWithTheirElements) {
    const Paragraphs speeches = {{"ANN", C}, {"(softly)", P}, {"Hi.", D},
                                 {"BOB", C}, {"Yo.", D},      {"They go.", A}};
    FillParagraphs(*mScript, speeches);
    ASSERT_EQ(0, Create(0));
    // The answer is the offset where the speeches were put back.
    EXPECT_EQ(0, BlockAt(0)->RestoreToText(KVRangeSpec(0)));
    // The parenthetical is compared too: each paragraph's element survives the way into the column
    // and out again.
    EXPECT_EQ(speeches, ParagraphsOf(*mScript));
    // An empty selection in front of the first cue, unlike after making a block, which selects the
    // block.
    EXPECT_EQ(KVGenericRange<int>(0, 0), mText->GetSelection());
}

TEST_F(KVEmbeddedDualDialogueTest, ABlockWithAnEmptyRightColumnRestoresOnlyTheLeftSpeech) {
    FillParagraphs(*mScript, {{"ANN", C}, {"Hi.", D}, {"BOB", C}, {"Yo.", D}, {"They go.", A}});
    ASSERT_EQ(0, Create(0));
    const std::unique_ptr<KVEmbeddedDualDialogue> made = BlockAt(0);
    // Takes the left column of the stored block and an empty text as the right one. The record at
    // offset 0 still holds "BOB", so the result below shows that the speeches come from this
    // object's columns, not from the record.
    const KVEmbeddedDualDialogue block(mText, made->GetLeftText(), std::make_shared<KVFolioText>());
    EXPECT_EQ(0, block.RestoreToText(KVRangeSpec(0)));
    // The empty column leaves no blank paragraph behind.
    EXPECT_EQ((Paragraphs{{"ANN", C}, {"Hi.", D}, {"They go.", A}}), ParagraphsOf(*mScript));
}

TEST_F(KVEmbeddedDualDialogueTest, RestoringWhereNoBlockStartsChangesNothing) {
    FillParagraphs(*mScript, {{"Rain.", A}, {"ANN", C}, {"Hi.", D}, {"BOB", C}, {"Yo.", D}, {"They go.", A}});
    ASSERT_EQ(6, Create(6));
    const std::unique_ptr<KVEmbeddedDualDialogue> block = BlockAt(6);
    const std::string before = ContentOf(*mText);
    // The block starts at 6. Offsets 0 and 2 lie in "Rain.", and 7 is one position past the start;
    // only the exact start is accepted.
    for (int offset : {0, 2, 7})
        EXPECT_EQ(KVEmbeddedDualDialogue::kNoBlock, block->RestoreToText(KVRangeSpec(offset)));
    EXPECT_EQ(before, ContentOf(*mText));
}

TEST_F(KVEmbeddedDualDialogueTest, AStyleNoElementHasAnyMoreComesBackAsDialogue) {
    FillParagraphs(*mScript, {{"ANN", C}, {"Hi.", D}, {"BOB", C}, {"Yo.", D}, {"They go.", A}});
    ASSERT_EQ(0, Create(0));
    const std::unique_ptr<KVEmbeddedDualDialogue> block = BlockAt(0);
    KVFolioText& left = *block->GetLeftText();
    // Strips the style from "Hi." but leaves the cue's alone. The change is not stored, as
    // restoring works from the columns in memory.
    left.ClearStyleSheets(KVRangeSpec(4, left.GetTextLength()));
    block->RestoreToText(KVRangeSpec(0));
    // With no element to go by, the paragraph becomes Dialogue.
    EXPECT_EQ(D, ParagraphsOf(*mScript)[1].type);
}

// ---- Stream form ----

TEST_F(KVEmbeddedDualDialogueTest, TheRecordCarriesColumnsWidthAndFlags) {
    FillParagraphs(*mScript, {{"ANN", C}, {"Hi.", D}, {"BOB", C}, {"Yo.", D}, {"They go.", A}});
    ASSERT_EQ(0, Create(0));
    std::unique_ptr<KVEmbeddedDualDialogue> block = BlockAt(0);
    // Only one of the two flags is set, so mixing them up on the way through the record would
    // show.
    block->SetRightContinued(true);
    block->StoreToEngineRecord();
    const std::unique_ptr<KVEmbeddedDualDialogue> read = BlockAt(0);
    EXPECT_EQ("ANN\rHi.", AllOf(*read->GetLeftText()));
    EXPECT_EQ("BOB\rYo.", AllOf(*read->GetRightText()));
    EXPECT_EQ(block->GetWidth(), read->GetWidth());
    // The width is stored but the height is not: it stays 0 until the block is laid out.
    EXPECT_EQ(0, read->GetHeight());
    EXPECT_FALSE(read->GetLeftContinued());
    EXPECT_TRUE(read->GetRightContinued());
}

TEST_F(KVEmbeddedDualDialogueTest, ARecordOfFormatTenKeepsBothFlagsOffAndIsWrittenWithThem) {
    KVEmbeddedDualDialogue block(mText);
    block.SetLeftContinued(true);
    block.SetRightContinued(true);
    // Written in the current format with both flags on, so the bytes do hold values that a format
    // 10 reader must pass over.
    KVMemObject bytes = block.Serialize();
    // The same record read as format 10: the flags and the reserved bytes are skipped.
    bytes.SetPosition(0);
    KVIStream in(bytes);
    // The version is set on the stream before reading, since it decides which fields ReadObject()
    // takes from the bytes.
    in.SetVersion(10);
    KVEmbeddedDualDialogue old(mText);
    in.ReadObject(old);
    EXPECT_FALSE(old.GetLeftContinued());
    EXPECT_FALSE(old.GetRightContinued());
    // Turning on just the left flag shows further down that each flag is written with its own
    // value.
    old.SetLeftContinued(true);
    KVMemObject again = old.Serialize();
    again.SetPosition(0);
    KVIStream current(again);
    // Now the stream is read in the current format, so the flags count again.
    current.SetVersion(KVEmbeddedRef::kRecordFormatVersion);
    KVEmbeddedDualDialogue read(mText);
    current.ReadObject(read);
    EXPECT_TRUE(read.GetLeftContinued());
    EXPECT_FALSE(read.GetRightContinued());
}

TEST_F(KVEmbeddedDualDialogueTest, ADamagedRecordThrowsAndLeavesTheBlockAsItWas) {
    FillParagraphs(*mScript, {{"ANN", C}, {"Hi.", D}, {"BOB", C}, {"Yo.", D}, {"They go.", A}});
    ASSERT_EQ(0, Create(0));
    const std::unique_ptr<KVEmbeddedDualDialogue> block = BlockAt(0);
    KVMemObject bytes = block->Serialize();
    // A copy of the first half of the record, which therefore ends in the middle of its content.
    KVMemObject cut(bytes.GetLength() / 2);
    cut.Write(bytes.GetData(), bytes.GetLength() / 2);
    // Back to the start, as writing has moved the position to the end.
    cut.SetPosition(0);
    KVIStream in(cut);
    in.SetVersion(KVEmbeddedRef::kRecordFormatVersion);
    KVEmbeddedDualDialogue target(mText);
    // Keeps the column the target had before reading. The same pointer afterwards means that a
    // failed read has not swapped in a half-read column.
    const std::shared_ptr<KVFolioText> left = target.GetLeftText();
    EXPECT_ANY_THROW(in.ReadObject(target));
    EXPECT_EQ(left, target.GetLeftText());
}

// ---- Layout and column formatting ----

TEST_F(KVEmbeddedDualDialogueTest, TheBlockIsAsWideAsGeneralAndEachColumnHalfLessTheGap) {
    // Gives a width of 540 - 108 = 432.
    SetGeneralIndents(108, 540);
    FillParagraphs(*mScript, {{"ANN", C}, {"Hi.", D}, {"BOB", C}, {"Yo.", D}, {"They go.", A}});
    KVEmbeddedDualDialogue block(mText);
    // A block without any speeches can be laid out too; its width comes from the elements alone.
    block.Layout();
    EXPECT_EQ(432, block.GetWidth());
    // Half of 432 is 216, less the gap of 9 leaves 207.
    EXPECT_EQ(207, block.GetColumnWidth());
    ASSERT_EQ(0, block.CreateFromText(KVRangeSpec(0)));
    EXPECT_EQ(432, block.GetSize(nullptr).width);
    EXPECT_GT(block.GetSize(nullptr).height, 0);
}

TEST_F(KVEmbeddedDualDialogueTest, AColumnIsCentredAtItsCueAndIndentsItsParentheticals) {
    FillParagraphs(*mScript, {{"ANN", C}, {"(softly)", P}, {"Hi.", D}, {"BOB", C}, {"Yo.", D}});
    ASSERT_EQ(0, Create(0));
    const std::unique_ptr<KVEmbeddedDualDialogue> block = BlockAt(0);
    KVFolioText& left = *block->GetLeftText();
    // FormatColumn() sets the indents from the width of the column's view, so the view has to be
    // set first.
    left.SetViewRect({0, 0, 207, 0});
    block->FormatColumn(left);
    const KVParagraphDesc cue = left.GetParagraphDesc(KVRangeSpec(0));
    // Offsets in "ANN\r(softly)\rHi.": the cue starts at 0, the parenthetical at 4 and the speech
    // at 13.
    const KVParagraphDesc parenthetical = left.GetParagraphDesc(KVRangeSpec(4));
    const KVParagraphDesc line = left.GetParagraphDesc(KVRangeSpec(13));
    EXPECT_EQ(1, cue.GetAlignment());
    EXPECT_EQ(0, cue.GetLeftIndent());
    EXPECT_EQ(207, cue.GetRightIndent());
    // Moved in by 18 on both sides, which puts the right indent at 207 - 18 = 189.
    EXPECT_EQ(18, parenthetical.GetLeftIndent());
    EXPECT_EQ(189, parenthetical.GetRightIndent());
    EXPECT_EQ(0, line.GetLeftIndent());
    EXPECT_EQ(0, line.GetFirstIndent());
    EXPECT_EQ(207, line.GetRightIndent());
}

// ---- Line hook ----

TEST_F(KVEmbeddedDualDialogueTest, OnlyTheCueOfAContinuedColumnIsDecorated) {
    KVFolioText column;
    column.SetText(KVString("ANN\rHi there."), KVRangeSpec(0, 0));
    // Without a scope there is no column to decorate, even at the offset of a cue.
    EXPECT_FALSE(KVDualDialogueLineHook::ShouldDecorate(0));
    {
        const KVDualDialogueLineHook::StateScope state({mText, &column, true});
        EXPECT_TRUE(KVDualDialogueLineHook::ShouldDecorate(0));
        // Offset 3 is the cue's paragraph break and still belongs to it; 4 is the first letter of
        // the speech.
        EXPECT_TRUE(KVDualDialogueLineHook::ShouldDecorate(3));
        EXPECT_FALSE(KVDualDialogueLineHook::ShouldDecorate(4));
        {
            // An inner scope replaces the state, here with the continued flag off, and puts the
            // outer one back when it ends.
            const KVDualDialogueLineHook::StateScope off({mText, &column, false});
            EXPECT_FALSE(KVDualDialogueLineHook::ShouldDecorate(0));
        }
        EXPECT_TRUE(KVDualDialogueLineHook::ShouldDecorate(0));
    }
    // When the outermost scope has ended, no pointer to the column is left in the shared state.
    EXPECT_EQ(nullptr, KVDualDialogueLineHook::GetState().column);
}

// ---- Paragraph walks ----

TEST_F(KVEmbeddedDualDialogueTest, AParagraphWalkGoesThroughBothColumnsOfARealBlock) {
    // Walks get their blocks from this factory, so it has to be set before a handle is made on a
    // block.
    KVSPDualDialogueParagraph::SetBlockFactory(&KVDualDialogueParagraphBlock::Make);
    FillParagraphs(*mScript, {{"ANN", C}, {"Hi.", D}, {"BOB", C}, {"Yo.", D}, {"They go.", A}});
    ASSERT_EQ(0, Create(0));
    std::vector<std::string> walked;
    {
        KVSPDualDialogueParagraph handle(0, mText);
        ASSERT_NE(nullptr, handle.GetDualDialogue());
        // Four steps take in two paragraphs from each column; "They go." behind the block is not
        // part of the walk.
        for (int i = 0; i < 4 && handle.GetTextObject(); ++i) {
            walked.push_back(handle.GetText().ToStdString());
            handle.Next();
        }
    }
    EXPECT_EQ((std::vector<std::string>{"ANN", "Hi.", "BOB", "Yo."}), walked);
}

// ---- Drawing ----

void* OwnerOf(KVFolioText& text) {
    // The document may be looked into only while its memory is locked, so the owner is copied out
    // before the lock ends.
    const TextEngine::MemoryLock lock(text.GetEngineRef());
    return lock.As<TextEngine::Document>()->owner;
}

// Returns a copy of the table, which can be compared later, after the column's hooks have changed.
TextEngine::HookTable HooksOf(KVFolioText& text) {
    TextEngine::HookTable hooks;
    TextEngine::GetHooks(text.GetEngineRef(), &hooks);
    return hooks;
}

bool IsPrinting(KVFolioText& text) {
    return (TextEngine::GetAttributes(text.GetEngineRef()) & TextEngine::kAttrPrinting) != 0;
}

// While a column draws it has the engine's default hooks with the line hook, and the owner's
// printing attribute; its own come back afterwards.
TEST_F(KVEmbeddedDualDialogueTest, AColumnDrawsWithTheLineHookAndTheOwnersPrintingAttribute) {
    KVFolioText column;
    // The hooks the column had at first, to compare with once each scope has ended.
    const TextEngine::HookTable own = HooksOf(column);
    for (const bool printing : {true, false}) {
        SCOPED_TRACE(printing);
        // Held for the whole pass, because the owner pointer is used again at its end.
        const TextEngine::MemoryLock lock(mText->GetEngineRef());
        TextEngine::Document* owner = lock.As<TextEngine::Document>();
        owner->attributes = printing ? owner->attributes | TextEngine::kAttrPrinting
                                     : owner->attributes & ~TextEngine::kAttrPrinting;
        {
            const TextEngine::MemoryLock columnLock(column.GetEngineRef());
            TextEngine::Document* doc = columnLock.As<TextEngine::Document>();
            // The column starts with the opposite of the owner's attribute. A match inside the
            // scope must then come from the scope, and the opposite value afterwards shows that
            // the column's own was put back.
            doc->attributes = printing ? doc->attributes & ~TextEngine::kAttrPrinting
                                       : doc->attributes | TextEngine::kAttrPrinting;
        }
        {
            const KVDualDialogueLineHook::ColumnSettingsScope settings(column.GetEngineRef(), *mText);
            const TextEngine::HookTable drawing = HooksOf(column);
            EXPECT_EQ(&KVDualDialogueLineDecorationHook, drawing.lineDrawnProc);
            // The other hooks are the engine's defaults, not those the column had before.
            EXPECT_EQ(TextEngine::DefaultHookTable().caretProc, drawing.caretProc);
            EXPECT_EQ(printing, IsPrinting(column));
        }
        EXPECT_EQ(own.lineDrawnProc, HooksOf(column).lineDrawnProc);
        EXPECT_EQ(own.offsetChangedProc, HooksOf(column).offsetChangedProc);
        EXPECT_EQ(!printing, IsPrinting(column));
        // Leaves the owner without the printing attribute, whichever value this pass gave it.
        owner->attributes &= ~TextEngine::kAttrPrinting;
    }
}

bool NeedsLayout(KVFolioText& text) {
    const TextEngine::MemoryLock lock(text.GetEngineRef());
    const TextEngine::MemoryLock blocks(lock.As<TextEngine::Document>()->blocks);
    // Looks at the first text block only, which is enough for the short columns used here.
    return (blocks.As<TextEngine::TextBlock>()[0].flags & TextEngine::kBlockNeedsLayout) != 0;
}

// The hooks go in with the owner's draw mode: a column is laid out again for them only while the
// owner's drawing is not suspended (as it is while the owner draws).
TEST_F(KVEmbeddedDualDialogueTest, TheColumnHooksGoInWithTheOwnersDrawMode) {
    KVFolioText column;
    column.SetText(KVString("ANN\rHi."), KVRangeSpec(0, 0));
    for (const bool suspended : {true, false}) {
        SCOPED_TRACE(suspended);
        // Asked for its side effect: working out the bounds lays the column out, so a layout flag
        // found later was raised by the hooks.
        column.GetRangeBounds(KVRangeSpec(0, column.GetTextLength()), KVFolioText::RectOrigin::kDocument,
                              KVFolioText::RectUnits::kDocument);
        ASSERT_FALSE(NeedsLayout(column));
        if (suspended) mText->SuspendDrawing();
        {
            const KVDualDialogueLineHook::ColumnSettingsScope settings(column.GetEngineRef(), *mText);
            EXPECT_EQ(!suspended, NeedsLayout(column));
        }
        // Matches the suspension above without causing a redraw, and the next pass starts with
        // drawing switched on.
        if (suspended) mText->ResumeDrawing(KVFolioText::Redraw::kNo);
    }
}

TEST_F(KVEmbeddedDualDialogueTest, DrawingLeavesNothingOfItsOwnSwitchedOn) {
    FillParagraphs(*mScript, {{"ANN", C}, {"Hi.", D}, {"BOB", C}, {"Yo.", D}, {"They go.", A}});
    ASSERT_EQ(0, Create(0));
    const std::unique_ptr<KVEmbeddedDualDialogue> block = BlockAt(0);
    // Taken before drawing, to show afterwards that the line hook did not stay in the column.
    const TextEngine::HookTable leftHooks = HooksOf(*block->GetLeftText());
    {
        const KVFolioUtils::ExternalDrawingScope external(mText->GetEngineRef());
        block->Draw(nullptr, {108, 72, 432, 100});
        // Drawing the block must not end the external drawing that the caller switched on for the
        // owner.
        EXPECT_TRUE(TextEngine::IsExternalDrawing(mText->GetEngineRef()));
    }
    for (KVFolioText* column : {block->GetLeftText().get(), block->GetRightText().get()}) {
        EXPECT_FALSE(TextEngine::IsExternalDrawing(column->GetEngineRef()));
        // The document keeps its owner as an untyped pointer to the wrapper base, so the column is
        // cast to that base before the addresses are compared.
        EXPECT_EQ(static_cast<KVFolioWrapper*>(column), OwnerOf(*column));
    }
    EXPECT_EQ(nullptr, KVDualDialogueLineHook::GetState().column);
    EXPECT_EQ(leftHooks.lineDrawnProc, HooksOf(*block->GetLeftText()).lineDrawnProc);
    // The notifications held back while the columns drew are let through again.
    SCNotificationRecorder recorder({"dual dialogue drawn"});
    KVNotificationCenter::GetInstance().PostNotification("dual dialogue drawn");
    // Exactly one: the notification gets through and is not delivered twice.
    EXPECT_EQ(1, recorder.Count("dual dialogue drawn"));
}

TEST_F(KVEmbeddedDualDialogueTest, ADamagedRecordTakesNoRoomAndDrawsNothing) {
    FillParagraphs(*mScript, {{"ANN", C}, {"Hi.", D}, {"BOB", C}, {"Yo.", D}, {"They go.", A}});
    ASSERT_EQ(0, Create(0));
    const TextEngine::MemoryRef record = mText->GetEmbeddedRefAt(0).GetEngineObject();
    // Decoded and serialized while the record is still whole; after the cut BlockAt() could not
    // read it.
    KVMemObject bytes = BlockAt(0)->Serialize();
    {
        const TextEngine::EmbedLock lock(record);
        TextEngine::DisposeMemoryIfAny(lock->data);
        lock->data = TextEngine::NewMemoryFromBytes(TextEngine::GetMemoryGlobals(record), bytes.GetData(), 1,
                                                    bytes.GetLength() / 2);
        // Data and length are shortened together, so the fault shows only when the content is
        // decoded.
        lock->value = bytes.GetLength() / 2;
    }
    const KVEmbeddedRefMsgHandler& handler = *mText->GetEmbeddedMsgHandler();
    // Reading such bytes directly throws, as shown further up. The handler turns that into an
    // empty size here and into drawing nothing below, so one bad record does not stop the rest of
    // the text.
    EXPECT_EQ((KVGenericDimension<int>{0, 0}), handler.GetRefSize(kDualDialogueType, *mText, record));
    KVGraphics graphics(std::make_unique<KVPrintNullGraphicsImp>(KVGenericRect<int>{0, 0, 612, 792}));
    EXPECT_NO_THROW(handler.DrawRef(kDualDialogueType, 0, *mText, record, graphics, {108, 72, 432, 100}));
}

}  // namespace
