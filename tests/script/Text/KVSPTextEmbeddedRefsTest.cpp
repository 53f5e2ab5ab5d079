// Omitted scenes and dual dialogue read from records of older formats are stored back in the
// current one; other objects and records that cannot be read are left as they are.
#include "script/Text/KVSPText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Embedded/KVEmbeddedOmittedScene.h"
#include "FolioText/Embedded/KVEmbeddedRef.h"
#include "FolioText/Embedded/KVEmbeddedType.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "script/Embedded/KVEmbeddedDualDialogue.h"
#include "script/Script/KVScript.h"
#include "tests/FolioText/support/FTWrapperFixture.h"
#include "tests/script/Paragraphs/SCRunBytes.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCEmbedRecords.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using kvtest::Bytes;
using ScriptTesting::SCRecordState;

using namespace ScriptTesting::ElementShorthands;

// The block stands at 0, the marker after the block's paragraph.
constexpr int kBlockOffset = 0;
// This offset holds only for the text SetUp builds. Anything inserted or removed before the marker
// moves it, and Record would then read some other place.
constexpr int kMarkerOffset = 3;
// The format a rewritten record must carry, taken from the class so that the tests follow a change
// of version.
constexpr std::int16_t kCurrentFormat = KVEmbeddedRef::kRecordFormatVersion;

// Gives each test a text with one dual dialogue block and one omitted scene marker, and reaches
// their stored records by offset so a test can swap in old or damaged bytes.
class KVSPTextEmbeddedRefsTest : public ScriptTesting::SCAlertingScriptFixture {
protected:
    void SetUp() override {
        SCAlertingScriptFixture::SetUp();
        ScriptTesting::FillParagraphs(*mScript,
                                      {{"ANN", C}, {"Hi.", D}, {"BOB", C}, {"Yo.", D}, {"They go.", A}});
        // The first four paragraphs, two cues with their speeches, go into the block. A failed
        // assertion in SetUp keeps the test body from running, so no test works on a text without
        // its block.
        ASSERT_EQ(kBlockOffset, mText->InsertDualDialogue(KVRangeSpec(kBlockOffset)));
        KVEmbeddedOmittedScene marker;
        marker.GetText()->InsertTextAt(KVString("EXT. FIELD - NIGHT"), KVRangeSpec(0));
        marker.SetBounds({5, 6, 70, 80});
        mText->InsertEmbeddedRef(marker, KVRangeSpec(kMarkerOffset));
    }

    // Looks the object up anew on each call, so a check after UpdateEmbeddedRefs reads what the
    // text holds then.
    TextEngine::MemoryRef Record(int offset) { return mText->GetEmbeddedRefAt(offset).GetEngineObject(); }
    // The record of the object at the offset in the form of a format.
    Bytes RecordIn(int offset, std::int16_t format) {
        // Builds the bytes from the object's present contents, so its record must be readable at
        // the time of the call. An offset other than the block's is taken for the marker; do not
        // pass the header field's.
        if (offset == kBlockOffset)
            return ScriptTesting::DualDialogueRecord(KVEmbeddedDualDialogue(mText, Record(offset)), format);
        return ScriptTesting::OmittedSceneRecord(KVEmbeddedOmittedScene(Record(offset)), format);
    }
};

}  // namespace

TEST_F(KVSPTextEmbeddedRefsTest, OldBlocksAndMarkersAreStoredBackAtTheCurrentFormat) {
    struct Case {
        const char* name;
        int offset;
        std::int16_t format;
    };
    const std::vector<Case> cases = {
        {"a block without its continued flags", kBlockOffset, 10},
        {"a block with a four-byte value", kBlockOffset, 9},
        {"a marker of format 10", kMarkerOffset, 10},
        {"a marker with a four-byte value", kMarkerOffset, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken before the record is overwritten, as the bytes the update has to arrive at. Each
        // case starts from the record the case before it had stored back, so one failing case can
        // make later ones fail too.
        const Bytes current = RecordIn(c.offset, kCurrentFormat);
        ScriptTesting::SetState(Record(c.offset), {c.format, RecordIn(c.offset, c.format)});
        mText->UpdateEmbeddedRefs();
        EXPECT_EQ((SCRecordState{kCurrentFormat, current}), ScriptTesting::StateOf(Record(c.offset)));
    }
    // By now the block and the marker have each been through two old formats. Reading their texts
    // and bounds shows that the contents survived, not merely that the bytes matched.
    const KVEmbeddedDualDialogue block(mText, Record(kBlockOffset));
    EXPECT_EQ("ANN\rHi.", FolioTesting::TextOf(*block.GetLeftText()));
    EXPECT_EQ("BOB\rYo.", FolioTesting::TextOf(*block.GetRightText()));
    const KVEmbeddedOmittedScene marker(Record(kMarkerOffset));
    EXPECT_EQ("EXT. FIELD - NIGHT", FolioTesting::TextOf(*marker.GetText()));
    EXPECT_EQ((KVGenericRect<int>{5, 6, 70, 80}), marker.GetBounds());
}

TEST_F(KVSPTextEmbeddedRefsTest, OtherObjectsAndRecordsThatCannotBeReadAreLeftAsTheyAre) {
    KVEmbeddedRef field(kHeaderFieldType, 1, 0);
    mText->InsertEmbeddedRef(field, KVRangeSpec(mText->GetTextLength()));
    // The field was added at the very end, so it starts its own length before the new end of the
    // text.
    const int fieldOffset = mText->GetTextLength() - KVEmbeddedObjectRef::kUnits;
    // Built before the loop, because the cases leave the block unreadable and RecordIn needs a
    // readable one.
    const Bytes block = RecordIn(kBlockOffset, 10);
    const Bytes cut(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(block.size() / 2));
    const Bytes oldField =
        ScriptTesting::SCBytes().Int32(8).Int32(kHeaderFieldType).Int32(1).Get();  // a four-byte value
    struct Case {
        const char* name;
        int offset;
        SCRecordState old;
    };
    // One record is of an object type the update does not convert; the others fail in different
    // ways: too few bytes, none, and complete bytes that belong to another kind of object than the
    // marker holding them.
    const std::vector<Case> cases = {
        {"a header field of format 9", fieldOffset, {9, oldField}},
        {"a block cut short", kBlockOffset, {10, cut}},
        {"a block without bytes", kBlockOffset, {10, {}}},
        {"a marker whose bytes name a block", kMarkerOffset, {10, block}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptTesting::SetState(Record(c.offset), c.old);
        // The update goes over the whole text, so records left by earlier cases are met again
        // here. An unreadable one must neither throw nor be altered, in its format number or in
        // its bytes.
        EXPECT_NO_THROW(mText->UpdateEmbeddedRefs());
        EXPECT_EQ(c.old, ScriptTesting::StateOf(Record(c.offset)));
    }
}
