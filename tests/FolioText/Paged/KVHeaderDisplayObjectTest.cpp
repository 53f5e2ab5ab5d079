/*
 * Checks which text a header field shows for a paged text: a page number, the date, a file name or
 * nothing. The tests build a KVHeaderDisplayObject over the fixture's paged text and read its text
 * for a zero-based page. No document is handed to the display object: constructing a TextDocument
 * that returns the text is enough for the file name to be found. The order of construction
 * therefore matters, and a fake platform document supplies the window title.
 */
#include "FolioText/Paged/KVHeaderDisplayObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Common/Strings/KVStringUtils.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Display/KVFolioDocument.h"
#include "FolioText/Embedded/KVEmbeddedHeaderObject.h"
#include "FolioText/Paged/KVMultiPageData.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "tests/Common/Document/KVDocumentTestSupport.h"
#include "tests/FolioText/support/FTTextFixture.h"

namespace {

// A text document shown in a window of the given title, with an optional title page.
class TextDocument : public KVFolioDocument {
public:
    // Keeps plain pointers and owns neither text, so both have to outlive the document. A null
    // title page means the document has none.
    TextDocument(KVPlatformDocument* platform, KVFolioText* text, KVMultiPageText* titlePage = nullptr)
        : KVFolioDocument(platform), mText(text), mTitlePage(titlePage) {}
    void Read(KVIStream&) override {}
    void Write(KVOStream&) override {}
    int GetPageCount() override { return 1; }
    KVFolioText* GetFolioText() const override { return mText; }
    KVMultiPageText* GetTitlePageText() const override { return mTitlePage; }

private:
    KVFolioText* mText;
    KVMultiPageText* mTitlePage;
};

class KVHeaderDisplayObjectTest : public FolioTesting::FTTextFixture {
protected:
    void SetUp() override {
        FTTextFixture::SetUp();
        // The text needs the engine that the base fixture has just started; TearDown goes the
        // other way round.
        mOwned = std::make_unique<KVMultiPageText>();
    }
    void TearDown() override {
        mOwned.reset();
        FTTextFixture::TearDown();
    }
    // Builds a new display object for each call, so a document constructed between two calls is
    // seen by the second.
    std::string TextOf(int kind, int page = 0) {
        return KVHeaderDisplayObject(kind, &Text()).GetText(page).StdString();
    }
    KVMultiPageText& Text() { return *mOwned; }

private:
    std::unique_ptr<KVMultiPageText> mOwned;
};

}  // namespace

TEST_F(KVHeaderDisplayObjectTest, KindsOfEveryPagedText) {
    kvtest::FakePlatformDocument platform;
    platform.title = "Night Shift.kvx";
    TextDocument document(&platform, &Text());
    struct Case {
        int kind;
        int page;
        std::string text;
    };
    // With a starting page of 0, page 6 shows 0 + 6 + 1 = 7. The file name is the window title
    // without its extension.
    const Case cases[] = {
        {KVEmbeddedHeaderObject::kPageNumberField, 0, "1"},
        {KVEmbeddedHeaderObject::kPageNumberField, 6, "7"},
        {KVEmbeddedHeaderObject::kDateField, 0, KVStringUtils::GetShortDate()},
        {KVEmbeddedHeaderObject::kFileNameField, 0, "Night Shift"},
        // The screenplay kinds, the watermark image and codes no field has.
        {KVEmbeddedHeaderObject::kSceneNumberField, 0, ""},
        {KVEmbeddedHeaderObject::kLabelField, 0, ""},
        {KVEmbeddedHeaderObject::kActiveRevisionField, 0, ""},
        {KVEmbeddedHeaderObject::kCollatedRevisionsField, 0, ""},
        {KVEmbeddedHeaderObject::kWatermarkImageField, 0, ""},
        {0, 0, ""},
        {9, 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TextOf(c.kind, c.page), c.text) << "kind " << c.kind;
    // The date row compares the function with itself and would also pass on an empty string; this
    // check rules that out.
    EXPECT_FALSE(KVStringUtils::GetShortDate().empty());
}

TEST_F(KVHeaderDisplayObjectTest, PageNumbersCountFromTheStartingPage) {
    // The starting page is an offset, not the first number shown: 4 + 0 + 1 = 5.
    Text().GetMultiPageData().headerMgr.startingPage = 4;
    EXPECT_EQ(TextOf(KVEmbeddedHeaderObject::kPageNumberField, 0), "5");
}

TEST_F(KVHeaderDisplayObjectTest, TheFileNameIsThatOfTheDocumentOfTheTextOrOfItsTitlePage) {
    KVMultiPageText script;
    kvtest::FakePlatformDocument otherPlatform;
    otherPlatform.title = "Other.kvx";
    KVFolioText otherText;
    TextDocument other(&otherPlatform, &otherText);
    // A document is open here, but it shows another text, so its title must not be used.
    EXPECT_EQ(TextOf(KVEmbeddedHeaderObject::kFileNameField), "");

    kvtest::FakePlatformDocument platform;
    platform.title = "Untitled 2";
    // Now the fixture's text is the title page and the script is the main text; both must give
    // this document's title.
    TextDocument untitled(&platform, &script, &Text());
    EXPECT_EQ(TextOf(KVEmbeddedHeaderObject::kFileNameField), "Untitled 2");
    KVHeaderDisplayObject titlePage(KVEmbeddedHeaderObject::kFileNameField, &Text());
    EXPECT_TRUE(titlePage.IsTitlePageOf(&untitled));
    EXPECT_FALSE(titlePage.IsTitlePageOf(&other));
    EXPECT_FALSE(titlePage.IsTitlePageOf(nullptr));
    EXPECT_EQ(KVHeaderDisplayObject(KVEmbeddedHeaderObject::kFileNameField, &script).GetText(0).StdString(),
              "Untitled 2");
}

TEST_F(KVHeaderDisplayObjectTest, ADocumentWithoutWindowGivesNoFileName) {
    TextDocument hidden(nullptr, &Text());
    EXPECT_EQ(TextOf(KVEmbeddedHeaderObject::kFileNameField), "");
}

TEST_F(KVHeaderDisplayObjectTest, ThePagedTextsDefaultHeaderShowsThePageNumber) {
    KVFolioText& header = Text().GetMultiPageData().headerMgr.GetHeaderText();
    const std::unique_ptr<KVHeaderDisplayObject> display = Text().CreateHeaderDisplay(1);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->GetKind(), 1);
    EXPECT_EQ(display->GetPagedText(), &Text());
    // Expands the field inside the header text itself: "[]." becomes "3." for page index 2, the
    // period being ordinary text after the field.
    Text().ExpandHeaderFields(header, 2);
    EXPECT_EQ(header.GetText(KVRangeSpec(0, header.GetTextLength()), KVFolioText::CaseMapping::kAsStored,
                             KVFolioText::EmbeddedMarks::kKeep),
              KVString("3."));
}
