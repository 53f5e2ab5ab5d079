// Pictures in whole native files: the "Picture" runs of the content and the "Images" element
// that stores their bytes, written and read through the documents of both kinds.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Graphics/KVBitmapDecoder.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Embedded/KVEmbeddedDataStore.h"
#include "FolioText/Embedded/KVEmbeddedImage.h"
#include "FolioText/Embedded/KVImage.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "FolioText/Text/KVFolioText.h"
#include "platform/Graphics/KMBitmapDecoder.h"
#include "script/Document/KVRTDocument.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "tests/xml/Document/XMLDocumentFixture.h"
#include "tests/xml/support/XMLOutline.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Document/KVFolioXMLFile.h"
#include "xml/Images/KVXMLBase85Codec.h"
#include "xml/Images/KVXMLImagesNode.h"
#include "xml/Images/KVXMLWrittenImages.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using xmltest::XMLOutline;

// Builds pictures in a document's text and saves whole documents to files, so that the tests can
// compare the written XML and the records behind the pictures.
class KVXMLImagesDocumentTest : public xmltest::XMLDocumentFixture {
protected:
    void TearDown() override {
        // The limit is set through a static call and would otherwise carry over from the pool test
        // into later ones.
        KVXMLImagesNode::SetThreadLimit(0);
        XMLDocumentFixture::TearDown();
    }

    // A picture of the bytes and path at the end of the text, under a new id.
    static KVUUID AppendPicture(KVFolioText& text, const Bytes& bytes, const std::string& path,
                                const KVGenericDimension<int>& size) {
        const KVUUID id = KVUUID::Generate();
        // The local pointer keeps the record alive until the reference to its id stands in the
        // text.
        const std::shared_ptr<KVImage> record = KVImage::FindOrRegister(id);
        record->SetPath(path);
        record->SetBytes(bytes);
        KVEmbeddedImage image(id, size);
        // The range is the current end of the text, so pictures appended one after another stand
        // in the order of the calls.
        text.InsertEmbeddedRef(image, KVRangeSpec(text.GetTextLength()));
        return id;
    }

    // Returns the file as it was written, so callers can compare saves byte by byte. A second name
    // keeps an earlier save from being overwritten.
    std::string Save(KVFolioDocument& document, const std::string& name = "saved.kvx") {
        KVFolioXMLFile::WriteXMLFile(document, KVFileSpec(PathOf(name)));
        return ReadFile(PathOf(name));
    }
};

// The id under which the fixture's wall picture is registered. The last test puts the same id into
// XML of its own.
const char* const kWallId = "0b5e8c1a-3f2d-4c6e-9a7b-1d2e3f4a5b6c";

// The fixtures of the element and of the content read into a screenplay, saved, and read and saved
// again: the same element tree each time, the pictures' records filled in between.
TEST_F(KVXMLImagesDocumentTest, TheFixturesSurviveReadSaveRead) {
    const std::string content = xmltest::FeatureFragment("content-pictures.xml");
    const std::string images = xmltest::FeatureFragment("Images.xml");
    // Two empty fragments would leave nothing to compare below, so the test stops here.
    ASSERT_FALSE(content.empty());
    ASSERT_FALSE(images.empty());
    KVSPDocument& first = MakeScreenplay();
    // "Content" stands before "Images" because reading a "Picture" registers its record, and an
    // "Image" whose id has no record is dropped.
    const std::string saved = OpenAndSave(first, "<Content>" + content + "</Content>" + images);
    EXPECT_TRUE(xmltest::PassesXmllint(saved));
    const XMLOutline outline = xmltest::ParseOutline(saved);
    // The trees are compared through their dumps, element by element, and not as raw text.
    EXPECT_EQ(xmltest::ParseOutline(images).Dump(), outline.Child("Images")->Dump());
    EXPECT_EQ(xmltest::ParseOutline("<Content>" + content + "</Content>").Dump(),
              outline.Child("Content")->Dump());
    EXPECT_EQ("Images", outline.ChildNames().back());

    KVUUID wall;
    ASSERT_TRUE(KVUUID::FromString(kWallId, wall));
    const std::shared_ptr<KVImage> record = KVImage::Find(wall);
    ASSERT_NE(nullptr, record);
    EXPECT_EQ("/pictures/wall.png", record->GetPath());
    // The record was empty when the "Picture" run registered it. Its 96 bytes can only have come
    // from the "Image" element.
    EXPECT_EQ(96u, record->GetBytes()->size());
    EXPECT_EQ(0x89, record->GetBytes()->at(0));

    KVSPDocument& second = MakeScreenplay();
    // Here the raw text counts: a second document opened from the same input must save exactly the
    // same file.
    EXPECT_EQ(saved, OpenAndSave(second, "<Content>" + content + "</Content>" + images));
}

TEST_F(KVXMLImagesDocumentTest, ARichTextWritesHiddenZeroAndStillReadsTheFlag) {
    KVRTDocument& document = MakeRichText();
    KVFolioText& text = *document.GetFolioText();
    text.SetText(KVString("Notes"), KVRangeSpec(0, 0));
    const KVUUID id = AppendPicture(text, {1, 2, 3}, "/pictures/dot.png", {120, 80});
    // A picture with neither bytes nor path still gets its "Image" element, hence the two children
    // expected below.
    AppendPicture(text, {}, "", {10, 10});
    // The flag is set on purpose: the saved file must say 0 all the same.
    document.SetImagesHidden(true);
    const XMLOutline outline = xmltest::ParseOutline(Save(document));
    EXPECT_EQ("Images", outline.ChildNames().back());
    const XMLOutline& element = *outline.Child("Images");
    EXPECT_EQ("Images Hidden=\"0\"", element.Line());
    ASSERT_EQ(2u, element.children.size());
    EXPECT_EQ("Image Id=\"" + KVUUID::ToString(id) + "\" Length=\"4\" Path=\"/pictures/dot.png\" \"!!w9'\"",
              element.children[0].Line());
    // Both pictures were appended to the paragraph of the text, so they follow its "Text" run as
    // siblings.
    EXPECT_EQ((std::vector<std::string>{"Text", "Picture", "Picture"}),
              outline.Find("Content/Paragraph")->ChildNames());

    KVRTDocument& opened = MakeRichText();
    const std::string reopened =
        OpenAndSave(opened, "<Content><Paragraph><Text>x</Text></Paragraph></Content><Images Hidden=\"1\"/>");
    // Reading and writing differ for this kind of document: the 1 in the file reaches the flag,
    // yet the next save writes 0 again.
    EXPECT_TRUE(opened.AreImagesHidden());
    EXPECT_EQ("Images Hidden=\"0\"", xmltest::ParseOutline(reopened).Child("Images")->Line());
}

TEST_F(KVXMLImagesDocumentTest, AScreenplayWritesItsHiddenFlag) {
    KVSPDocument& document = MakeScreenplay();
    document.GetText()->SetText(KVString("INT. HOUSE - DAY"), KVRangeSpec(0, 0));
    // The same setting as in the rich text test, but a screenplay carries it into the file as 1.
    document.SetImagesHidden(true);
    EXPECT_EQ("Images Hidden=\"1\"", xmltest::ParseOutline(Save(document)).Child("Images")->Line());
    KVSPDocument& opened = MakeScreenplay();
    OpenAndSave(
        opened,
        "<Content><Paragraph Type=\"Action\"><Text>x</Text></Paragraph></Content><Images Hidden=\"1\"/>");
    EXPECT_TRUE(opened.AreImagesHidden());
}

// A save runs its encoders on a pool; the file does not depend on how many threads it has.
TEST_F(KVXMLImagesDocumentTest, APoolOfManyThreadsSavesTheSameBytesAsOneThread) {
    KVSPDocument& document = MakeScreenplay();
    KVSPText& text = *document.GetText();
    text.SetText(KVString("INT. HOUSE - DAY\rTom looks at the photographs."), KVRangeSpec(0, 0));
    std::mt19937 random(126);
    std::vector<KVUUID> ids;
    std::vector<Bytes> contents;
    for (int picture = 0; picture < 24; ++picture) {
        // Sizes run from 1000 to 20999 bytes, so the encoders finish at different times and an
        // order taken from completion would show in the file.
        Bytes bytes(1000 + random() % 20000);
        for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(random() % 4 == 0 ? 0 : random());
        contents.push_back(bytes);
        ids.push_back(AppendPicture(text, bytes, "/pictures/" + std::to_string(picture) + ".png", {30, 20}));
    }
    KVXMLImagesNode::SetThreadLimit(1);
    const std::string single = Save(document, "single.kvx");
    // Only the limit changes between the two saves. The document and its records stay as they are.
    KVXMLImagesNode::SetThreadLimit(8);
    const std::string pooled = Save(document, "pooled.kvx");
    EXPECT_EQ(single, pooled);
    EXPECT_EQ(24u, xmltest::ParseOutline(pooled).Child("Images")->children.size());

    // Read back on the pool, every picture has its bytes, padded to four.
    KVSPDocument& opened = MakeScreenplay();
    // The limit of 8 is still in force, so the file is also read with many threads.
    ASSERT_TRUE(KVFolioXMLFile::OpenXMLFile(opened, KVFile(KVFileSpec(PathOf("pooled.kvx")))));
    for (std::size_t picture = 0; picture < ids.size(); ++picture) {
        Bytes padded = contents[picture];
        // Rounds up to a multiple of four: 1001 becomes 1004 / 4 × 4 = 1004, while 1000 becomes
        // 1003 / 4 × 4 = 1000. The records were registered with unpadded bytes, so for a size such
        // as 1001 the padded form shows that reading replaced them.
        padded.resize((padded.size() + 3) / 4 * 4, 0);
        ASSERT_EQ(padded, *KVImage::Find(ids[picture])->GetBytes()) << picture;
    }
}

// A path read from a file names a file the user never chose: it is kept and written back, never
// opened, even where it names a real picture.
TEST_F(KVXMLImagesDocumentTest, APathFromAFileIsKeptButNeverOpened) {
    // A real decoder is installed, because with one that reads no picture formats the missing
    // bitmap at the end would prove nothing.
    KVBitmapDecoder::SetInstance(std::make_unique<KMBitmapDecoder>());
    const std::unique_ptr<KVXML> fixture = xmltest::Parse(xmltest::FeatureFragment("Images.xml"));
    ASSERT_TRUE(fixture->MoveToChild("Image"));
    const std::string wallText = fixture->GetText();
    // Borrows the bytes of the fixture's first image, so that a true picture can be put on disk
    // under a path of the test's own.
    const std::optional<Bytes> png = KVXMLBase85Codec::Decode(wallText, 96);
    ASSERT_TRUE(png);
    const std::string picture = WriteFile("elsewhere.png", std::string(png->begin(), png->end()));
    ASSERT_NE(nullptr, KMBitmapDecoder().Decode(*png));  // the file is a picture

    KVSPDocument& document = MakeScreenplay();
    // The element's own bytes are 01 02 03 00, which are no picture, while its path leads to one.
    // A bitmap in the record could therefore only come from opening the file.
    const std::string saved = OpenAndSave(
        document, std::string("<Content><Paragraph Type=\"Action\"><Picture Height=\"10\" Id=\"") + kWallId +
                      "\" Width=\"10\"/></Paragraph></Content><Images Hidden=\"0\"><Image Id=\"" + kWallId +
                      "\" Length=\"4\" Path=\"" + picture + "\">!!w9'</Image></Images>");
    // Comes before the assertions below, since a failed ASSERT leaves the test at once and would
    // skip a reset placed at the end.
    KVBitmapDecoder::Reset();
    KVUUID wall;
    ASSERT_TRUE(KVUUID::FromString(kWallId, wall));
    const std::shared_ptr<KVImage> record = KVImage::Find(wall);
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(picture, record->GetPath());
    EXPECT_EQ((Bytes{1, 2, 3, 0}), *record->GetBytes());
    // The picture file lies at the recorded path, and still the record has no bitmap.
    EXPECT_EQ(nullptr, record->GetBitmap());
    EXPECT_EQ("Image Id=\"" + std::string(kWallId) + "\" Length=\"4\" Path=\"" + picture + "\" \"!!w9'\"",
              xmltest::ParseOutline(saved).Child("Images")->children.at(0).Line());
}

}  // namespace
