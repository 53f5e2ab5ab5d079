// The "Picture" run and the "Images" element over documents in memory: attributes, the
// written-image set, the hidden flag and files that try to exhaust threads, memory or the records.
#include "xml/Images/KVXMLImagesNode.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Common/Graphics/KVBitmap.h"
#include "Common/Graphics/KVBitmapDecoder.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Embedded/KVEmbeddedDataStore.h"
#include "FolioText/Embedded/KVEmbeddedImage.h"
#include "FolioText/Embedded/KVImage.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "FolioText/Text/KVFolioText.h"
#include "tests/Common/Document/KVDocumentTestSupport.h"
#include "tests/FolioText/support/FTTextFixture.h"
#include "tests/xml/Nodes/XMLNodeTesting.h"
#include "tests/xml/support/XMLOutline.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Images/KVXMLBase85Codec.h"
#include "xml/Images/KVXMLPictureReader.h"
#include "xml/Images/KVXMLPictureWriter.h"
#include "xml/Images/KVXMLWrittenImages.h"
#include "xml/Text/KVXMLText.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Records which threads decode and how many at once; every non-empty byte block is a 1 × 1 picture.
class CountingDecoder : public KVBitmapDecoder {
public:
    // Runs on several threads at once and is const, so its counters are mutable and either atomic
    // or guarded by the mutex.
    std::shared_ptr<const KVBitmap> Decode(std::span<const std::uint8_t> bytes) const override {
        const int now = ++mRunning;
        int most = mMost.load();
        // Raises the maximum without a lock. A failed exchange loads the current value into most,
        // and the loop tries again only while this thread's count is still higher. With counts 3
        // and 4 racing over a stored 2, if 4 gets in first the other thread sees 4 and stops.
        while (now > most && !mMost.compare_exchange_weak(most, now)) {
        }
        {
            // A std::set may not be changed by two threads at once, so the insertion is locked.
            const std::lock_guard lock(mMutex);
            mThreads.insert(std::this_thread::get_id());
        }
        // The count drops only after the locked block, so a thread waiting for the mutex still
        // counts as running and overlaps are easier to catch.
        --mRunning;
        ++mCalls;
        // The call has already been counted here, so GetCalls includes decodes of empty input.
        if (bytes.empty()) return nullptr;
        return std::make_shared<const KVBitmap>(1, 1, std::vector<std::uint32_t>{0},
                                                KVGenericDimension<int>{1, 1});
    }
    // Counts different thread ids over the decoder's whole life, whereas GetMost tells how many
    // calls overlapped. The system may give the id of a finished thread to a new one.
    std::size_t ThreadsUsed() const {
        const std::lock_guard lock(mMutex);
        return mThreads.size();
    }
    int GetMost() const { return mMost; }
    int GetCalls() const { return mCalls; }

private:
    mutable std::mutex mMutex;
    mutable std::set<std::thread::id> mThreads;
    mutable std::atomic<int> mRunning{0};
    mutable std::atomic<int> mMost{0};
    mutable std::atomic<int> mCalls{0};
};

// Gives each test an empty text, a counting decoder and an empty written-image set. Tests fill
// records through Register, read XML into the text or the records, and write "Images" from
// whatever ids the set holds.
class KVXMLImagesNodeTest : public FolioTesting::FTTextFixture {
protected:
    void SetUp() override {
        FTTextFixture::SetUp();
        mText = std::make_shared<KVFolioText>();
        auto decoder = std::make_unique<CountingDecoder>();
        // The raw pointer is taken before the move, after which the local owner no longer has the
        // decoder. It may be used until TearDown resets the instance.
        mDecoder = decoder.get();
        KVBitmapDecoder::SetInstance(std::move(decoder));
        // The set is a singleton: ids left in it by an earlier test would turn up in this test's
        // "Images".
        KVXMLWrittenImages::GetInstance().Clear();
    }
    void TearDown() override {
        KVXMLImagesNode::SetThreadLimit(0);
        KVBitmapDecoder::Reset();
        mText.reset();
        // Gives up in one call all the records that Register retained under this test's owner id.
        KVEmbeddedDataStore::GetInstance().ReleaseAll(mOwner);
        FTTextFixture::TearDown();
    }

    // A registered picture record of the id, kept in the store for the test.
    std::shared_ptr<KVImage> Register(const KVUUID& id, const Bytes& bytes = {},
                                      const std::string& path = "") {
        std::shared_ptr<KVImage> record = KVImage::FindOrRegister(id);
        // The store keeps the record under mOwner, so a test need not hold the returned pointer.
        KVEmbeddedDataStore::GetInstance().Retain(mOwner, id);
        // Bytes and path are set even when the id already had a record, so a second call with the
        // same id puts that record back to a known state.
        record->SetBytes(bytes);
        record->SetPath(path);
        return record;
    }

    // The text read from `content` (the children of "Content").
    void ReadContent(const std::string& content) {
        // The XML document lives only for this call, and the result is what has arrived in mText.
        auto document = xmlnodetest::UnderRoot("<Content>" + content + "</Content>");
        KVXMLText(*document, mText.get()).ReadElement("Content");
    }

    // The image the text holds at the offset.
    KVEmbeddedImage ImageAt(int offset) {
        const KVEmbeddedObjectRef object = mText->GetEmbeddedRefAt(offset);
        // An ASSERT cannot be used in a function that returns a value, so this only records the
        // failure and goes on.
        EXPECT_FALSE(object.IsNull());
        return KVEmbeddedImage(object.GetEngineObject());
    }

    // "Images" read under the root of a new document, over the flag's document.
    void ReadImages(const std::string& images, KVDocument* document = nullptr) {
        auto xml = xmlnodetest::UnderRoot(images);
        KVXMLImagesNode(*xml, document).Read();
        // Reading must leave the cursor where it found it, on the root, or a caller would carry on
        // from the wrong element.
        EXPECT_TRUE(xmlnodetest::OnRoot(*xml));
    }

    // "Images" of the written-image set, written under a new root over the document.
    std::string WriteImages(KVDocument* document = nullptr) {
        auto xml = xmlnodetest::EmptyRoot();
        // Writing takes the ids from the set and leaves it empty, so a second call without new
        // insertions writes an "Images" with no children.
        KVXMLImagesNode(*xml, document).Write();
        EXPECT_TRUE(xmlnodetest::OnRoot(*xml));
        return xmlnodetest::Compact(*xml);
    }

    std::shared_ptr<KVFolioText> mText;
    CountingDecoder* mDecoder = nullptr;
    // Made anew with each fixture object, so the records held by two tests never share an owner.
    const KVUUID mOwner = KVUUID::Generate();
    kvtest::FakePlatformDocument mPlatform;
    // Takes the address of mPlatform and so must be declared after it: members are built in this
    // order and destroyed in reverse.
    kvtest::FakeDocument mDocument{&mPlatform};
};

// Written in lower case, the form in which KVUUID::ToString gives an id back, also when the file
// had it in upper case.
const char* const kId = "0b5e8c1a-3f2d-4c6e-9a7b-1d2e3f4a5b6c";

TEST_F(KVXMLImagesNodeTest, APictureWritesItsIdAndDisplaySizeAndJoinsTheWrittenSet) {
    KVUUID id;
    ASSERT_TRUE(KVUUID::FromString(kId, id));
    auto xml = xmlnodetest::EmptyRoot();
    // Writing a "Picture" has two results: the element under the cursor, and the id in the written
    // set, from which "Images" later learns which records to store.
    KVXMLPictureWriter(*xml, KVEmbeddedImage(id, {120, 80})).Write();
    EXPECT_EQ(std::string("<Korvel><Picture Id=\"") + kId + "\" Width=\"120\" Height=\"80\"/></Korvel>",
              xmlnodetest::Compact(*xml));
    EXPECT_TRUE(xmlnodetest::OnRoot(*xml));
    EXPECT_TRUE(KVXMLWrittenImages::GetInstance().Contains(id));
    const xmltest::XMLOutline outline = xmltest::ParseOutline(xmltest::Serialise(*xml));
    EXPECT_EQ("Picture Id=\"" + std::string(kId) + "\" Width=\"120\" Height=\"80\"",
              outline.children.at(0).Line());
}

// The two flags describe the expected id. With nilId it is nil, with idAsWritten it equals kId,
// and with neither it only has to differ from nil, as for a malformed id.
struct PictureCase {
    const char* name;
    std::string element;
    bool nilId;
    bool idAsWritten;
    // A width or height that is missing or not a number is expected as -1.
    KVGenericDimension<int> size;
};

TEST_F(KVXMLImagesNodeTest, APictureReadsItsAttributesAndRegistersAnEmptyRecord) {
    const PictureCase cases[] = {
        {"every attribute",
         std::string("<Picture Id=\"") + kId + "\" Width=\"120\" Height=\"80\"/>",
         false,
         true,
         {120, 80}},
        {"an upper-case id",
         "<Picture Id=\"0B5E8C1A-3F2D-4C6E-9A7B-1D2E3F4A5B6C\" Width=\"5\" Height=\"6\"/>",
         false,
         true,
         {5, 6}},
        {"no size", std::string("<Picture Id=\"") + kId + "\"/>", false, true, {-1, -1}},
        {"a size that is no number",
         std::string("<Picture Id=\"") + kId + "\" Width=\"wide\" Height=\"\"/>",
         false,
         true,
         {-1, -1}},
        {"an empty id", "<Picture Id=\"\" Width=\"7\" Height=\"8\"/>", true, false, {7, 8}},
        {"no id", "<Picture Width=\"7\" Height=\"8\"/>", true, false, {7, 8}},
        {"a malformed id", "<Picture Id=\"not-an-id\" Width=\"7\" Height=\"8\"/>", false, false, {7, 8}},
    };
    for (const PictureCase& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case starts with a new text, so the picture stands at offset 2, right after "ab".
        mText = std::make_shared<KVFolioText>();
        ReadContent("<Paragraph><Text>ab</Text>" + test.element + "</Paragraph>");
        ASSERT_EQ(4, mText->GetTextSize());
        const KVEmbeddedImage image = ImageAt(2);
        EXPECT_EQ(test.size, image.GetDisplaySize());
        if (test.nilId) {
            EXPECT_EQ(KVUUID::Nil(), image.GetDataID());
        }
        if (test.idAsWritten) {
            EXPECT_EQ(kId, KVUUID::ToString(image.GetDataID()));
        }
        if (!test.nilId && !test.idAsWritten) {
            EXPECT_NE(KVUUID::Nil(), image.GetDataID());
        }
        const std::shared_ptr<KVImage> record = KVImage::Find(image.GetDataID());
        // A record must exist for each outcome, the nil id included, because "Images" fills only
        // records that are already there.
        ASSERT_NE(nullptr, record);
        EXPECT_EQ("", record->GetPath());
    }
}

TEST_F(KVXMLImagesNodeTest, TheSamePictureTwiceWritesTwoPicturesAndOneImage) {
    const KVUUID id = KVUUID::Generate();
    Register(id, {1, 2, 3}, "/pictures/dot.png");
    // Two display sizes under one id: the size belongs to the place in the text, the bytes and
    // path to the shared record.
    for (const int size : {10, 20}) {
        KVEmbeddedImage image(id, {size, size});
        mText->InsertEmbeddedRef(image, KVRangeSpec(mText->GetTextLength()));
    }
    auto xml = xmlnodetest::EmptyRoot();
    // The content has to be written first, since that fills the set from which the next line
    // writes "Images".
    KVXMLText(*xml, mText.get()).WriteElement("Content", {});
    KVXMLImagesNode(*xml, &mDocument).Write();
    const xmltest::XMLOutline outline = xmltest::ParseOutline(xmltest::Serialise(*xml));
    // Both places keep their own "Picture", while the id enters the set only once and so gives a
    // single "Image".
    ASSERT_EQ(2u, outline.Find("Content/Paragraph")->children.size());
    EXPECT_EQ("Images Hidden=\"0\"\n  Image Id=\"" + KVUUID::ToString(id) +
                  "\" Length=\"4\" Path=\"/pictures/dot.png\" \"!!w9'\"\n",
              outline.Find("Images")->Dump());
    EXPECT_TRUE(xmltest::PassesXmllint(xmltest::Serialise(*xml)));
    // "Images" leaves the set empty.
    EXPECT_FALSE(KVXMLWrittenImages::GetInstance().Contains(id));
    EXPECT_EQ("<Korvel><Images Hidden=\"0\"/></Korvel>", WriteImages());
}

TEST_F(KVXMLImagesNodeTest, AWrittenPictureWithoutARecordGetsNoImage) {
    const KVUUID missing = KVUUID::Generate();
    const KVUUID kept = KVUUID::Generate();
    Register(kept, {0, 0, 0, 0, 9}, "");
    KVXMLWrittenImages::GetInstance().Insert(missing);
    KVXMLWrittenImages::GetInstance().Insert(kept);
    // The id without a record is passed over and the next one is still written. Five bytes are
    // padded to eight: the zero group gives "~", and 09 00 00 00 gives "!!!!*", as '!' + 9 is '*'.
    EXPECT_EQ("<Korvel><Images Hidden=\"0\"><Image Id=\"" + KVUUID::ToString(kept) +
                  "\" Length=\"8\" Path=\"\">~!!!!*</Image></Images></Korvel>",
              WriteImages());
}

TEST_F(KVXMLImagesNodeTest, HiddenIsTheDocumentsFlagAndZeroWithoutADocument) {
    mDocument.SetImagesHidden(true);
    EXPECT_EQ("<Korvel><Images Hidden=\"1\"/></Korvel>", WriteImages(&mDocument));
    EXPECT_EQ("<Korvel><Images Hidden=\"0\"/></Korvel>", WriteImages());
    mDocument.SetImagesHidden(false);
    EXPECT_EQ("<Korvel><Images Hidden=\"0\"/></Korvel>", WriteImages(&mDocument));
    // The worker's form writes through a node without the document.
    mDocument.SetImagesHidden(true);
    auto xml = xmlnodetest::EmptyRoot();
    KVXMLImagesNode node(*xml, &mDocument);
    node.LaunchWriteAsync();
    // The tree is compared only after the launched write has been finished. Although the node was
    // built over a document whose flag is set, this way of writing puts 0.
    node.FinishWriteAsync();
    EXPECT_EQ("<Korvel><Images Hidden=\"0\"/></Korvel>", xmlnodetest::Compact(*xml));
}

struct HiddenCase {
    const char* images;
    bool hidden;
};

// The table shows where the line runs: "yes" and "7" set the flag, while an empty text, "00" and a
// missing attribute clear it.
TEST_F(KVXMLImagesNodeTest, HiddenReadsAnyNonZeroTextAsSet) {
    const HiddenCase cases[] = {
        {"<Images Hidden=\"1\"/>", true},   {"<Images Hidden=\"0\"/>", false},
        {"<Images Hidden=\"\"/>", false},   {"<Images/>", false},
        {"<Images Hidden=\"yes\"/>", true}, {"<Images Hidden=\"7\"/>", true},
        {"<Images Hidden=\"00\"/>", false},
    };
    for (const HiddenCase& test : cases) {
        SCOPED_TRACE(test.images);
        // The flag starts as the opposite of the expected value, so a read that left it alone
        // would fail.
        mDocument.SetImagesHidden(!test.hidden);
        ReadImages(test.images, &mDocument);
        EXPECT_EQ(test.hidden, mDocument.AreImagesHidden());
    }
    // Without "Images" the flag stays.
    mDocument.SetImagesHidden(true);
    // An "Images" without the attribute clears the flag, but a file without the element does not
    // touch it.
    ReadImages("<Content/>", &mDocument);
    EXPECT_TRUE(mDocument.AreImagesHidden());
}

struct ImageCase {
    const char* name;
    std::string image;  // the "Image" element; its id is the record's
    Bytes bytes;        // the record's bytes after reading
    std::string path;   // and its path
};

// An image is taken whole or not at all. In the refused cases the path stays "/old.png" along with
// the old bytes, even where the element brings a path of its own.
TEST_F(KVXMLImagesNodeTest, AnImageFillsItsRecordOrLeavesItAsItWas) {
    const Bytes before = {9, 9, 9, 9};
    const std::string open = std::string("<Image Id=\"") + kId + "\" ";
    // The common start of the elements. Each case adds its length, its path and its text.
    const ImageCase cases[] = {
        {"a whole image", open + "Length=\"4\" Path=\"/p.png\">!!w9'</Image>", {1, 2, 3, 0}, "/p.png"},
        {"line breaks in the text",
         open + "Length=\"8\" Path=\"\">!!w\n9'\n  ~</Image>",
         {1, 2, 3, 0, 0, 0, 0, 0},
         ""},
        {"no length", open + "Path=\"/p.png\">!!w9'</Image>", before, "/old.png"},
        {"a negative length", open + "Length=\"-4\">!!w9'</Image>", before, "/old.png"},
        {"the largest length", open + "Length=\"2147483647\">!!w9'</Image>", before, "/old.png"},
        {"more bytes than the text holds", open + "Length=\"24\">!!w9'</Image>", before, "/old.png"},
        {"a digit outside 0 to 84", open + "Length=\"4\">!!{9'</Image>", before, "/old.png"},
        {"an empty text of length 0", open + "Length=\"0\" Path=\"\"/>", {}, ""},
    };
    KVUUID id;
    ASSERT_TRUE(KVUUID::FromString(kId, id));
    for (const ImageCase& test : cases) {
        SCOPED_TRACE(test.name);
        // The cases share one record, so it is put back to the old bytes and path before each of
        // them.
        const std::shared_ptr<KVImage> record = Register(id, before, "/old.png");
        // Five characters allow at most 5 × 4 = 20 bytes, so a length of 24 is refused. Length 0
        // with no text is valid, however, and empties the record.
        ReadImages("<Images>" + test.image + "</Images>");
        EXPECT_EQ(test.bytes, *record->GetBytes());
        EXPECT_EQ(test.path, record->GetPath());
    }
}

TEST_F(KVXMLImagesNodeTest, AnImageWhoseIdNoPictureRegisteredIsDropped) {
    const KVUUID id = KVUUID::Generate();
    ReadImages("<Images><Image Id=\"" + KVUUID::ToString(id) + "\" Length=\"4\">!!w9'</Image></Images>");
    // The image must not create a record of its own, and its bytes must not reach the decoder
    // either.
    EXPECT_EQ(nullptr, KVImage::Find(id));
    EXPECT_EQ(0, mDecoder->GetCalls());
}

TEST_F(KVXMLImagesNodeTest, ANilPictureTakesOnlyAnImageWithAnEmptyOrNilId) {
    // A "Picture" with a missing or empty id is read as nil, so this is the record such pictures
    // share.
    const std::shared_ptr<KVImage> record = Register(KVUUID::Nil());
    ReadImages("<Images><Image Id=\"" + KVUUID::ToString(KVUUID::Generate()) +
               "\" Length=\"4\">!!w9'</Image></Images>");
    // An image with a real id must not land in the nil record.
    EXPECT_TRUE(record->GetBytes()->empty());
    ReadImages("<Images><Image Id=\"\" Length=\"4\">!!w9'</Image></Images>");
    EXPECT_EQ((Bytes{1, 2, 3, 0}), *record->GetBytes());
    ReadImages("<Images><Image Id=\"00000000-0000-0000-0000-000000000000\" Length=\"4\">~</Image></Images>");
    EXPECT_EQ((Bytes{0, 0, 0, 0}), *record->GetBytes());
}

// Images are decoded on several threads, so the result must follow the order in the file and not
// the order in which the work ends.
TEST_F(KVXMLImagesNodeTest, OneIdInTwoImagesGivesOneRecordFilledByTheLast) {
    KVUUID id;
    ASSERT_TRUE(KVUUID::FromString(kId, id));
    // Registered with no bytes, which makes no call to the decoder, so the count at the end stands
    // for the images read.
    const std::shared_ptr<KVImage> record = Register(id);
    std::string images = "<Images>";
    for (int copy = 0; copy < 50; ++copy)
        images += std::string("<Image Id=\"") + kId + "\" Length=\"4\" Path=\"/first\">!!!!\"</Image>";
    // The fifty earlier copies hold 01 00 00 00 and "/first", so a wrong winner shows in both the
    // bytes and the path.
    images += std::string("<Image Id=\"") + kId + "\" Length=\"4\" Path=\"/last\">!!w9'</Image></Images>";
    // Repeated to give a race between the copies more chances to show. Of the 20 × 51 elements
    // read, just 20 are decoded, one in each round.
    for (int round = 0; round < 20; ++round) {
        ReadImages(images);
        EXPECT_EQ((Bytes{1, 2, 3, 0}), *record->GetBytes());
        EXPECT_EQ("/last", record->GetPath());
    }
    // Only the element that wins is decoded.
    EXPECT_EQ(20, mDecoder->GetCalls());
}

TEST_F(KVXMLImagesNodeTest, ThousandsOfImagesAreDecodedOnABoundedPool) {
    // Far fewer threads than images, so a thread started for each image would break the bounds
    // below.
    KVXMLImagesNode::SetThreadLimit(3);
    constexpr int kImages = 3000;
    std::vector<std::shared_ptr<KVImage>> records;
    std::string images = "<Images>";
    for (int i = 0; i < kImages; ++i) {
        const KVUUID id = KVUUID::Generate();
        records.push_back(Register(id));
        // The index goes into the first two bytes, low byte first: 300 gives 2C 01 01 02. Indices
        // below 3000 fit, so no two images are alike and swapped results would be noticed.
        const Bytes bytes = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8), 1, 2};
        images += "<Image Id=\"" + KVUUID::ToString(id) + "\" Length=\"4\" Path=\"\">" +
                  KVXMLBase85Codec::Encode(bytes) + "</Image>";
    }
    images += "</Images>";
    ReadImages(images);
    // One call for each image: none is skipped and none is decoded twice.
    EXPECT_EQ(kImages, mDecoder->GetCalls());
    // These are upper bounds only, since the pool may get by with fewer threads. This line limits
    // the different threads used, the next one the decodes that overlap.
    EXPECT_LE(mDecoder->ThreadsUsed(), 3u);
    EXPECT_LE(mDecoder->GetMost(), 3);
    for (int i = 0; i < kImages; ++i) {
        ASSERT_EQ((Bytes{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8), 1, 2}),
                  *records[i]->GetBytes());
        // The test decoder makes a bitmap from any non-empty bytes, so a null here would mean that
        // the decoded result never reached the record.
        ASSERT_NE(nullptr, records[i]->GetBitmap());
    }
}

TEST_F(KVXMLImagesNodeTest, ThousandsOfPicturesAreEncodedOnABoundedPoolInTheOrderWritten) {
    constexpr int kImages = 2000;
    std::vector<KVUUID> ids;
    for (int i = 0; i < kImages; ++i) {
        ids.push_back(KVUUID::Generate());
        // Sizes go from 0 to 36 bytes, so empty, padded and full groups all occur. The path
        // carries the index, by which the order is checked at the end.
        Register(ids.back(), Bytes(static_cast<std::size_t>(i % 37), static_cast<std::uint8_t>(i)),
                 "/p" + std::to_string(i));
    }
    std::string written[2];
    // The run with one thread gives the text that the run with seven must match.
    const unsigned limits[] = {1, 7};
    for (int run = 0; run < 2; ++run) {
        KVXMLImagesNode::SetThreadLimit(limits[run]);
        // The ids go in again before each run, because the write of the first run empties the set.
        for (const KVUUID& id : ids) KVXMLWrittenImages::GetInstance().Insert(id);
        written[run] = WriteImages();
    }
    EXPECT_EQ(written[0], written[1]);
    const xmltest::XMLOutline outline = xmltest::ParseOutline(written[1]);
    ASSERT_EQ(static_cast<std::size_t>(kImages), outline.Child("Images")->children.size());
    // The attributes are written as Id, Length, Path, so index 2 is the path. The images must
    // follow the order in which their ids were inserted.
    for (int i = 0; i < kImages; ++i)
        ASSERT_EQ("/p" + std::to_string(i), outline.Child("Images")->children[i].attributes[2].second);
}

}  // namespace
