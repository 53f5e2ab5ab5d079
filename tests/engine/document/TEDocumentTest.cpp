/*
 * Creates documents through the engine's operations, reads their records back under short memory
 * locks, and checks what sharing, copying, disposing and failed creation leave behind. Leaks are
 * found by comparing counts of live or tagged blocks taken before and after an operation. The base
 * fixture disposes kept documents at teardown, while tests that check disposal itself dispose
 * their own. A derived fixture at the end builds one document with three text blocks and asks the
 * engine to free text under memory pressure.
 */
#include "engine/document/TEDocumentOps.h"

#include "engine/core/TEFailure.h"
#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocumentLists.h"
#include "engine/format/detail/TERuns.h"
#include "engine/port/TEPort.h"
#include "engine/shape/TEShape.h"
#include "engine/text/TETextBlock.h"
#include "tests/engine/support/TEEngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace TextEngine::Testing {
namespace {

// Owns the documents passed to Keep, so a test that stops early at a failed ASSERT still has them
// disposed. Null may be kept too, because tests call Keep before they check the result and
// disposing null does nothing.
class DocumentTest : public EngineFixture {
protected:
    void TearDown() override {
        // Documents are disposed in the order they were kept, and before the base teardown,
        // because disposal still needs the memory globals that the base fixture provides.
        for (MemoryRef doc : mDocs) DisposeDocument(doc);
        EngineFixture::TearDown();
    }
    // A document disposed at the end of the test unless the test disposes it (and says so).
    MemoryRef Keep(MemoryRef doc) {
        mDocs.push_back(doc);
        return doc;
    }
    // Needed after a test disposes a kept document itself; otherwise TearDown would dispose the
    // same reference a second time.
    void Forget(MemoryRef doc) { std::erase(mDocs, doc); }

private:
    std::vector<MemoryRef> mDocs;
};

// The document record, locked for one check.
class Open {
public:
    explicit Open(MemoryRef ref) : mLock(ref) {}
    // The pointer is good only while this object lives. In a one-line use such as
    // Open(ref)->styles, the temporary holds its lock until the end of the full expression, so a
    // value read from it must be copied out there.
    const Document* operator->() const { return mLock.As<Document>(); }

private:
    MemoryLock mLock;
};

// Copies the record out, so the caller can compare its fields without keeping the run list locked.
FormatRun RunAt(MemoryRef runs, std::int64_t i) {
    FormatRun run;
    GetRecord(runs, i, &run);
    return run;
}

TEST_F(DocumentTest, NewDocumentStartsEmptyWithOneRecordOfEachKind) {
    MemoryRef ref = Keep(NewDefaultDocument(Globals()));
    ASSERT_NE(ref, nullptr);
    Open doc(ref);
    EXPECT_EQ(doc->textLength, 0);
    EXPECT_EQ(doc->self, ref);
    EXPECT_EQ(doc->word1, 0x00030001);
    EXPECT_EQ(doc->charsetCode, 0x10000001);
    EXPECT_EQ(GetRecordCount(doc->blocks), 1);
    // Both fields hold the same reference in a new document, so there is one block list here and
    // not two.
    EXPECT_EQ(doc->blocks2, doc->blocks);
    EXPECT_EQ(GetRecordCount(doc->styles), 1);
    EXPECT_EQ(GetRecordCount(doc->paragraphs), 1);
    EXPECT_EQ(GetRecordCount(doc->fonts), 1);
    EXPECT_EQ(GetRecordCount(doc->selection), 2);
    EXPECT_EQ(doc->attributes2, 0x8000);
    EXPECT_EQ(doc->docInfo.flags, 64);
    EXPECT_EQ(doc->docInfo.pageCount, 1);
    EXPECT_EQ(doc->autoScrollAmount, 9);
    EXPECT_EQ(doc->roundingMaskV, -1);
    EXPECT_EQ(doc->roundingMaskH, -1);
    EXPECT_EQ(doc->pageColor, kWhite);
    EXPECT_EQ(doc->hooks.pageDecorationProc, nullptr);
    EXPECT_EQ(doc->hooks.selectionChangedProc, nullptr);
    EXPECT_NE(doc->hooks.lineValueProc, nullptr);
    EXPECT_EQ(doc->attributes & kAttrBorrowedPort, kAttrBorrowedPort);
}

TEST_F(DocumentTest, NewDocumentRunsAndLinksEndInTheirSentinels) {
    MemoryRef ref = Keep(NewDefaultDocument(Globals()));
    ASSERT_NE(ref, nullptr);
    Open doc(ref);
    for (MemoryRef runs : {doc->styleRuns, doc->paragraphRuns}) {
        // Even with no text there are two runs: one starting at 0 and a closing one at offset 2,
        // both naming record 0. Code that walks the runs can therefore look one entry ahead.
        ASSERT_EQ(GetRecordCount(runs), 2);
        EXPECT_EQ(RunAt(runs, 0).offset, 0);
        EXPECT_EQ(RunAt(runs, 0).recordIndex, 0);
        EXPECT_EQ(RunAt(runs, 1).offset, 2);
        EXPECT_EQ(RunAt(runs, 1).recordIndex, 0);
    }
    for (MemoryRef links : {doc->linkSources, doc->linkTargets}) {
        ASSERT_EQ(GetRecordCount(links), 1);
        // A document without links still has one marker in each list, with start and end both at
        // 2, the same offset as the closing run.
        LinkRecord marker;
        GetRecord(links, 0, &marker);
        EXPECT_EQ(marker.start, 2);
        EXPECT_EQ(marker.end, 2);
    }
}

TEST_F(DocumentTest, NewDocumentFormatsAreTheDefaultsUsedTwice) {
    MemoryRef ref = Keep(NewDefaultDocument(Globals()));
    ASSERT_NE(ref, nullptr);
    Open doc(ref);
    StyleRecord style;
    GetRecord(doc->styles, 0, &style);
    ParagraphRecord paragraph;
    GetRecord(doc->paragraphs, 0, &paragraph);
    EXPECT_EQ(style.useCount, 2);
    EXPECT_EQ(paragraph.useCount, 2);
    EXPECT_EQ(style.pointSize, Globals()->defaultStyle.pointSize);
    EXPECT_EQ(paragraph.defaultTabSpacing, 24);
}

TEST_F(DocumentTest, PurgePrioritiesKeepTheCoreBlocksAndLetRunsGo) {
    MemoryRef ref = Keep(NewDefaultDocument(Globals()));
    ASSERT_NE(ref, nullptr);
    Open doc(ref);
    // Only the low byte of the purge state is compared, here and for the runs below, so other bits
    // in the state do not affect the check. The document's own block is in the list as well.
    for (MemoryRef never : {doc->visibleArea, doc->selection, doc->highlight, doc->blocks, ref})
        EXPECT_EQ(GetPurgeState(never) & 0xFF, 255);
    EXPECT_EQ(GetPurgeState(doc->styleRuns) & 0xFF, 160);
    EXPECT_EQ(GetPurgeState(doc->paragraphRuns) & 0xFF, 160);
}

TEST_F(DocumentTest, AreasAreCopiedAndTheExtentFollowsThePageArea) {
    const Rect pageRect{10, 20, 500, 400};
    const Rect visibleRect{0, 0, 300, 200};
    MemoryRef page = NewShape(Memory(), &pageRect);
    MemoryRef visible = NewShape(Memory(), &visibleRect);
    MemoryRef ref = Keep(NewDocument(Globals(), kBorrowDefaultPort, visible, page, nullptr, 0));
    ASSERT_NE(ref, nullptr);
    Open doc(ref);
    // A different reference shows that the document holds its own copy of the shape. The caller
    // still owns both shapes it passed in, which is why the test disposes them at the end.
    EXPECT_NE(doc->pageArea, page);
    Rect bounds;
    GetShapeBounds(doc->pageArea, &bounds);
    EXPECT_EQ(bounds, pageRect);
    // Rect lists top, left, bottom, right, so {10, 20, 500, 400} gives an extent with top 10, left
    // 20 and right 400.
    EXPECT_EQ(doc->extent.top, 10);
    EXPECT_EQ(doc->extent.left, 20);
    EXPECT_EQ(doc->extent.right, 400);
    EXPECT_EQ(doc->visibleTopLeft, (Point{0, 0}));
    EXPECT_TRUE(IsEmptyShape(doc->exclusionArea));
    DisposeShape(page);
    DisposeShape(visible);
}

TEST_F(DocumentTest, EstimatedLayoutAddsTheFirstTwoBitsAndTheBorrowedBitIsNotTaken) {
    MemoryRef ref = Keep(NewDocument(Globals(), kBorrowDefaultPort, nullptr, nullptr, nullptr,
                                     kAttrEstimatedLayout | kAttrHideHidden));
    ASSERT_NE(ref, nullptr);
    // Two attributes are asked for and two things are added: the bits 0x3, which come with
    // estimated layout, and the borrowed bit, which follows from the port source
    // kBorrowDefaultPort.
    EXPECT_EQ(Open(ref)->attributes, kAttrEstimatedLayout | kAttrHideHidden | 0x3 | kAttrBorrowedPort);
    MemoryRef own =
        Keep(NewDocument(Globals(), kNewDefaultPort, nullptr, nullptr, nullptr, kAttrBorrowedPort));
    ASSERT_NE(own, nullptr);
    // The caller passed the borrowed bit together with a port of the document's own. The bit must
    // come out clear, as it is set from the port source and not from the argument.
    EXPECT_EQ(Open(own)->attributes & kAttrBorrowedPort, 0);
}

TEST_F(DocumentTest, APlatformContextGetsAPortOfTheDocumentsOwn) {
    PortGraphics* context = NewBitmapContext(Rect{0, 0, 10, 10});
    ASSERT_NE(context, nullptr);
    // Not kept, because the document has to be disposed before the bitmap context it draws into is
    // released, and TearDown would run only after that release.
    MemoryRef ref = NewDocument(Globals(), PortSourceForContext(context), nullptr, nullptr, nullptr, 0);
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(GetPortContext(ref), context);
    EXPECT_EQ(GetAttributes(ref) & kAttrBorrowedPort, 0);
    EXPECT_EQ(Open(ref)->layoutResolution, 72);
    DisposeDocument(ref);
    ReleaseBitmapContext(context);
}

TEST_F(DocumentTest, NoDocumentBeforeTheEngineStarts) {
    // A separate globals record that was never started, so the running engine of the fixture plays
    // no part in the result.
    auto idle = std::make_unique<EngineGlobals>();
    EXPECT_EQ(NewDefaultDocument(idle.get()), nullptr);
}

struct Notices {
    // The notify procedure is a plain function pointer with no context argument, so its calls go
    // to static storage. That outlives a test, which is why the test clears it first.
    static inline std::vector<std::pair<void*, std::int64_t>> calls;
    static void Proc(void* object, std::int64_t verb) { calls.emplace_back(object, verb); }
};

TEST_F(DocumentTest, NotifyProcHearsOfCreationAndDisposal) {
    Notices::calls.clear();
    Globals()->notifyProc = &Notices::Proc;
    MemoryRef ref = NewDefaultDocument(Globals());
    ASSERT_NE(ref, nullptr);
    ASSERT_EQ(Notices::calls.size(), 1u);
    EXPECT_EQ(Notices::calls[0], (std::pair<void*, std::int64_t>{ref, 1}));
    DisposeDocument(ref);
    ASSERT_EQ(Notices::calls.size(), 2u);
    // The reference is compared only as a pointer value here; the document behind it is already
    // gone. Creation is told as verb 1 and disposal as verb 2.
    EXPECT_EQ(Notices::calls[1], (std::pair<void*, std::int64_t>{ref, 2}));
}

TEST_F(DocumentTest, DisposalFreesEveryBlockOfTheDocumentsTag) {
    const std::int64_t before = LiveBlocks(Memory());
    MemoryRef ref = NewDocument(Globals(), kNewDefaultPort, nullptr, nullptr, nullptr, 0);
    ASSERT_NE(ref, nullptr);
    // The tag has to be read while the document exists, since it is stored in the record that
    // disposal frees.
    const std::uint64_t tag = Open(ref)->memoryTag;
    EXPECT_NE(tag, 0u);
    EXPECT_EQ(GetMemoryTag(ref), tag);
    // Makes the zero count after disposal meaningful: without it, a document whose blocks were
    // never tagged would pass too.
    EXPECT_GT(BlocksWithTag(Memory(), tag), 10);
    DisposeDocument(ref);
    EXPECT_EQ(BlocksWithTag(Memory(), tag), 0);
    EXPECT_EQ(LiveBlocks(Memory()), before);
}

TEST_F(DocumentTest, BlocksMadeAfterCreationDoNotCarryTheDocumentsTag) {
    MemoryRef ref = Keep(NewDefaultDocument(Globals()));
    ASSERT_NE(ref, nullptr);
    MemoryRef later = NewMemory(Memory(), 1, 4, 0, ClearMode::kClear);
    // If the document's tag stayed in force once creation had returned, unrelated blocks like this
    // one would be counted as the document's.
    EXPECT_NE(GetMemoryTag(later), Open(ref)->memoryTag);
    DisposeMemory(later);
}

TEST_F(DocumentTest, DisposingADocumentThatSharesFormatsKeepsTheSharedRecords) {
    MemoryRef source = Keep(NewDefaultDocument(Globals()));
    ASSERT_NE(source, nullptr);
    MemoryRef like = NewDocumentLike(source, KeepPort::kNo, nullptr, nullptr, nullptr, 0);
    ASSERT_NE(like, nullptr);
    MemoryRef sharedStyles = Open(source)->styles;
    {
        // The inner scope ends this lock before the document is disposed further down.
        Open doc(like);
        EXPECT_EQ(doc->styles, sharedStyles);
        EXPECT_EQ(doc->paragraphs, Open(source)->paragraphs);
        EXPECT_EQ(doc->formatParent, source);
        // The state holds one flag for each shared part, plus 1. With no areas given and the port
        // not kept, all four share flags are set.
        EXPECT_EQ(doc->state, kSharePort | kShareVisibleArea | kSharePageArea | kShareExclusionArea | 1);
        EXPECT_EQ(doc->visibleArea, Open(source)->visibleArea);
    }
    StyleRecord style;
    GetRecord(sharedStyles, 0, &style);
    // A new document's default style starts with a use count of 2, and the document sharing the
    // table adds one, which gives 3.
    EXPECT_EQ(style.useCount, 3);
    DisposeDocument(like);
    // The shared table is still the source's and still whole.
    EXPECT_EQ(GetRecordCount(sharedStyles), 1);
    EXPECT_EQ(Open(source)->styles, sharedStyles);
    EXPECT_NE(Open(source)->visibleArea, nullptr);
    EXPECT_EQ(GetRecordCount(Open(source)->visibleArea), 2);
}

struct Broadcasts {
    static inline std::vector<std::int64_t> styleVerbs;
    static inline std::vector<std::int64_t> paragraphVerbs;
    static void Style(Document*, StyleRecord*, std::int64_t verb, void*) { styleVerbs.push_back(verb); }
    static void Paragraph(Document*, ParagraphRecord*, std::int64_t verb, void*) {
        paragraphVerbs.push_back(verb);
    }
};

TEST_F(DocumentTest, OnlyTheOwnerOfTheFormatsTellsThemOfDisposal) {
    MemoryRef source = NewDefaultDocument(Globals());
    ASSERT_NE(source, nullptr);
    {
        MemoryLock lock(source);
        MemoryLock styles(lock.As<Document>()->styles);
        MemoryLock paragraphs(lock.As<Document>()->paragraphs);
        // The procedures are written straight into the first record of each table. The scope
        // releases all three locks before any document is made or disposed.
        styles.As<StyleRecord>()->procs.broadcast = &Broadcasts::Style;
        paragraphs.As<ParagraphRecord>()->procs.broadcast = &Broadcasts::Paragraph;
    }
    Broadcasts::styleVerbs.clear();
    Broadcasts::paragraphVerbs.clear();
    MemoryRef like = NewDocumentLike(source, KeepPort::kYes, nullptr, nullptr, nullptr, 0);
    ASSERT_NE(like, nullptr);
    DisposeDocument(like);
    // The document made like the source uses the same style table, so a message sent on its
    // disposal would reach this recorder.
    EXPECT_TRUE(Broadcasts::styleVerbs.empty());
    DisposeDocument(source);
    // Each table has a single record, so disposing the owner yields exactly one verb, 11, per
    // list.
    EXPECT_EQ(Broadcasts::styleVerbs, std::vector<std::int64_t>{11});
    EXPECT_EQ(Broadcasts::paragraphVerbs, std::vector<std::int64_t>{11});
}

TEST_F(DocumentTest, SharingTwiceDisposesOnlyTheTargetsOwnLists) {
    MemoryRef first = Keep(NewDefaultDocument(Globals()));
    MemoryRef second = Keep(NewDefaultDocument(Globals()));
    MemoryRef target = Keep(NewDefaultDocument(Globals()));
    ShareDocumentFormats(target, first, kShareFormatsOnly);
    // By now the target's format tables belong to the first source. Moving on must drop those
    // references without disposing them, whereas the first call had the target's own lists to
    // dispose. The visible area goes through the same two steps below.
    ShareDocumentFormats(target, second, kShareFormatsOnly);
    ShareDocumentFormats(target, first, kShareVisibleArea);
    ShareDocumentFormats(target, second, kShareVisibleArea);
    // The first source's tables and area survive the target moving on to the second's.
    EXPECT_EQ(GetRecordCount(Open(first)->styles), 1);
    EXPECT_EQ(GetRecordCount(Open(first)->visibleArea), 2);
    EXPECT_EQ(Open(target)->visibleArea, Open(second)->visibleArea);
    EXPECT_EQ(Open(target)->styles, Open(second)->styles);
    EXPECT_EQ(Open(target)->state, kShareVisibleArea + 1);
}

TEST_F(DocumentTest, DuplicateTakesPageSettingsAndFurtherFlags) {
    MemoryRef source =
        Keep(NewDocument(Globals(), kBorrowDefaultPort, nullptr, nullptr, nullptr, kAttrHideHidden));
    ASSERT_NE(source, nullptr);
    {
        // The scope ends before the copy is made, so the lock count checked at the end reflects
        // only what DuplicateDocument did.
        MemoryLock lock(source);
        lock.As<Document>()->docInfo.widowLines = 2;
        lock.As<Document>()->attributes2 |= 0x2000;
    }
    MemoryRef copy = Keep(DuplicateDocument(source));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Open(copy)->docInfo.widowLines, 2);
    // 0x8000 is what every new document here starts with and 0x2000 is the bit added above, so the
    // copy must carry 0xA000.
    EXPECT_EQ(Open(copy)->attributes2, 0x8000 | 0x2000);
    EXPECT_EQ(Open(copy)->attributes & kAttrHideHidden, kAttrHideHidden);
    EXPECT_EQ(GetLockCount(source), 0);
}

TEST_F(DocumentTest, SubordinatesGoWithTheirDocumentEvenWhenTheyNameItBack) {
    MemoryRef parent = NewDefaultDocument(Globals());
    MemoryRef child = NewDefaultDocument(Globals());
    ASSERT_NE(parent, nullptr);
    ASSERT_NE(child, nullptr);
    // Read in advance, because the child disappears together with its parent and its tag could not
    // be asked for afterwards.
    const std::uint64_t childTag = Open(child)->memoryTag;
    ASSERT_TRUE(SetSubordinateDocument(parent, 0, child));
    // Closes a loop: the parent names the child in entry 0 and the child names the parent in entry
    // 7. Disposal has to end despite it and free each document once.
    ASSERT_TRUE(SetSubordinateDocument(child, 7, parent));
    DisposeDocument(parent);
    EXPECT_EQ(BlocksWithTag(Memory(), childTag), 0);
}

TEST_F(DocumentTest, DisposingNullDoesNothing) {
    const std::int64_t before = LiveBlocks(Memory());
    DisposeDocument(nullptr);
    DisposeDocumentParts(nullptr);
    EXPECT_EQ(LiveBlocks(Memory()), before);
}

TEST_F(DocumentTest, OutOfMemoryDuringCreationLeavesNothingBehind) {
    int failures = 0;
    // Each pass allows one more allocation, so the point of failure moves step by step through
    // creation until a pass succeeds and ends the loop.
    for (int allowed = 0; allowed < 400; ++allowed) {
        const std::int64_t before = LiveBlocks(Memory());
        // A failed creation returns no document to ask for its tag, so the tag it would use is
        // predicted as the counter plus one.
        const std::uint64_t nextTag = static_cast<std::uint64_t>(Memory()->tagCounter) + 1;
        MemoryRef ref = nullptr;
        {
            // The limit ends with this scope, so disposal and the checks run with normal
            // allocation.
            AllocationLimit limit(allowed);
            ref = NewDocument(Globals(), kNewDefaultPort, nullptr, nullptr, nullptr, 0);
        }
        if (ref) {
            DisposeDocument(ref);
            break;
        }
        ++failures;
        EXPECT_EQ(BlocksWithTag(Memory(), nextTag), 0) << "allowing " << allowed;
        EXPECT_EQ(LiveBlocks(Memory()), before) << "allowing " << allowed;
        // A failure frame left on the stack would point into a call that has already returned.
        EXPECT_EQ(Memory()->topFrame, nullptr);
    }
    // Shows that the limit really did interrupt creation at many different steps, not just at the
    // first one or two.
    EXPECT_GT(failures, 10);
}

// A document whose text is read on demand, listed in the memory globals, with three blocks of
// 100 units each: on screen, off screen, and on screen but marked for pagination.
class ReleaseBlockTextTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        const Rect visibleRect{0, 0, 400, 300};
        MemoryRef visible = NewShape(Memory(), &visibleRect);
        doc = Keep(NewDocument(Globals(), kNewDefaultPort, visible, nullptr, nullptr, 0));
        DisposeShape(visible);
        ASSERT_NE(doc, nullptr);
        MemoryLock lock(doc);
        Document* d = lock.As<Document>();
        // Only a non-null value matters here: it marks the text as readable again from a source,
        // and the address of a member serves for that.
        d->sourceRefCon = &source;
        // Appending may move the block and leaves it locked, so each append is paired with an
        // unlock, and the pointer to the records is taken only afterwards. The new document's one
        // block plus two makes three.
        AppendRecords(d->blocks, 2, ClearMode::kClear);
        UnlockMemory(d->blocks);
        MemoryLock blocks(d->blocks);
        TextBlock* block = blocks.As<TextBlock>();
        // The visible area ends at 400, so the second block, from 2000 to 2100, lies wholly below
        // it, while the other two are inside.
        const Rect bounds[3] = {{0, 0, 100, 300}, {2000, 0, 2100, 300}, {100, 0, 200, 300}};
        const std::uint16_t flags[3] = {kBlockLinesValid, kBlockLinesValid,
                                        kBlockLinesValid | kBlockPaginate};
        for (int i = 0; i < 3; ++i) {
            // The block that came with the document may already have a text handle; the appended
            // ones were cleared and need one. Each then gets 100 units of 2 bytes, or 200 bytes.
            if (!block[i].text) block[i].text = NewMemory(Memory(), 2, 0, 32, ClearMode::kClear);
            AppendRecords(block[i].text, 100, ClearMode::kClear);
            UnlockMemory(block[i].text);
            block[i].bounds = bounds[i];
            block[i].flags = flags[i];
        }
        Memory()->documents = NewMemory(Memory(), sizeof(MemoryRef), 0, 4, ClearMode::kClear);
        *static_cast<MemoryRef*>(AppendRecords(Memory()->documents, 1, ClearMode::kClear)) = doc;
        UnlockMemory(Memory()->documents);
    }
    void TearDown() override {
        // The list goes before the base class disposes the document it names, and the field is
        // overwritten so that it does not keep the old reference.
        Memory()->documents = DisposeMemoryIfAny(Memory()->documents);
        DocumentTest::TearDown();
    }
    bool HasText(int i) {
        TextBlock block;
        MemoryLock lock(doc);
        GetRecord(lock.As<Document>()->blocks, i, &block);
        return block.text != nullptr;
    }

    int source = 0;
    MemoryRef doc = nullptr;
};

TEST_F(ReleaseBlockTextTest, ReleasesOffScreenAndPaginatingBlocksOnly) {
    // Called through the installed procedure, which shows that it is hooked up. The request of 1
    // << 20 bytes exceeds what can be freed, so every candidate goes: two blocks of 200 bytes make
    // 400.
    EXPECT_EQ(Memory()->freeMemoryProc(Memory(), nullptr, 1 << 20), 400);
    EXPECT_TRUE(HasText(0));
    EXPECT_FALSE(HasText(1));
    EXPECT_FALSE(HasText(2));
}

TEST_F(ReleaseBlockTextTest, KeepsLockedAndSparedText) {
    TextBlock offScreen;
    {
        MemoryLock lock(doc);
        GetRecord(lock.As<Document>()->blocks, 1, &offScreen);
    }
    {
        MemoryLock held(offScreen.text);
        // The off-screen text is held by a lock, so only the paginating block's 200 bytes can go.
        EXPECT_EQ(ReleaseBlockText(Memory(), nullptr, 1 << 20), 200);
        EXPECT_TRUE(HasText(1));
    }
    // The lock is gone, but the same text is now named as the one to spare. The paginating block
    // was emptied by the call before, which leaves nothing to release.
    EXPECT_EQ(ReleaseBlockText(Memory(), offScreen.text, 1 << 20), 0);
    EXPECT_TRUE(HasText(1));
}

TEST_F(ReleaseBlockTextTest, DocumentsWithoutASourceAndDisposedDocumentsAreLeftAlone) {
    {
        MemoryLock lock(doc);
        // Without a source the text could not be read in again, so it must stay even when it is
        // off screen.
        lock.As<Document>()->sourceRefCon = nullptr;
    }
    EXPECT_EQ(ReleaseBlockText(Memory(), nullptr, 1 << 20), 0);
    DisposeDocument(doc);
    Forget(doc);
    // Disposal takes the document out of the global list, so a later request for memory does not
    // visit it.
    EXPECT_EQ(GetRecordCount(Memory()->documents), 0);
}

}  // namespace
}  // namespace TextEngine::Testing
