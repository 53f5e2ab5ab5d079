// The tag data that goes with a copied or dragged range of a screenplay.
#include "script/Scrap/KVCopyPasteUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using ScriptTesting::SCOpenScriptFixture;

// The length is passed on because the data holds zero bytes, at which a plain C string would end.
// It copies the whole block, wherever its position stands.
std::string BytesOf(const KVMemObject& block) {
    return std::string(reinterpret_cast<const char*>(block.GetData()),
                       static_cast<std::size_t>(block.GetLength()));
}

void Tag(KVFolioText& text, int start, int end, int number) {
    text.ApplyFontDesc(KVFontDesc::MakeTagNumber(number), KVRangeSpec(start, end),
                       KVFolioText::UndoRecording::kNone);
}

// "aaaabbbbccccdddd" tagged 3, untagged, 4, 3.
class KVCopyPasteUtilsTest : public SCOpenScriptFixture {
protected:
    // The letters go in first, since a tag needs characters to sit on.
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        mText->SetText(KVString("aaaabbbbccccdddd"), KVRangeSpec(0, 0));
        Tag(*mText, 0, 4, 3);
        Tag(*mText, 8, 12, 4);
        Tag(*mText, 12, 16, 3);
    }
};

// The range 2 to 10 meets two tagged runs. The first, 0 to 4, is cut to 2 to 4 and counts as 0 to
// 2 from the range's start; the second, 8 to 12, is cut to 8 to 10 and counts as 6 to 8. The
// literals state their length because they contain zero bytes.
TEST_F(KVCopyPasteUtilsTest, TheTaggedRunsOfTheRangeCutToItAndCountedFromItsStart) {
    const struct {
        const char* name;
        KVGenericRange<int> range;
        std::string bytes;  // empty: no data
    } cases[] = {
        {"inside one run",
         {1, 3},
         std::string("\0\0\0\1"
                     "\0\0\0\0"
                     "\0\0\0\2"
                     "\0\3",
                     14)},
        {"across the untagged run",
         {2, 10},
         std::string("\0\0\0\2"
                     "\0\0\0\0"
                     "\0\0\0\2"
                     "\0\3"
                     "\0\0\0\6"
                     "\0\0\0\2"
                     "\0\4",
                     24)},
        {"untagged only", {4, 8}, ""},
        {"empty", {9, 9}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<KVMemObject> data = KVCopyPasteUtils::GetTagsData(c.range, *mText);
        if (c.bytes.empty()) {
            // No tags means a null pointer, not an empty block.
            EXPECT_EQ(nullptr, data);
            continue;
        }
        ASSERT_NE(nullptr, data);
        // The block comes back rewound, so a reader can start at once.
        EXPECT_EQ(0, data->GetPosition());
        EXPECT_EQ(c.bytes, BytesOf(*data));
    }
}

// The letters do carry a tag here; the answer is null because of the kind of text.
TEST_F(KVCopyPasteUtilsTest, APlainTextHasNoTags) {
    KVFolioText plain;
    plain.SetText(KVString("aaaa"), KVRangeSpec(0, 0));
    Tag(plain, 0, 4, 3);
    EXPECT_EQ(nullptr, KVCopyPasteUtils::GetTagsData({0, 4}, plain));
}

}  // namespace
