#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/Streams/KVMemObject.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVClipboardType.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVBoardItemFinder.h"
#include "script/Text/KVSPText.h"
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
        std::map<KVClipboardType, KVMemObject> data;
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
