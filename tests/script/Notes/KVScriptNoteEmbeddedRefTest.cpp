// The script-note reference of older documents: its record, its size, and the notes the note
// manager makes of the references a text read from such a document carries.
#include "script/Notes/KVScriptNoteEmbeddedRef.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

class KVScriptNoteEmbeddedRefTest : public ScriptTesting::SCOpenScriptFixture {
protected:
    std::string Plain() {
        return mText
            ->GetText(KVRangeSpec(0, mText->GetTextLength()), KVFolioText::CaseMapping::kAsStored,
                      KVFolioText::EmbeddedMarks::kStrip)
            .ToStdString();
    }
};

std::int32_t BigEndianAt(const KVMemObject& block, int at) {
    const auto* bytes = static_cast<const unsigned char*>(block.GetData()) + at;
    return static_cast<std::int32_t>((std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
                                     (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]});
}

}  // namespace

TEST_F(KVScriptNoteEmbeddedRefTest, TheRecordKeepsTheFrameAsCornersAndEndsWithReservedZeros) {
    KVScriptNoteEmbeddedRef written(3, static_cast<char>(0xE9), mText);
    written.SetBounds({10, 20, 30, 40});
    written.SetNoteID(12);
    written.GetText()->InsertTextAt(KVString("Rain."), KVRangeSpec(0));
    KVMemObject block;
    {
        KVOStream out(block);
        written.Write(out);
    }
    const int size = block.GetLength();
    ASSERT_GT(size, KVScriptNoteEmbeddedRef::kReservedBytes + 7 * 4);
    const auto* bytes = static_cast<const unsigned char*>(block.GetData());
    for (int i = size - KVScriptNoteEmbeddedRef::kReservedBytes; i < size; ++i) EXPECT_EQ(0, bytes[i]) << i;
    // Before the reserved bytes: marker, definition id, left, top, right, bottom, note id.
    const int fields = size - KVScriptNoteEmbeddedRef::kReservedBytes - 7 * 4;
    const std::vector<std::int32_t> expected{-23, 3, 10, 20, 40, 60, 12};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(expected[i], BigEndianAt(block, fields + 4 * i)) << i;

    block.SetPosition(0);
    KVIStream in(block);
    KVScriptNoteEmbeddedRef read(mText);
    read.Read(in);
    EXPECT_EQ((KVGenericRect<int>{10, 20, 30, 40}), read.GetBounds());
    EXPECT_EQ(-23, read.GetMarker());
    EXPECT_EQ(3, read.GetDefinitionID());
    EXPECT_EQ(12, read.GetNoteID());
    EXPECT_EQ(5, read.GetText()->GetTextLength());
    EXPECT_EQ((KVGenericDimension<int>{13, 11}), read.GetSize(nullptr));
}

// Before, nothing read these references: the notes of an older document stayed two unknown
// characters in its text.
TEST_F(KVScriptNoteEmbeddedRefTest, TheManagerTurnsEachReferenceIntoANoteInItsParagraph) {
    ScriptTesting::FillParagraphs(*mScript, {{"INT. HALL - DAY", KVElementTypes::kSceneHeading},
                                             {"Rain falls.", KVElementTypes::kAction}});
    KVScriptNoteMgr& notes = mText->GetScriptNoteMgr();
    notes.GetNoteMarkers().push_back(KVNoteMarker(7, u'*', "Sound"));
    KVScriptNoteEmbeddedRef reference(7, '*', mText);
    reference.GetText()->InsertTextAt(KVString("Louder."), KVRangeSpec(0));
    mText->InsertEmbeddedRef(reference, KVRangeSpec(20, 20));
    const int length = mText->GetTextLength();
    mText->SetSelection(KVRangeSpec(24, 24), KVFolioText::CaretDisplay::kShown);

    EXPECT_EQ(1, notes.ImportEmbeddedNotes());
    EXPECT_EQ(length - 2, mText->GetTextLength()) << "the reference's characters went";
    EXPECT_EQ("INT. HALL - DAY\rRain falls.", Plain());
    EXPECT_EQ((KVGenericRange<int>{22, 22}), mText->GetSelection())
        << "the caret stays after the same letter";
    const std::vector<KVScriptNote*> made = notes.GetNotesInIDOrder();
    ASSERT_EQ(1u, made.size());
    EXPECT_EQ("Louder.", made.front()->text);
    EXPECT_EQ("Sound", made.front()->type);
    EXPECT_EQ(7, made.front()->definitionID);
    EXPECT_TRUE(made.front()->created.is_not_a_date_time());
    EXPECT_EQ(16, notes.GetNoteAnchor(made.front()->id)) << "anchored to the action";
    EXPECT_EQ(0, notes.ImportEmbeddedNotes()) << "none left";
}
