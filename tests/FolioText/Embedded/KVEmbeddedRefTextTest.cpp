// Embedded references placed in real texts: the engine record, loading back, storing back, and
// the shared data the texts hold.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Common/Core/KVException.h"
#include "Common/Core/KVUnits.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Embedded/KVEmbeddedData.h"
#include "FolioText/Embedded/KVEmbeddedDataStore.h"
#include "FolioText/Embedded/KVEmbeddedReadFlags.h"
#include "FolioText/Embedded/KVEmbeddedRefCallback.h"
#include "FolioText/Embedded/KVEmbeddedRefMsgHandler.h"
#include "FolioText/Embedded/KVEmbeddedTextRef.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Utils/KVTextEngineStart.h"
#include "engine/document/TEDocument.h"
#include "engine/embed/TEEmbedObject.h"
#include "tests/FolioText/support/FTTextFixture.h"

using FolioTesting::InsertText;
using FolioTesting::TextOf;

namespace {

// The least data the store will hold; the tests that use it look only at how long it is kept, not
// at any content.
class Data : public KVLinkedDataBase {};

// A reference of known size.
class SizedRef : public KVEmbeddedRef {
public:
    // Passes its arguments straight on, so the only thing this class changes is the size below.
    SizedRef(int type, long value, long userData) : KVEmbeddedRef(type, value, userData) {}
    explicit SizedRef(TextEngine::MemoryRef record) : KVEmbeddedRef(record) {}
    // Gives the same size whatever the graphics, so the record's width of 30 and height of 12
    // after an insertion can only come from here.
    KVGenericDimension<int> GetSize(KVGraphics*) override { return {30, 12}; }
};

// Answers with the resolution a test chose, so the zoom of a copied text does not depend on the
// screen of the machine running it.
class FixedResolution : public KVScreenResolutionSource {
public:
    explicit FixedResolution(float resolution) : mResolution(resolution) {}
    float GetScreenResolution() const override { return mResolution; }

private:
    float mResolution;
};

class KVEmbeddedRefTextTest : public FolioTesting::FTTextFixture {
protected:
    void TearDown() override {
        // The source is shared by the whole process, so a resolution left installed would change
        // the zoom in tests that run later.
        KVScreenResolutionSource::Reset();
        FolioTesting::FTTextFixture::TearDown();
    }

    // A data reference to fresh data in the store.
    KVEmbeddedData NewDataRef() {
        KVEmbeddedData reference(kImageType, 0, 0);
        // A fresh ID for each call keeps the use counts of one test apart from those of another,
        // since both work on the same store.
        reference.SetDataID(KVUUID::Generate());
        // Adding the data is not itself a use: three insertions later the use count is 3, not 4.
        // Only the texts that take the reference hold the data.
        KVEmbeddedDataStore::GetInstance().AddData(reference.GetDataID(), std::make_shared<Data>());
        return reference;
    }

    // Sends one command to the callback as the engine would, for a record of the given text, and
    // returns the callback's answer. The tests use it to reach single commands directly.
    static std::int64_t Call(KVFolioText& text, TextEngine::MemoryRef record, std::int64_t command) {
        // The lock has to last until the callback returns, because the document passed on is
        // reached through it.
        const TextEngine::MemoryLock lock(text.GetEngineRef());
        return KVEmbeddedRefCallback(lock.As<TextEngine::Document>(), record, TextEngine::kEmbedBytes,
                                     command, 0, nullptr, nullptr);
    }

    KVEmbeddedDataStore& mStore = KVEmbeddedDataStore::GetInstance();
};

}  // namespace

TEST_F(KVEmbeddedRefTextTest, InsertedReferenceBecomesAByteObjectOfTwoUnits) {
    KVFolioText text;
    InsertText(text.GetEngineRef(), "ab");
    SizedRef reference(kHeaderFieldType, 4, 0);
    // An empty range at 1 replaces nothing: the object goes between the a and the b and takes
    // units 1 and 2.
    const TextEngine::MemoryRef record = text.InsertEmbeddedRef(reference, KVRangeSpec(1, 1));

    EXPECT_EQ(TextOf(text), "a[]b");
    EXPECT_EQ(text.GetEmbeddedRefAt(1).GetEngineObject(), record);
    // Unit 2 is the second half of the object, yet the lookup there finds the object and reports
    // where it starts.
    EXPECT_EQ(text.GetEmbeddedRefAt(2).GetOffset(), 1);
    EXPECT_EQ(text.GetEmbeddedRefAt(1).GetKind(), kHeaderFieldType);
    // The record's fields can be read only while it is locked, and the lock stays to the end of
    // the test.
    const TextEngine::EmbedLock lock(record);
    EXPECT_EQ(lock->Type(), TextEngine::kEmbedBytes);
    // Text class bits, whole-line extent, made used, and a copy into another text gets its own.
    EXPECT_EQ(lock->typeAndFlags & ~TextEngine::kEmbedTypeMask, 0x1D0000U);
    EXPECT_EQ(lock->recordVersion, 11);
    EXPECT_EQ(lock->value2, 4);
    EXPECT_EQ(lock->width, 30);
    EXPECT_EQ(lock->height, 12);
    // The size given by the reference has no descent in it, so this 2 is set apart from the 30 by
    // 12.
    EXPECT_EQ(lock->descent, 2);
}

// Stripping takes out the marks of objects only: typed brackets stay, in a text with an object or
// without one, and a range without an object's mark keeps all its units.
TEST_F(KVEmbeddedRefTextTest, StrippedTextLosesTheObjectsMarksAndKeepsTypedBrackets) {
    KVFolioText text;
    InsertText(text.GetEngineRef(), "a[]bc");
    // Holds the text by reference, so the same function reads it both before and after the object
    // is inserted.
    const auto stripped = [&](int start, int end) {
        return KVString::FromUTF16(text.GetUnicodeText(KVRangeSpec(start, end),
                                                       KVFolioText::CaseMapping::kAsStored,
                                                       KVFolioText::EmbeddedMarks::kStrip))
            .StdString();
    };
    // With no object in the text the brackets at 1 and 2 are plain typed characters, and all five
    // units come back.
    EXPECT_EQ(stripped(0, 5), "a[]bc");
    SizedRef reference(kHeaderFieldType, 4, 0);
    text.InsertEmbeddedRef(reference, KVRangeSpec(4, 4));
    // The typed brackets stand at 1 and 2 and the object's marks at 4 and 5. They look alike in
    // this string, so only the object itself tells them apart.
    ASSERT_EQ(TextOf(text), "a[]b[]c");
    // Range 4 to 7 covers both marks of the object and leaves just the c. Range 5 to 7 begins at
    // the second mark, which does not make a whole object, so it is kept as typed.
    const struct {
        int start;
        int end;
        const char* expected;
    } cases[] = {{0, 7, "abc"}, {4, 7, "c"}, {0, 4, "a[]b"}, {5, 7, "]c"}, {0, 3, "a[]"}};
    for (const auto& c : cases) EXPECT_EQ(stripped(c.start, c.end), c.expected) << c.start << ", " << c.end;
}

// Before the engine start installed the reading of embedded objects, a text read back kept the
// object's two characters and lost the object.
TEST_F(KVEmbeddedRefTextTest, AnObjectWrittenWithItsTextIsReadBackWithIt) {
    // Has to run before the read below, which otherwise has nothing to rebuild the object with.
    KVFolioUtils::InstallEmbeddedObjectSupport(Globals());
    KVFolioText text;
    InsertText(text.GetEngineRef(), "ab");
    SizedRef reference(kHeaderFieldType, 4, 0);
    text.InsertEmbeddedRef(reference, KVRangeSpec(1, 1));
    KVMemObject block;
    {
        // The stream lives in its own block, so it is finished with the memory before that is
        // rewound and read.
        KVOStream out(block);
        text.Write(out);
    }
    // Writing left the position behind the data; the read has to begin at the first byte.
    block.SetPosition(0);
    KVFolioText read;
    KVIStream in(block);
    read.Read(in);

    EXPECT_EQ(TextOf(read), "a[]b");
    const KVEmbeddedObjectRef object = read.GetEmbeddedRefAt(1);
    // Stops the test here when the object was lost, since the lines below use its engine record.
    ASSERT_FALSE(object.IsNull());
    EXPECT_EQ(object.GetKind(), kHeaderFieldType);
    // A new reference built from the record reads the stored bytes, so the 4 shows that the
    // object's data came back and not just its two characters.
    EXPECT_EQ(KVEmbeddedRef(object.GetEngineObject()).GetValue(), 4);
}

TEST_F(KVEmbeddedRefTextTest, ReferenceReadsBackFromItsRecordAndStoresBack) {
    KVFolioText text;
    InsertText(text.GetEngineRef(), "xyz");
    SizedRef inserted(kSceneSummaryType, 0, 55);
    // Range 1 to 2 holds the y, so the object replaces it instead of being put beside it.
    const TextEngine::MemoryRef record = text.InsertEmbeddedRef(inserted, KVRangeSpec(1, 2));
    EXPECT_EQ(TextOf(text), "x[]z");

    // Building from a record reads type, value and user data out of its bytes; nothing is taken
    // over from the reference that was inserted.
    KVEmbeddedRef loaded(record);
    EXPECT_EQ(loaded.GetType(), kSceneSummaryType);
    EXPECT_EQ(loaded.GetUserData(), 55);
    EXPECT_EQ(loaded.GetEmbedRecord(), record);
    EXPECT_EQ(loaded.GetVersion(), 11);
    EXPECT_EQ(loaded.GetEncoding(), KVEmbeddedReadFlags::kDefaultFlags);

    // A record from an old document is rewritten at the current format.
    TextEngine::EmbedLock(record)->recordVersion = 9;
    // The lock that set version 9 ended with its own statement, so the record is unlocked when it
    // is written anew.
    loaded.StoreToEngineRecord();
    const TextEngine::EmbedLock lock(record);
    EXPECT_EQ(lock->recordVersion, 11);
    // The record's value field repeats the size of its data: 20 + 4 is 24, the same count the
    // engine gives for the data on the next line.
    EXPECT_EQ(lock->value, 20 + 4);
    EXPECT_EQ(TextEngine::GetRecordCount(lock->data), 24);
}

TEST_F(KVEmbeddedRefTextTest, ReadingSwitchesSetTheStreamFlagsAndTheOldFormat) {
    KVFolioText text;
    KVEmbeddedRef inserted(kNoteAnchorType, 6, 0);
    const TextEngine::MemoryRef record = text.InsertEmbeddedRefAtSelection(inserted);
    {
        // The flags are in force until the closing brace, and the reference takes them up when it
        // is built, so it has to be built inside this block.
        const KVEmbeddedReadFlags::ReadingDocumentScope reading;
        EXPECT_EQ(KVEmbeddedRef(record).GetEncoding(), KVEmbeddedReadFlags::kReadingDocumentFlags);
    }
    // Read as format 9, the 8-byte value's first half is the value and the rest is skipped.
    const KVEmbeddedReadFlags::FormatScope old(KVEmbeddedReadFlags::FormatScope::Format::kOld);
    // Built while the old format is in force, since the format counts at the moment the
    // constructor reads the bytes.
    const KVEmbeddedRef loaded(record);
    EXPECT_EQ(loaded.GetType(), kNoteAnchorType);
    EXPECT_EQ(loaded.GetValue(), 6);
}

TEST_F(KVEmbeddedRefTextTest, DamagedRecordBytesAreRefused) {
    KVFolioText text;
    KVEmbeddedRef inserted(kNoteAnchorType, 6, 0);
    const TextEngine::MemoryRef record = text.InsertEmbeddedRefAtSelection(inserted);
    // The record length claims more than the engine holds.
    {
        // Two locks are needed: one on the record to reach its data, one on the data to change its
        // bytes. Both end with the block, before the record is read again.
        const TextEngine::EmbedLock lock(record);
        const TextEngine::MemoryLock bytes(lock->data);
        // With 0x7F in its fourth byte the length is at least 127 in either byte order, while the
        // data itself keeps its size.
        static_cast<std::uint8_t*>(bytes.Data())[3] = 0x7F;
    }
    // The braces matter: with round brackets the statement would declare a new variable called
    // record and read nothing.
    EXPECT_THROW(KVEmbeddedRef{record}, KVException);
    // The engine's calls for it go to the default procedure and free its bytes.
    EXPECT_EQ(Call(text, record, TextEngine::kEmbedVerbMeasure), 0);
}

TEST_F(KVEmbeddedRefTextTest, RecordWithoutBytesKeepsTheConstructorValues) {
    KVFolioText text;
    KVEmbeddedRef inserted(kNoteAnchorType, 6, 0);
    const TextEngine::MemoryRef record = text.InsertEmbeddedRefAtSelection(inserted);
    {
        const TextEngine::EmbedLock lock(record);
        // The result is stored back in the record, so that it does not go on pointing to freed
        // memory.
        lock->data = TextEngine::DisposeMemoryIfAny(lock->data);
    }
    // The record was inserted as a note anchor, but the type is kept in the bytes that are now
    // gone. The constructor must not fail on this and leaves its starting values in place.
    const KVEmbeddedData loaded(record);
    EXPECT_EQ(loaded.GetType(), kNoEmbeddedType);
    EXPECT_TRUE(loaded.GetDataID().is_nil());
}

TEST_F(KVEmbeddedRefTextTest, DataIsHeldWhileATextHoldsIt) {
    KVEmbeddedData reference = NewDataRef();
    const KVUUID id = reference.GetDataID();
    // Held by pointer so that each text can be destroyed in the middle of the test.
    auto first = std::make_unique<KVFolioText>();
    auto second = std::make_unique<KVFolioText>();
    first->InsertEmbeddedRefAtSelection(reference);
    second->InsertEmbeddedRefAtSelection(reference);
    second->InsertEmbeddedRefAtSelection(reference);
    // One hold from the first text and two from the second: each insertion counts, even of the
    // same reference in the same text.
    EXPECT_EQ(mStore.GetUseCount(id), 3);
    // Holds are also counted by the text's own ID, which is how a text that goes can give back
    // just its share.
    EXPECT_EQ(mStore.GetRetainCount(second->GetUUID(), id), 2);

    // A text that goes releases what it held.
    second.reset();
    // 3 less the second text's 2 leaves the first text's hold.
    EXPECT_EQ(mStore.GetUseCount(id), 1);
    // Once no text holds it, the data goes.
    first.reset();
    // Nobody removes the data by hand; the release of the last hold takes it out of the store.
    EXPECT_EQ(mStore.Find(id), nullptr);
}

TEST_F(KVEmbeddedRefTextTest, DuplicateIsRetainedAndDisposeFreesItsBytes) {
    KVFolioText text;
    KVEmbeddedData reference = NewDataRef();
    const TextEngine::MemoryRef record = text.InsertEmbeddedRefAtSelection(reference);
    TextEngine::MemoryRef copy = nullptr;
    {
        const TextEngine::MemoryLock lock(text.GetEngineRef());
        // The callback goes along so that the copy gets its own bytes and its own hold on the
        // data, 1 + 1 = 2 for this text.
        copy =
            TextEngine::DuplicateEmbedObject(lock.As<TextEngine::Document>(), record, &KVEmbeddedRefCallback);
    }
    EXPECT_EQ(mStore.GetRetainCount(text.GetUUID(), reference.GetDataID()), 2);
    // Were the bytes shared, disposing of one record would leave the other with freed memory.
    EXPECT_NE(TextEngine::EmbedLock(copy)->data, TextEngine::EmbedLock(record)->data);

    // The command gives back the copy's hold and frees its bytes, but leaves the record itself
    // alive for the caller.
    EXPECT_EQ(Call(text, copy, TextEngine::kEmbedVerbDisposeData), 0);
    EXPECT_EQ(mStore.GetRetainCount(text.GetUUID(), reference.GetDataID()), 1);
    EXPECT_EQ(TextEngine::EmbedLock(copy)->data, nullptr);
    // The copy was never placed in the text, so the test has to free the record itself.
    TextEngine::DisposeMemory(copy);
}

TEST_F(KVEmbeddedRefTextTest, DisposingAnyServedTypeFreesItsBytes) {
    // A handler that serves every type, as the screenplay text's does for several.
    class ServesAll : public KVEmbeddedRefMsgHandler {
    public:
        // Claiming every type sends each command to this handler first, which has no code of its
        // own for disposing.
        bool HandlesRefType(int) const override { return true; }
    };
    KVFolioText text;
    // Declared with the base type because the exchange works on a pointer to the base, not on one
    // to ServesAll.
    std::unique_ptr<KVEmbeddedRefMsgHandler> handler = std::make_unique<ServesAll>();
    text.ExchangeMsgHandler(handler);
    for (int type : {kNoteAnchorType, kHeaderFieldType, kDualDialogueType, kOmittedSceneType, kImageType}) {
        KVEmbeddedRef reference(type, 0, 0);
        const TextEngine::MemoryRef record = text.InsertEmbeddedRefAtSelection(reference);
        Call(text, record, TextEngine::kEmbedVerbDisposeData);
        // Bytes left here would be lost for good once the record goes, so freeing them cannot
        // depend on who serves the type.
        EXPECT_EQ(TextEngine::EmbedLock(record)->data, nullptr) << type;
    }
}

TEST_F(KVEmbeddedRefTextTest, CopiedTextIsZoomedOnHighResolutionScreens) {
    KVFolioText source;
    InsertText(source.GetEngineRef(), "note text");
    for (const auto& [resolution, zoom] : {std::pair{72.0F, 1000}, std::pair{144.0F, 180}}) {
        // Installed before the copy is made, because the copy asks for the resolution when it sets
        // its zoom.
        KVScreenResolutionSource::SetInstance(std::make_unique<FixedResolution>(resolution));
        KVEmbeddedTextRef reference(kNoteAnchorType, 0, 0);
        reference.CopyTextFrom(source);
        // The zoom changes only how the copy is shown; its characters stay the same.
        EXPECT_EQ(TextOf(*reference.GetText()), "note text");
        EXPECT_EQ(reference.GetText()->GetZoomLevel(), zoom);
        // The extra round brackets keep the macro from taking the commas between the braces as
        // separators of its arguments.
        EXPECT_EQ(reference.GetBounds(), (KVGenericRect<int>{0, 0, 0, 0}));
    }
}
