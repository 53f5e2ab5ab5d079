// Tagged screenplay text dropped into a script: the drag carries the "pTaD" record, the receiving
// script takes its tags under numbers of its own, Undo takes the drop back whole, and data of an
// older version (bare numbers) still drops, untagged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVClipboardType.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Display/KVFolioScrapText.h"
#include "script/Scrap/KVCopyPasteUtils.h"
#include "script/Text/KVSPText.h"
#include "tagging/KVTaggingHooks.h"
#include "tagging/Streams/KVTagsDataStream.h"
#include "tests/tagging/support/TGTaggingFixture.h"

namespace {

using TaggingTesting::NumbersOf;
using TaggingTesting::TGTaggingFixture;
using Range = KVGenericRange<int>;

// The drop action of the text views.
constexpr int kDropActionID = 14;

class KVTaggedDropTest : public TGTaggingFixture {
protected:
    void SetUp() override {
        TGTaggingFixture::SetUp();
        mText->SetText(KVString("aaaabbbbcccc"), KVRangeSpec(0, 0));
        mChair = AddPropTag("CHAIR");
        mTable = AddPropTag("TABLE");
        Manager().AddTag(mChair, {0, 4}, false);
        Manager().AddTag(mTable, {2, 6}, false);
        mOther = MakeTaggedScript();
        mOther->GetText()->SetText(KVString("zzzz"), KVRangeSpec(0, 0));
    }
    void TearDown() override {
        mOther.reset();
        TGTaggingFixture::TearDown();
    }
    // What a drag of the range of the fixture's text carries, its tags as given.
    KVFolioText::DroppedData Dragged(const Range& range, std::unique_ptr<KVMemObject> tags) {
        KVFolioText::DroppedData data;
        std::unique_ptr<KVFolioScrapText> scrap = mText->CopyToNewScrap(KVRangeSpec(range));
        KVMemObject block;
        {
            KVOStream out(block);
            out.WriteObject(*scrap);
        }
        block.SetPosition(0);
        data.emplace(KVClipboardType(KVString(KVSPText::kScrapType)), block);
        if (tags) data.emplace(KVClipboardType(KVString(KVSPText::kTagsScrapType)), *tags);
        return data;
    }
    Range Drop(KVScript& script, const KVFolioText::DroppedData& data, int offset) {
        const KVUndoScope step(script.GetText()->GetUndoable(), kDropActionID);
        return script.GetText()->DropText(data, offset);
    }
    std::vector<std::string> NamesAt(KVScript& script, int offset) {
        std::vector<std::string> names;
        KVTagManager& manager = *script.GetTagManager();
        for (const KVUUID& id : manager.GetDefinitionIds(manager.GetTagNumberAt({offset, offset + 1})))
            if (const KVTagDefinition* tag = manager.FindDefinition(id)) names.push_back(tag->GetName());
        std::sort(names.begin(), names.end());
        return names;
    }

    KVUUID mChair;
    KVUUID mTable;
    std::unique_ptr<KVScript> mOther;
};

}  // namespace

TEST_F(KVTaggedDropTest, TheDragCarriesTheTagsRecord) {
    const std::unique_ptr<KVMemObject> tags = KVCopyPasteUtils::GetTagsData({0, 6}, *mText);
    ASSERT_NE(nullptr, tags);
    ASSERT_GT(tags->GetLength(), 8);
    EXPECT_EQ("pTaD", std::string(reinterpret_cast<const char*>(tags->GetData()) + 4, 4));
    EXPECT_EQ(nullptr, KVCopyPasteUtils::GetTagsData({8, 12}, *mText)) << "untagged text carries none";
}

// Before, a drop that carried tags was refused whole with a beep.
TEST_F(KVTaggedDropTest, AnotherScriptTakesTheDroppedTagsUnderItsOwnNumbers) {
    const std::string before = NumbersOf(*mOther->GetText());
    // At the start of the text, where no space goes before the dropped word.
    const Range dropped = Drop(*mOther, Dragged({0, 6}, KVCopyPasteUtils::GetTagsData({0, 6}, *mText)), 0);
    EXPECT_EQ((Range{0, 6}), dropped);
    EXPECT_EQ("aaaabbzzzz", ScriptTesting::ContentOf(*mOther->GetText()).substr(0, 10));
    EXPECT_EQ((std::vector<std::string>{"CHAIR"}), NamesAt(*mOther, 0));
    EXPECT_EQ((std::vector<std::string>{"CHAIR", "TABLE"}), NamesAt(*mOther, 3));
    EXPECT_EQ((std::vector<std::string>{"TABLE"}), NamesAt(*mOther, 5));
    EXPECT_TRUE(NamesAt(*mOther, 6).empty());
    EXPECT_NE(nullptr, mOther->GetTagManager()->FindCategory(mProps));

    mDocument->Undo();
    EXPECT_EQ("zzzz", ScriptTesting::ContentOf(*mOther->GetText()).substr(0, 4));
    EXPECT_EQ(before, NumbersOf(*mOther->GetText()));
}

// An older version's bare numbers name the copying script's tags: the text drops, untagged.
TEST_F(KVTaggedDropTest, DataOfAnOlderVersionDropsUntagged) {
    auto old = std::make_unique<KVMemObject>(64);
    {
        KVOStream out(*old);
        out << std::int32_t{1} << std::int32_t{0} << std::int32_t{4} << std::int16_t{1};
    }
    old->SetPosition(0);
    const Range dropped = Drop(*mOther, Dragged({0, 6}, std::move(old)), 0);
    EXPECT_EQ((Range{0, 6}), dropped);
    EXPECT_EQ("aaaabbzzzz", ScriptTesting::ContentOf(*mOther->GetText()).substr(0, 10));
    EXPECT_EQ(std::string(NumbersOf(*mOther->GetText()).size(), '.'), NumbersOf(*mOther->GetText()));
    EXPECT_TRUE(mOther->GetTagManager()->GetDefinitions().empty());
}

// Without the tagging layer the text cannot give the tags numbers: the drop is refused, and
// nothing of it goes in.
TEST_F(KVTaggedDropTest, WithoutTheTaggingLayerATaggedDropIsRefused) {
    const KVFolioText::DroppedData data = Dragged({0, 6}, KVCopyPasteUtils::GetTagsData({0, 6}, *mText));
    KVTaggingHooks::RemoveHooks();
    Drop(*mOther, data, 0);
    EXPECT_EQ("zzzz", ScriptTesting::ContentOf(*mOther->GetText()).substr(0, 4));
    KVTaggingHooks::InstallHooks();
}
