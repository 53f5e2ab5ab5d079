// Ctrl+C and Ctrl+V through the clipboard carry the copied runs' tags into another script, and a
// scrap put there without them (older data) pastes its text untagged.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/Streams/KVMemObject.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVClipboard.h"
#include "Common/UI/KVClipboardImp.h"
#include "Common/UI/KVClipboardType.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Text/KVFolioTextClipboard.h"
#include "script/Text/KVSPText.h"
#include "tests/tagging/support/TGTaggingFixture.h"

namespace {

using TaggingTesting::NumbersOf;
using TaggingTesting::TGTaggingFixture;

// The boards in memory, by type name.
class MemoryClipboard : public KVClipboardImp {
public:
    // Tells whether the type was put there, whatever its size. Asking about an unused board adds
    // an empty entry for it, which still reads as no data.
    bool HasData(const KVClipboardType& type, int board) override {
        return boards[board].count(type.GetString().StdString()) != 0;
    }
    // The bytes are copied, so the caller's block need not outlive the call. Putting the same type
    // again replaces the earlier data.
    void PutData(const KVClipboardType& type, KVMemObject& data, int board) override {
        boards[board][type.GetString().StdString()] = std::string(
            reinterpret_cast<const char*>(data.GetData()), static_cast<std::size_t>(data.GetLength()));
    }
    // Each call builds a new block that the caller owns and may read or change without touching
    // the board. A type that is not there gives null.
    std::unique_ptr<KVMemObject> GetData(const KVClipboardType& type, int board) override {
        const auto found = boards[board].find(type.GetString().StdString());
        if (found == boards[board].end()) return nullptr;
        auto block = std::make_unique<KVMemObject>();
        block->Write(found->second.data(), static_cast<int>(found->second.size()));
        // Rewound so that the receiver reads from the first byte.
        block->SetPosition(0);
        return block;
    }
    void Clear(int board) override { boards[board].clear(); }
    // Keyed by board and then by type name. It is public so that a test can remove a single type
    // from a board.
    std::map<int, std::map<std::string, std::string>> boards;
};

constexpr int kPasteActionID = 13;

// Copies from the fixture's script, where "aaaa" carries CHAIR, and pastes into a second, untagged
// script holding "zzzz". Both go through a clipboard kept in memory, so the system's own is not
// involved.
class KVTaggedClipboardTest : public TGTaggingFixture {
protected:
    void SetUp() override {
        TGTaggingFixture::SetUp();
        auto clipboard = std::make_unique<MemoryClipboard>();
        // The plain pointer is taken before the move, after which the local one is empty. The
        // clipboard belongs to KVClipboardImp from then on.
        mClipboard = clipboard.get();
        KVClipboardImp::SetInstance(std::move(clipboard));
        mText->SetText(KVString("aaaabbbbcccc"), KVRangeSpec(0, 0));
        Manager().AddTag(AddPropTag("CHAIR"), {0, 4}, false);
        mOther = MakeTaggedScript();
        mOther->GetText()->SetText(KVString("zzzz"), KVRangeSpec(0, 0));
    }
    void TearDown() override {
        mOther.reset();
        // Ends the use of the clipboard in memory, so mClipboard must not be used after this line.
        KVClipboardImp::Reset();
        TGTaggingFixture::TearDown();
    }
    KVGenericRange<int> PasteIntoOther(int offset) {
        // The undo step stays open until the function returns and so encloses the whole paste.
        const KVUndoScope step(mOther->GetText()->GetUndoable(), kPasteActionID);
        // Start and end are equal, so the text is inserted at the offset and replaces nothing. The
        // result is the range the pasted text takes up.
        return mOther->GetText()->GetClipboard().PasteFromClipboard(KVRangeSpec(offset, offset),
                                                                    KVClipboard::kGeneralBoard);
    }
    std::vector<std::string> NamesAt(KVScript& script, int offset) {
        std::vector<std::string> names;
        KVTagManager& manager = *script.GetTagManager();
        // Goes from the number on one character to the tag ids behind it and then to their names.
        // An untagged character gives an empty list, and ids without a definition are skipped.
        for (const KVUUID& id : manager.GetDefinitionIds(manager.GetTagNumberAt({offset, offset + 1})))
            if (const KVTagDefinition* tag = manager.FindDefinition(id)) names.push_back(tag->GetName());
        return names;
    }

    MemoryClipboard* mClipboard = nullptr;
    std::unique_ptr<KVScript> mOther;
};

}  // namespace

TEST_F(KVTaggedClipboardTest, CopyAndPasteCarryTheTagsIntoAnotherScript) {
    // Takes "aabb", half of it tagged, so after pasting at 2 the tag must cover 2 and 3 and end
    // before 4.
    mText->GetClipboard().CopyToClipboard(KVRangeSpec(2, 6), KVClipboard::kGeneralBoard);
    EXPECT_TRUE(KVClipboard::HasData(KVClipboardType(KVString(KVSPText::kTagsScrapType))));
    const KVGenericRange<int> pasted = PasteIntoOther(2);
    EXPECT_EQ((KVGenericRange<int>{2, 6}), pasted);
    EXPECT_EQ((std::vector<std::string>{"CHAIR"}), NamesAt(*mOther, 2));
    EXPECT_TRUE(NamesAt(*mOther, 4).empty()) << "the copied b's were untagged";
    // The second script had no such category; it arrives together with the tag.
    EXPECT_NE(nullptr, mOther->GetTagManager()->FindCategoryByName("Props", false));
}

// A scrap without the tags record once kept the other script's tag numbers on its runs.
TEST_F(KVTaggedClipboardTest, AScrapWithoutTagsPastesUntagged) {
    mText->GetClipboard().CopyToClipboard(KVRangeSpec(0, 4), KVClipboard::kGeneralBoard);
    // Removes just the tags record; the text scrap stays on the board and can still be pasted.
    mClipboard->boards[KVClipboard::kGeneralBoard].erase(KVSPText::kTagsScrapType);
    const std::string before = NumbersOf(*mOther->GetText());
    PasteIntoOther(0);
    // One dot for each untagged character: the four that were there and the four pasted.
    EXPECT_EQ(std::string(8, '.'), NumbersOf(*mOther->GetText()));
    EXPECT_EQ(std::string(4, '.'), before);
}
