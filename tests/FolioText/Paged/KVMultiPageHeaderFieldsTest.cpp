// Header fields of a paged text's header and footer, expanded for one page through the text's
// header displays.

#include "FolioText/Paged/KVHeaderDisplayObject.h"
#include "FolioText/Paged/KVMultiPageData.h"
#include "FolioText/Paged/KVMultiPageText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Fonts/KVCharsetDetector.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVObserver.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Embedded/KVEmbeddedHeaderObject.h"
#include "engine/embed/TEEmbedInsert.h"
#include "engine/embed/TEEmbedObject.h"
#include "engine/memory/TEMemory.h"
#include "tests/FolioText/support/FTNotificationCounter.h"
#include "tests/FolioText/support/FTTextFixture.h"

namespace {

// Shows "<kind>:<page number>" for every field.
class PageNumberDisplay : public KVHeaderDisplayObject {
public:
    PageNumberDisplay(int kind, std::string suffix)
        : KVHeaderDisplayObject(kind, nullptr), mKind(kind), mSuffix(std::move(suffix)) {}
    // Pages count from zero and are shown from one: kind 7 on page 4 with an empty suffix gives
    // "7:5".
    KVString GetText(int page) override {
        return KVString(std::to_string(mKind) + ":" + std::to_string(page + 1) + mSuffix);
    }

private:
    int mKind;
    std::string mSuffix;
};

// A paged text whose header fields are all of kind 7 and shown by PageNumberDisplay.
class FieldText : public KVMultiPageText {
public:
    // The expansion calls this for a field it is about to replace, so the override doubles as a
    // probe into the middle of a running expansion. The suffix is read at that moment and has to
    // be set before ExpandHeaderFields. Later calls overwrite suspendedWhileShown, which therefore
    // tells of the last field.
    std::unique_ptr<KVHeaderDisplayObject> CreateHeaderDisplay(int kind) override {
        ++displaysMade;
        if (watched) suspendedWhileShown = watched->IsDrawingSuspended();
        return std::make_unique<PageNumberDisplay>(kind, suffix);
    }
    int displaysMade = 0;
    std::string suffix;
    // The text whose drawing state is taken whenever a display is asked for (may be null).
    const KVFolioText* watched = nullptr;
    // Starts false and changes only when a display is asked for with a watched text set, so a true
    // value also proves that the expansion reached a field.
    bool suspendedWhileShown = false;

protected:
    // The record passed in is ignored: the fields MakeHeader inserts hold four filler bytes, so
    // the kind has to come from here.
    int GetHeaderFieldKind(TextEngine::MemoryRef) override { return 7; }
};

class KVMultiPageHeaderFieldsTest : public FolioTesting::FTTextFixture {
protected:
    void SetUp() override {
        FTTextFixture::SetUp();
        // The factory is shared by the whole process; the reset keeps one installed by an earlier
        // test out of this one.
        KVPrintFactory::Reset();
    }

    // An embedded object of the reference type at the offset.
    static void InsertObject(KVFolioText& text, std::int64_t offset, std::int64_t refType) {
        // Filler. Fields and other objects get the same four bytes, which leaves the reference
        // type as the one thing that tells them apart.
        const char bytes[4] = {1, 2, 3, 4};
        TextEngine::MemoryRef object = TextEngine::NewEmbedObject(
            TextEngine::GetMemoryGlobals(text.GetEngineRef()), TextEngine::kEmbedBytes, bytes, 4, 0, 0,
            refType, TextEngine::StartUse::kNo);
        TextEngine::InsertEmbedObject(text.GetEngineRef(), object, offset, 0, nullptr, 0, 0);
    }

    // "Page " field " of " other object " " field, in the face given.
    static void MakeHeader(KVFolioText& header, const std::string& face) {
        header.CopyFrom(KVFolioText());  // without the default field
        header.SetText(KVString("Page  of  "), KVRangeSpec(0, 0));
        // Objects go in from the back to the front, so each offset still counts in the ten
        // characters set above. Inserting at 5 first would move the later places along by one.
        InsertObject(header, 10, KVMultiPageText::kHeaderFieldRefType);
        InsertObject(header, 9, 0);
        InsertObject(header, 5, KVMultiPageText::kHeaderFieldRefType);
        // The face is set once the objects are in, so their own characters carry it too and the
        // text that replaces a field has a face to take over.
        header.SetFontDesc(KVFontDesc::MakeFont(face), KVRangeSpec(0, header.GetTextLength()),
                           KVFolioText::UndoRecording::kNone);
    }

    static KVString TextOf(KVFolioText& text) {
        return text.GetText(KVRangeSpec(0, text.GetTextLength()), KVFolioText::CaseMapping::kAsStored,
                            KVFolioText::EmbeddedMarks::kKeep);
    }
};

TEST_F(KVMultiPageHeaderFieldsTest, FieldsShowTheirDisplaysTextForThePageAndOtherObjectsStay) {
    FieldText text;
    KVFolioText& header = text.GetMultiPageData().headerMgr.GetHeaderText();
    MakeHeader(header, "Courier Korvel");
    // The offsets used below rest on this layout. An object reads as the two characters "[]" but
    // takes up one offset, which puts the objects at 5, 10 and 12.
    ASSERT_EQ(KVString("Page [] of [] []"), TextOf(header));
    text.ExpandHeaderFields(header, 4);
    EXPECT_EQ(KVString("Page 7:5 of [] 7:5"), TextOf(header));
    // One display for each of the two fields; the object of reference type 0 asks for none.
    EXPECT_EQ(2, text.displaysMade);
    // Offsets 5 to 8 hold "7:5", the three characters that took the place of the one field object.
    EXPECT_EQ("Courier Korvel", header.GetFontDesc(KVRangeSpec(5, 8)).GetName());
}

TEST_F(KVMultiPageHeaderFieldsTest, ExpandingPostsNoNotifications) {
    FieldText text;
    KVFolioText& header = text.GetMultiPageData().headerMgr.GetHeaderText();
    MakeHeader(header, "Courier Korvel");
    // The counter starts after MakeHeader, so the edits that build the header are not counted.
    FolioTesting::FTNotificationCounter changes(KVFolioText::kTextChanged, header.GetSubjectSender());
    text.ExpandHeaderFields(header, 0);
    EXPECT_EQ(0, changes.count);
    // Shows that the text did change; without this, an expansion that did nothing would pass the
    // count of zero.
    EXPECT_EQ(KVString("Page 7:1 of [] 7:1"), TextOf(header));
}

TEST_F(KVMultiPageHeaderFieldsTest, FieldsAreReplacedWhileTheTextDrawsNothing) {
    FieldText text;
    KVFolioText& header = text.GetMultiPageData().headerMgr.GetHeaderText();
    MakeHeader(header, "Courier Korvel");
    text.watched = &header;
    text.ExpandHeaderFields(header, 0);
    EXPECT_TRUE(text.suspendedWhileShown);
    // The suspension has to end with the expansion, or the header would stay undrawn afterwards.
    EXPECT_FALSE(header.IsDrawingSuspended());
}

// The plain paged text's display: these fields' records name no field kind it knows.
TEST_F(KVMultiPageHeaderFieldsTest, FieldsOfNoKnownKindShowNothing) {
    KVMultiPageText text;
    KVFolioText& header = text.GetMultiPageData().headerMgr.GetHeaderText();
    MakeHeader(header, "Courier Korvel");
    text.ExpandHeaderFields(header, 2);
    // Both fields give way to empty text while the spaces around them stay, hence two spaces after
    // "Page" and one at the end.
    EXPECT_EQ(KVString("Page  of [] "), TextOf(header));
}

// Writing systems the screenplay face lacks get their own face.
TEST_F(KVMultiPageHeaderFieldsTest, InTheScreenplayFaceOtherScriptsGetTheirFonts) {
    FieldText text;
    text.suffix = "\xE4\xBA\x94";  // a CJK ideograph
    KVFolioText& header = text.GetMultiPageData().headerMgr.GetHeaderText();
    MakeHeader(header, "Courier Korvel");
    text.ExpandHeaderFields(header, 0);
    ASSERT_EQ(KVString("Page 7:1\xE4\xBA\x94 of [] 7:1\xE4\xBA\x94"), TextOf(header));
    const std::string cjk = KVCharsetDetector::GetScriptTable()[2].fontName;
    EXPECT_EQ("Courier Korvel", header.GetFontDesc(KVRangeSpec(5, 8)).GetName());
    // The ideograph is three bytes in UTF-8 but one offset in the text: "7:1" fills 5 to 8 and the
    // ideograph 8 to 9. Its face is expected from row 2 of the script table.
    EXPECT_EQ(cjk, header.GetFontDesc(KVRangeSpec(8, 9)).GetName());
}

TEST_F(KVMultiPageHeaderFieldsTest, InAnotherFaceTheFieldKeepsItsFace) {
    FieldText text;
    text.suffix = "\xE4\xBA\x94";
    KVFolioText& header = text.GetMultiPageData().headerMgr.GetHeaderText();
    MakeHeader(header, "Helvetica");
    text.ExpandHeaderFields(header, 0);
    // The "P" of "Page" is compared with the ideograph at offset 8, so the check holds under
    // whatever name the face is reported.
    EXPECT_EQ(header.GetFontDesc(KVRangeSpec(0, 1)).GetName(),
              header.GetFontDesc(KVRangeSpec(8, 9)).GetName());
}

TEST_F(KVMultiPageHeaderFieldsTest, TheTextTakesTheOwnersColours) {
    FieldText text;
    const KVColor paper(250, 240, 200);
    const KVColor ink(10, 20, 30);
    text.SetBackgroundColor(paper);
    text.SetForegroundColor(ink);
    // An empty text outside the owner's header manager: the colours are handed over even when
    // there is no field to replace.
    KVFolioText header;
    text.ExpandHeaderFields(header, 0);
    EXPECT_EQ(paper, header.GetBackgroundColor());
    EXPECT_EQ(ink, header.GetForegroundColor());
}

}  // namespace

namespace {

// Text put over a field keeps the field's style run, so a search from inside that run finds the
// run again: expanding still comes to an end.
TEST_F(KVMultiPageHeaderFieldsTest, TextOverAFieldsRunDoesNotHoldTheExpansionUp) {
    FieldText text;
    KVFolioText& header = text.GetMultiPageData().headerMgr.GetHeaderText();
    // Setting text over the whole range, where MakeHeader copies an empty text in, leaves the
    // default field's style run beneath "Page ". That leftover run is the case tested here.
    header.SetText(KVString("Page "), KVRangeSpec(0, header.GetTextLength()));
    KVEmbeddedHeaderObject field("Page #", KVEmbeddedHeaderObject::kPageNumberField);
    header.InsertEmbeddedRef(field, KVRangeSpec(5, 5));
    // The expansion works on a copy laid out on a 612 by 792 page, and the header itself keeps its
    // field.
    const std::unique_ptr<KVFolioText> copy =
        text.GetMultiPageData().headerMgr.CreateHeaderText({0, 0, 612, 792});
    text.ExpandHeaderFields(*copy, 0);
    // Reaching this line is half the test, as an expansion stuck on the leftover run would not
    // return. The search asks only that the real field was shown, not what else the copy holds.
    EXPECT_NE(TextOf(*copy).StdString().find("7:1"), std::string::npos);
}

}  // namespace
