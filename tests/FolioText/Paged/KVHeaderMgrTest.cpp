/*
 * Checks the header and footer texts that a KVHeaderMgr keeps, with their defaults, record,
 * copies, fields and measured heights. Records are built or captured as byte vectors and read into
 * other managers, so both the exact layout and the state after reading can be compared. Default
 * texts are made only on request and heights are remembered, so the order in which a test asks for
 * texts, heights and records is part of what it checks. The later tests compare managers still
 * waiting for their texts with managers that already have them.
 */
#include "FolioText/Paged/KVHeaderMgr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Embedded/KVEmbeddedHeaderObject.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "FolioText/Text/KVFolioText.h"
#include "engine/embed/TEEmbedObject.h"
#include "engine/memory/TEMemory.h"
#include "tests/FolioText/support/FTTextFixture.h"
#include "tests/support/KVStreamBytes.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Rect = KVGenericRect<int>;

// Adds nothing to the base fixture, which starts the engine that the managers' texts need.
class KVHeaderMgrTest : public FolioTesting::FTTextFixture {};

// Gives the four bytes with the highest first, as the records hold them: 4 becomes 0, 0, 0, 4. The
// value is made unsigned before the shifts, so a negative number keeps its two's complement bytes.
Bytes Int32(std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    return {static_cast<std::uint8_t>(u >> 24), static_cast<std::uint8_t>(u >> 16),
            static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u)};
}

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Keeps the marks of embedded objects, so a field reads as "[]" and takes two offsets of the text.
// The default header "[]." thus has length 3, with its field at 0 and the period at 2.
KVString TextOf(KVFolioText& text) {
    return text.GetText(KVRangeSpec(0, text.GetTextLength()), KVFolioText::CaseMapping::kAsStored,
                        KVFolioText::EmbeddedMarks::kKeep);
}

// The field at the offset, or an empty one when there is none.
KVEmbeddedHeaderObject FieldAt(KVFolioText& text, int offset) {
    const KVEmbeddedObjectRef object = text.GetEmbeddedRefAt(offset);
    // The empty field makes a test fail on the name or value it expects, instead of building a
    // field from a null object.
    if (object.IsNull()) return {"", 0};
    return KVEmbeddedHeaderObject(object.GetEngineObject());
}

// The same characters in a larger size: a format change, not an edit of the text.
void MakeTaller(KVFolioText& text) {
    text.SetFontDesc(KVFontDesc::MakeSize(48), KVRangeSpec(0, text.GetTextLength()),
                     KVFolioText::UndoRecording::kNone);
}

}  // namespace

TEST_F(KVHeaderMgrTest, ANewManagerHasThePageNumberHeaderAndASpaceFooter) {
    KVHeaderMgr headers;
    EXPECT_TRUE(headers.headerVisible);
    EXPECT_FALSE(headers.footerVisible);
    EXPECT_FALSE(headers.headerFirstPage);
    EXPECT_TRUE(headers.footerFirstPage);
    EXPECT_EQ(headers.startingPage, 0);

    KVFolioText& header = headers.GetHeaderText();
    EXPECT_EQ(TextOf(header), KVString("[]."));
    const KVEmbeddedHeaderObject field = FieldAt(header, 0);
    EXPECT_EQ(field.GetType(), kHeaderFieldType);
    EXPECT_EQ(field.GetValue(), KVEmbeddedHeaderObject::kPageNumberField);
    EXPECT_EQ(field.GetName(), "Page #");
    EXPECT_EQ(TextOf(headers.GetFooterText()), KVString(" "));

    for (KVFolioText* text : {&header, &headers.GetFooterText()}) {
        // Making the default content must leave the caret at the start, not behind the inserted
        // characters.
        EXPECT_EQ(text->GetSelection(), (KVGenericRange<int>{0, 0}));
        const KVFontDesc font = text->GetFontDesc(KVRangeSpec(0, text->GetTextLength()));
        EXPECT_EQ(font.GetName(), "Courier Korvel");
        EXPECT_EQ(font.GetSize(), 12);
        const KVParagraphDesc paragraph = text->GetParagraphDesc(KVRangeSpec(0, 0));
        EXPECT_EQ(paragraph.GetFirstIndent(), 0);
        EXPECT_EQ(paragraph.GetLeftIndent(), 90);
        EXPECT_EQ(paragraph.GetRightIndent(), 522);
        EXPECT_EQ(paragraph.GetAlignment(), 2);
    }
}

TEST_F(KVHeaderMgrTest, RecordIsBothTextsThenTheSwitchesAndTheStartingPage) {
    KVHeaderMgr headers;
    headers.footerVisible = true;
    headers.startingPage = 4;
    const Bytes header = kvtest::RecordOf(headers.GetHeaderText());
    const Bytes footer = kvtest::RecordOf(headers.GetFooterText());
    // The switches take two bytes each. Only headerFirstPage is false here, which accounts for the
    // single zero value, the third one. The starting page follows in four bytes.
    const Bytes body = header + footer + Bytes{0, 1, 0, 1, 0, 0, 0, 1} + Int32(4);
    // The leading length counts the body alone, without its own four bytes.
    EXPECT_EQ(kvtest::RecordOf(headers), Int32(static_cast<std::int32_t>(body.size())) + body);
}

TEST_F(KVHeaderMgrTest, ARecordReadsBackTextsFieldsAndSwitches) {
    KVHeaderMgr written;
    // These 14 characters go in front of the default content, which moves the page number field
    // from offset 0 to 14.
    written.GetHeaderText().SetText(KVString("NIGHT SHIFT - "), KVRangeSpec(0, 0));
    KVEmbeddedHeaderObject scene("Scene #", KVEmbeddedHeaderObject::kSceneNumberField);
    written.GetFooterText().InsertEmbeddedRef(scene, KVRangeSpec(1, 1));
    // These three switches are set against their defaults, so a read that skipped them would be
    // noticed. The negative starting page checks that the sign survives.
    written.headerVisible = false;
    written.headerFirstPage = true;
    written.footerFirstPage = false;
    written.startingPage = -2;
    const Bytes record = kvtest::RecordOf(written);

    KVHeaderMgr read;
    kvtest::ReadRecord(record, read);
    EXPECT_EQ(TextOf(read.GetHeaderText()), KVString("NIGHT SHIFT - []."));
    EXPECT_EQ(FieldAt(read.GetHeaderText(), 14).GetName(), "Page #");
    EXPECT_EQ(TextOf(read.GetFooterText()), KVString(" []"));
    EXPECT_EQ(FieldAt(read.GetFooterText(), 1).GetValue(), KVEmbeddedHeaderObject::kSceneNumberField);
    EXPECT_FALSE(read.headerVisible);
    EXPECT_FALSE(read.footerVisible);
    EXPECT_TRUE(read.headerFirstPage);
    EXPECT_FALSE(read.footerFirstPage);
    EXPECT_EQ(read.startingPage, -2);
    // A second round trip shows that fields which came from a record can be written again with
    // their name and value.
    KVHeaderMgr again;
    kvtest::ReadRecord(kvtest::RecordOf(read), again);
    EXPECT_EQ(TextOf(again.GetFooterText()), KVString(" []"));
    EXPECT_EQ(FieldAt(again.GetFooterText(), 1).GetName(), "Scene #");
}

TEST_F(KVHeaderMgrTest, ARecordEndingAfterTheTextsKeepsTheSwitches) {
    KVHeaderMgr source;
    const Bytes texts = kvtest::RecordOf(source.GetHeaderText()) + kvtest::RecordOf(source.GetFooterText());
    KVHeaderMgr read;
    // Set against the value in the record, so that the one switch present is seen to be read. The
    // starting page of 7 is not in the record and has to stay.
    read.headerVisible = false;
    read.startingPage = 7;
    // The length covers the two texts and two more bytes, so the record ends right after the first
    // switch.
    kvtest::ReadRecord(Int32(static_cast<std::int32_t>(texts.size() + 2)) + texts + Bytes{0, 1}, read);
    EXPECT_TRUE(read.headerVisible);
    EXPECT_FALSE(read.footerVisible);
    EXPECT_EQ(read.startingPage, 7);
}

TEST_F(KVHeaderMgrTest, ADamagedRecordIsACorruptedFile) {
    // The outer length is correct: four bytes of inner length and four of data make 8. Only the
    // inner length of 5000 runs past the end.
    KVHeaderMgr headers;
    // The header text's record claims more bytes than the manager's record holds.
    const Bytes damaged = Int32(8) + Int32(5000) + Bytes{1, 2, 3, 4};
    // Caught by hand rather than with a throw assertion, because the message is checked too.
    try {
        kvtest::ReadRecord(damaged, headers);
        FAIL() << "no exception";
    } catch (const KVException& e) {
        EXPECT_EQ(e.GetMessage(), "Corrupted file");
    }
}

TEST_F(KVHeaderMgrTest, CopiesHaveTheFieldsAndTheRectangleAndAreIndependent) {
    KVHeaderMgr headers;
    const Rect rect(10, 20, 500, 80);
    const std::unique_ptr<KVFolioText> copy = headers.CreateHeaderText(rect);
    EXPECT_EQ(copy->GetViewRect(), rect);
    EXPECT_EQ(TextOf(*copy), KVString("[]."));
    EXPECT_EQ(FieldAt(*copy, 0).GetName(), "Page #");
    // The range {0, 2} covers the two offsets of the field, so "12" takes its place and the period
    // stays. The manager's own header must still have its field.
    copy->SetText(KVString("12"), KVRangeSpec(0, 2));
    EXPECT_EQ(TextOf(*copy), KVString("12."));
    EXPECT_EQ(TextOf(headers.GetHeaderText()), KVString("[]."));

    const std::unique_ptr<KVFolioText> footer = headers.CreateFooterText(rect);
    footer->SetText(KVString("x"), KVRangeSpec(0, 0));
    EXPECT_EQ(TextOf(headers.GetFooterText()), KVString(" "));
}

TEST_F(KVHeaderMgrTest, HeightsFollowTheRectangleInEachOfItsValues) {
    KVHeaderMgr headers;
    headers.GetHeaderText().SetText(KVString("WWWW WWWW WWWW WWWW "), KVRangeSpec(0, 0));
    const Rect page(0, 0, 612, 792);
    const int height = headers.GetHeaderHeight(page);
    EXPECT_GT(height, 0);
    // Asking again with the same rectangle must give the same answer, whether it is measured anew
    // or remembered.
    EXPECT_EQ(headers.GetHeaderHeight(page), height);
    // Narrower than the default paragraph's indents leave for the words: more lines.
    const Rect narrow(0, 0, 300, 792);
    // This also leaves the narrow rectangle as the last one measured, so a height wrongly carried
    // over from it would show in the loop below.
    EXPECT_GT(headers.GetHeaderHeight(narrow), height);
    // The first three rectangles differ from the page in one value each, none of which changes the
    // line breaks; the last returns to the page itself.
    for (const Rect& other : {Rect(1, 0, 612, 792), Rect(0, 1, 612, 792), Rect(0, 0, 612, 791), page})
        EXPECT_EQ(headers.GetHeaderHeight(other), height);
}

TEST_F(KVHeaderMgrTest, EditingAText_OrReadingARecord_MeasuresAgain) {
    KVHeaderMgr headers;
    const Rect page(0, 0, 612, 792);
    const int oneLine = headers.GetHeaderHeight(page);
    headers.GetHeaderText().SetText(KVString("A\rB\r"), KVRangeSpec(0, 0));
    // The two inserted paragraphs and the line with the field make three lines. No invalidation is
    // called for after this edit of the characters.
    EXPECT_EQ(headers.GetHeaderHeight(page), 3 * oneLine);

    KVHeaderMgr fresh;
    // The footer has not been edited yet, so this is the height of a default footer, to which
    // reading the record of the fresh manager must lead back.
    const int freshFooter = headers.GetFooterHeight(page);
    MakeTaller(headers.GetFooterText());
    // The font change is announced explicitly before the height is asked for again, unlike the
    // edit of the header's characters above.
    headers.InvalidateHeights();
    const int taller = headers.GetFooterHeight(page);
    // Unless the footer has really grown, the last check could pass on a height that was never
    // measured again.
    ASSERT_GT(taller, freshFooter);
    kvtest::ReadRecord(kvtest::RecordOf(fresh), headers);
    EXPECT_EQ(headers.GetFooterHeight(page), freshFooter);
}

TEST_F(KVHeaderMgrTest, FieldsMeasureAsTwoCharactersXX) {
    KVHeaderMgr withFields;
    KVHeaderMgr withText;
    KVFolioText& fields = withFields.GetHeaderText();
    KVFolioText& plain = withText.GetHeaderText();
    const std::string words = "WWWW WWWW WWWW WWWW WWWW";
    // Both texts keep the default page number field at their end, so they differ only in what the
    // loop inserts.
    fields.SetText(KVString(words), KVRangeSpec(0, 0));
    plain.SetText(KVString(words), KVRangeSpec(0, 0));
    // Both offsets are word ends. The second word ends at 9 in the plain words, and the two
    // characters inserted at 4 move that to 11.
    for (const int at : {4, 11}) {
        KVEmbeddedHeaderObject field("Label", KVEmbeddedHeaderObject::kLabelField);
        fields.InsertEmbeddedRef(field, KVRangeSpec(at, at));
        plain.SetText(KVString("XX"), KVRangeSpec(at, at));
    }
    // A field and "XX" both take two offsets; with unequal lengths the second insertion would not
    // have hit the same place in both texts.
    ASSERT_EQ(fields.GetTextLength(), plain.GetTextLength());
    // Narrow enough that the stand-ins wrap lines.
    const Rect narrow(0, 0, 260, 792);
    EXPECT_EQ(withFields.GetHeaderHeight(narrow), withText.GetHeaderHeight(narrow));
    EXPECT_EQ(TextOf(fields).StdString().find("XX"), std::string::npos);
}

TEST_F(KVHeaderMgrTest, ZoomAndColoursReachBothTexts) {
    KVHeaderMgr headers;
    const KVColor red(255, 0, 0);
    const KVColor blue(0, 0, 255);
    // Set before either text is asked for, so the values also have to reach texts that are made
    // afterwards.
    headers.SetZoomLevel(1500);
    headers.SetBackgroundColor(red);
    headers.SetForegroundColor(blue);
    for (KVFolioText* text : {&headers.GetHeaderText(), &headers.GetFooterText()}) {
        EXPECT_EQ(1500, text->GetZoomLevel());
        EXPECT_EQ(red, text->GetBackgroundColor());
        EXPECT_EQ(blue, text->GetForegroundColor());
    }
}

// A field record of an old format: its value took four bytes.
TEST_F(KVHeaderMgrTest, RefreshingRewritesOldFieldRecordsAndLeavesOtherObjects) {
    KVHeaderMgr headers;
    KVFolioText& header = headers.GetHeaderText();
    KVEmbeddedRef other(kImageType, 3, 0);
    // Offset 3 is behind the period, so the page number field stays at 0 and the image follows the
    // text.
    header.InsertEmbeddedRef(other, KVRangeSpec(3, 3));
    const TextEngine::MemoryRef field = header.GetEmbeddedRefAt(0).GetEngineObject();
    const TextEngine::MemoryRef image = header.GetEmbeddedRefAt(3).GetEngineObject();
    // The length of 18 is three four-byte numbers and the six characters of the name; with the
    // length itself the record has 22 bytes.
    const Bytes old = Int32(18) + Int32(2) + Int32(1) + Int32(6) + Bytes{'P', 'a', 'g', 'e', ' ', '#'};
    {
        // The lock lives in its own block, so it is released before the refresh works on the same
        // object. The old data is disposed of first, as the pointer to it is overwritten next.
        const TextEngine::EmbedLock lock(field);
        TextEngine::DisposeMemoryIfAny(lock->data);
        lock->data = TextEngine::NewMemoryFromBytes(TextEngine::GetMemoryGlobals(field), old.data(), 1,
                                                    static_cast<std::int64_t>(old.size()));
        lock->recordVersion = 9;
    }
    // Noted before the refresh, to show afterwards that the image's record version was left as it
    // was.
    std::int16_t imageVersion = 0;
    {
        const TextEngine::EmbedLock lock(image);
        imageVersion = lock->recordVersion;
    }
    headers.RefreshFieldRecords();
    // The reference taken before the refresh is used again: the field's data is replaced within
    // the same embedded object.
    const TextEngine::EmbedLock lock(field);
    EXPECT_EQ(lock->recordVersion, 11);
    KVEmbeddedHeaderObject expected("Page #", 1);
    const KVMemObject bytes = expected.Serialize();
    // The data is made of one-byte records, so their count is the length in bytes. It must match
    // before that many bytes are read below.
    ASSERT_EQ(TextEngine::GetRecordCount(lock->data), bytes.GetLength());
    const TextEngine::MemoryLock data(lock->data);
    EXPECT_EQ(Bytes(static_cast<const std::uint8_t*>(data.Data()),
                    static_cast<const std::uint8_t*>(data.Data()) + bytes.GetLength()),
              FolioTesting::BytesOf(bytes));
    const TextEngine::EmbedLock imageLock(image);
    EXPECT_EQ(imageLock->recordVersion, imageVersion);
}

// A manager makes its default texts only when they are asked for; read before that, it must end
// as one whose defaults were made first: the same record, texts, view rectangles, zoom and
// heights, whether the record holds both texts, the header alone or neither.
TEST_F(KVHeaderMgrTest, AManagerReadBeforeItsDefaultTextsWereMadeEqualsOneReadAfter) {
    KVHeaderMgr edited;
    edited.GetHeaderText().SetText(KVString("NIGHT SHIFT - "), KVRangeSpec(0, 0));
    MakeTaller(edited.GetFooterText());
    edited.startingPage = 3;
    const Bytes header = kvtest::RecordOf(edited.GetHeaderText());
    // Two text records without the switches and the starting page; a manager reading this has to
    // keep its own values for those.
    const Bytes both = header + kvtest::RecordOf(edited.GetFooterText());
    const struct {
        const char* name;
        Bytes record;
    } cases[] = {
        {"whole record", kvtest::RecordOf(edited)},
        {"both texts", Int32(static_cast<std::int32_t>(both.size())) + both},
        {"header only", Int32(static_cast<std::int32_t>(header.size())) + header},
        {"nothing", Int32(0)},
    };
    const Rect page(0, 0, 612, 792);
    const Rect narrow(0, 0, 300, 792);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KVHeaderMgr eager;
        // Called only for their effect: asking for the texts makes the defaults before the record
        // is read.
        eager.GetHeaderText();
        eager.GetFooterText();
        eager.SetZoomLevel(1250);
        kvtest::ReadRecord(c.record, eager);
        KVHeaderMgr lazy;
        // The zoom is set while this manager has no texts yet, so it must be kept and applied to
        // those made or read later.
        lazy.SetZoomLevel(1250);
        kvtest::ReadRecord(c.record, lazy);
        // Heights are compared first, because GetText below would make texts that the lazy manager
        // may still be waiting for, for instance after the empty record.
        for (const Rect& rect : {page, narrow}) {
            EXPECT_EQ(lazy.GetHeaderHeight(rect), eager.GetHeaderHeight(rect));
            EXPECT_EQ(lazy.GetFooterHeight(rect), eager.GetFooterHeight(rect));
        }
        EXPECT_EQ(kvtest::RecordOf(lazy), kvtest::RecordOf(eager));
        for (const KVHeaderMgr::Part part : {KVHeaderMgr::Part::kHeader, KVHeaderMgr::Part::kFooter}) {
            EXPECT_EQ(TextOf(lazy.GetText(part)), TextOf(eager.GetText(part)));
            EXPECT_EQ(lazy.GetText(part).GetViewRect(), eager.GetText(part).GetViewRect());
            EXPECT_EQ(lazy.GetText(part).GetZoomLevel(), eager.GetText(part).GetZoomLevel());
            EXPECT_EQ(lazy.GetText(part).GetDocumentHeight(), eager.GetText(part).GetDocumentHeight());
        }
    }
}

// The heights of texts still waiting for their default content are measured once for the
// process: they must be those of the default texts themselves, for every rectangle.
TEST_F(KVHeaderMgrTest, AManagersDefaultHeightsAreThoseOfItsDefaultTexts) {
    for (const Rect& rect :
         {Rect(0, 0, 612, 792), Rect(0, 0, 300, 792), Rect(0, 0, 120, 400), Rect(36, 0, 612, 792)}) {
        SCOPED_TRACE(rect.width);
        KVHeaderMgr measured;
        // With its texts made beforehand, this manager measures the real default texts and serves
        // as the reference.
        measured.GetHeaderText();
        measured.GetFooterText();
        // Each pass uses a new manager: the first may have to do the shared measuring for this
        // rectangle, the second must get the same heights from what was kept.
        for (int pass = 0; pass < 2; ++pass) {
            const KVHeaderMgr waiting;
            EXPECT_EQ(waiting.GetHeaderHeight(rect), measured.GetHeaderHeight(rect));
            EXPECT_EQ(waiting.GetFooterHeight(rect), measured.GetFooterHeight(rect));
        }
    }
}

// Heights are kept with the record of the text they were measured on: a manager read from
// another's record gets that text's heights, and texts that differ in characters or formats
// only keep their own, whatever order they are asked in.
TEST_F(KVHeaderMgrTest, AHeightKeptForARecordIsTheHeightOfThatText) {
    const Rect page(0, 0, 612, 792);
    const Rect narrow(0, 0, 300, 792);
    std::vector<std::unique_ptr<KVHeaderMgr>> managers;
    // Makes six managers, a normal and a taller one for each string. The pairs have equal
    // characters and differ in format only, so a height remembered by characters alone would be
    // wrong for one of them.
    for (const char* characters : {"", "A\rB\r", "WWWW WWWW WWWW WWWW "}) {
        for (const bool taller : {false, true}) {
            auto& headers = *managers.emplace_back(std::make_unique<KVHeaderMgr>());
            headers.GetHeaderText().SetText(KVString(characters), KVRangeSpec(0, 0));
            if (taller) MakeTaller(headers.GetHeaderText());
        }
    }
    std::vector<int> heights;
    // Stores two heights per manager, the page at 2 * i and the narrow rectangle at 2 * i + 1.
    // Index 2 is therefore the taller default header and index 4 the one with more lines.
    for (const auto& headers : managers)
        for (const Rect& rect : {page, narrow}) heights.push_back(headers->GetHeaderHeight(rect));
    EXPECT_GT(heights[2], heights[0]);  // taller
    EXPECT_GT(heights[4], heights[0]);  // more lines
    std::size_t index = heights.size();
    // Goes through the managers backwards, so heights are asked for in another order than they
    // were measured. The index starts at 12, and the last manager finds its heights at 10 and 11.
    for (auto it = managers.rbegin(); it != managers.rend(); ++it) {
        KVHeaderMgr read;
        kvtest::ReadRecord(kvtest::RecordOf(**it), read);
        index -= 2;
        EXPECT_EQ(read.GetHeaderHeight(page), heights[index]);
        EXPECT_EQ(read.GetHeaderHeight(narrow), heights[index + 1]);
    }
}
