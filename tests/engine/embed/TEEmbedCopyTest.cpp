// Embedded objects in copies: a copied or pasted range holding an object shares the object
// (one more use) or, for objects flagged to be duplicated on copy, gets its own duplicate; either
// way each document's object stays whole when another document goes, and undoing a cut of an
// object brings it back.

#include "engine/document/TEDocumentOps.h"
#include "engine/edit/TECopyPaste.h"
#include "engine/edit/TEDeleteText.h"
#include "engine/edit/TEUndo.h"
#include "engine/embed/TEEmbedInsert.h"
#include "engine/embed/TEEmbedObject.h"
#include "engine/format/TERunWalker.h"
#include "engine/format/detail/TERuns.h"
#include "engine/select/TESelection.h"
#include "tests/engine/support/TEFormattedTextFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace TextEngine::Testing {
namespace {

std::vector<MemoryRef> sDisposed;

std::int64_t DisposalProc(Document* doc, MemoryRef object, std::int64_t type, std::int64_t verb,
                          std::int64_t userValue, void* argument, void* extra) {
    if (verb == kEmbedVerbDisposeData) sDisposed.push_back(object);
    return DefaultEmbedProc(doc, object, type, verb, userValue, argument, extra);
}

// The object held by the style of the unit at offset of document, or null.
MemoryRef ObjectAt(MemoryRef document, std::int64_t offset) {
    RunWalker walker;
    OpenRunWalker(document, offset, &walker, WalkerParagraphs::kWithout);
    MemoryRef object = walker.style ? walker.style->embedRef : nullptr;
    CloseRunWalker(&walker);
    return object;
}

std::int64_t UsesOf(MemoryRef object) {
    EmbedObject record;
    GetRecord(object, 0, &record);
    return record.useCount;
}

enum class OnCopy { kShared, kDuplicated };

class EmbedCopyTest : public FormattedTextFixture, public ::testing::WithParamInterface<OnCopy> {
protected:
    void SetUp() override {
        FormattedTextFixture::SetUp();
        sDisposed.clear();
        Put(u"ab");
        static const char kBytes[] = "note";
        const std::uint64_t flags = Duplicated() ? std::uint64_t{kEmbedDuplicateOnCopy} : 0;
        mObject = NewEmbedObject(Memory(), kEmbedBytes, kBytes, 4, flags, 0, 7, StartUse::kNo);
        InsertEmbedObject(DocRef(), mObject, 1, 0, &DisposalProc, 0, 0);
        SelectObject();
    }
    void SelectObject() { SetSelection(DocRef(), 1, 3, 0, SelectionRedraw::kNo); }
    MemoryRef Whole(MemoryRef document) { return List({{0, Lock<Document>(document)->textLength}}); }
    bool Duplicated() const { return GetParam() == OnCopy::kDuplicated; }

    // What a copy's object is and how often the source's is used.
    void ExpectCopyHolds(MemoryRef copied) {
        ASSERT_NE(copied, nullptr);
        if (Duplicated()) {
            EXPECT_NE(copied, mObject) << "a copy of its own";
            EXPECT_EQ(UsesOf(copied), 1);
            EXPECT_EQ(UsesOf(mObject), 1);
        } else {
            EXPECT_EQ(copied, mObject) << "the object is shared";
            EXPECT_EQ(UsesOf(mObject), 2);
        }
    }

    MemoryRef mObject = nullptr;
};

TEST_P(EmbedCopyTest, ACopiedRangeHoldsTheObjectAndOutlivesItsSource) {
    MemoryRef copy = Keep(CopyRanges(DocRef(), nullptr));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(TextOf(copy), u"[]");
    ExpectCopyHolds(ObjectAt(copy, 0));
    MemoryRef copied = ObjectAt(copy, 0);

    // The source of a second copy goes; the second copy's object stays whole.
    MemoryRef whole = Whole(copy);
    UnlockMemory(copy);
    MemoryRef second = Keep(CopyRanges(copy, whole));
    ASSERT_NE(second, nullptr);
    MemoryRef secondObject = ObjectAt(second, 0);
    Drop(copy);
    EXPECT_EQ(ObjectAt(second, 0), secondObject);
    EXPECT_EQ(UsesOf(secondObject), Duplicated() ? 1 : 2);
    EXPECT_EQ(std::count(sDisposed.begin(), sDisposed.end(), secondObject), 0);
    if (Duplicated()) {
        EXPECT_EQ(sDisposed, (std::vector<MemoryRef>{copied})) << "the first copy's own object went with it";
    }
    EXPECT_EQ(UsesOf(mObject), Duplicated() ? 1 : 2);
}

TEST_P(EmbedCopyTest, APastedCopyHoldsTheObjectAfterTheCopyGoes) {
    MemoryRef copy = CopyRanges(DocRef(), nullptr);
    ASSERT_NE(copy, nullptr);
    MemoryRef other = Keep(NewDefaultDocument(Globals()));
    PasteDocument(other, copy, 0, PasteFormats::kCarry, 0);
    DisposeDocument(copy);
    EXPECT_EQ(TextOf(other), u"[]");
    MemoryRef pasted = ObjectAt(other, 0);
    ExpectCopyHolds(pasted);
    EXPECT_EQ(std::count(sDisposed.begin(), sDisposed.end(), pasted), 0);
    EXPECT_EQ(std::count(sDisposed.begin(), sDisposed.end(), mObject), 0);
    EXPECT_EQ(ObjectAt(other, 1), pasted) << "both units hold it";
}

// The step that saved a backspaced object holds a use of it; the step going (a history cleared)
// releases that use, and the object, used nowhere else, goes with it.
TEST_P(EmbedCopyTest, ABackspacedObjectGoesWithItsUndoStep) {
    SetSelection(DocRef(), 3, 3, 0, SelectionRedraw::kNo);
    MemoryRef record = PrepareUndo(DocRef(), kUndoBackspace, nullptr);
    ASSERT_NE(record, nullptr);
    const OffsetRange object{1, 3};
    DeleteRanges(DocRef(), &object, 0);
    ASSERT_EQ(Text(), u"ab");
    EXPECT_EQ(std::count(sDisposed.begin(), sDisposed.end(), mObject), 0) << "the step still holds it";
    DisposeUndo(record);
    EXPECT_EQ(std::count(sDisposed.begin(), sDisposed.end(), mObject), 1);
    ExpectRunsConsistent();
}

TEST_P(EmbedCopyTest, UndoingACutGivesTheObjectBack) {
    MemoryRef record = PrepareUndo(DocRef(), kUndoDelete, nullptr);
    ASSERT_NE(record, nullptr);
    MemoryRef cut = CutRanges(DocRef(), nullptr, 0);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(Text(), u"ab");
    DisposeDocument(cut);  // the clipboard moves on
    sDisposed.clear();     // what went so far may free addresses that the object coming back takes
    MemoryRef redo = PerformUndo(DocRef(), record, MakeRedo::kNo, 0);
    if (redo) DisposeUndo(redo);
    DisposeUndo(record);
    ASSERT_EQ(Text(), u"a[]b");
    MemoryRef back = ObjectAt(DocRef(), 1);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(ObjectAt(DocRef(), 2), back);
    EXPECT_EQ(ObjectAt(DocRef(), 3), nullptr);
    EXPECT_EQ(UsesOf(back), 1) << "only the document holds it now";
    EXPECT_EQ(std::count(sDisposed.begin(), sDisposed.end(), back), 0);
    ExpectRunsConsistent();
}

INSTANTIATE_TEST_SUITE_P(Objects, EmbedCopyTest, ::testing::Values(OnCopy::kShared, OnCopy::kDuplicated));

}  // namespace
}  // namespace TextEngine::Testing
