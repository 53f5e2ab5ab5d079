#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVClipboardType.h"
#include "Common/UI/KVUserLiason.h"
#include "FolioText/Display/KVFolioScrapText.h"
#include "script/Scrap/KVBoardItemFinder.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/Document/SCCommandDoubles.h"
#include "tests/script/Paragraphs/SCRunBytes.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

namespace Types = KVElementTypes;
using ScriptTesting::SCParagraph;
using Paragraphs = std::vector<SCParagraph>;

class ItemsFinder : public KVBoardItemFinder {
public:
    std::optional<Item> FindBoardItem(const KVUUID& id) override {
        const auto found = items.find(KVUUID::ToString(id));
        if (found == items.end()) return std::nullopt;
        return found->second;
    }
    void Add(const std::string& id, const std::string& title, const std::string& content) {
        auto text = std::make_shared<KVFolioText>();
        text->InsertTextAt(KVString(content), KVRangeSpec(0));
        items[id] = Item{KVString(title), text};
    }

    std::map<std::string, Item> items;
};

const std::string kBeach = "0f8fad5b-d9cb-469f-a165-70867728950e";
const std::string kLake = "7c9e6679-7425-40de-944b-e07fc1f90ae7";
const std::string kUnknown = "16fd2706-8baf-433b-82eb-8c7fada847da";

// The item box of the ids, as a drag carries it.
KVMemObject ItemBox(const std::vector<std::string>& ids) {
    std::vector<std::uint8_t> bytes;
    const auto int32 = [&bytes](std::int32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    };
    int32(static_cast<std::int32_t>(ids.size()));
    for (const std::string& id : ids) {
        int32(static_cast<std::int32_t>(id.size()));
        bytes.insert(bytes.end(), id.begin(), id.end());
    }
    KVMemObject block;
    block.Write(bytes.data(), static_cast<int>(bytes.size()));
    block.SetPosition(0);
    return block;
}

class KVSPTextDropTest : public ScriptTesting::SCOpenScriptFixture {
protected:
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        ScriptTesting::FillParagraphs(*mScript, {{"Old text.", Types::kAction}});
        mFinder.Add(kBeach, "The Beach", "Waves.");
        mFinder.Add(kLake, "The Lake", "Ripples.");
        mScript->GetText()->SetBoardItemFinder(&mFinder);
    }

    // The items' texts go before the engine does.
    void TearDown() override {
        mScript->GetText()->SetBoardItemFinder(nullptr);
        mFinder.items.clear();
        SCOpenScriptFixture::TearDown();
    }

    KVGenericRange<int> Drop(const std::vector<std::string>& ids, int offset) {
        KVFolioText::DroppedData data;
        data[KVClipboardType(KVString(KVSPText::kItemBoxType))] = ItemBox(ids);
        return mScript->GetText()->DropText(data, offset);
    }

    ItemsFinder mFinder;
};

}  // namespace

TEST_F(KVSPTextDropTest, TwoBoardItemsDroppedInsideAParagraphBecomeScenesOfTheirOwn) {
    const KVGenericRange<int> answered = Drop({kBeach, kLake}, 3);

    EXPECT_EQ(3, answered.start);
    EXPECT_EQ((Paragraphs{{"Old", Types::kAction},
                          {"The Beach", Types::kSceneHeading},
                          {"Waves.", Types::kAction},
                          {"The Lake", Types::kSceneHeading},
                          {"Ripples.", Types::kAction},
                          {" text.", Types::kAction}}),
              ScriptTesting::ParagraphsOf(*mScript));
}

TEST_F(KVSPTextDropTest, AnUnknownOrMalformedIdInsertsOnlyItsBreak) {
    Drop({kUnknown, "not an id, but thirty-six characters"}, 0);
    // The break before the items, then one for each entry.
    EXPECT_EQ("\r\r\rOld text.", ScriptTesting::ContentOf(*mScript->GetText()));
}

TEST_F(KVSPTextDropTest, ScrapTypesPutBoardItemsAndTagsBeforeTheBaseTypes) {
    const std::vector<KVString> types = mScript->GetText()->GetScrapTypes();
    ASSERT_LE(2u, types.size());
    EXPECT_EQ(KVSPText::kItemBoxType, types[0].ToStdString());
    EXPECT_EQ(KVSPText::kTagsScrapType, types[1].ToStdString());
}

TEST_F(KVSPTextDropTest, AnItemNoBoardHasAnswersTheMostInt) {
    EXPECT_EQ(INT_MAX, mScript->GetText()->InsertBoardItem(KVUUID()));
}

// ---- Tag data ----

namespace {

// The stream id "pTaD" of a tag-data record, first character in the high byte.
constexpr std::int32_t kTagDataID = 0x70546144;

// A tag-data record as a copying script writes it: tag number 7 standing for one tag (its
// definition left empty), the whole as one record.
kvtest::Bytes TagRecord() {
    const kvtest::Bytes entry = ScriptTesting::SCBytes().Hex("00 07").String(kBeach).Get();
    const kvtest::Bytes fields = ScriptTesting::SCBytes().Field(1, entry).Field(2, {}).Get();
    const ScriptTesting::SCBytes table = ScriptTesting::SCBytes()
                                             .Int32(kTagDataID)
                                             .Int32(static_cast<std::int32_t>(fields.size()))
                                             .Append(fields);
    return ScriptTesting::SCBytes().Int32(table.GetSize()).Append(table.Get()).Get();
}

KVMemObject BlockOf(const kvtest::Bytes& bytes) {
    KVMemObject block;
    block.Write(bytes.data(), static_cast<int>(bytes.size()));
    block.SetPosition(0);
    return block;
}

class KVSPTextTagDropTest : public ScriptTesting::SCOpenScriptFixture {
protected:
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        auto liaison = std::make_unique<ScriptTesting::SCCountingLiaison>();
        mLiaison = liaison.get();
        KVUserLiason::SetInstance(std::move(liaison));
        ScriptTesting::FillParagraphs(*mScript, {{"Old text.", Types::kAction}});
    }
    void TearDown() override {
        KVUserLiason::Reset();
        SCOpenScriptFixture::TearDown();
    }

    // The styled scrap of "Old" as a drag carries it.
    KVMemObject Scrap() {
        const std::unique_ptr<KVFolioScrapText> scrap = mText->CopyToNewScrap(KVRangeSpec(0, 3));
        KVMemObject block;
        KVOStream out(block);
        out.WriteObject(*scrap);
        return block;
    }

    ScriptTesting::SCCountingLiaison* mLiaison = nullptr;
};

}  // namespace

// Tags can only be taken with numbers the script's tag manager gives them: until there is one,
// the drop is refused whole, whether its tag record is sound or damaged, and says so.
TEST_F(KVSPTextTagDropTest, ADropCarryingTagsIsRefusedWholeAndChangesNothing) {
    const kvtest::Bytes good = TagRecord();
    const kvtest::Bytes cut(good.begin(), good.begin() + 12);
    kvtest::Bytes overlong = good;
    overlong[11] = 0x7F;  // a table longer than the record
    struct Case {
        const char* name;
        kvtest::Bytes tags;
    };
    for (const Case& c : {Case{"a sound tag record", good}, Case{"a record cut short", cut},
                          Case{"a table longer than its record", overlong}, Case{"no bytes", {}}}) {
        SCOPED_TRACE(c.name);
        const int beeps = mLiaison->beeps;
        KVFolioText::DroppedData data;
        data[KVClipboardType(KVString(KVSPText::kScrapType))] = Scrap();
        data[KVClipboardType(KVString(KVSPText::kTagsScrapType))] = BlockOf(c.tags);
        EXPECT_TRUE(mText->DropText(data, 9).IsUnresolved());
        EXPECT_EQ("Old text.", ScriptTesting::ContentOf(*mText));
        EXPECT_EQ(beeps + 1, mLiaison->beeps);

        KVTextInterface::DropData typed;
        for (const auto& [type, block] : data) typed.emplace(type.GetString(), block);
        EXPECT_FALSE(static_cast<KVTextInterface&>(*mText).DropText(typed, 9)) << "the view is told";
        EXPECT_EQ("Old text.", ScriptTesting::ContentOf(*mText));
    }
    // The same scrap without tags goes in.
    KVFolioText::DroppedData data;
    data[KVClipboardType(KVString(KVSPText::kScrapType))] = Scrap();
    EXPECT_FALSE(mText->DropText(data, 9).IsUnresolved());
    EXPECT_EQ("Old text.Old", ScriptTesting::ContentOf(*mText));
}

// The drop types share their four-character code: a styled scrap dropped together with board
// items must still reach the text (it goes in as a scrap does, before any item).
TEST_F(KVSPTextTagDropTest, AScrapDroppedBesideBoardItemsIsPasted) {
    KVFolioText::DroppedData data;
    data[KVClipboardType(KVString(KVSPText::kItemBoxType))] = ItemBox({kBeach});
    data[KVClipboardType(KVString(KVSPText::kScrapType))] = Scrap();
    ASSERT_EQ(2u, data.size());
    EXPECT_FALSE(mText->DropText(data, 9).IsUnresolved());
    EXPECT_EQ("Old text.Old", ScriptTesting::ContentOf(*mText));
}
