/*
 * Checks a header field embedded in text through its whole life: written to and read from a
 * record, inserted into a text, measured, drawn and sized by the message handler. Fake graphics
 * stand in for the screen and record the calls made to them, so sizes and drawing can be compared
 * exactly. Where a test passes no graphics, a scoped factory has to exist first for the field to
 * be measured.
 */
#include "FolioText/Embedded/KVEmbeddedHeaderObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Embedded/KVEmbeddedHeaderMsgHandler.h"
#include "FolioText/Text/KVFolioText.h"
#include "engine/embed/TEEmbedObject.h"
#include "tests/Common/fakes/KVFakeGraphics.h"
#include "tests/FolioText/support/FTTextFixture.h"
#include "tests/support/KVStreamBytes.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Takes down the font and the zoom every measurement is made in.
class MeasuringImp : public kvtest::FakeGraphicsImp {
public:
    // Font and zoom are noted at the moment of the call, because the field puts the zoom back
    // before GetSize returns and a later look would miss it.
    Point MeasureText(const KVString& text, const KVFontSpec& font) override {
        fonts.push_back(font);
        zooms.push_back(GetZoom());
        return FakeGraphicsImp::MeasureText(text, font);
    }
    std::vector<KVFontSpec> fonts;
    std::vector<int> zooms;
};

class KVEmbeddedHeaderObjectTest : public FolioTesting::FTTextFixture {};

}  // namespace

TEST_F(KVEmbeddedHeaderObjectTest, RecordHoldsTheBaseFieldsTheNameAndFortyFourZeroBytes) {
    KVEmbeddedHeaderObject field("Page #", KVEmbeddedHeaderObject::kPageNumberField);
    EXPECT_EQ(field.GetType(), kHeaderFieldType);
    EXPECT_EQ(field.GetValue(), 1);
    const Bytes fields{0, 0, 0, 66, 0, 0, 0, 2,   0,   0,   0,   1,   0,
                       0, 0, 0, 0,  0, 0, 6, 'P', 'a', 'g', 'e', ' ', '#'};
    // The vector starts as 26 + 44 = 70 zero bytes and the copy overwrites the first 26, which
    // leaves the zero tail that the record must end with.
    Bytes expected(fields.size() + 44, 0);
    std::copy(fields.begin(), fields.end(), expected.begin());
    EXPECT_EQ(kvtest::RecordOf(field), expected);

    // Starts with an empty name and value 0, so the values checked below can only come from the
    // record.
    KVEmbeddedHeaderObject read("", 0);
    kvtest::ReadRecord(expected, read);
    EXPECT_EQ(read.GetName(), "Page #");
    EXPECT_EQ(read.GetValue(), 1);
    EXPECT_EQ(read.GetType(), kHeaderFieldType);
}

TEST_F(KVEmbeddedHeaderObjectTest, ANameLongerThanItsRecordIsACorruptedFile) {
    KVEmbeddedHeaderObject read("kept", 3);
    // The name claims 90 bytes but only two letters follow.
    const Bytes damaged{0, 0, 0, 22, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 90, 'P', 'a'};
    try {
        kvtest::ReadRecord(damaged, read);
        // Reached only when the read returns normally. FAIL records the failure and leaves the
        // test, it does not throw into the catch below.
        FAIL() << "no exception";
    } catch (const KVException& e) {
        EXPECT_EQ(e.GetMessage(), "Corrupted file");
    }
    // A failed read leaves the old name in place, so the length has to be checked before the name
    // is changed.
    EXPECT_EQ(read.GetName(), "kept");
}

TEST_F(KVEmbeddedHeaderObjectTest, EngineRecordsGiveTheFieldBackAndAnEmptyRecordAnEmptyField) {
    KVFolioText text;
    KVEmbeddedHeaderObject field("Scene #", KVEmbeddedHeaderObject::kSceneNumberField);
    const TextEngine::MemoryRef record = text.InsertEmbeddedRef(field, KVRangeSpec(0, 0));
    const KVEmbeddedHeaderObject loaded(record);
    EXPECT_EQ(loaded.GetName(), "Scene #");
    EXPECT_EQ(loaded.GetValue(), 3);
    // The loaded field also remembers the record it was built from, not just its contents.
    EXPECT_EQ(loaded.GetEmbedRecord(), record);

    // The braces zero the whole record. Building a field from it gives an empty name and value 0
    // instead of an exception.
    TextEngine::EmbedObject empty{};
    const KVEmbeddedHeaderObject nothing(empty);
    EXPECT_EQ(nothing.GetName(), "");
    EXPECT_EQ(nothing.GetValue(), 0);
}

TEST_F(KVEmbeddedHeaderObjectTest, KindsAndNamesIncludingTheOlderCollatedRevisionsName) {
    const std::vector<std::string> names{
        "Page #",    "Date",           "Scene #", "Label", "Active Revision", "Collated Revisions",
        "File Name", "Watermark Image"};
    // Kinds count from 1 and the vector from 0, so kind 3 is compared with names[2], "Scene #".
    for (int kind = 1; kind <= 8; ++kind) {
        EXPECT_EQ(KVEmbeddedHeaderObject::GetKindName(kind), names[static_cast<std::size_t>(kind - 1)]);
        EXPECT_EQ(KVEmbeddedHeaderObject::GetKindOfName(names[static_cast<std::size_t>(kind - 1)]), kind);
    }
    // This name is accepted on the way in only: kind 6 is always given out as "Collated
    // Revisions". Names are matched with their case, and 0 means no kind.
    EXPECT_EQ(KVEmbeddedHeaderObject::GetKindOfName("Last Revised"), 6);
    EXPECT_EQ(KVEmbeddedHeaderObject::GetKindOfName("page #"), 0);
    EXPECT_EQ(KVEmbeddedHeaderObject::GetKindName(0), "");
    EXPECT_EQ(KVEmbeddedHeaderObject::GetKindName(9), "");
}

TEST_F(KVEmbeddedHeaderObjectTest, SizeIsTheNameInTheDefaultFontAtUnitZoomAndTheZoomIsRestored) {
    auto owned = std::make_unique<MeasuringImp>();
    // The graphics takes ownership of the imp, so this plain pointer is good only while the
    // graphics lives.
    MeasuringImp* imp = owned.get();
    KVGraphics graphics(std::move(owned));
    graphics.SetZoom(2000);
    KVEmbeddedHeaderObject field("Date", KVEmbeddedHeaderObject::kDateField);
    // The fake measures ten units a letter and a height of 12, so four letters give 40 by 12.
    EXPECT_EQ(field.GetSize(&graphics), (KVGenericDimension<int>{40, 12}));
    ASSERT_EQ(imp->fonts.size(), 1U);
    EXPECT_EQ(imp->fonts[0].GetName(), "Courier Korvel");
    EXPECT_EQ(imp->fonts[0].GetSize(), 12);
    EXPECT_EQ(imp->fonts[0].GetStyle(), 0);
    // The graphics stands at 2000, yet the measurement ran at 1000. The size therefore does not
    // follow the zoom of the view, and the caller finds its own zoom unchanged afterwards.
    EXPECT_EQ(imp->zooms[0], 1000);
    EXPECT_EQ(graphics.GetZoom(), 2000);
}

TEST_F(KVEmbeddedHeaderObjectTest, WithoutAGraphicsAnOffscreenOneMeasuresAndGoes) {
    KVEmbeddedHeaderObject field("Label", KVEmbeddedHeaderObject::kLabelField);
    EXPECT_EQ(field.GetSize(nullptr), (KVGenericDimension<int>{0, 0}));  // no graphics service
    // Has to come after the first GetSize, which relies on there being no factory and answers an
    // empty size.
    kvtest::ScopedGraphicsFactory factory;
    EXPECT_EQ(field.GetSize(nullptr), (KVGenericDimension<int>{50, 12}));
    // No live imp is left, so the offscreen graphics was destroyed within GetSize.
    EXPECT_EQ(factory->liveImps, 0);
}

TEST_F(KVEmbeddedHeaderObjectTest, DrawsAWhiteBoxAndTheNameCentredInARoundedFrame) {
    auto owned = std::make_unique<kvtest::FakeGraphicsImp>();
    kvtest::FakeGraphicsImp* imp = owned.get();
    KVGraphics graphics(std::move(owned));
    KVEmbeddedHeaderObject field("Page #", 1);
    field.Draw(&graphics, {10, 20, 60, 14});
    // The order matters: the white box would cover the frame and the name if it were drawn later.
    ASSERT_EQ(imp->CallNames(), (std::vector<std::string>{"DrawRect", "DrawRoundRect", "DrawTextInRect"}));
    EXPECT_EQ(imp->calls[0].rect, (KVGenericRect<int>{10, 20, 60, 14}));
    EXPECT_EQ(imp->calls[0].brush.GetColor(), KVColor::White);
    EXPECT_EQ(imp->calls[0].pen.GetColor(), KVColor::White);
    // The frame is one unit in on the left and right, so x is 10 + 1 = 11 and the width 60 - 2 =
    // 58. Top and height stay as given.
    EXPECT_EQ(imp->calls[1].rect, (KVGenericRect<int>{11, 20, 58, 14}));
    // A hollow brush draws only the outline.
    EXPECT_TRUE(imp->calls[1].brush.IsHollow());
    EXPECT_EQ(imp->calls[1].pen.GetColor(), KVColor::Black);
    EXPECT_EQ(imp->calls[2].rect, (KVGenericRect<int>{11, 20, 58, 14}));
    EXPECT_EQ(imp->calls[2].text, "Page #");
    EXPECT_EQ(imp->calls[2].number, 1);
}

TEST_F(KVEmbeddedHeaderObjectTest, TheHeaderHandlerSizesAFieldByItsNameAndAnEighthInchAtTheRecordsHeight) {
    kvtest::ScopedGraphicsFactory factory;
    KVFolioText text;
    std::unique_ptr<KVEmbeddedRefMsgHandler> handler = std::make_unique<KVEmbeddedHeaderMsgHandler>();
    text.ExchangeMsgHandler(handler);
    KVEmbeddedHeaderObject field("Page #", 1);
    const TextEngine::MemoryRef record = text.InsertEmbeddedRef(field, KVRangeSpec(0, 0));
    {
        // The block ends the lock before the handler is asked for the size.
        const TextEngine::EmbedLock lock(record);
        lock->height = 17;
    }
    const KVGenericDimension<int> size =
        text.GetEmbeddedMsgHandler()->GetRefSize(kHeaderFieldType, text, record);
    // Six letters at ten units make 60, and an eighth of an inch at 72 units to the inch adds 9.
    // The height is the 17 stored in the record, not the 12 that measuring the name would give.
    EXPECT_EQ(size, (KVGenericDimension<int>{60 + 9, 17}));
}
