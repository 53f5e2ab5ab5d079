/*
 * Checks that a text's cache of decoded dual-dialogue blocks hands out one block per record for as
 * long as that block matches the record and the elements, and lets go of it afterwards. Each test
 * starts with one block at offset 0, an emptied cache and a decode counter used as baseline.
 * Drawing and measuring go through the text's embedded-object handler, and the tests then look at
 * the cache for the block pointer, the number of blocks kept and the number of new decodes. A
 * second block decoded straight from the record, outside the cache, serves both to make changes
 * and as the reference to compare with.
 */
#include "script/Embedded/KVDualDialogueCache.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>

#include "Common/Graphics/KVGraphics.h"
#include "Common/Print/KVPrintNullGraphicsImp.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Embedded/KVEmbeddedRefCallback.h"
#include "FolioText/Embedded/KVEmbeddedRefMsgHandler.h"
#include "FolioText/Embedded/KVEmbeddedType.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Utils/KVExternalDrawingScope.h"
#include "engine/document/TEDocument.h"
#include "engine/embed/TEEmbedObject.h"
#include "script/Elements/KVElementList.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Embedded/KVDualDialogueParagraphBlock.h"
#include "script/Embedded/KVEmbeddedDualDialogue.h"
#include "script/Embedded/KVSPDualDialogueParagraph.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using ScriptTesting::FillParagraphs;
using ScriptTesting::SCScriptFixture;
namespace Types = KVElementTypes;
using Rect = KVGenericRect<int>;
using Block = std::shared_ptr<KVEmbeddedDualDialogue>;

// Position 108, 72 and size 432 by 100. The width matters to the tests, as the columns are
// formatted from it; the height does not have to match the measured one.
constexpr Rect kBlockRect{108, 72, 432, 100};

// Paragraphs come back joined by "\r" and embedded objects keep their mark, so one string
// comparison covers the paragraph breaks as well as the words.
std::string AllOf(KVFolioText& text) {
    return text
        .GetText(KVRangeSpec(0, text.GetTextLength()), KVFolioText::CaseMapping::kAsStored,
                 KVFolioText::EmbeddedMarks::kKeep)
        .ToStdString();
}

// A block at 0 made of two speeches, an action after it; the cache starts empty.
class KVDualDialogueCacheTest : public SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        MakeBlock();
    }
    void TearDown() override {
        // The factory is static and outlives a test, so it is set back here for whichever test
        // runs next.
        KVSPDualDialogueParagraph::SetBlockFactory(&KVDualDialogueParagraphBlock::Make);
        // The script goes before the base fixture takes down what it was built on.
        mScript.reset();
        SCScriptFixture::TearDown();
    }

    // In a new script each time: text typed where a block was deleted would take its style.
    void MakeBlock() {
        mScript = MakeScript();
        mText = mScript->GetText();
        FillParagraphs(*mScript, {{"ANN", Types::kCharacter},
                                  {"Hi.", Types::kDialogue},
                                  {"BOB", Types::kCharacter},
                                  {"Yo.", Types::kDialogue},
                                  {"They go.", Types::kAction}});
        // The answer is the block's offset, 0. The four speech paragraphs become a block, and
        // "They go." is left as the paragraph behind it.
        ASSERT_EQ(0, mText->InsertDualDialogue(KVRangeSpec(0)));
        // Making the block may itself have used the cache. Emptying it and then taking the counter
        // as baseline lets each test count from zero.
        Cache().Clear();
        mDecodes = Cache().GetDecodeCount();
    }
    KVDualDialogueCache& Cache() { return mText->GetDualDialogueCache(); }
    // Looked up in the text on each call, because MakeBlock and the undo test can leave a
    // different record at offset 0.
    TextEngine::MemoryRef Record() { return mText->GetEmbeddedRefAt(0).GetEngineObject(); }
    // Decodes made since the last call.
    int NewDecodes() {
        // The baseline moves with each call, so a test can count in stretches: after one decode
        // the first call gives 1 and a second call straight after it gives 0.
        const int made = Cache().GetDecodeCount() - mDecodes;
        mDecodes = Cache().GetDecodeCount();
        return made;
    }
    const KVEmbeddedRefMsgHandler& Handler() { return *mText->GetEmbeddedMsgHandler(); }
    void Draw(const Rect& rect = kBlockRect) {
        KVGraphics graphics(std::make_unique<KVPrintNullGraphicsImp>(Rect{0, 0, 612, 792}));
        // The scope marks the text as drawn from outside while the handler works, and ends before
        // the graphics object does.
        const KVFolioUtils::ExternalDrawingScope external(mText->GetEngineRef());
        Handler().DrawRef(kDualDialogueType, 0, *mText, Record(), graphics, rect);
    }

public:
    // Public because the change functions in ChangeCase reach it through a plain fixture
    // reference, which gives a derived test class no access to protected members.
    void SetGeneralIndents(int left, int right) {
        for (KVElement& element : mScript->GetElements().GetElements()) {
            if (element.GetTypeID() != Types::kGeneral) continue;
            element.GetParagraphSpec().SetLeftIndent(left);
            element.GetParagraphSpec().SetRightIndent(right);
        }
    }

protected:
    KVGenericDimension<int> Measure() { return Handler().GetRefSize(kDualDialogueType, *mText, Record()); }
    // The block decoded apart from the cache, as one that is to be stored back.
    std::unique_ptr<KVEmbeddedDualDialogue> OwnBlock() {
        // Built from the record without asking the cache, so it does not add to the cache's decode
        // count, and edits to it stay private until StoreToEngineRecord().
        return std::make_unique<KVEmbeddedDualDialogue>(mText, Record());
    }

    std::unique_ptr<KVScript> mScript;
    KVSPText* mText = nullptr;
    int mDecodes = 0;
};

TEST_F(KVDualDialogueCacheTest, DrawsAndMeasuresOfAnUnchangedRecordUseOneDecodedBlock) {
    const KVGenericDimension<int> size = Measure();
    Draw();
    // Another position and height but the same width of 432, which must not cost a second decode.
    Draw({108, 300, 432, 60});
    EXPECT_EQ(size, Measure());
    EXPECT_EQ(1, NewDecodes());
    EXPECT_EQ(1U, Cache().GetBlockCount());
    // Both lookups give the same pointer, not just equal blocks.
    EXPECT_EQ(Cache().GetBlock(Record()), Cache().GetBlock(Record()));
    EXPECT_EQ(0, NewDecodes());
}

TEST_F(KVDualDialogueCacheTest, TheCachedBlockMeasuresAsAFreshlyDecodedOne) {
    std::unique_ptr<KVEmbeddedDualDialogue> fresh = OwnBlock();
    // A block read from its record has no height yet; Layout() has to run before GetSize() can be
    // compared.
    fresh->Layout();
    Draw();
    EXPECT_EQ(fresh->GetSize(nullptr), Measure());
    // Rules out that the two sizes agree merely because both are empty.
    EXPECT_GT(Measure().height, 0);
}

// One way to make a cached block stale. "change" receives the fixture and a block decoded apart
// from the cache, "seen" tells whether a block shows the change; it must be false before and true
// after.
struct ChangeCase {
    const char* name;
    void (*change)(KVDualDialogueCacheTest& test, KVEmbeddedDualDialogue& own);
    bool (*seen)(KVEmbeddedDualDialogue& block);
};

TEST_F(KVDualDialogueCacheTest, AChangedRecordOrChangedElementsGiveAFreshBlock) {
    const ChangeCase cases[] = {
        {"a column edited and stored back",
         [](KVDualDialogueCacheTest&, KVEmbeddedDualDialogue& own) {
             // In "ANN\rHi." the cue and its break take offsets 0 to 3, so the range 4 to 7 is
             // "Hi.".
             own.GetLeftText()->SetText(KVString("Hello there."), KVRangeSpec(4, 7));
             // Until this call the record is unchanged and the cached block still matches it.
             own.StoreToEngineRecord();
         },
         [](KVEmbeddedDualDialogue& block) { return AllOf(*block.GetLeftText()) == "ANN\rHello there."; }},
        {"a continued flag stored back",
         [](KVDualDialogueCacheTest&, KVEmbeddedDualDialogue& own) {
             own.SetRightContinued(true);
             own.StoreToEngineRecord();
         },
         [](KVEmbeddedDualDialogue& block) { return block.GetRightContinued(); }},
        {"the General element's indents changed",
         [](KVDualDialogueCacheTest& test, KVEmbeddedDualDialogue&) { test.SetGeneralIndents(108, 480); },
         [](KVEmbeddedDualDialogue& block) { return block.GetWidth() == 372; }},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new script for each case keeps an earlier change, such as the indents, out of the next
        // one.
        MakeBlock();
        Draw();
        // Holding the old block keeps its memory in use, so a new block cannot turn up at the same
        // address and spoil the pointer comparison below.
        const Block before = Cache().GetBlock(Record());
        ASSERT_FALSE(c.seen(*before));
        // Drops the decode made by the first drawing from the count.
        NewDecodes();
        c.change(*this, *OwnBlock());
        const Block after = Cache().GetBlock(Record());
        EXPECT_NE(before, after);
        EXPECT_EQ(1, NewDecodes());
        EXPECT_TRUE(c.seen(*after));
        // The fresh block takes the place of the stale one instead of being kept beside it.
        EXPECT_EQ(1U, Cache().GetBlockCount());
    }
}

TEST_F(KVDualDialogueCacheTest, AnEditInAColumnThroughAParagraphWalkIsMeasuredAndDrawnAtOnce) {
    KVSPDualDialogueParagraph::SetBlockFactory(&KVDualDialogueParagraphBlock::Make);
    const int height = Measure().height;
    Draw();
    {
        KVSPDualDialogueParagraph handle(0, mText);
        // The walk starts on the cue "ANN"; one step leads to the speech in the same column.
        handle.Next();
        ASSERT_EQ("Hi.", handle.GetText().StdString());
        KVFolioText& column = *handle.GetTextObject();
        // One speech paragraph becomes three, so the left column grows from two paragraphs to four
        // and the block must grow with it.
        column.SetText(KVString("Hi.\rThere is more to say.\rAnd more still."), KVRangeSpec(4, 7));
    }
    EXPECT_GT(Measure().height, height);
    Draw();
    const Block block = Cache().GetBlock(Record());
    EXPECT_EQ("ANN\rHi.\rThere is more to say.\rAnd more still.", AllOf(*block->GetLeftText()));
}

TEST_F(KVDualDialogueCacheTest, AColumnDrawnAtAnotherWidthIsFormattedForIt) {
    // The left column of a block drawn 432 wide is 207 wide, of one drawn 300 wide 141.
    const struct {
        int blockWidth;
        int columnWidth;
    } cases[] = {{432, 207}, {300, 141}, {432, 207}};
    for (const auto& c : cases) {
        // Half of 432 is 216, less a gap of 9 gives 207; half of 300 is 150, less 9 gives 141.
        // Going back to 432 shows that the narrow format does not stick.
        Draw({108, 72, c.blockWidth, 100});
        const Block block = Cache().GetBlock(Record());
        EXPECT_EQ(c.columnWidth, block->GetLeftText()->GetParagraphDesc(KVRangeSpec(4)).GetRightIndent());
    }
    // Three widths, one decode: the kept block is formatted anew, not read again.
    EXPECT_EQ(1, NewDecodes());
}

// The engine disposes of a record once no style of the text holds it any more.
TEST_F(KVDualDialogueCacheTest, ABlockIsForgottenWhenItsRecordIsDisposedOf) {
    Draw();
    ASSERT_EQ(1U, Cache().GetBlockCount());
    // The document pointer passed to the callback is taken from this lock, which therefore has to
    // last through the call.
    const TextEngine::MemoryLock lock(mText->GetEngineRef());
    // The dispose verb is sent by hand, in place of the engine sending it.
    KVEmbeddedRefCallback(lock.As<TextEngine::Document>(), Record(), TextEngine::kEmbedBytes,
                          TextEngine::kEmbedVerbDisposeData, 0, nullptr, nullptr);
    EXPECT_EQ(0U, Cache().GetBlockCount());
}

TEST_F(KVDualDialogueCacheTest, ATextGivingUpItsObjectsDropsEveryBlock) {
    Draw();
    ASSERT_EQ(1U, Cache().GetBlockCount());
    Handler().ReleaseAllRefs(*mText);
    EXPECT_EQ(0U, Cache().GetBlockCount());
}

// Each step leaves the block drawn with what its record holds now.
TEST_F(KVDualDialogueCacheTest, UndoingAndRedoingEditsOfTheSpeechesDrawsNoStaleBlock) {
    // Empties the history with the first block in place, so undoing everything below ends at that
    // block.
    mDocument->ClearAll();
    const auto expectDrawnAsStored = [this](const char* step) {
        SCOPED_TRACE(step);
        const KVEmbeddedObjectRef object = mText->GetEmbeddedRefAt(0);
        // Between expanding and inserting again the speeches are plain paragraphs, and there is no
        // block to compare.
        if (object.IsNull() || object.GetKind() != kDualDialogueType) return;
        Draw();
        const Block drawn = Cache().GetBlock(Record());
        const std::unique_ptr<KVEmbeddedDualDialogue> stored = OwnBlock();
        EXPECT_EQ(AllOf(*stored->GetLeftText()), AllOf(*drawn->GetLeftText()));
        EXPECT_EQ(AllOf(*stored->GetRightText()), AllOf(*drawn->GetRightText()));
    };
    expectDrawnAsStored("made");
    ASSERT_EQ(0, mText->ExpandDualDialogueAt(KVRangeSpec(0)));
    // After expanding, the speeches are back at their old offsets, so 4 to 7 is "Hi." in the
    // script itself.
    mText->SetText(KVString("Hello."), KVRangeSpec(4, 7));
    ASSERT_EQ(0, mText->InsertDualDialogue(KVRangeSpec(0)));
    expectDrawnAsStored("made again after the edit");
    EXPECT_EQ("ANN\rHello.", AllOf(*Cache().GetBlock(Record())->GetLeftText()));
    for (std::size_t steps = mDocument->GetUndoCount(); steps > 0; --steps) {
        mDocument->Undo();
        expectDrawnAsStored("undone");
    }
    // All steps undone, the first block is back with its old speech, although a block saying
    // "Hello." was drawn from the cache in between.
    EXPECT_EQ("ANN\rHi.", AllOf(*Cache().GetBlock(Record())->GetLeftText()));
    while (mDocument->GetRedoCount() > 0) {
        mDocument->Redo();
        expectDrawnAsStored("redone");
    }
    EXPECT_EQ("ANN\rHello.", AllOf(*Cache().GetBlock(Record())->GetLeftText()));
}

// A column's own objects reach the owner's handler while the column draws; a block among them
// belongs to the column, which the cache never hears of again once it is gone.
TEST_F(KVDualDialogueCacheTest, ABlockInsideAColumnIsNotKept) {
    std::unique_ptr<KVEmbeddedDualDialogue> own = OwnBlock();
    KVEmbeddedDualDialogue inner(mText);
    // Offset 3 is the end of the cue "ANN", ahead of its paragraph break.
    own->GetLeftText()->InsertEmbeddedRef(inner, KVRangeSpec(3, 3));
    own->StoreToEngineRecord();
    Draw();
    // The outer block alone is counted; the inner one is met while the column draws but is not
    // taken into the cache.
    EXPECT_EQ(1, NewDecodes());
    EXPECT_EQ(1U, Cache().GetBlockCount());
}

// The record's bytes cut in half after the block was drawn: the stale block is not drawn, and
// nothing is kept for the damaged record.
TEST_F(KVDualDialogueCacheTest, ARecordDamagedAfterItWasDrawnKeepsNoBlock) {
    Draw();
    // Serialized while the record is still whole, since OwnBlock() has to decode it.
    KVMemObject bytes = OwnBlock()->Serialize();
    {
        const TextEngine::EmbedLock lock(Record());
        // The old data is freed first, as the next statement overwrites the only reference to it
        // held in the record.
        TextEngine::DisposeMemoryIfAny(lock->data);
        lock->data = TextEngine::NewMemoryFromBytes(TextEngine::GetMemoryGlobals(Record()), bytes.GetData(),
                                                    1, bytes.GetLength() / 2);
        // The length goes along with the data, so the record is consistent in itself and only its
        // content ends too early.
        lock->value = bytes.GetLength() / 2;
    }
    EXPECT_EQ((KVGenericDimension<int>{0, 0}), Measure());
    EXPECT_NO_THROW(Draw());
    EXPECT_EQ(0U, Cache().GetBlockCount());
}

}  // namespace
