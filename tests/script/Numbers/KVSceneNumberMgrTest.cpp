// The scene-number settings: defaults, record, font checks and copies.

#include "script/Numbers/KVSceneNumberMgr.h"

#include <gtest/gtest.h>

#include "Common/Core/KVException.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "tests/FolioText/support/FTTextFixture.h"
#include "tests/support/KVStreamBytes.h"
#include "tests/support/KVTestSupport.h"

namespace {

using kvtest::Bytes;

class KVSceneNumberMgrTest : public FolioTesting::FTTextFixture {
protected:
};

}  // namespace

TEST_F(KVSceneNumberMgrTest, AFreshManagerWritesItsFontThenBothSwitchesAndPositions) {
    // The tests here pass null to the constructor and use nothing but the settings, so no script
    // text is needed.
    KVSceneNumberMgr manager(nullptr);
    KVFontSpec font = manager.GetFontSpec();
    EXPECT_EQ(font.GetSize(), 12);
    KVMemObject block;
    {
        // The inner scope ends the stream before the block's bytes are read.
        KVOStream out(block);
        out.WriteObject(font);
    }
    // The expected record begins with the font as the stream itself writes it, so the test fixes
    // what follows the font and the order of the parts without spelling out the font's own bytes.
    Bytes expected(block.GetData(), block.GetData() + block.GetLength());
    const Bytes tail = kvtest::HexBytes("00 01  00 01  00 00 00 36  00 00 02 13");
    expected.insert(expected.end(), tail.begin(), tail.end());
    // Compared as hex text, so a mismatch prints both records in readable form.
    EXPECT_EQ(kvtest::ToHex(kvtest::FieldsOf(manager)), kvtest::ToHex(expected));
}

TEST_F(KVSceneNumberMgrTest, AnUnknownFontReadsAsTheFallbackAndTheSchemeStays) {
    KVSceneNumberMgr source(nullptr);
    source.SetShowLeft(false);
    source.SetRightPosition(500);
    KVFontSpec font = source.GetFontSpec();
    font.SetName("No Such Family 7");
    KVMemObject block;
    {
        KVOStream out(block);
        out.WriteObject(font);
        // After the font come the left and right switches, then the left and right positions. The
        // positions are given as 32-bit integers, since the type decides how many bytes the stream
        // writes.
        out << false << true << std::int32_t{54} << std::int32_t{500};
    }
    KVSceneNumberMgr read(nullptr);
    // The scheme is not part of the record. It is set to something other than its default before
    // reading, so a read that reset it would be caught.
    read.SetNumberingScheme(KVSceneNumberMgr::kLettersBefore);
    kvtest::ReadFields(Bytes(block.GetData(), block.GetData() + block.GetLength()), read);
    // An unknown font name is no error: the read goes on, and the fields after the font are still
    // taken from the record.
    EXPECT_EQ(read.GetFontSpec().GetName(), KVSceneNumberMgr::kFallbackFontName);
    EXPECT_FALSE(read.GetShowLeft());
    EXPECT_EQ(read.GetRightPosition(), 500);
    EXPECT_EQ(read.GetNumberingScheme(), KVSceneNumberMgr::kLettersBefore);
}

TEST_F(KVSceneNumberMgrTest, SettingAnUnknownFontGivesTheFallback) {
    KVSceneNumberMgr manager(nullptr);
    KVFontSpec font = manager.GetFontSpec();
    font.SetName("No Such Family 7");
    font.SetSize(10);
    // Only the name is replaced; the size of 10 in the same font spec is kept.
    manager.SetFontSpec(font);
    EXPECT_EQ(manager.GetFontSpec().GetName(), KVSceneNumberMgr::kFallbackFontName);
    EXPECT_EQ(manager.GetFontSpec().GetSize(), 10);
}

TEST_F(KVSceneNumberMgrTest, CreatedCopiesTakeTheGivenScheme) {
    KVSceneNumberMgr source(nullptr);
    source.SetLeftPosition(60);
    // The copy takes its settings from the source, such as the left position of 60, but its scheme
    // from the first argument.
    const auto copy = KVSceneNumberMgr::Create(KVSceneNumberMgr::kLettersBefore, source);
    EXPECT_EQ(copy->GetLeftPosition(), 60);
    EXPECT_EQ(copy->GetNumberingScheme(), KVSceneNumberMgr::kLettersBefore);
    // The source keeps the scheme it was made with, so the scheme is set on the copy alone. Clone,
    // unlike Create, takes no scheme and carries over the copy's own.
    EXPECT_EQ(source.GetNumberingScheme(), KVSceneNumberMgr::kLettersAfter);
    EXPECT_EQ(copy->Clone()->GetNumberingScheme(), KVSceneNumberMgr::kLettersBefore);
}

TEST_F(KVSceneNumberMgrTest, TheRecordKeepsEveryStoredSetting) {
    KVSceneNumberMgr source(nullptr);
    KVFontSpec font = source.GetFontSpec();
    font.SetSize(10);
    source.SetFontSpec(font);
    source.SetShowLeft(false);
    // A negative position shows that the sign survives writing and reading.
    source.SetLeftPosition(-3);
    source.SetRightPosition(600);
    KVSceneNumberMgr read(nullptr);
    // The right switch is turned off here while the source has it on. Otherwise the check below
    // would pass on the default even if the read skipped that field.
    read.SetShowRight(false);
    kvtest::ReadFields(kvtest::FieldsOf(source), read);
    EXPECT_EQ(read.GetFontSpec().GetSize(), 10);
    EXPECT_EQ(read.GetFontSpec().GetName(), source.GetFontSpec().GetName());
    EXPECT_FALSE(read.GetShowLeft());
    EXPECT_TRUE(read.GetShowRight());
    EXPECT_EQ(read.GetLeftPosition(), -3);
    EXPECT_EQ(read.GetRightPosition(), 600);
}

TEST_F(KVSceneNumberMgrTest, ADamagedRecordIsRefusedAndChangesNothing) {
    // An untouched manager supplies the font name expected after a refused read.
    const KVSceneNumberMgr fresh(nullptr);
    // The font record's name claims more bytes than the data holds, or a negative count.
    const std::vector<Bytes> damaged = {
        kvtest::HexBytes("00 00 00 08  7F FF FF FF  00 00 00 00  00 00  00 01  00 00 00 10  00 00 00 20"),
        kvtest::HexBytes("00 00 00 04  FF FF FF F0  00 00  00 00"),
    };
    for (const Bytes& bytes : damaged) {
        KVSceneNumberMgr manager(nullptr);
        // Both values differ from the defaults, so a failed read that reset the manager would be
        // noticed as well as one that overwrote part of it.
        manager.SetLeftPosition(60);
        manager.SetShowRight(false);
        EXPECT_THROW(kvtest::ReadFields(bytes, manager), KVException) << kvtest::ToHex(bytes);
        EXPECT_EQ(manager.GetLeftPosition(), 60);
        EXPECT_FALSE(manager.GetShowRight());
        // The font comes first in the record and would be the first thing changed by a read that
        // stores fields as it goes. The name must be the old one even so.
        EXPECT_EQ(manager.GetFontSpec().GetName(), fresh.GetFontSpec().GetName());
    }
}
